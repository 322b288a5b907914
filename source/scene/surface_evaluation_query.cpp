/*
 * Holds one process-wide evaluation function, set by set_surface_evaluation_function.
 * evaluate_surface_at_point resets the record and then calls that function, or gives value 0 when
 * none is set.
 */
#include "scene/surface_evaluation_query.h"

namespace {

surface_evaluation_function installed = nullptr;

}  // namespace

void set_surface_evaluation_function(surface_evaluation_function function)
{
    installed = function;
}

void evaluate_surface_at_point(figure_class* figure, shape_class* shape, const vec3& point, const void* lookup,
                               int32_t count, const float* parameters, surface_evaluation_record& out)
{
    // The reset sets value to 1 before the call, so any field the function leaves alone keeps its
    // default.
    out = surface_evaluation_record();
    if (installed)
        installed(figure, shape, point, lookup, count, parameters, out);
    else
        out.value = 0.0f;
}
