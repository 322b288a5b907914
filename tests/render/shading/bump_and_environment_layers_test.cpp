/*
 * Tests for perturb_normal, environment_color and lift_direction_to_surface. The fixture wires a
 * shading_context to its own figure and rendering settings. It holds a texture_class whose layers
 * each test sets up through layer(), and surface_parameters that supply uv coordinates and
 * tangents to picture bumps. bumped() runs perturb_normal on a surface with normal +z and returns
 * the new normal, reporting through an optional flag whether the normal was changed. The
 * destructor frees the surface's layers after each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/offscreen_class.h"
#include "render/raytrace/surface_parameters.h"
#include "render/shading/bump_and_environment_layers.h"
#include "render/shading/lift_direction_to_surface.h"
#include "render/shading/shading_context.h"
#include "scene/figure_class.h"
#include "scene/mapping_class.h"
#include "scene/noise_functions.h"
#include "scene/pattern_previews.h"
#include "scene/rendering_settings_record.h"
#include "scene/texture_class.h"
#include "support/math_test_support.h"

namespace {

// Here the surface normal is +z, and every test uses it as the unperturbed normal.
const vec3 up(0.0f, 0.0f, 1.0f);

struct layers_test : ::testing::Test {
    layers_test()
    {
        surface_start_up();
        context.figure = &figure;
        context.setting = &setting;
    }
    ~layers_test() override { surface.free_layers(); }

    mapping_class& layer(int32_t i, int32_t kind, int32_t attribute)
    {
        mapping_class& l = surface.layers[i];
        l.pattern_kind = kind;
        l.attribute_kind = attribute;
        return l;
    }
    vec3 bumped(const vec3& point, bool* perturbed_out = nullptr)
    {
        // perturb_normal writes both n and the flag; the tests expect the flag to be cleared when
        // nothing tilts the normal.
        vec3 n;
        bool perturbed = false;
        perturb_normal(context, 1.0f, nullptr, surface, parameters, up, point, n, perturbed);
        if (perturbed_out)
            *perturbed_out = perturbed;
        return n;
    }

    figure_class figure;
    rendering_settings_record setting;
    shading_context context;
    texture_class surface;
    surface_parameters parameters;
};

// A picture whose grey rises from left to right.
offscreen_class* ramp_picture()
{
    auto* picture = new offscreen_class(16, 16);
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x) {
            const float g = static_cast<float>(x) / 15.0f;
            picture->set_color(x, y, rgb(g, g, g));
        }
    return picture;
}

// A picture of four rows told apart by their red.
offscreen_class* row_picture()
{
    auto* picture = new offscreen_class(1, 4);
    for (int32_t y = 0; y < 4; ++y)
        picture->set_color(0, y, rgb(static_cast<float>(y) / 3.0f, 0.0f, 1.0f));
    return picture;
}

TEST_F(layers_test, a_surface_without_bump_layers_keeps_its_normal)
{
    layer(0, pattern_kind_spotted, attribute_kind_diffuse);
    // The flag starts as true so the test shows that the call clears it when a non-bump layer is
    // the only one.
    bool perturbed = true;
    EXPECT_EQ(bumped(vec3(10, 20, 30), &perturbed), up);
    EXPECT_FALSE(perturbed);
}

TEST_F(layers_test, bump_layers_act_one_after_another)
{
    const vec3 p(123.0f, 45.0f, 67.0f);
    mapping_class& first = layer(0, pattern_kind_spotted, attribute_kind_bump);
    first.weight = 0.5f;
    // The spots' tilt: the noise gradient at the point scaled by 0.0016 / size.
    const vec3 d = noise_vector(p * (0.0016f / (first.mapping_scale * first.mapping_size))) * 0.5f;
    bool perturbed = false;
    expect_near(bumped(p, &perturbed), (up + d).normalized());
    EXPECT_TRUE(perturbed);

    mapping_class& second = layer(1, pattern_kind_spotted, attribute_kind_bump);
    second.weight = 0.5f;
    // The second layer has the same pattern at the same point, so it yields the same d, and flip
    // subtracts it from the first layer's result instead of adding it.
    second.flip = 1;
    const vec3 once = (up + d).normalized();
    expect_near(bumped(p), (once - d).normalized());
}

TEST_F(layers_test, bumps_do_nothing_when_radiosity_carries_the_total_energy)
{
    layer(0, pattern_kind_spotted, attribute_kind_bump);
    // Bumps are expected to be skipped only when both of these settings are on.
    setting.radiosity = true;
    setting.total_energy = true;
    bool perturbed = false;
    EXPECT_EQ(bumped(vec3(123, 45, 67), &perturbed), up);
    EXPECT_FALSE(perturbed);
}

TEST_F(layers_test, a_wrap_picture_bump_needs_the_surface_frame)
{
    mapping_class& l = layer(0, pattern_kind_image, attribute_kind_bump);
    l.projections[pattern_kind_image] = mapping_projection_wrap;
    offscreen_class* picture = ramp_picture();
    l.assign_picture(picture);
    parameters.u = 0.5f;
    parameters.v = 0.5f;
    parameters.u_tangent = vec3(1, 0, 0);
    parameters.v_tangent = vec3(0, 1, 0);

    bool perturbed = true;
    // With u, v and tangents filled in but no flags set, the wrap picture bump is skipped.
    EXPECT_EQ(bumped(vec3(), &perturbed), up);
    EXPECT_FALSE(perturbed);

    parameters.flags = surface_parameters_uv | surface_parameters_frame;
    const vec3 n = bumped(vec3(), &perturbed);
    EXPECT_TRUE(perturbed);
    // The ramp tilts the normal along the u tangent only.
    EXPECT_GT(std::fabs(n.x), 1e-4f);
    // The ramp is constant along y, so nothing tilts along the v tangent.
    EXPECT_NEAR(n.y, 0.0f, 1e-6f);
}

TEST_F(layers_test, an_environment_pattern_adds_its_colour_by_value_or_by_the_inverse)
{
    mapping_class& l = layer(0, pattern_kind_check, attribute_kind_environment);
    l.mapping_color = rgb(0.0f, 1.0f, 0.5f);
    l.weight = 0.5f;
    vec3 r = vec3(1, 2, 3).normalized();
    bool computed = true;
    // computed is true, so r is used as given and the pattern is evaluated at r itself.
    const float v = pattern_eval_checker({r, l.mapping_size, l.turbulence, l.projection()});
    // Colour times weight times the pattern value; with flip set the value becomes 1 - v.
    expect_near(environment_color(surface, up, false, vec3(), up, r, computed), l.mapping_color * (0.5f * v));
    l.flip = 1;
    expect_near(environment_color(surface, up, false, vec3(), up, r, computed),
                l.mapping_color * (0.5f * (1.0f - v)));
}

TEST_F(layers_test, the_reflected_direction_is_computed_once_and_handed_back)
{
    for (int32_t i = 0; i < 2; ++i)
        layer(i, pattern_kind_stripe, attribute_kind_environment);
    vec3 r;
    bool computed = false;
    const vec3 view = vec3(1, 0, -1).normalized();
    // Reflecting (1, 0, -1)/√2 about +z flips its z, giving (1, 0, 1)/√2.
    environment_color(surface, up, false, view, up, r, computed);
    EXPECT_TRUE(computed);
    expect_near(r, vec3(1, 0, 1).normalized());

    // Given as computed, it is used as it stands.
    r = vec3(0, 1, 0);
    // Since computed is now true, the arbitrary r is left alone rather than recomputed from the
    // view.
    environment_color(surface, up, false, view, up, r, computed);
    EXPECT_EQ(r, vec3(0, 1, 0));

    // No environment layer: nothing to compute.
    surface.layers[0].attribute_kind = attribute_kind_diffuse;
    surface.layers[1].attribute_kind = attribute_kind_bump;
    computed = false;
    // With no environment layers the flag stays false, so a later caller still knows r is unset.
    environment_color(surface, up, false, view, up, r, computed);
    EXPECT_FALSE(computed);
}

TEST_F(layers_test, an_environment_picture_by_projection)
{
    mapping_class& l = layer(0, pattern_kind_image, attribute_kind_environment);
    offscreen_class* picture = row_picture();
    l.assign_picture(picture);
    l.weight = 1.0f;
    struct row {
        const char* name;
        int32_t projection;
        vec3 r;
        float red;  // row / 3, or -1 for nothing added
    } rows[] = {
        {"wrap straight up: the top row", mapping_projection_wrap, vec3(0, 1, 0), 0.0f},
        {"wrap straight down: the bottom row", mapping_projection_wrap, vec3(0, -1, 0), 1.0f},
        {"wrap at the horizon: the middle", mapping_projection_wrap, vec3(1, 0, 0), 2.0f / 3.0f},
        {"z projection: v from r.y", mapping_projection_z, vec3(0, -1, 0), 0.0f},
        {"cylinder shows nothing", mapping_projection_cylinder, vec3(0, 1, 0), -1.0f},
        {"sphere shows nothing", mapping_projection_sphere, vec3(0, 1, 0), -1.0f},
    };
    for (const row& c : rows) {
        SCOPED_TRACE(c.name);
        // The image projection is read from the slot for pattern_kind_image.
        l.projections[pattern_kind_image] = c.projection;
        vec3 r = c.r;
        bool computed = true;
        const rgb seen = environment_color(surface, up, false, vec3(), up, r, computed);
        // A negative red in the table means the projection should add nothing, leaving black.
        if (c.red < 0.0f) {
            EXPECT_EQ(seen, rgb_black);
        }
        else
            expect_near(seen, rgb(c.red, 0.0f, 1.0f), 1e-2f);
    }
}

TEST(lift_direction_to_surface, a_direction_into_the_surface_is_turned_to_run_just_above_it)
{
    struct row {
        const char* name;
        vec3 b;
        vec3 lifted;
    } rows[] = {
        {"leaving stays", vec3(1, 0, 1), vec3(1, 0, 1)},
        {"entering is laid along the surface", vec3(1, 0, -1), vec3(1, 0, 0.00005f).normalized()},
        {"grazing is raised", vec3(0, 2, 0), vec3(0, 2, 0.00005f).normalized()},
        {"straight in comes straight out", vec3(0, 0, -1), vec3(0, 0, 1)},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        expect_near(lift_direction_to_surface(up, r.b), r.lifted);
    }
    // Nothing to normalise: the unnormalised value.
    EXPECT_EQ(lift_direction_to_surface(vec3(), vec3(1, 0, 0)), vec3(1, 0, 0) * 0.0f);
}

}  // namespace

namespace {

TEST_F(layers_test, a_bump_layer_without_a_size_is_passed_over)
{
    // The bump scale shown above divides by the mapping size, so with size 0 each listed pattern
    // has to skip the layer.
    for (int32_t kind : {pattern_kind_stripe, pattern_kind_spotted, pattern_kind_marble, pattern_kind_wave,
                         pattern_kind_ocean, pattern_kind_cloud}) {
        SCOPED_TRACE(kind);
        mapping_class& l = layer(0, kind, attribute_kind_bump);
        l.mapping_size = 0.0f;
        bool perturbed = false;
        const vec3 n = bumped(vec3(12, 34, 56), &perturbed);
        // The normal must be both defined and finite in every component, with the flag left false.
        EXPECT_TRUE(vec3_is_defined(n) && std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z));
        EXPECT_FALSE(perturbed);
    }
}

}  // namespace
