/*
 * Carries out the two shading-time kinds of mapping layers. perturb_normal walks the bump layers.
 * For each one it gets a tilt vector from a solid 3D pattern (solid_bump) or from a picture's
 * gradient (picture_bump), adds it to the normal and renormalises. environment_color sums the
 * environment layers, each evaluated at the reflected direction as a procedural pattern or as a
 * picture laid round the scene. The reflected direction is shared with the caller through
 * reflected and reflected_computed, so it is computed at most once, and only when some environment
 * layer applies. Animated phases come from the figure's animation value 1 when a figure is given.
 */
#include "render/shading/bump_and_environment_layers.h"

#include <cmath>

#include "foundation/scalar_functions.h"
#include "platform/offscreen_class.h"
#include "render/raytrace/surface_parameters.h"
#include "render/shading/lift_direction_to_surface.h"
#include "render/shading/shading_context.h"
#include "scene/figure_class.h"
#include "scene/mapping_class.h"
#include "scene/noise_functions.h"
#include "scene/pattern_previews.h"
#include "scene/rendering_settings_record.h"
#include "scene/solid_textures.h"
#include "scene/texture_class.h"

namespace {

constexpr float pi = 3.1415927f;
constexpr float two_pi = 2.0f * 3.1415927f;
constexpr float least_value = 0.0002f;

// The point a solid bump pattern reads: in the layer's space, scaled by
// k / size (size the layer's size product).
vec3 layer_point(const mapping_class& layer, const vec3& p, float k, float size)
{
    // For example, k = 0.01 with a size product of 2 scales the layer-space point by 0.005.
    return transform_point(p, layer.matrix) * (k / size);
}

float bump_phase(const figure_class* figure, const mapping_class& layer)
{
    // The phase is held in turns and becomes radians here. Without a figure, only the layer's own
    // phase counts.
    return ((figure ? figure->animation_values[1] : 0.0f) + layer.phase) * two_pi;
}

// The tilt of a solid-pattern bump layer; false for a kind that has none.
bool solid_bump(const figure_class* figure, const mapping_class& layer, const vec3& p, float a, vec3& d)
{
    const float size = layer.mapping_scale * layer.mapping_size;
    // A size of zero or below (files can hold one) would scale the point by infinity.
    if (!(size > 0.0f))
        return false;
    // Weight times amplitude is the tilt's strength. It reaches the wave and ocean patterns
    // through their arguments, and the other kinds through the final multiply.
    const float w = layer.weight * a;
    const int32_t axis = layer.projection();
    const float t = layer.turbulence;
    const int32_t kind = layer.pattern_kind;
    // Wave and ocean return early with their own scales (0.01 and 0.0002) and phase handling, so
    // the shared k, the y offset and the final d *= w do not apply to them.
    if (kind == pattern_kind_wave) {
        d = solid_texture_wave_vector(vec3(), layer_point(layer, p, 0.01f, size), w, 1.0f, t,
                                      bump_phase(figure, layer));
        return true;
    }
    if (kind == pattern_kind_ocean) {
        d = solid_texture_ocean_vector(layer.weight * a * 0.5f, 1.0f, 4, t, bump_phase(figure, layer),
                                       layer_point(layer, p, 0.0002f, size));
        return true;
    }
    // Each remaining kind has its own point scale. Any other kind returns false, and the layer is
    // skipped.
    float k;
    switch (kind) {
    case pattern_kind_stripe:
    case pattern_kind_check:
        k = 0.01f;
        break;
    case pattern_kind_spotted:
        k = 0.0016f;
        break;
    case pattern_kind_marble:
        k = 0.001f;
        break;
    case pattern_kind_woody:
    case pattern_kind_log:
        k = 0.00025f;
        break;
    case pattern_kind_cloud:
        k = 0.001f * a;  // the amplitude also scales the pattern
        break;
    default:
        return false;
    }
    vec3 q = layer_point(layer, p, k, size);
    // These kinds take the raw layer phase as an offset along y, not the animated phase in
    // radians.
    q.y += layer.phase;
    switch (kind) {
    case pattern_kind_stripe:
        d = solid_texture_stripes_vector(q, axis, 0.0f);
        break;
    case pattern_kind_check:
        d = solid_texture_checker_vector(q, axis, 0.0f);
        break;
    case pattern_kind_spotted:
        d = noise_vector(q);
        break;
    case pattern_kind_marble:
        d = solid_texture_marble_vector(q, t, axis, 0.0f);
        break;
    case pattern_kind_woody:
        d = solid_texture_woody_vector(q, t, axis, 0.0f);
        break;
    case pattern_kind_log:
        d = solid_texture_log_vector(q, t, axis, 0.0f);
        break;
    default:
        // Only the cloud kind reaches this default, because the first switch has already rejected
        // every kind not handled here.
        d = solid_texture_cloud_vector(q, 0.0f) * 0.5f;
        break;
    }
    d *= w;
    return true;
}

// The tilt of a picture bump layer; false where the layer does not apply.
bool picture_bump(const figure_class* figure, const mapping_class& layer, const mat4* texture_space,
                  const surface_parameters& parameters, const vec3& p, float a, vec3& d)
{
    const int32_t projection = layer.projection();
    const bool wrap = projection == mapping_projection_wrap;
    // A wrap projection needs surface parameters that carry a frame (u, v and tangents); without
    // one the layer is skipped.
    if (wrap && !(parameters.flags & surface_parameters_frame))
        return false;
    if (projection < mapping_projection_x || projection > mapping_projection_sphere)
        return false;
    const float uv[2] = {parameters.u, parameters.v};
    float slope[2] = {0.0f, 0.0f};
    vec3 frame[2];
    // Only the wrap projection passes the surface u and v; the others look up by the point. A
    // nonzero result skips the layer.
    if (layer.look_up_image(figure, p, wrap ? uv : nullptr, nullptr, slope, frame))
        return false;
    float gx = slope[0], gy = slope[1];
    if (layer.flags & mapping_horizontal_flip)
        gx = -gx;
    if (layer.flags & mapping_vertical_flip)
        gy = -gy;
    // Swapping axes turns the gradient a quarter turn: (gx, gy) becomes (-gy, gx). For example,
    // (1, 0) becomes (0, 1).
    if (layer.flags & mapping_swap_axis) {
        const float x = gx;
        gx = -gy;
        gy = x;
    }
    const float w = layer.weight * a;
    // The axis projections place the gradient in the plane across their axis, with gy negated for
    // z. Wrap uses the surface tangents and the remaining projections use the frame from the
    // look-up. Those two return already weighted.
    switch (projection) {
    case mapping_projection_x:
        d = vec3(0.0f, gx, gy);
        break;
    case mapping_projection_y:
        d = vec3(gx, 0.0f, gy);
        break;
    case mapping_projection_z:
        d = vec3(gx, -gy, 0.0f);
        break;
    case mapping_projection_wrap:
        d = parameters.u_tangent * (gx * w) + parameters.v_tangent * (gy * w);
        return true;
    default:
        d = frame[0] * (gx * w) + frame[1] * (gy * w);
        return true;
    }
    if (!texture_space) {
        d *= w;
        return true;
    }
    // The direction follows the matrix, the length stays the gradient's.
    const vec3 e = transform_vector(d, *texture_space);
    const float length = vec3_length(e);
    // The result keeps the gradient's length times w along the transformed direction. For example,
    // gx = 3, gy = 4 and w = 0.5 give length 2.5. A transform that shrinks the vector to 0.0002 or
    // less gives no tilt.
    d = length > least_value ? e * (std::sqrt(gx * gx + gy * gy) * w / length) : vec3();
    return true;
}

float environment_pattern(const mapping_class& layer, const vec3& r)
{
    const pattern_eval_record record{r, layer.mapping_size, layer.turbulence, layer.projection()};
    switch (layer.pattern_kind) {
    case pattern_kind_stripe:
        return pattern_eval_stripes(record);
    case pattern_kind_check:
        return pattern_eval_checker(record);
    case pattern_kind_spotted:
        return pattern_eval_spotted(record);
    case pattern_kind_marble:
        return pattern_eval_marble(record);
    case pattern_kind_woody:
        return pattern_eval_woody(record);
    case pattern_kind_log:
        return pattern_eval_log(record);
    case pattern_kind_wave:
        return pattern_eval_wave(record);
    case pattern_kind_ocean:
        return pattern_eval_ocean(record);
    default:
        // Cloud, and any kind not listed, falls here. Callers only pass kinds that
        // is_environment_pattern accepts.
        return pattern_eval_cloud(record);
    }
}

bool is_environment_pattern(int32_t kind)
{
    // Two ranges of the kind numbering count as environment patterns; any other kind is not
    // evaluated as a pattern.
    return (kind >= pattern_kind_stripe && kind <= pattern_kind_log) ||
           (kind >= pattern_kind_wave && kind <= pattern_kind_cloud);
}

// A picture seen in the direction r; false for a projection that shows none.
bool environment_picture(const mapping_class& layer, const vec3& r, rgb& color)
{
    float u, v;
    switch (layer.projection()) {
    case mapping_projection_x:
        // The axis projections map two components of the unit direction from -1..1 onto 0..1. For
        // example, r = (0, 1, 0) under z gives (0.5, 1).
        u = (r.y + 1.0f) * 0.5f;
        v = (r.z + 1.0f) * 0.5f;
        break;
    case mapping_projection_y:
        u = (r.x + 1.0f) * 0.5f;
        v = (r.z + 1.0f) * 0.5f;
        break;
    case mapping_projection_z:
        u = (r.x + 1.0f) * 0.5f;
        v = (r.y + 1.0f) * 0.5f;
        break;
    case mapping_projection_wrap: {
        // Round the vertical axis, and down from it.
        u = angle_of(r.x, r.z) / 6.2831855f;
        v = angle_of(r.y, std::sqrt(r.x * r.x + r.z * r.z)) / pi;
        break;
    }
    default:
        return false;  // cylinder and sphere pictures show nothing round the scene
    }
    mapping_sample_image(layer, u, v, *layer.mapping_image, &color, nullptr);
    // Flip inverts the sampled colour.
    if (layer.flip)
        color = rgb_white - color;
    return true;
}

}  // namespace

vec3 shading_reflected_direction(const vec3& view, const vec3& normal, bool perturbed, const vec3& geometric_normal)
{
    const vec3 r = reflect_vector(view, normal);
    return perturbed ? lift_direction_to_surface(geometric_normal, r) : r;
}

bool has_shading_layers(const texture_class& surface)
{
    const mapping_layer_list& layers = surface.layers;
    for (int32_t i = 0; i < layers.count; ++i)
        if (layers[i].attribute_kind == attribute_kind_bump || layers[i].attribute_kind == attribute_kind_environment)
            return true;
    return false;
}

void perturb_normal(const shading_context& context, float amplitude, const mat4* texture_space,
                    const texture_class& surface, const surface_parameters& parameters, const vec3& normal,
                    const vec3& texture_point, vec3& normal_out, bool& perturbed)
{
    // The output starts as the input normal, so an early return or a surface with no bump layers
    // leaves it unchanged. Perturbed is only ever set to true here, so the caller must clear it
    // first.
    normal_out = normal;
    // With no settings this check is skipped and the layers apply.
    if (context.setting && context.setting->radiosity && context.setting->total_energy)
        return;
    const mapping_layer_list& layers = surface.layers;
    for (int32_t i = 0; i < layers.count; ++i) {
        const mapping_class& layer = layers[i];
        if (layer.attribute_kind != attribute_kind_bump)
            continue;
        vec3 d;
        // A picture-kind bump layer without an image is skipped; every other kind goes through the
        // solid patterns.
        if (layer.pattern_kind == pattern_kind_image) {
            if (!layer.mapping_image ||
                !picture_bump(context.figure, layer, texture_space, parameters, texture_point, amplitude, d))
                continue;
        } else if (!solid_bump(context.figure, layer, texture_point, amplitude, d)) {
            continue;
        }
        if (layer.flip)
            d = -d;
        // Renormalising after each layer makes every later tilt act on a unit normal, so layer
        // order matters. For example, (0, 0, 1) plus (1, 0, 0) becomes about (0.707, 0, 0.707).
        normal_out += d;
        vec3_normalize(normal_out);
        perturbed = true;
    }
}

rgb environment_color(const texture_class& surface, const vec3& normal, bool perturbed, const vec3& view,
                      const vec3& geometric_normal, vec3& reflected, bool& reflected_computed)
{
    rgb sum;
    const mapping_layer_list& layers = surface.layers;
    for (int32_t i = 0; i < layers.count; ++i) {
        const mapping_class& layer = layers[i];
        if (layer.attribute_kind != attribute_kind_environment)
            continue;
        const bool pattern = is_environment_pattern(layer.pattern_kind);
        const bool picture = layer.pattern_kind == pattern_kind_image && layer.mapping_image;
        // Layers that are neither a known pattern nor a picture with an image are skipped before
        // any reflection is computed.
        if (!pattern && !picture)
            continue;
        // The reflection is computed lazily and handed back through the references, so a caller
        // that already has it skips the work.
        if (!reflected_computed) {
            reflected = shading_reflected_direction(view, normal, perturbed, geometric_normal);
            reflected_computed = true;
        }
        if (pattern) {
            float v = environment_pattern(layer, reflected);
            if (layer.flip)
                v = 1.0f - v;
            // A pattern value v in 0..1 scales the layer's mapping colour by weight times v; flip
            // uses 1 - v.
            sum += layer.mapping_color * (layer.weight * v);
        } else {
            rgb color;
            // Cylinder and sphere pictures add nothing here.
            if (environment_picture(layer, reflected, color))
                sum += color * layer.weight;
        }
    }
    return sum;
}
