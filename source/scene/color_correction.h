#pragma once
// The figure's colour correction setting: a tone curve and a colour balance.

#include <cstdint>

struct color_correction {
    bool good = true;
    float gain = 1.0f;
    float gamma = 1.0f;
    float contrast = 1.0f;
    float bias = 0.0f;
    bool keep_saturation = false;
    float shadow_color_shift_x = 0.0f, shadow_color_shift_y = 0.0f;
    float mid_color_shift_x = 0.0f, mid_color_shift_y = 0.0f;
    float highlight_color_shift_x = 0.0f, highlight_color_shift_y = 0.0f;
    bool linked = false;
    float color_shift = 1.0f;
    bool tone_on = true;
    bool balance_on = true;

    // Recomputes the two derived switches; gives balance on.
    bool update();
};
