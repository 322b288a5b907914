#pragma once
// The sky light stored with the figure's distant lights.

#include "foundation/rgb.h"

struct sky_light_record {
    bool lx = false;
    float intensity = 0.0f;
    rgb color{1.0f, 1.0f, 1.0f};
};
