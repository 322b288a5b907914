#pragma once
// States of the scan-line pass's samples, and the cleared sample.

#include <cstdint>

#include "foundation/ray_sample.h"

enum : int32_t {
    sample_known = 0,
    sample_not_needed = 1,
    sample_to_compute = 3,
};

// Colour and alpha 0, real colour black, depth 1.0, not needed.
inline ray_sample cleared_sample()
{
    ray_sample s;
    s.depth = 1.0f;
    s.flags = sample_not_needed;
    return s;
}
