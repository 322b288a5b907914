#pragma once
// The surface parameters of an element at a hit, as the picture layers with
// the Wrap projection and the bump layers read them.

#include <cstdint>

#include "foundation/vec3.h"

enum : int32_t {
    surface_parameters_uv = 0x1,     // u and v hold the point's parameters
    surface_parameters_frame = 0x2,  // the two tangents are valid
};

struct surface_parameters {
    int32_t flags = 0;
    float u = 0.0f;
    float v = 0.0f;
    vec3 u_tangent;  // along growing u, unit length
    vec3 v_tangent;
};
