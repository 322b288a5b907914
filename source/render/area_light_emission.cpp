/*
 * Tells which lines are visible area lights and scales such a line's base colour into the light it
 * emits.
 */
#include "render/area_light_emission.h"

#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/shape_edits.h"
#include "scene/shape_geometry_helpers.h"

bool is_visible_area_light(const shape_class* shape)
{
    if (shape->kind() != shape_kind_line)
        return false;
    const auto* line = static_cast<const line_class*>(shape);
    return line->area_light_intensity > 0.0f && line->area_light_visible != 0;
}

rgb area_light_emitted_color(const shape_class* shape, float polygon_area)
{
    // The shape must be a line: it is cast without a kind check.
    const auto* line = static_cast<const line_class*>(shape);
    const float i = line->area_light_intensity;
    const float joints = light_joint_factor(shape);
    const float reflectance = shape->figure ? shape->figure->radiosity.diffuse : 0.9f;
    // The two powers of ten cancel for an area of 10: intensity 2, base value 1, joint factor 1
    // and reflectance 0.9 give 4 / 3.1415927 / 0.9 ≈ 1.415.
    const float scale = base_color_value(shape) * (i * i / 3.1415927f) * 0.00001f / (polygon_area * 0.000001f) /
                        reflectance * (joints * joints);
    return shape->base_color * scale;
}
