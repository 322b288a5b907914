/*
 * Sets the two switches that let the renderer skip the tone curve or the colour balance when the
 * record is neutral.
 */
#include "scene/color_correction.h"

#include <cmath>

namespace {
bool differs(float value, float from)
{
    return std::fabs(value - from) > 0.0002f;
}
}  // namespace

bool color_correction::update()
{
    // Raised here, once, rather than by tone() from every worker at once.
    if (gamma < 0.0002f)
        gamma = 0.0002f;
    // A value counts as changed only when it is more than 0.0002 from its neutral value, so a gain
    // of 1.0001 leaves tone off.
    tone_on = differs(gamma, 1.0f) || differs(gain, 1.0f) || differs(contrast, 1.0f) || differs(bias, 0.0f);
    balance_on = differs(shadow_color_shift_x, 0.0f) || differs(shadow_color_shift_y, 0.0f) ||
                 differs(mid_color_shift_x, 0.0f) || differs(mid_color_shift_y, 0.0f) ||
                 differs(highlight_color_shift_x, 0.0f) || differs(highlight_color_shift_y, 0.0f);
    return balance_on;
}
