#pragma once
// Surface parameters on four corners by the point's distances to the four
// edges: u runs from the edge c2-c3 (0) to the edge c0-c1 (1), v from the
// edge c3-c0 (0) to the edge c1-c2 (1).

#include <algorithm>

#include "foundation/vec3.h"

// (1 - t) a + t b with t clamped to 0..1.
inline vec3 lerp_clamped(const vec3& a, const vec3& b, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return a * (1.0f - t) + b * t;
}
inline float lerp_clamped(float a, float b, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return a * (1.0f - t) + b * t;
}

// Edge lengths are measured from the corners when not given (or not above
// 0). The frame, when asked, is the unit direction of growing u and of
// growing v at the point.
void quad_parameters(const vec3& p, const vec3 corners[4], const float* edge_lengths, float& u, float& v,
                     vec3* frame = nullptr);
