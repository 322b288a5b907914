#pragma once
// One pixel sample as the renderer hands it to the image: the corrected
// colour with alpha, the colour before correction, the depth and a flag word
// (the renderer's own; images neither read nor write it).

#include <cstdint>

struct ray_sample {
    float red = 0.0f, green = 0.0f, blue = 0.0f, alpha = 0.0f;
    float real_red = 0.0f, real_green = 0.0f, real_blue = 0.0f;
    float depth = 0.0f;
    int32_t flags = 0;
};
