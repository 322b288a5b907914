#include "render/surface_evaluation.h"

#include "scene/mapping_class.h"
#include "scene/shape_class.h"
#include "scene/texture_class.h"

void evaluate_surface_for_model(figure_class* figure, shape_class* shape, const vec3& point, const void*,
                                int32_t count, const float* parameters, surface_evaluation_record& out)
{
    out = surface_evaluation_record();
    if (!shape)
        return;
    out.color = shape->base_color;
    const texture_class* surface = effective_surface(shape);
    if (!surface)
        return;
    // The layers work in the texture frame of the shape.
    const vec3 p = transform_point(point, texture_frame_matrix(shape).inverse());
    for (int32_t i = 0; i < surface->layers.count; ++i) {
        const mapping_class& layer = surface->layers[i];
        if (layer.pattern_kind != pattern_kind_image || layer.attribute_kind != attribute_kind_diffuse ||
            !layer.mapping_image)
            continue;
        rgb color;
        if (layer.look_up_image(figure, p, count >= 2 ? parameters : nullptr, &color, nullptr, nullptr))
            continue;
        out.color = out.color * (1.0f - layer.weight) + color * layer.weight;
    }
}

void install_surface_evaluation()
{
    set_surface_evaluation_function(evaluate_surface_for_model);
}
