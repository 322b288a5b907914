#pragma once
// The surfaces that apply at a hit merged into the one record the shading
// reads, and the mask of shading terms a surface uses.

#include <cstdint>

#include "foundation/rgb.h"

class surface_sample_list;
class texture_class;

// Bits of an active-term mask: set where the surface's value is above 0.0002.
enum : int32_t {
    term_highlight = 0x01,
    term_highlight_2 = 0x02,
    term_roughness = 0x04,
    term_reflection = 0x08,
    term_transparency = 0x10,
    term_metallic = 0x20,
    term_glow = 0x40,
    term_back_light = 0x80,
};

struct hit_surface {
    int32_t terms = 0;
    rgb diffuse_color;  // base colour x its diffuse value
    rgb specular_color;
    float highlight_size = 0.0f;
    rgb specular_color_2;
    float highlight_size_2 = 0.0f;
    float roughness = 0.0f;
    rgb reflection_color;
    rgb transparency_color;
    float refraction = 0.0f;
    rgb metallic_color;  // metallic colour x metallic value
    rgb glow_color;
    float soft_glow = 0.0f;
    rgb back_light_color;
    float pseudo_caustics = 0.0f;
    float pseudo_caustics_brightness = 0.0f;
    float pseudo_caustics_bump = 0.0f;
    float pseudo_caustics_aberration = 0.0f;
    float aberration = 0.0f;
};

// The mask from the surface's highlight, highlight 2, roughness, reflection,
// transparency, metallic, glow and back-light values.
int32_t surface_active_terms(const texture_class& surface);

// No sample: all zero; one: its values; several: the sums of weight x
// value, with the masks (as the set-up walk stored them) joined.
void blend_hit_surfaces(hit_surface& out, const surface_sample_list& samples);
