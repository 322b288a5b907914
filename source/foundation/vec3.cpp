/*
 * Converts colours between HSV and RGB held in a vec3, and bends a direction through a surface by
 * the index ratio e, with the share of light that passes.
 */
#include "foundation/vec3.h"

#include <algorithm>

#include "foundation/math_constants.h"

void vec3::set_rgb_from_hsv(float hue, float saturation, float value)
{
    // A saturation below geometric_zero, or NaN, gives grey at the value.
    if (!(saturation >= geometric_zero)) {
        set(value, value, value);
        return;
    }
    if (hue >= 1.0f)
        hue = 0.0f;
    float f = 6.0f * hue;
    float sector = std::trunc(f);
    // A negative (or NaN) hue leaves the colour as it is; checked before the
    // conversion to int, which would be undefined for a huge or NaN value.
    if (!(sector >= 0.0f && sector <= 5.0f))
        return;
    int i = static_cast<int>(sector);
    float r = f - sector;
    float p = value * (1.0f - saturation);
    float q = value * (1.0f - saturation * r);
    float u = value * (1.0f - saturation * (1.0f - r));
    // Hue 0.5, saturation 1, value 1: f = 3, sector 3, r = 0, p = 0, q = 1, so the result is (0,
    // 1, 1).
    switch (i) {
    case 0: set(value, u, p); break;
    case 1: set(q, value, p); break;
    case 2: set(p, value, u); break;
    case 3: set(p, q, value); break;
    case 4: set(u, p, value); break;
    case 5: set(value, p, q); break;
    }
}

void vec3::set_hsv_from_rgb(float red, float green, float blue)
{
    float value = std::max(red, std::max(green, blue));
    float d = value - std::min(red, std::min(green, blue));
    float saturation = value > geometric_zero ? d / value : 0.0f;
    float hue = 0.0f;
    // Grey input gives d = 0; skipping it keeps the divisions off 0/0 and leaves hue 0.
    if (!(saturation < geometric_zero)) {
        // Only the two differences a branch uses: divisions are dear.
        if (value == red)
            hue = (value - blue) / d - (value - green) / d;
        else if (value == green)
            hue = 2.0f + (value - red) / d - (value - blue) / d;
        else
            hue = 4.0f + (value - green) / d - (value - red) / d;
        // Sextants to 0..1: red 1, green 0.5, blue 0 gives (1 - 0.5) / 6 = 0.0833.
        hue *= 0.16666667f;
        if (hue < 0.0f)
            hue += 1.0f;
    }
    set(hue, saturation, value);
}

bool refract_vector(const vec3& i, const vec3& n, float e, vec3& direction, float* factor)
{
    if (e == 1.0f) {
        direction = i;
        if (factor)
            *factor = 1.0f;
        return true;
    }
    vec3 m = -n;
    float c = vec3_dot(i, m);
    if (c < 0.0f)
        c = 0.0f;
    // t is the part of i along the surface; s, its length over e, is the sine of the refracted
    // angle for a unit i.
    vec3 t = i - m * c;
    float s = vec3_length(t) / e;
    if (!(s <= 1.0002f)) {
        if (factor)
            *factor = 0.0f;
        return false;
    }
    if (s > 1.0f)
        s = 1.0f;
    float q = safe_sqrt(1.0f - s * s);
    vec3_normalize(t);
    vec3 d = m * q + t * s;
    vec3_normalize(d);
    direction = d;
    if (factor)
        *factor = e > 1.0f ? 1.0f - (e - 1.0f) * (1.0f - q) : 1.0f;
    return true;
}
