#pragma once
// The figure's colour correction setting: a tone curve and a colour balance.
// The record is the model's; the operations that correct colours are the
// renderer's (source/render/shading), which every sample goes through.

#include <cstdint>

#include "foundation/rgb.h"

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

    // Recomputes the two derived switches and raises a gamma below 0.0002
    // to it; gives balance on. Called before any worker reads the record.
    bool update();

    // The tone curve of one channel. Only reads the record, so every worker
    // may call it at once.
    float tone(float c) const;
    // Tone curve (or clamping to 1 without it), then the colour balance.
    rgb correct(float r, float g, float b) const;
    // The colour balance alone; unchanged without balance.
    rgb balance_color(float r, float g, float b) const;
    // The colour balance alone, with the strength negated; unchanged without balance.
    rgb balance_inverse(float r, float g, float b) const;
    // The balance's move on the colour wheel for a colour whose largest
    // channel is m; balance_color is shift_hue by it.
    void balance_shift(float m, float strength, float& dx, float& dy) const;
};
