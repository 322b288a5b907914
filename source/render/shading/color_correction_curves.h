#pragma once
// The curves of the colour correction: the contrast S-curves, the weights of
// shadows, midtones and highlights (summing to 1), and the colour-wheel shift
// of the balance.

#include "foundation/rgb.h"

float s_curve(float x);
float power_s_curve(float x, float p);
float shadow_weight(float x);
float midtone_weight(float x);
float highlight_weight(float x);
// Moves the colour's point on the hue/saturation wheel by (dx, dy); the
// saturation stops at 1 and the value is kept.
rgb shift_hue(const rgb& color, float dx, float dy);
