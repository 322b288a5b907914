/*
 * Tone curves for colour correction. The two S-curves map 0..1 onto 0..1 with flat ends and clamp
 * outside that range. The three weights split the range into shadows, midtones and highlights from
 * one cosine bell. shift_hue moves a colour within the hue-saturation plane.
 */
#include "render/shading/color_correction_curves.h"

#include <algorithm>
#include <cmath>

#include "foundation/scalar_functions.h"

namespace {

constexpr float two_pi = 6.2831855f;

float cosine_bell(float x)
{
    return (std::cos(two_pi * x) + 1.0f) * 0.5f;
}

}  // namespace

// The curve is continuous at 0.5: for example, 0.25 gives 0.125 and 0.75 gives 0.875.
float s_curve(float x)
{
    if (x < 0.0f)
        return 0.0f;
    if (x < 0.5f)
        return 2.0f * x * x;
    if (x < 1.0f)
        return 1.0f - 2.0f * (1.0f - x) * (1.0f - x);
    return 1.0f;
}

// With p = 1 this equals s_curve; with p = 2, x = 0.25 gives 0.03125.
float power_s_curve(float x, float p)
{
    if (x < 0.0f)
        return 0.0f;
    if (x < 0.5f)
        return 0.5f * std::pow(4.0f * x * x, p);
    if (x < 1.0f) {
        const float b = 4.0f * (1.0f - x) * (1.0f - x);
        return 1.0f - 0.5f * std::pow(b, p);
    }
    return 1.0f;
}

// Within 0..1 the three weights always sum to 1. Shadows run from 1 at 0 to 0 at 0.5, midtones
// peak at 0.5, and highlights reach 1 at 1.
float shadow_weight(float x)
{
    return x <= 0.5f ? cosine_bell(x) : 0.0f;
}

float midtone_weight(float x)
{
    return 1.0f - cosine_bell(x);
}

float highlight_weight(float x)
{
    return x >= 0.5f ? cosine_bell(x) : 0.0f;
}

// Saturation and hue act as polar coordinates. The offset (dx, dy) moves that point, the radius is
// capped at 1 as the new saturation, and value is kept. A zero radius gives hue 0 with no
// saturation.
rgb shift_hue(const rgb& color, float dx, float dy)
{
    vec3 hsv;
    hsv.set_hsv_from_rgb(color.x, color.y, color.z);
    const float a = two_pi * hsv.x;
    const float x = hsv.y * std::cos(a) + dx;
    const float y = hsv.y * std::sin(a) + dy;
    const float r = std::sqrt(x * x + y * y);
    float hue = 0.0f, saturation = 0.0f;
    if (r > 0.0f) {
        hue = angle_of(x, y, r) / two_pi;
        saturation = r;
    }
    rgb out;
    out.set_rgb_from_hsv(hue, std::min(saturation, 1.0f), hsv.z);
    return out;
}
