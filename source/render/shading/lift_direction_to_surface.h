#pragma once
// Keeps a direction out of a surface: a reflection about a tilted (bumped or
// interpolated) normal can point into the surface whose geometric normal is
// a; it is turned to run just above the surface instead.

#include <cmath>

#include "foundation/vec3.h"

inline vec3 lift_direction_to_surface(const vec3& a, const vec3& b)
{
    const float along = vec3_dot(a, b);
    if (along > 0.0f)
        return b;
    // The part across a, raised a little above the surface.
    const vec3 lifted = b * vec3_dot(a, a) - a * along + a * 0.00005f;
    const float length = vec3_length(lifted);
    if (!(length > 0.0f) || !std::isfinite(length) || !std::isfinite(1.0f / length))
        return lifted;
    return lifted * (1.0f / length);
}
