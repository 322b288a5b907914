#pragma once
// Small functions of plain numbers shared by the geometry, the cameras and
// the textures.

#include <cmath>
#include <cstdint>

#include "foundation/math_constants.h"

// v - floor(v), in [0, 1).
inline float frac(float v)
{
    return v - std::floor(v);
}
inline double frac(double v)
{
    return v - std::floor(v);
}

// To the nearest integer, halves away from zero (2.5 to 3, -2.5 to -3).
inline int32_t round_half_away(double v)
{
    return static_cast<int32_t>(std::lround(v));
}

// The angle in [0, 2 pi) of the direction (c, s), measured from the first
// axis towards the second; 0 for the zero direction. The length may be
// given where the caller has it already: one square root fewer.
inline float angle_of(float c, float s, float length)
{
    constexpr float two_pi = 2.0f * pi_float;
    if (!(length > 0.0f))
        return 0.0f;
    float angle;
    if (std::fabs(s) > std::fabs(c)) {
        angle = std::acos(c / length);
        if (s < 0.0f)
            angle = two_pi - angle;
    } else {
        angle = std::asin(s / length);
        if (c < 0.0f)
            angle = pi_float - angle;
        if (angle < 0.0f)
            angle += two_pi;
    }
    return angle;
}
inline float angle_of(float c, float s)
{
    return angle_of(c, s, std::sqrt(c * c + s * s));
}
