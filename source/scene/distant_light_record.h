#pragma once
// One of the figure's ten distant lights (document record 17).

#include <cstdint>

#include "foundation/rgb.h"
#include "foundation/vec3.h"

struct distant_light_record {
    vec3 direction{0.0f, 0.0f, 1.0f};  // unit vector from the scene towards the light
    float intensity = 0.0f;
    float softness = 0.0f;
    float shadow = 0.0f;
    float ambient = 0.0f;
    rgb color{1.0f, 1.0f, 1.0f};
    float glare = 0.0f;
    float size = 0.0f;
    float specular = 1.0f;
    float diffuse = 1.0f;
    uint8_t shadow_map_size_override = 0;
    int32_t shadow_map_size = 512;
    uint8_t shadow_map_bias_override = 0;
    float shadow_map_bias = 0.01f;
    uint8_t shadow_map_blur_override = 0;
    float shadow_map_blur = 1.0f;
    int32_t shadow_type = 0;  // 0 inherit, 1 ray tracing, 2 shadow map

    // On when its intensity or its glare exceeds the geometric zero.
    bool is_on() const { return intensity > 0.0002f || glare > 0.0002f; }
};
