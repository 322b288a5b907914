#pragma once
// A surface: colours, shading values and switches, shared by the shapes that
// hold it. The mapping layers come with the surface subsystem.

#include <cstdint>

#include "foundation/rgb.h"
#include "foundation/shared_object_class.h"

class texture_class : public shared_object_class {
public:
    texture_class() = default;
    // A duplicate: a new surface with the same values (and copies of the
    // mapping layers).
    texture_class(const texture_class& source);
    texture_class& operator=(const texture_class&) = delete;

    rgb specular_color{1.0f, 1.0f, 1.0f};
    float highlight = 0.5f;
    float highlight_size = 0.2f;
    rgb specular_color_2{1.0f, 1.0f, 1.0f};
    float highlight_2 = 0.0f;
    float highlight_size_2 = 0.5f;
    float roughness = 0.0f;
    rgb reflection_color{1.0f, 1.0f, 1.0f};
    float reflection = 0.0f;
    rgb transparency_color{1.0f, 1.0f, 1.0f};
    float transparency = 0.0f;
    float refraction = 1.0f;
    rgb metallic_color{1.0f, 1.0f, 1.0f};
    float metallic = 0.0f;
    rgb glow_color{1.0f, 1.0f, 1.0f};
    float glow = 0.0f;
    float soft_glow = 0.0f;
    rgb back_light_color{1.0f, 1.0f, 1.0f};
    float back_light = 0.0f;
    float pseudo_caustics = 0.0f;
    float pseudo_caustics_brightness = 1.0f;
    float pseudo_caustics_bump = 1.0f;
    float pseudo_caustics_aberration = 0.0f;
    float aberration = 0.0f;
    // Bits 0 no_shading, 1 white_key_mask, 2 black_key_mask, 3
    // dont_cast_shadow, 4 dont_show_shadow, 5 smoother_shading, 6 dracula,
    // 7 texture_transformation; then bit 0 of the second byte
    // mapping_by_parameter.
    uint8_t switches = 0x80;
    uint8_t switches_2 = 0;
    int32_t current_layer = 0;
};
