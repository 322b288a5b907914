#pragma once
// What the picture layers of a surface read and leave at one point: the
// surface parameters (u, v) for the Wrap projection, when the caller has
// them, and the picture's frame that a cylinder or sphere lookup writes.

#include "foundation/vec3.h"

struct surface_mapping_sample {
    const float* parameters = nullptr;  // (u, v), or null
    vec3 frame[2];
};
