#pragma once
// The figure's radiosity settings, as a new figure has them. The renderer
// gives them their meaning; the document keeps them.

#include <cstdint>

struct radiosity_settings {
    bool further_switch = true;  // stored inverted in bit 0x40
    float value_v = 0.0f;
    float further_value = 0.0f;
    bool display_mesh = true;
    bool display_solid = true;
    bool display_cull_face = false;
    bool display_blend = false;
    bool display_texture = false;
    bool display_radiator = true;
    int32_t display_updates = 0;
    float convergence = 0.0f;
    float initial_mesh_spacing = 0.75f;
    float minimum_mesh_spacing = 0.15f;
    int32_t sky_light_accuracy = 2;
    float direct_radiation_sensitivity = 0.5f;
    float indirect_radiation_sensitivity = 0.5f;
    int32_t source_subdivision_sensitivity = 3;
    float diffuse = 0.9f;
    float scale_value = 1.0f;
};
