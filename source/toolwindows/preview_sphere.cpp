/*
 * Renders the surface preview sphere pixel by pixel from precomputed table records.
 * preview_parameters::of gathers the surface terms once, operator== lets callers skip unchanged
 * redraws, and light_preview_pixel sums the shading terms for one pixel. The behind buffer starts
 * as the table's background checker on first use and keeps what refraction writes into it across
 * calls, so one buffer must live as long as the previews that share it.
 */
#include "toolwindows/preview_sphere.h"

#include <algorithm>
#include <cmath>

#include "platform/offscreen_class.h"
#include "scene/shape_class.h"
#include "scene/shape_edits.h"
#include "scene/texture_class.h"
#include "toolwindows/preview_sphere_table.h"

namespace {

// Nearest integer, halves away from zero.
long rnd(float v)
{
    return std::lround(v);
}

// Runs once per buffer; later calls keep any values that refraction has written.
void fill_behind(preview_behind_buffer& behind)
{
    if (behind.filled)
        return;
    for (int32_t i = 0; i < preview_sphere_size * preview_sphere_size; ++i)
        behind.values[i] = preview_sphere_table[i].background_checker;
    behind.filled = true;
}

bool same(const vec3& a, const vec3& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

}  // namespace

const int32_t specular_exponent_table[50] = {1,   1,   1,   1,   1,   2,   2,   2,   3,   3,   4,   4,   5,
                                             6,   6,   8,   9,   10,  12,  13,  16,  18,  21,  24,  27,  32,
                                             36,  42,  48,  55,  64,  73,  84,  97,  111, 127, 147, 168, 194,
                                             222, 256, 294, 337, 388, 445, 512, 588, 675, 776, 891};

int32_t specular_exponent(float highlight_size)
{
    // A non-finite size counts as 0 after the flip. Example: highlight_size 0.5 gives size 0.5,
    // rnd(24.5) is 25 and the entry is 32; highlight_size 0 reaches entry 49 (891) and
    // highlight_size 1 reaches entry 0 (1).
    const float size = std::isfinite(highlight_size) ? std::clamp(1.0f - highlight_size, 0.0f, 1.0f) : 0.0f;
    return specular_exponent_table[rnd(49.0f * size)];
}

float power_by_squaring(float w, int32_t n)
{
    float result = 1.0f;
    // Example: w 0.5 and n 5 (binary 101) multiply in 0.5, skip 0.25, then multiply in 0.0625,
    // giving 0.03125; an n of 0 or less returns 1.
    for (; n > 0; n >>= 1, w *= w)
        if (n & 1)
            result *= w;
    return result;
}

preview_parameters preview_parameters::of(const shape_class& shape, const texture_class& s)
{
    preview_parameters p;
    p.valid = 1;
    p.light = vec3(1.0f, 1.0f, 1.0f).normalized();
    p.diffuse_term = shape.base_color * base_color_value(&shape);
    p.highlight_term = s.specular_color * s.highlight;
    p.highlight = s.highlight;
    p.highlight_size = s.highlight_size;
    p.highlight_2_term = s.specular_color_2 * s.highlight_2;
    p.highlight_2 = s.highlight_2;
    p.highlight_size_2 = s.highlight_size_2;
    p.reflection_term = s.reflection_color * s.reflection;
    p.reflection = s.reflection;
    p.transparency_term = s.transparency_color * s.transparency;
    p.transparency = s.transparency;
    p.refraction = s.refraction;
    p.metallic_term = s.metallic_color * s.metallic;
    p.metallic = s.metallic;
    p.glow_term = s.glow_color * s.glow;
    p.glow = s.glow;
    p.soft_glow = s.soft_glow;
    return p;
}

bool preview_parameters::operator==(const preview_parameters& o) const
{
    // Two invalid sets compare equal whatever their fields; floats compare exactly, so a NaN field
    // makes two sets unequal.
    if (!valid || !o.valid)
        return !valid && !o.valid;
    return same(light, o.light) && same(diffuse_term, o.diffuse_term) && same(highlight_term, o.highlight_term) &&
           highlight == o.highlight && highlight_size == o.highlight_size &&
           same(highlight_2_term, o.highlight_2_term) && highlight_2 == o.highlight_2 &&
           highlight_size_2 == o.highlight_size_2 && same(reflection_term, o.reflection_term) &&
           reflection == o.reflection && same(transparency_term, o.transparency_term) &&
           transparency == o.transparency && refraction == o.refraction && same(metallic_term, o.metallic_term) &&
           metallic == o.metallic && same(glow_term, o.glow_term) && glow == o.glow && soft_glow == o.soft_glow;
}

rgb light_preview_pixel(const preview_parameters& p, int32_t column, int32_t row, preview_behind_buffer& behind)
{
    fill_behind(behind);
    const preview_sphere_record& e = preview_sphere_at(row, column);
    float& seen = behind.values[row * preview_sphere_size + column];
    if (!e.inside)
        return seen != 0.0f ? rgb_black : rgb_white;
    // Column 0 maps to -1 and column 73 to 1, row 0 to 1 and row 73 to -1, so y grows upward; z
    // comes from the table record.
    const vec3 at(2.0f * float(column) / 73.0f - 1.0f, 1.0f - 2.0f * float(row) / 73.0f, e.z);
    rgb c = p.diffuse_term * e.diffuse;
    if (p.highlight > 0.0f && e.specular > 0.0f)
        c += p.highlight_term * (2.0f * power_by_squaring(e.specular, specular_exponent(p.highlight_size)));
    if (p.highlight_2 > 0.0f && e.specular > 0.0f)
        c += p.highlight_2_term * (2.0f * power_by_squaring(e.specular, specular_exponent(p.highlight_size_2)));
    if (p.reflection > 0.0f)
        c += p.reflection_term * e.floor_checker;
    // A refraction of 0 would divide by zero: such indices bend nothing.
    const float refraction = p.refraction > 0.0f && std::isfinite(p.refraction) ? p.refraction : 1.0f;
    // t is the refracted direction of a view ray along -z at the surface normal at; a u that is
    // not above 0 leaves seen untouched. With refraction 1 and z above 0, v is 0, t is (0, 0, -1)
    // and h is (at.x, at.y, 0), so the checker is unbent.
    const float eta = 1.0f / refraction;
    const float m = at.z;
    const float u = 1.0f - (1.0f - m * m) * eta * eta;
    if (u > 0.0f) {
        const float v = m * eta - std::sqrt(u);
        const vec3 t(v * at.x, v * at.y, v * at.z - eta);
        if (t.z < 0.0f) {
            const vec3 h = at + t * (-at.z / t.z);
            // h is where t meets the plane z = 0; squares are 1/8 wide, and odd parity writes 0.
            seen = ((rnd(8.0f * h.y) ^ rnd(8.0f * h.x)) & 1) ? 0.0f : 1.0f;
        }
    }
    // Reads seen after this pixel's refraction step, so transparency shows the bent background.
    if (p.transparency > 0.0002f)
        c += p.transparency_term * seen;
    if (p.metallic > 0.0002f)
        c += p.metallic_term * e.reflection_noise;
    if (p.glow > 0.0002f) {
        if (p.soft_glow > 0.0002f)
            c += p.glow_term * std::pow(e.rim, 8.0f * p.soft_glow);
        else
            c += p.glow_term;
    }
    // Each channel is capped at 1; the sum is not scaled in any other way.
    return rgb(std::min(c.x, 1.0f), std::min(c.y, 1.0f), std::min(c.z, 1.0f));
}

void render_preview_sphere(const preview_parameters& parameters, offscreen_class& picture,
                           preview_behind_buffer& behind)
{
    for (int32_t row = 0; row < preview_sphere_size; ++row)
        for (int32_t column = 0; column < preview_sphere_size; ++column)
            picture.set_color(column, row, light_preview_pixel(parameters, column, row, behind));
}
