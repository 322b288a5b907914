#pragma once
// The surface window's preview sphere: the whole surface (base colour and
// diffuse value, two highlights, reflection, transparency seen through the
// sphere, metallic reflection, glow) on a 74 x 74 sphere before a checkered
// background, from the start-up preview table, and only when its parameters
// changed.

#include <cstdint>

#include "foundation/rgb.h"
#include "foundation/vec3.h"

class offscreen_class;
class shape_class;
class texture_class;

struct preview_parameters {
    uint8_t valid = 0;
    vec3 light;
    rgb diffuse_term;
    rgb highlight_term;
    float highlight = 0.0f;
    float highlight_size = 0.0f;
    rgb highlight_2_term;
    float highlight_2 = 0.0f;
    float highlight_size_2 = 0.0f;
    rgb reflection_term;
    float reflection = 0.0f;
    rgb transparency_term;
    float transparency = 0.0f;
    float refraction = 1.0f;
    rgb metallic_term;
    float metallic = 0.0f;
    rgb glow_term;
    float glow = 0.0f;
    float soft_glow = 0.0f;

    // Valid, from the shape's base colour and the surface.
    static preview_parameters of(const shape_class& shape, const texture_class& surface);
    // Both not valid, or both valid with every float equal.
    bool operator==(const preview_parameters& other) const;
};

// Entry k is 2^(k/5) truncated (entry 35 is 127).
extern const int32_t specular_exponent_table[50];
// The exponent of a highlight size: the entry at rnd(49 (1 - size)), size
// clamped to 0..1.
int32_t specular_exponent(float highlight_size);
// w^n by repeated squaring over the bits of n.
float power_by_squaring(float w, int32_t n);

// What the sphere sees behind it at each pixel (1 a light square): the
// background checker until a refraction bends it; kept with one box, so that
// previews never change the shared table.
struct preview_behind_buffer {
    float values[74 * 74];
    bool filled = false;
};

// The colour of pixel (column, row); a refraction step writes into behind.
rgb light_preview_pixel(const preview_parameters& parameters, int32_t column, int32_t row,
                        preview_behind_buffer& behind);
// All 74 x 74 pixels into the picture (at least that size).
void render_preview_sphere(const preview_parameters& parameters, offscreen_class& picture,
                           preview_behind_buffer& behind);
