/*
 * Gives the background's colour in a view direction. The sign of d.y picks the upper or lower
 * hemisphere. Its base colour is taken first, and when the whole background is asked for, glows
 * round the distant lights are added. Each layer then blends over the running colour by a weight
 * clamped to 0..1, so later layers cover earlier ones. Sky layers read the background pattern
 * functions, and picture layers are sampled through a temporary mapping_class.
 */
#include "render/shading/background_color.h"

#include <algorithm>
#include <cmath>

#include "foundation/scalar_functions.h"
#include "render/shading/highlight_exponent.h"
#include "scene/background_patterns.h"
#include "scene/figure_class.h"
#include "scene/mapping_class.h"
#include "scene/noise_functions.h"

namespace {

constexpr float pi = 3.1415927f;
constexpr float two_pi = 6.2831855f;
constexpr float zero = 0.0002f;

enum : int32_t {
    sky_none = 0,
    sky_cloud = 1,
    sky_ocean = 2,
    sky_marble = 3,
    sky_spotted = 4,
    sky_check = 5,
    sky_haze = 6,
    sky_picture = 7,
};

// For a unit d and l, the cross product's length is the sine of the angle between them, so c is 1
// straight at the light and falls off to the side. For example, at 30 degrees c = 0.5, and an
// exponent of 8 gives 0.5^8 ≈ 0.0039 before the glare factor.
rgb light_glows(const vec3& d, const figure_class& figure)
{
    rgb sum = rgb_black;
    for (const distant_light_record& light : figure.distant_lights) {
        const vec3& l = light.direction;
        // Without the dot test, the direction straight away from the light would also give a zero
        // cross product and glow. The negated glare test also skips NaN.
        if (!(light.glare > zero) || vec3_dot(d, l) < 0.0f)
            continue;
        const float c = 1.0f - vec3_length(d.cross(l));
        if (!(c > 0.0f))
            continue;
        const float v = power_by_squaring(c, highlight_exponent(light.size));
        if (v * light.glare > 0.0f)
            sum = sum + light.color * (v * light.glare);
    }
    return sum;
}

// h squared 10 - round(10 mapping) times: 1 at the horizon, 0 up and down.
float haze(const vec3& d, float mapping)
{
    const float h = d.x * d.x + d.z * d.z;
    // Each pass squares t, so n passes give h^(2^n). Mapping 0.5 gives n = 5 and t = h^32, a thin
    // band at the horizon. Mapping 1 or more gives n ≤ 0, so t = h. The clamp keeps the product
    // within int range.
    const int32_t n = 10 - static_cast<int32_t>(std::round(std::clamp(mapping, -100.0f, 100.0f) * 10.0f));
    float t = h;
    for (int32_t i = 0; i < n; ++i)
        t *= t;
    return t;
}

}  // namespace

rgb background_picture_color(bool environment_mapping, int32_t flags, const vec3& d, float s0, float s1,
                             const offscreen_class& picture, const rectangle& area, const rgb& color)
{
    float u, v;
    if (environment_mapping) {
        const float r = std::sqrt(d.x * d.x + d.z * d.z);
        const float a = angle_of(d.x, d.z);
        const float length = vec3_length(d);
        // The polar angle from +y is found with acos while the vertical part is the smaller one,
        // and with asin of the horizontal part otherwise. This keeps each function's argument at
        // most about 0.707, away from the ends where it is badly conditioned.
        float b = std::fabs(d.y) < r ? std::acos(d.y / length) : std::asin(r / length);
        if (std::fabs(d.y) >= r && d.y < 0.0f)
            b = pi - b;
        u = a / two_pi;
        v = b / pi;
        // Only the straight-down direction reaches v = 1, and it wraps to 0.
        v -= std::trunc(v);
    } else {
        float w = static_cast<float>(picture.width), h = static_cast<float>(picture.height);
        if (flags & mapping_swap_axis)
            std::swap(w, h);
        // The direction is scaled so its y becomes -100, then divided by the tile size in world
        // units. For example, d = (0.5, -0.5, 0) with w = 200 and s0 = 1 gives x = 0.5. The floors
        // below keep only the fraction, so the picture repeats.
        const double x = d.x * -100.0f / d.y / (w * s0);
        const double z = d.z * -100.0f / d.y / (h * s1);
        // The horizontal plane (and a picture or size of nothing) shows no point of the picture.
        if (!std::isfinite(x) || !std::isfinite(z))
            return color;
        u = static_cast<float>(x - std::floor(x));
        v = static_cast<float>(z - std::floor(z));
    }
    mapping_class layer;
    layer.flags = flags;
    layer.area = area;
    layer.mapping_color = color;
    rgb out = color;
    mapping_sample_image(layer, u, v, picture, &out, nullptr);
    return out;
}

rgb background_color(const vec3& d, const figure_class& figure, float w, int32_t layer_index)
{
    // Directions below the horizon, and a NaN d.y, read half 1; the horizon itself and everything
    // above read half 0.
    const background_hemisphere& half = figure.backgrounds[d.y < 0.0f || std::isnan(d.y) ? 1 : 0];
    rgb c = half.color;
    if (layer_index == -1)
        c = c + light_glows(d, figure);
    for (int32_t j = 0; j < background_hemisphere::layer_count; ++j) {
        if (layer_index != -1 && layer_index != j)
            continue;
        const background_layer& layer = half.layers[j];
        rgb layer_color = layer.color;
        float t;
        switch (layer.texture) {
        case sky_cloud:
            // Clouds take their phase from animation value 0, and the ocean from animation value
            // 1.
            t = background_cloud(d, layer.density, layer.size_x, layer.size_Z, w,
                                 layer.phase + figure.animation_values[0]) *
                layer.mapping;
            break;
        case sky_ocean: {
            const vec3 n =
                background_ocean_normal(d, layer.size_x, layer.size_Z, layer.phase + figure.animation_values[1]);
            const vec3 r = reflect_vector(d, n) * 0.15f;
            t = (noise_signed(r, true) + 1.0f) * layer.mapping * 0.5f;
            break;
        }
        case sky_marble:
            t = background_marble(d, layer.size_x, layer.size_Z, w) * layer.mapping;
            break;
        case sky_spotted:
            t = background_spotted(d, layer.size_x, layer.size_Z, w) * layer.mapping;
            break;
        case sky_check:
            t = background_check(d, layer.size_x, layer.size_Z, w) * layer.mapping;
            break;
        case sky_haze:
            t = haze(d, layer.mapping);
            break;
        case sky_picture:
            if (layer_index != -1 || !layer.image) {
                t = 0.0f;
                break;
            }
            // The size pair is scaled by 0.3 before the planar mapping, and the layer's mapping
            // value becomes the blend weight.
            layer_color = background_picture_color(
                figure.current_rendering_settings().use_environment_mapping != 0, layer.flags, d,
                layer.size_x * 0.3f, layer.size_Z * 0.3f, *layer.image, layer.area, layer.color);
            t = layer.mapping;
            break;
        default:
            // Skipping the blend leaves the colour unchanged. By contrast, a picture layer's t = 0
            // blends to the same colour.
            continue;  // none, or a kind this program does not know
        }
        t = std::clamp(t, 0.0f, 1.0f);
        // For example, t = 0.25 over white with a black layer colour gives 0.75 grey.
        c = c * (1.0f - t) + layer_color * t;
    }
    return c;
}
