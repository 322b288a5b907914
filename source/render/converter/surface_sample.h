#pragma once
// One surface that contributes at a point: its share and its channel colours
// after its mapping layers (and intensities) have acted there.

#include "foundation/rgb.h"
#include "scene/scene_forward.h"

struct surface_sample {
    float weight = 1.0f;
    texture_class* surface = nullptr;
    rgb base_color;
    float diffuse_value = 1.0f;  // kept with the base colour; the layers leave it
    rgb specular_color;
    rgb specular_color_2;
    rgb reflection_color;
    rgb transparency_color;
    rgb glow_color;
    rgb back_light_color;
};
