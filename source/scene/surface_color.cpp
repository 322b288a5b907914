/*
 * Asks the installed surface evaluation for a shape's shading at a point and returns the colour
 * scaled by its value. The element form first interpolates the element's u and v at the point and
 * passes them as a two-entry parameter block.
 */
#include "scene/surface_color.h"

#include "scene/element_parameters.h"
#include "scene/surface_evaluation_query.h"

rgb surface_color_at_point(figure_class* figure, shape_class* shape, const float* parameters, const void* lookup,
                           int32_t count, const vec3& point)
{
    surface_evaluation_record record;
    evaluate_surface_at_point(figure, shape, point, lookup, count, parameters, record);
    // With no evaluation installed the value is 0, so the result is black.
    return record.color * record.value;
}

rgb surface_color_at_element_point(figure_class* figure, shape_class* shape, int32_t flags,
                                   const mapping_info_class& element, const void* lookup, int32_t count,
                                   const vec3& point)
{
    // Zero flags skip the interpolation and pass no parameter block.
    if (!flags)
        return surface_color_at_point(figure, shape, nullptr, lookup, count, point);
    element_parameter_record r;
    interpolate_element_parameters(flags, element, nullptr, point, r);
    // The block holds the interpolated u and then v, which is the layout the evaluation receives.
    const float parameters[2] = {r.u, r.v};
    return surface_color_at_point(figure, shape, parameters, lookup, count, point);
}
