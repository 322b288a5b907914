/*
 * Answers the model's surface question at a point. The point is taken into the shape's texture
 * frame, the surface stack collects the weighted samples there, and their base colours are summed
 * by weight into the result.
 */
#include "render/surface_evaluation.h"

#include "render/converter/surface_mapping_sample.h"
#include "render/converter/surface_sample_list.h"
#include "render/converter/surface_stack.h"
#include "scene/mapping_class.h"
#include "scene/shape_class.h"

void evaluate_surface_for_model(figure_class* figure, shape_class* shape, const vec3& point, const void*,
                                int32_t count, const float* parameters, surface_evaluation_record& out)
{
    // Reset first, so a null shape or an empty sample list returns a record holding only defaults.
    out = surface_evaluation_record();
    if (!shape)
        return;
    // No set-up walk has written the texture-space matrices for the model's
    // questions: the point goes into the shape's texture frame here.
    vec3 p = transform_point(point, texture_frame_matrix(shape).inverse());
    bool apply_transformation = false;
    float filter_width = 0.0f;
    surface_mapping_sample sample;
    // Fewer than two parameters give no (u, v), and the sample gets null.
    sample.parameters = count >= 2 ? parameters : nullptr;
    surface_sample_list list;
    surface_stack(figure, shape, apply_transformation, p, filter_width, &sample, shape->base_color, 1.0f, list);
    if (list.empty()) {
        out.value = 0.0f;
        return;
    }
    rgb color = rgb_black;
    for (const surface_sample& entry : list)
        color = color + entry.base_color * entry.weight;
    out.color = color;
}

void install_surface_evaluation()
{
    set_surface_evaluation_function(evaluate_surface_for_model);
}
