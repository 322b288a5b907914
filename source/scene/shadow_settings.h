#pragma once
// The shadow settings group that lights and lines carry. A value whose
// enabled byte is 0 is not written to documents.

#include <cstdint>

struct shadow_settings {
    uint8_t map_size_enabled = 0;
    int32_t map_size = 0;
    uint8_t map_bias_enabled = 0;
    float map_bias = 0.0f;
    uint8_t map_blur_enabled = 0;
    float map_blur = 0.0f;
    int32_t shadow_type = 0;  // 0 "Inherit", 1 "Ray Tracing", 2 "Shadow Map"
};
