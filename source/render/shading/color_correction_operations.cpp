// The operations of the figure's colour correction record (declared with the
// record in the model).

#include <algorithm>
#include <cmath>

#include "render/shading/color_correction_curves.h"
#include "scene/color_correction.h"

namespace {

constexpr float zero = 0.0002f;

float largest(const rgb& c)
{
    return std::max(c.x, std::max(c.y, c.z));
}

rgb balance(const color_correction& k, const rgb& c, float strength)
{
    float dx, dy;
    k.balance_shift(largest(c), strength, dx, dy);
    return shift_hue(c, dx, dy);
}

}  // namespace

float color_correction::tone(float c) const
{
    if (c < 0.0f)
        c = 0.0f;
    // A copy: update() has raised the record's gamma before the workers start.
    const float g = gamma < zero ? zero : gamma;
    float v = std::pow(c * gain, 1.0f / g);
    const float k = contrast;
    if (k < 1.0 - static_cast<double>(zero)) {
        v = (v - 0.5f) * k + 0.5f;
    } else if (k <= 1.0 + static_cast<double>(zero)) {
    } else if (k <= 1.5f) {
        const float t = 2.0f * (k - 1.0f);
        v = t * s_curve(v) + (1.0f - t) * v;
    } else {
        const float e = (k - 1.5f) * 3.0f + 1.0f;
        v = power_s_curve(v, e * e * e);
    }
    v += bias;
    return v > 1.0f ? 1.0f : v;
}

rgb color_correction::correct(float r, float g, float b) const
{
    rgb c(r, g, b);
    if (!tone_on) {
        c.x = std::min(c.x, 1.0f);
        c.y = std::min(c.y, 1.0f);
        c.z = std::min(c.z, 1.0f);
    } else if (keep_saturation) {
        const float m = largest(c);
        if (m > zero)
            c = c * (tone(m) / m);
    } else {
        c = rgb(tone(c.x), tone(c.y), tone(c.z));
    }
    if (balance_on)
        c = balance(*this, c, color_shift);
    return c;
}

// By how much of a shadow, midtone and highlight the colour is, shifted by
// the given strength.
void color_correction::balance_shift(float m, float strength, float& dx, float& dy) const
{
    const float ws = shadow_weight(m), wm = midtone_weight(m), wh = highlight_weight(m);
    dx = (ws * shadow_color_shift_x + wm * mid_color_shift_x + wh * highlight_color_shift_x) * strength;
    dy = (ws * shadow_color_shift_y + wm * mid_color_shift_y + wh * highlight_color_shift_y) * strength;
}

rgb color_correction::balance_color(float r, float g, float b) const
{
    const rgb c(r, g, b);
    return balance_on ? balance(*this, c, color_shift) : c;
}

rgb color_correction::balance_inverse(float r, float g, float b) const
{
    const rgb c(r, g, b);
    return balance_on ? balance(*this, c, -color_shift) : c;
}
