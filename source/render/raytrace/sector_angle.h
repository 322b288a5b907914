#pragma once
// The angle of a point of a disk or cylinder around its axis, and the test of
// an angle against a sector; in single precision, with pi the float 3.1415927.

#include <cmath>

inline constexpr float sector_pi = 3.1415927f;
inline constexpr float sector_two_pi = 6.2831855f;

// The angle of (x, y) in 0 .. 2 pi; 0 at the centre.
inline float sector_angle_of(float x, float y)
{
    float r = std::sqrt(x * x + y * y);
    if (!(r > 0.0f))
        return 0.0f;
    float angle;
    if (std::fabs(y) > std::fabs(x)) {
        angle = std::acos(x / r);
        if (y < 0.0f)
            angle = sector_two_pi - angle;
    } else {
        angle = std::asin(y / r);
        if (x < 0.0f)
            angle = sector_pi - angle;
        if (angle < 0.0f)
            angle += sector_two_pi;
    }
    return angle;
}

// Whether the angle, moved by whole turns, lies in start .. end.
bool angle_in_sector(float start, float angle, float end);
