/*
 * Shades one hit in a fixed order: shading_normal writes the bumped normal into the hit, the light
 * loop sums every light with it, then metallic, glow, background reflection and environment layers
 * are added and fog blends the result. The hit holds the shared state: the normal, the perturbed
 * flag, and a reflected direction cached through reflected_computed for both reflected_direction
 * and the environment walk. The no-shading and smoother-shading switches come from the first
 * sample's surface alone.
 */
#include "render/shading/hit_point_evaluation.h"

#include <algorithm>
#include <cmath>

#include "render/converter/surface_sample_list.h"
#include "render/raytrace/surface_parameters.h"
#include "render/rendering_light_class.h"
#include "render/shading/background_color.h"
#include "render/shading/bump_and_environment_layers.h"
#include "render/shading/highlight_exponent.h"
#include "render/shading/hit_surface.h"
#include "render/shading/shading_context.h"
#include "scene/figure_class.h"
#include "scene/noise_functions.h"
#include "scene/rendering_settings_record.h"
#include "scene/texture_class.h"

namespace {

constexpr float least_value = 0.0002f;

// Default-constructed parameters passed to the bump walk when the hit has none.
const surface_parameters no_parameters;

float largest_component(const rgb& c)
{
    return std::max(c.x, std::max(c.y, c.z));
}

bool is_zero(const rgb& c)
{
    return c.x == 0.0f && c.y == 0.0f && c.z == 0.0f;
}

// The shading normal: the one surface's bumps, or the weighted sum of each
// surface's bumped normal.
void shading_normal(const shading_context& context, shading_hit& hit)
{
    const surface_parameters& parameters = hit.parameters ? *hit.parameters : no_parameters;
    const surface_sample_list& samples = *hit.samples;
    hit.normal = hit.geometric_normal;
    hit.perturbed = false;
    // With one sample its bumps alone set the normal, whatever its weight, and nothing here
    // renormalizes it.
    if (samples.size() == 1) {
        if (samples[0].surface && !hit.no_shading_layers)
            perturb_normal(context, hit.bump_amplitude, hit.texture_space, *samples[0].surface, parameters,
                           hit.geometric_normal, hit.texture_point, hit.normal, hit.perturbed);
        return;
    }
    if (samples.size() < 2)
        return;
    vec3 sum;
    for (const surface_sample& sample : samples) {
        vec3 n = hit.geometric_normal;
        if (sample.surface && !hit.no_shading_layers)
            perturb_normal(context, hit.bump_amplitude, hit.texture_space, *sample.surface, parameters,
                           hit.geometric_normal, hit.texture_point, n, hit.perturbed);
        sum += n * sample.weight;
    }
    hit.normal = sum;
    // Renormalized only if some sample tilted its normal; otherwise the sum is the geometric
    // normal times the total weight, which has unit length when the weights add to 1.
    if (hit.perturbed)
        vec3_normalize(hit.normal);
}

const vec3& reflected_direction(shading_hit& hit)
{
    // Computed once per hit from the shading normal, so shading_normal must have run first.
    if (!hit.reflected_computed) {
        hit.reflected = shading_reflected_direction(hit.view, hit.normal, hit.perturbed, hit.geometric_normal);
        hit.reflected_computed = true;
    }
    return hit.reflected;
}

rgb environment_layers(const shading_hit& hit, float k, vec3& reflected, bool& computed)
{
    rgb sum;
    float weights = 0.0f;
    for (const surface_sample& sample : *hit.samples) {
        if (!sample.surface)
            continue;
        weights += sample.weight;
        // Without shading layers the sample still counts in the weights but adds nothing.
        if (hit.no_shading_layers) {
            sum += rgb() * (sample.weight * k);
            continue;
        }
        sum += environment_color(*sample.surface, hit.normal, hit.perturbed, hit.view, hit.geometric_normal,
                                 reflected, computed) *
               (sample.weight * k);
    }
    // Weights that cancel would divide by zero: no environment there.
    return weights != 0.0f ? sum * (1.0f / weights) : rgb();
}

rgb fogged(const shading_context& context, const rgb& color, float distance, float k)
{
    const float density = context.figure->fog;
    const rgb fog = context.figure->fog_color * k;
    // The camera distance is the unit: at one camera distance with fog 2.5, s = 0.5 / (0.5 + 0.5)
    // = 0.5 and t = 0.25, so a quarter of the colour stays; at distance 0, t is 1 and no fog
    // shows.
    const float s = 0.5f / (distance / context.camera_distance * density * 0.2f + 0.5f);
    const float t = std::clamp(s * s, 0.0f, 1.0f);
    return color * t + fog * (1.0f - t);
}

}  // namespace

float shading_radiosity_scale(const shading_context& context)
{
    if (!context.setting || !context.setting->radiosity || !context.figure)
        return 1.0f;
    return context.figure->radiosity.scale_value * 3.3333333333333335e-05f;
}

rgb sum_light_contributions(const shading_context& context, int32_t thread, int32_t radiosity_patch, bool shadows,
                            const vec3& view, const vec3& normal, const vec3& point, const hit_surface& surface,
                            bool no_shading, bool smoother_shading, light_visibility_source visibility)
{
    rgb sum;
    if (!context.lights)
        return sum;
    const rendering_settings_record* setting = context.setting;
    const bool radiosity = setting && setting->radiosity;
    const bool distribution = setting && setting->method == 1;
    // The direct diffuse and ambient light are then the radiosity solution's.
    const bool left_to_radiosity = radiosity && setting->total_energy && radiosity_patch >= 0;
    // A scale value of 40000 leaves light strengths as they are; a larger scale weakens direct
    // light in proportion.
    const float radiosity_factor = radiosity ? 40000.0f / context.figure->radiosity.scale_value : 1.0f;
    const bool back_light = (surface.terms & term_back_light) != 0;
    const bool highlights = (surface.terms & (term_highlight | term_highlight_2)) != 0;
    // Both exponents are taken when either highlight term is set, and both highlights are added
    // below; a highlight size of 0.5 maps to x = 24.5, which rounds to index 25 and an exponent of
    // 32.
    const int32_t e1 = highlights ? highlight_exponent(surface.highlight_size) : 0;
    const int32_t e2 = highlights ? highlight_exponent(surface.highlight_size_2) : 0;
    // A highlight of colour zero adds a zero to the sum, which changes
    // nothing (the sum starts at +0 and so is never -0) as long as nothing
    // turns it into a NaN: its power is then not raised.
    const bool no_colour_1 = is_zero(surface.specular_color);
    const bool no_colour_2 = is_zero(surface.specular_color_2);
    const list_template<rendering_light_class>& lights = *context.lights;

    for (int32_t i = 0; i < lights.size(); ++i) {
        const rendering_light_class& light = lights[i];
        // The ambient below is added before the intensity test, so a distant light adds it even
        // where intensity_at gives nothing positive.
        rgb base = left_to_radiosity ? rgb() : vec3_multiply(light.color, surface.diffuse_color);
        if (light.distant && !radiosity)
            sum += base * (light.ambient * light.intensity);

        vec3 to_light;
        float f = light.intensity_at(point, to_light, !radiosity, distribution, thread);
        if (!(f > 0.0f))
            continue;
        float m = no_shading ? 1.0f : vec3_dot(to_light, normal);
        bool from_behind = false;
        // With a back-light term, a light from behind lights the point in the back-light colour
        // with its cosine mirrored; such a light is never shadow-tested and gives no highlight.
        if (back_light && m < 0.0f) {
            base = vec3_multiply(light.color, surface.back_light_color);
            m = -m;
            from_behind = true;
        }
        if (radiosity)
            f *= radiosity_factor;
        if (!(m > 0.0f))
            continue;

        // Asked only here, for a light that would light the point.
        rgb transmission = rgb_white;
        const bool shadowed = shadows && !back_light;
        if (shadowed) {
            transmission = visibility(i);
            // A light whose transmission is at most 0.0002 in every channel counts as blocked and
            // adds neither diffuse light nor highlight.
            if (!(largest_component(transmission) > least_value))
                continue;
        }

        if (!left_to_radiosity) {
            float d = m;
            // Smoother shading squares the cosine, so a cosine of 0.5 lights at 0.25.
            if (smoother_shading && !no_shading)
                d *= d;
            const rgb lit = shadowed ? vec3_multiply(base, transmission) : base;
            sum += lit * (light.diffuse * f * d);
        }

        // Highlights ignore partial shadow.
        if (from_behind || !highlights || !(light.specular > least_value))
            continue;
        // view points towards the point, so this is the direction to the light plus the direction
        // back to the eye; its cosine with the normal, raised to the exponent, gives the
        // highlight, for example 0.9 to the power 32 is about 0.034.
        const vec3 half = to_light - view;
        const float length = vec3_length(half);
        if (!(length > least_value))
            continue;
        const float c = vec3_dot(half, normal) / length;
        if (!(c > least_value))
            continue;
        const rgb& color = light.color;
        // c <= 1 keeps the power at most 1, so the factor is at most f x 2 x specular.
        const bool zero_stays_zero =
            c <= 1.0f && std::isfinite(f * 2.0f * light.specular) && vec3_is_finite(color);
        // A zero colour is skipped only when the product is sure to stay zero; if f, the specular
        // value or the light colour is not finite, the term is still added so that a NaN or
        // infinity shows as it would.
        if (!(no_colour_1 && zero_stays_zero))
            sum += vec3_multiply(color, surface.specular_color) *
                   (power_by_squaring(c, e1) * f * 2.0f * light.specular);
        if (!(no_colour_2 && zero_stays_zero))
            sum += vec3_multiply(surface.specular_color_2, color) *
                   (power_by_squaring(c, e2) * f * 2.0f * light.specular);
    }
    return sum;
}

rgb evaluate_hit_point(const shading_context& context, shading_hit& hit, light_visibility_source visibility)
{
    const hit_surface& surface = *hit.surface;
    const surface_sample_list& samples = *hit.samples;
    // Must come first: the light loop, the reflected direction and the environment layers all read
    // hit.normal.
    shading_normal(context, hit);

    const texture_class* first = samples.size() > 0 ? samples[0].surface : nullptr;
    const uint8_t switches = first ? first->switches : 0;
    rgb color = sum_light_contributions(context, hit.thread, hit.radiosity_patch, hit.shadows, hit.view, hit.normal,
                                        hit.point, surface, (switches & surface_no_shading) != 0,
                                        (switches & surface_smoother_shading) != 0, visibility);

    // Every term after the lights is scaled by k, which is 1 without radiosity.
    const float k = shading_radiosity_scale(context);
    if (surface.terms & term_metallic)
        color += surface.metallic_color * (noise_clamped(reflected_direction(hit)) * k);

    if (surface.terms & term_glow) {
        rgb glow = surface.glow_color;
        // Soft glow fades the glow away from a face-on view: soft glow 0.5 gives exponent 4, and a
        // cosine of 0.9 (w = 0.81) keeps 0.81^4, about 0.43, of it.
        if (surface.soft_glow > least_value) {
            // The squared cosine between view and normal.
            const float w = 1.0f - cross_length_squared(hit.view, hit.normal);
            glow *= w <= 0.0f ? 0.0f : w >= 1.0f ? 1.0f : std::pow(w, 8.0f * surface.soft_glow);
        }
        color += glow * k;
    }

    if (hit.background_reflection && (surface.terms & term_reflection) && context.setting &&
        context.setting->reflect_background) {
        const rgb seen = background_color(reflected_direction(hit), *context.figure, context.pixel_footprint, -1);
        color += vec3_multiply(seen, *hit.background_reflection) * k;
    }

    color += environment_layers(hit, k, hit.reflected, hit.reflected_computed);

    // Fog is skipped for a soft-glowing surface and for a distance that is not positive, such as
    // the default -1.
    if (hit.distance > 0.0f && context.figure->fog > least_value && surface.soft_glow < least_value)
        color = fogged(context, color, hit.distance, k);
    return color;
}
