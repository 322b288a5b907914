#pragma once
// Surface parameters (and bump tangents) at a point of a render element.

#include <cstdint>

#include "foundation/vec3.h"

class mapping_info_class;

enum : int32_t {
    element_parameters_uv = 0x1,
    element_parameters_tangents = 0x2,
};

struct element_parameter_record {
    int32_t flags = 0;  // what was computed
    float u = 0.0f;
    float v = 0.0f;
    vec3 v_tangent;
    vec3 u_tangent;
};

// The point is first dropped onto the plane (a, b, c, d) when one is given
// (a plane with a zero normal counts as none). A four-cornered element gives
// each corner its own parameters; a triangle blends by area (its corners'
// mean when it has none). Tangents need a bump_mapping_info_class. Answers
// the result's flags.
int32_t interpolate_element_parameters(int32_t flags, const mapping_info_class& element, const double* plane,
                                       const vec3& point, element_parameter_record& result);
