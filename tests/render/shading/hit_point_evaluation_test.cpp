/*
 * Drives evaluate_hit_point on one grey sample lit by distant lights and checks the colour it
 * returns for diffuse and ambient light, the highlight exponent, fog, back light, shadow
 * transmission and glow, plus the reflected direction it hands back; blend_hit_surfaces and
 * surface_active_terms are also tested on their own. The fixture owns the figure, settings,
 * lights, surface and sample list that the shading context and hit point refer to. shade rebuilds
 * the active terms and the blended surface from them on every call, so a test may change the
 * surface or the lights between calls. Light visibility goes through a callback that counts each
 * query and returns a preset transmission triple.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "render/converter/surface_sample_list.h"
#include "render/raytrace/surface_parameters.h"
#include "render/rendering_light_class.h"
#include "render/shading/highlight_exponent.h"
#include "render/shading/hit_point_evaluation.h"
#include "render/shading/hit_surface.h"
#include "render/shading/shading_context.h"
#include "scene/figure_class.h"
#include "scene/rendering_settings_record.h"
#include "scene/texture_class.h"
#include "support/math_test_support.h"

namespace {

// Rounds a channel onto the 0..255 scale, so 0.6 gives 153.
int32_t byte_of(float c)
{
    return static_cast<int32_t>(std::lround(c * 255.0f));
}

// The transmission handed back for every shadow query, and the number of queries made so far.
struct visibility_log {
    rgb triple = rgb_white;
    int32_t asked = 0;
};

// Has the callback shape light_visibility_source takes; the context pointer is the fixture's
// visibility_log and the light index is ignored.
rgb logged_visibility(void* context, int32_t)
{
    auto* log = static_cast<visibility_log*>(context);
    ++log->asked;
    return log->triple;
}

// A grey surface seen head-on at the origin along -z, lit by distant lights.
struct hit_point_evaluation_test : ::testing::Test {
    // surface_start_up runs before any surface is touched; the highlight is switched off so the
    // plain tests see diffuse and ambient light only.
    hit_point_evaluation_test()
    {
        surface_start_up();
        surface.highlight = 0.0f;
        context.figure = &figure;
        context.setting = &setting;
        context.lights = &lights;
        samples.add();
        samples[0].surface = &surface;
        samples[0].base_color = rgb(0.6f, 0.6f, 0.6f);
    }
    // Frees the surface's layers at the end of every test.
    ~hit_point_evaluation_test() override { surface.free_layers(); }

    // Stores the unit direction towards the light and returns lights.last(), so a test can change
    // the light in place and the next shade sees it, as the first test does.
    rendering_light_class& add_distant_light(const vec3& towards_light, float intensity = 1.0f, float ambient = 0.2f)
    {
        rendering_light_class light;
        light.distant = true;
        light.position = towards_light.normalized();
        light.intensity = intensity;
        light.ambient = ambient;
        lights.append(std::move(light));
        return lights.last();
    }
    rgb shade(const vec3& normal = vec3(0, 0, 1))
    {
        // The active terms and the blend are redone here because tests change surface fields after
        // construction; a blend kept from an earlier call would shade the old values.
        surface.active_terms = surface_active_terms(surface);
        blend_hit_surfaces(blended, samples);
        // A fresh shading_hit on each call clears outputs such as reflected_computed left by the
        // previous call.
        hit = shading_hit();
        hit.samples = &samples;
        hit.surface = &blended;
        hit.parameters = &parameters;
        hit.view = vec3(0, 0, -1);
        hit.geometric_normal = normal;
        hit.shadows = shadows;
        hit.distance = distance;
        light_visibility_source source{logged_visibility, &visibility};
        return evaluate_hit_point(context, hit, source);
    }

    figure_class figure;
    rendering_settings_record setting;
    list_template<rendering_light_class> lights;
    shading_context context;
    texture_class surface;
    surface_sample_list samples;
    hit_surface blended;
    surface_parameters parameters;
    shading_hit hit;
    visibility_log visibility;
    bool shadows = false;
    float distance = -1.0f;
};

TEST_F(hit_point_evaluation_test, a_grey_surface_lit_along_the_view_and_across_it)
{
    rendering_light_class& light = add_distant_light(vec3(0, 0, 1));
    rgb c = shade();
    EXPECT_EQ(byte_of(c.x), 153);
    expect_near(c, rgb(0.6f, 0.6f, 0.6f));
    // At 90 degrees only the ambient part is left.
    light.position = vec3(1, 0, 0);
    c = shade();
    // Only the ambient 0.2 of grey 0.6 is left: 0.12 x 255 = 30.6, which rounds to 31.
    EXPECT_EQ(byte_of(c.x), 31);
    EXPECT_EQ(byte_of(c.y), 31);
}

TEST_F(hit_point_evaluation_test, the_highlight_size_picks_its_exponent)
{
    // No diffuse or ambient: the highlight alone, c = cos(theta / 2).
    samples[0].base_color = rgb_black;
    surface.highlight = 1.0f;
    surface.highlight_size = 0.3f;
    samples[0].specular_color = rgb_white;
    const float theta = 0.3f;
    // The light is tilted by theta in the x-z plane; with the view along -z the half vector sits
    // at theta / 2, hence c.
    add_distant_light(vec3(std::sin(theta), 0, std::cos(theta)), 1.0f, 0.0f);
    const float c = std::cos(theta / 2.0f);
    const rgb seen = shade();
    // The expected value fits exponent 111 and misses 127 by more than 1e-3, so the test tells the
    // two exponents apart.
    EXPECT_NEAR(seen.x, std::pow(c, 111.0f) * 2.0f, 1e-5f);
    EXPECT_GT(std::fabs(seen.x - std::pow(c, 127.0f) * 2.0f), 1e-3f);
}

TEST_F(hit_point_evaluation_test, fog_from_its_least_density_and_never_on_a_soft_glow)
{
    add_distant_light(vec3(0, 0, 1));
    figure.fog_color = rgb(0.0f, 0.0f, 1.0f);
    distance = 1000.0f;
    context.camera_distance = 100.0f;
    struct row {
        const char* name;
        float density;
        float glow;
        float soft_glow;
        bool fogged;
    } rows[] = {
        {"no fog", 0.0f, 0.0f, 0.0f, false},
        {"least density", 0.0002f, 0.0f, 0.0f, false},
        {"thin fog", 0.5f, 0.0f, 0.0f, true},
        {"soft glow", 0.5f, 0.5f, 0.01f, false},
        {"glow without soft glow", 0.5f, 0.5f, 0.0f, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        figure.fog = r.density;
        surface.glow = r.glow;
        surface.soft_glow = r.soft_glow;
        samples[0].glow_color = rgb(r.glow, r.glow, r.glow);
        // Shades once with distance -1 for the unfogged reference, then restores the distance so
        // the fogged shade uses 1000.
        const rgb clear = [&] {
            const float saved = distance;
            distance = -1.0f;
            const rgb c = shade();
            distance = saved;
            return c;
        }();
        const rgb seen = shade();
        // Rows without fog, with the least density 0.0002, or with any nonzero soft glow must
        // match the clear shade.
        if (!r.fogged) {
            expect_near(seen, clear);
            continue;
        }
        // t = (0.5 / (1000 / 100 x density x 0.2 + 0.5))^2.
        const float s = 0.5f / (10.0f * r.density * 0.2f + 0.5f);
        const float t = s * s;
        expect_near(seen, clear * t + figure.fog_color * (1.0f - t));
    }
}

TEST_F(hit_point_evaluation_test, without_shading_a_light_behind_counts_in_full)
{
    add_distant_light(vec3(0, 0, -1), 1.0f, 0.0f);
    // A light behind the surface gives black, since its ambient is zero.
    EXPECT_EQ(shade(), rgb_black);
    surface.switches |= surface_no_shading;
    // With surface_no_shading the light counts in full whatever its direction, so the base grey
    // 0.6 comes back.
    expect_near(shade(), rgb(0.6f, 0.6f, 0.6f));
}

TEST_F(hit_point_evaluation_test, a_back_lit_surface_takes_its_back_colour_and_no_highlight_from_behind)
{
    surface.back_light = 1.0f;
    surface.highlight = 1.0f;
    samples[0].specular_color = rgb_white;
    samples[0].back_light_color = rgb(0.0f, 1.0f, 0.0f);
    // From behind and slightly off the axis: the mirror of a front light
    // that would show a highlight.
    add_distant_light(vec3(0.1f, 0, -1), 1.0f, 0.0f);
    // The green back colour is scaled by the cosine against the back side, the z part of the
    // normalised direction (0.1, 0, -1): 1 / sqrt(1.01).
    const float m = 1.0f / std::sqrt(1.01f);
    expect_near(shade(), rgb(0.0f, m, 0.0f));
}

TEST_F(hit_point_evaluation_test, shadow_transmission_scales_the_diffuse_light_but_not_the_highlight)
{
    shadows = true;
    add_distant_light(vec3(0, 0, 1), 1.0f, 0.0f);
    visibility.triple = rgb(0.5f, 0.0f, 1.0f);
    // Base 0.6 times the transmission (0.5, 0, 1) gives (0.3, 0, 0.6); one light means one query.
    expect_near(shade(), rgb(0.3f, 0.0f, 0.6f));
    EXPECT_EQ(visibility.asked, 1);

    // A light shadowed wholly is passed over, highlight and all.
    surface.highlight = 1.0f;
    samples[0].specular_color = rgb_white;
    // At 0.0002 the light counts as wholly shadowed; at 0.001 it does not.
    visibility.triple = rgb(0.0002f, 0.0f, 0.0f);
    EXPECT_EQ(shade(), rgb_black);
    visibility.triple = rgb(0.001f, 0.0f, 0.0f);
    const rgb partly = shade();
    EXPECT_GT(partly.y, 1.0f);  // the highlight, 2 f c^e, unshadowed
}

TEST_F(hit_point_evaluation_test, a_light_that_cannot_light_the_point_is_never_asked_for_its_shadow)
{
    shadows = true;
    add_distant_light(vec3(0, 0, -1));  // behind
    add_distant_light(vec3(0, 0, 1), 0.0f);  // no intensity
    shade();
    // Lights behind the point or without intensity are dropped before the visibility callback, so
    // the count stays 0.
    EXPECT_EQ(visibility.asked, 0);
}

TEST_F(hit_point_evaluation_test, a_glow_fades_towards_the_silhouette_with_soft_glow)
{
    samples[0].base_color = rgb_black;
    surface.glow = 1.0f;
    samples[0].glow_color = rgb(1.0f, 0.5f, 0.0f);
    expect_near(shade(), rgb(1.0f, 0.5f, 0.0f));
    surface.soft_glow = 0.5f;
    // cos^2 = 0.5 at 45 degrees: w^(8 x 0.5) = 0.0625.
    expect_near(shade(vec3(0, 1, 1).normalized()), rgb(0.0625f, 0.03125f, 0.0f));
    // Head-on again the glow is full, so the fade depends only on the normal passed in, not on the
    // previous call.
    expect_near(shade(), rgb(1.0f, 0.5f, 0.0f));
}

TEST_F(hit_point_evaluation_test, the_reflected_direction_is_handed_back_when_a_term_needed_it)
{
    shade();
    // Diffuse light alone needs no mirror direction, so none is handed back.
    EXPECT_FALSE(hit.reflected_computed);
    surface.metallic = 1.0f;
    shade(vec3(0, 1, 1).normalized());
    ASSERT_TRUE(hit.reflected_computed);
    // Metallic needs it: the view (0, 0, -1) mirrored about n = (0, 1, 1) / sqrt(2) is v - 2(v.n)n
    // = (0, 0, -1) + (0, 1, 1) = (0, 1, 0).
    expect_near(hit.reflected, vec3(0, 1, 0));
}

TEST_F(hit_point_evaluation_test, two_surfaces_mix_by_their_weights_and_join_their_terms)
{
    texture_class second;
    second.highlight = 0.0f;
    second.reflection = 1.0f;
    surface.glow = 1.0f;
    // Both surfaces need their active terms before blending, since the blend joins them.
    surface.active_terms = surface_active_terms(surface);
    second.active_terms = surface_active_terms(second);
    samples[0].weight = 0.25f;
    samples[0].base_color = rgb(1, 0, 0);
    surface_sample& other = samples.add();
    other.surface = &second;
    other.weight = 0.75f;
    other.base_color = rgb(0, 1, 0);
    hit_surface mixed;
    blend_hit_surfaces(mixed, samples);
    // Colours mix by weight: 0.25 of red plus 0.75 of green.
    expect_near(mixed.diffuse_color, rgb(0.25f, 0.75f, 0.0f));
    // Terms join as a bitwise or: glow from the first surface, reflection from the second.
    EXPECT_EQ(mixed.terms, term_glow | term_reflection);
    EXPECT_NEAR(mixed.refraction, 1.0f, 1e-6f);

    samples.clear();
    blend_hit_surfaces(mixed, samples);
    // An empty sample list resets the blend to no terms and black rather than keeping the previous
    // mix.
    EXPECT_EQ(mixed.terms, 0);
    EXPECT_EQ(mixed.diffuse_color, rgb_black);
}

TEST_F(hit_point_evaluation_test, the_active_terms_follow_the_least_value)
{
    texture_class s;
    s.highlight = 0.0002f;
    s.back_light = 0.00021f;
    s.metallic = 1.0f;
    // A value must exceed the least value 0.0002 to turn its term on: the highlight at 0.0002
    // stays off while the back light at 0.00021 is on.
    EXPECT_EQ(surface_active_terms(s), term_back_light | term_metallic);
}

}  // namespace
