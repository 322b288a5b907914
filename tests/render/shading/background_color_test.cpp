/*
 * Tests for background_color and its helpers: which half of the background a direction picks, sky
 * and haze pattern layers, the glow round distant lights, and picture layers under environment and
 * planar mapping. The fixture gives the two halves distinct colours. Its helpers set up a layer of
 * the upper half, or the first distant light, and seen() evaluates a direction against the
 * fixture's figure. Each test changes the figure and then compares the returned colour.
 * highlight_exponent and power_by_squaring are checked directly, and power_by_squaring is also
 * checked bit for bit against a reference loop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/offscreen_class.h"
#include "render/shading/background_color.h"
#include "render/shading/highlight_exponent.h"
#include "scene/figure_class.h"
#include "scene/texture_class.h"
#include "support/math_test_support.h"

namespace {

struct background_color_test : ::testing::Test {
    background_color_test()
    {
        surface_start_up();  // the noise lattice
        // The two halves get colours that differ in every channel, so any test can tell which half
        // a direction landed in.
        figure.backgrounds[0].color = rgb(0.2f, 0.3f, 0.4f);
        figure.backgrounds[1].color = rgb(0.6f, 0.5f, 0.1f);
    }
    background_layer& upper_layer(int32_t j, int32_t texture)
    {
        background_layer& layer = figure.backgrounds[0].layers[j];
        layer.texture = texture;
        layer.color = rgb_white;
        return layer;
    }
    distant_light_record& glowing_light(const vec3& direction, float size)
    {
        distant_light_record& light = figure.distant_lights[0];
        light.direction = direction;
        light.glare = 1.0f;
        light.size = size;
        light.color = rgb(1.0f, 0.5f, 0.0f);
        return light;
    }
    // The default index -1 evaluates the whole background; an index of 0 evaluates that layer
    // alone, which the tests expect to drop both the light glow and a picture layer.
    rgb seen(const vec3& d, int32_t index = -1) { return background_color(d, figure, 0.0f, index); }

    figure_class figure;
};

// A 1 x 4 picture whose rows are told apart by their red.
shared_pointer_template<offscreen_class> row_picture()
{
    shared_pointer_template<offscreen_class> picture(new offscreen_class(1, 4));
    for (int32_t y = 0; y < 4; ++y)
        picture->set_color(0, y, rgb(static_cast<float>(y) / 3.0f, 0.0f, 1.0f));
    return picture;
}

TEST_F(background_color_test, the_half_follows_the_sign_of_the_direction)
{
    EXPECT_EQ(seen(vec3(0, 1, 0)), figure.backgrounds[0].color);
    EXPECT_EQ(seen(vec3(1, 0, 0)), figure.backgrounds[0].color);
    EXPECT_EQ(seen(vec3(0, -1, 0)), figure.backgrounds[1].color);
    // y = 0 counts as the upper half but a NaN y falls to the lower one, so the half is chosen by
    // a comparison that NaN fails.
    EXPECT_EQ(seen(vec3(0, std::nanf(""), 0)), figure.backgrounds[1].color);
}

TEST_F(background_color_test, every_sky_pattern_gives_one_half_at_the_horizon)
{
    for (int32_t texture : {1, 3, 4, 5}) {
        SCOPED_TRACE(texture);
        figure.backgrounds[0].color = rgb_black;
        upper_layer(0, texture);
        // y = 0 is the horizon; with a black base and a white layer, each of textures 1, 3, 4 and
        // 5 must give exactly half grey there.
        expect_near(seen(vec3(0.6f, 0.0f, 0.8f)), rgb(0.5f, 0.5f, 0.5f));
        // Clearing the layers makes each pattern start from an empty upper half.
        figure.backgrounds[0].reset_layers();
    }
}

TEST_F(background_color_test, haze_thins_towards_the_poles_by_its_mapping)
{
    background_layer& layer = upper_layer(0, 6);
    figure.backgrounds[0].color = rgb_black;
    const vec3 d = vec3(0.6f, 0.8f, 0.0f);  // h = 0.36
    layer.mapping = 1.0f;
    expect_near(seen(d), rgb(0.36f, 0.36f, 0.36f));
    layer.mapping = 0.5f;
    // Mapping 1 gives h itself, while mapping 0.5 is expected to give h to the 32nd power.
    const float h32 = std::pow(0.36f, 32.0f);
    // 0.36^32 is about 6e-15, so the default tolerance would accept almost any value here.
    expect_near(seen(d), rgb(h32, h32, h32), 1e-9f);
}

TEST_F(background_color_test, distant_lights_with_glare_glow_round_their_direction)
{
    const vec3 up(0, 1, 0);
    const rgb base = figure.backgrounds[0].color;
    distant_light_record& light = glowing_light(up, 1.0f);
    expect_near(seen(up), base + light.color);
    // 30 degrees off: |D x L| = 0.5; size 1 is exponent 1.
    const vec3 off(0.5f, std::sqrt(0.75f), 0.0f);
    // With exponent 1 the glow at 30 degrees falls to half, so half the light's colour is added.
    expect_near(seen(off), base + light.color * 0.5f);
    light.size = 0.0f;  // exponent 891: a tight disc
    expect_near(seen(off), base);
    light.size = 1.0f;
    // A glare this small must add exactly nothing, not a faint trace, which is why EXPECT_EQ is
    // used.
    light.glare = 0.0002f;
    EXPECT_EQ(seen(up), base);
    light.glare = 1.0f;
    // A direction in the lower half gets no glow even with full glare.
    EXPECT_EQ(seen(vec3(0, -1, 0)), figure.backgrounds[1].color);  // facing away
    EXPECT_EQ(seen(up, 0), base);  // one layer alone has no glow
}

TEST_F(background_color_test, highlight_exponents_by_size)
{
    EXPECT_EQ(highlight_exponent(1.0f), 1);
    // Sizes at or below 0 clamp to the tightest exponent, 891, and sizes at or above 1 clamp to 1.
    EXPECT_EQ(highlight_exponent(0.0f), 891);
    EXPECT_EQ(highlight_exponent(0.3f), 111);
    EXPECT_EQ(highlight_exponent(-4.0f), 891);
    EXPECT_EQ(highlight_exponent(7.0f), 1);
    EXPECT_FLOAT_EQ(power_by_squaring(0.5f, 5), 0.03125f);
    EXPECT_EQ(power_by_squaring(0.5f, 0), 1.0f);
}

// The products are the plain loop's, in its order (images depend on each bit).
TEST(power_by_squaring, rounds_as_one_times_the_squares_lowest_bit_first)
{
    // Reference: multiply in c for each set bit, lowest first, squaring c every step; e <= 0
    // leaves 1.
    const auto plain = [](float c, int32_t e) {
        float result = 1.0f;
        for (; e > 0; e >>= 1) {
            if (e & 1)
                result *= c;
            c *= c;
        }
        return result;
    };
    for (float c : {0.3f, 0.5f, 0.77777f, 0.9999f, 1.0001f, 1.7f})
        for (int32_t e = -1; e <= 1000; ++e) {
            SCOPED_TRACE(testing::Message() << c << "^" << e);
            const float a = power_by_squaring(c, e), b = plain(c, e);
            // Comparing the bytes means any change in the order of multiplications that moves a
            // rounding fails the test.
            EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
        }
}

TEST_F(background_color_test, a_picture_layer_wraps_round_the_scene_with_environment_mapping)
{
    background_layer& layer = upper_layer(0, 7);
    layer.image = row_picture();
    layer.area = rectangle{0, 0, 1, 4};
    layer.mapping = 1.0f;
    figure.current_rendering_settings().use_environment_mapping = 1;
    // With environment mapping on, straight up reads row 0 (red 0) and the horizon reads row 2
    // (red 2/3).
    EXPECT_EQ(seen(vec3(0, 1, 0)), rgb(0, 0, 1));           // straight up: v = 0
    expect_near(seen(vec3(1, 0, 0)), rgb(2.0f / 3.0f, 0, 1));  // horizon: v = 0.5
    // Evaluated alone, a picture layer adds nothing.
    EXPECT_EQ(seen(vec3(0, 1, 0), 0), figure.backgrounds[0].color);
    // Without a picture it adds nothing either.
    layer.image.release();
    // After the picture is released, the layer leaves the half's plain colour.
    EXPECT_EQ(seen(vec3(0, 1, 0)), figure.backgrounds[0].color);
}

TEST_F(background_color_test, a_planar_picture_repeats_over_the_plane_and_gives_its_colour_at_the_horizon)
{
    const shared_pointer_template<offscreen_class> picture = row_picture();
    const rectangle area{0, 0, 1, 4};
    const rgb color(0.1f, 0.9f, 0.1f);
    // v = frac(z x -100 / y / (4 x 1)): the rows come round every 0.04 of z / y.
    struct row {
        float z;
        int32_t y;
    };
    // Traced: z = -0.005 gives frac(0.5 / 4) = 0.125, row 0; z = -0.015 gives 0.375, row 1; z =
    // -0.035 gives 0.875, row 3; z = -0.045 gives frac(1.125) = 0.125, row 0 again; z = 0.005
    // gives frac(-0.125) = 0.875, row 3.
    for (const row& r : {row{-0.005f, 0}, row{-0.015f, 1}, row{-0.035f, 3}, row{-0.045f, 0}, row{0.005f, 3}}) {
        SCOPED_TRACE(r.z);
        const vec3 d(0.0f, 1.0f, r.z);
        expect_near(background_picture_color(false, 0, d, 1.0f, 1.0f, *picture, area, color),
                    rgb(static_cast<float>(r.y) / 3.0f, 0.0f, 1.0f));
    }
    // At y = 0 the plane is never reached, so the given colour comes back unchanged.
    EXPECT_EQ(background_picture_color(false, 0, vec3(1, 0, 0), 1.0f, 1.0f, *picture, area, color), color);
}

}  // namespace
