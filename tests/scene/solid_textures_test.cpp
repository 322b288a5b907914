/*
 * Tests the solid texture functions and the preview and background wrappers built on them. The
 * noise lattice is filled once for the whole suite, before any test runs. The tests fix where
 * stripes and checks switch, and show that an axis index outside 0 to 2 gives the all-axes result
 * of axis 3. They also check value ranges, the fade to a grey mean of 0.5 under a wide filter, and
 * the output of waves, ocean, log bumps and backgrounds at special points.
 */
#include "scene/solid_textures.h"

#include <gtest/gtest.h>

#include "scene/background_patterns.h"
#include "scene/noise_functions.h"
#include "scene/noise_lattice.h"
#include "scene/pattern_previews.h"

namespace {

class solid_texture_test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { noise_lattice_fill(); }
};

}  // namespace

TEST_F(solid_texture_test, stripes_switch_at_half_a_unit_and_fade_to_grey)
{
    struct row {
        float x;
        float value;
    } rows[] = {{-0.3f, 0.0f}, {0.1f, 0.0f}, {0.19f, 0.0f}, {0.21f, 1.0f}, {0.6f, 1.0f}, {0.71f, 0.0f}, {1.3f, 1.0f}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.x);
        EXPECT_EQ(solid_texture_stripes(vec3(r.x, 7.0f, 9.0f), 0, 0.0f), r.value);
        // A filter width of 0.125 turns every row grey, 0.5, whichever stripe the point is in.
        EXPECT_EQ(solid_texture_stripes(vec3(r.x, 7.0f, 9.0f), 0, 0.125f), 0.5f);
        // Axis 1 reads y in the same way, so x is parked at 9 to show that it plays no part.
        EXPECT_EQ(solid_texture_stripes(vec3(9.0f, r.x, 9.0f), 1, 0.0f), r.value);
    }
}

TEST_F(solid_texture_test, an_axis_outside_the_table_reads_as_all_axes)
{
    // x and z fall in different stripes, so reading z would show.
    const vec3 p(0.1f, 0.9f, 0.6f);
    // Indices past the end and negative ones, down to -1000, must all match axis 3.
    for (int32_t k : {4, 7, -1, -1000}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(solid_texture_stripes(p, k, 0.0f), solid_texture_stripes(p, 3, 0.0f));
        EXPECT_EQ(solid_texture_marble(p, 0.5f, k, 0.0f), solid_texture_marble(p, 0.5f, 3, 0.0f));
        EXPECT_EQ(solid_texture_woody(p, 0.5f, k, 0.0f), solid_texture_woody(p, 0.5f, 3, 0.0f));
        EXPECT_EQ(solid_texture_log(p, 0.5f, k, 0.0f), solid_texture_log(p, 0.5f, 3, 0.0f));
        EXPECT_EQ(solid_texture_checker(p, 0.0f, k), solid_texture_checker(p, 0.0f, 3));
        EXPECT_EQ(solid_texture_stripes_vector(p, k, 0.0f), solid_texture_stripes_vector(p, 3, 0.0f));
        // The checker bump vector, unlike the others, gives the zero vector for an axis outside
        // the table.
        EXPECT_EQ(solid_texture_checker_vector(p, k, 0.0f), vec3());
    }
}

TEST_F(solid_texture_test, checker_ignores_the_axis_of_its_entry)
{
    // Fractions of x + 0.3: 0.4 (below), 0.8 (above), 0.4 (below).
    const vec3 p(0.1f, 0.5f, 0.1f);
    EXPECT_EQ(solid_texture_checker(p, 0.0f, 3), 1.0f);  // below, above, below: even
    EXPECT_EQ(solid_texture_checker(p, 0.0f, 1), 0.0f);  // y counts as below: odd
    EXPECT_EQ(solid_texture_checker(p, 0.0f, 0), 1.0f);
    // A filter width of 0.125 blends the checker to 0.5 whatever the parity.
    EXPECT_EQ(solid_texture_checker(p, 0.125f, 1), 0.5f);
    // Edges: x + 0.3 = 0.35 is no edge, y + 0.3 = 0.55 falls, z + 0.3 = 0.35.
    EXPECT_EQ(solid_texture_checker_vector(vec3(0.05f, 0.25f, -0.25f), 3, 0.0f), vec3(0.0f, -0.25f, 0.25f));
    // With axis 1 the y component of the edge vector drops to 0, just as y is dropped from the
    // scalar checker's count.
    EXPECT_EQ(solid_texture_checker_vector(vec3(0.05f, 0.25f, -0.25f), 1, 0.0f), vec3(0.0f, 0.0f, 0.25f));
}

TEST_F(solid_texture_test, spots_ease_ten_times_less_ten_turbulence)
{
    const vec3 p(2.5f, -1.5f, 0.25f);
    // The reference is signed noise mapped into the unit range and eased once, which is what a
    // turbulence of 1 gives.
    float s = ease(to_unit_range(noise_signed(p, true)));
    EXPECT_FLOAT_EQ(solid_texture_spots(p, 0.0f, 1.0f), s);
    // Zero turbulence adds ten more passes on top of the one seen at turbulence 1.
    for (int i = 0; i < 10; ++i)
        s = ease(s);
    EXPECT_FLOAT_EQ(solid_texture_spots(p, 0.0f, 0.0f), s);
    // A wide filter gives grey before the passes, and grey is a fixed point.
    EXPECT_FLOAT_EQ(solid_texture_spots(p, 0.05f, 0.3f), 0.5f);
    // A huge negative turbulence finishes.
    const float far = solid_texture_spots(p, 0.0f, -1e30f);
    // Only termination is checked here: the result must be one of the values 0, 0.5 or 1.
    EXPECT_TRUE(far == 0.0f || far == 0.5f || far == 1.0f);
}

TEST_F(solid_texture_test, values_stay_in_their_ranges_and_fade_to_the_mean)
{
    // Fifty points lie along a line in x and y at a fixed z. Every texture must stay within 0 to
    // 1, and a filter width of 1 must bring marble, woody and log to exactly 0.5.
    for (int i = 0; i < 50; ++i) {
        const vec3 p(0.13f * static_cast<float>(i), 0.7f - 0.05f * static_cast<float>(i), 0.31f);
        SCOPED_TRACE(i);
        for (float v : {solid_texture_marble(p, 0.5f, 2, 0.0f), solid_texture_woody(p, 0.5f, 1, 0.0f),
                        solid_texture_log(p, 0.5f, 0, 0.0f), solid_texture_wave(vec3(), p, 4.0f, 0.5f, 0.0f)}) {
            ASSERT_GE(v, 0.0f);
            ASSERT_LE(v, 1.0f);
        }
        EXPECT_FLOAT_EQ(solid_texture_marble(p, 0.5f, 2, 1.0f), 0.5f);
        EXPECT_FLOAT_EQ(solid_texture_woody(p, 0.5f, 2, 1.0f), 0.5f);
        EXPECT_FLOAT_EQ(solid_texture_log(p, 0.5f, 2, 1.0f), 0.5f);
    }
}

TEST_F(solid_texture_test, waves_ring_round_their_centres)
{
    const vec3 centre(1.0f, 2.0f, 3.0f);
    // Without turbulence the phase depends on the distance alone.
    const float a = solid_texture_wave(centre, centre + vec3(0.3f, 0, 0), 2.0f, 0.0f, 0.5f);
    const float b = solid_texture_wave(centre, centre + vec3(0, 0, -0.3f), 2.0f, 0.0f, 0.5f);
    EXPECT_NEAR(a, b, 1e-6f);
    // Traced value: frequency 2 at distance 0.3 gives sin(16 × 2 × 0.3 + 0.5), rescaled from the
    // range -1 to 1 into the range 0 to 1.
    EXPECT_NEAR(a, (std::sin(16.0f * 2.0f * 0.3f + 0.5f) + 1.0f) / 2.0f, 1e-6f);
    // At the centre the bump has no direction.
    EXPECT_EQ(solid_texture_wave_vector(centre, centre, 1.0f, 2.0f, 0.5f, 0.0f), vec3());
    // The ocean sums trains round the first centres; more than 20 use the 20.
    const vec3 p(0.2f, 0.1f, -0.4f);
    const float one = wave_train(4.0f, p, noise_wave_centres[0], 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(solid_texture_ocean(1.0f, 1, 0.0f, 0.0f, p), (one + 1.0f) / 2.0f);
    // A count of 1000 gives the same result as 20, both for the scalar value and for the bump
    // vector.
    EXPECT_EQ(solid_texture_ocean(1.0f, 1000, 0.0f, 0.0f, p), solid_texture_ocean(1.0f, 20, 0.0f, 0.0f, p));
    EXPECT_EQ(solid_texture_ocean_vector(1.0f, 1.0f, 1000, 0.0f, 0.0f, p),
              solid_texture_ocean_vector(1.0f, 1.0f, 20, 0.0f, 0.0f, p));
}

TEST_F(solid_texture_test, log_bumps_point_away_from_the_axis)
{
    const vec3 p(0.0f, 0.3f, 0.4f);
    const vec3 bump = solid_texture_log_vector(p, 0.5f, 0, 0.0f);
    // At x = 0, the bump has no x part. The condition y·0.4 = z·0.3 makes it parallel to (0, 0.3,
    // 0.4), so it points straight out from the x axis.
    EXPECT_EQ(bump.x, 0.0f);
    EXPECT_NEAR(bump.y * 0.4f, bump.z * 0.3f, 1e-6f);
    // On the axis itself: the unnormalised zero vector.
    EXPECT_EQ(solid_texture_log_vector(vec3(5.0f, 0, 0), 0.5f, 0, 0.0f), vec3());
}

TEST_F(solid_texture_test, previews_scale_by_the_layer_size)
{
    pattern_eval_record record{{0.5f, 0.25f, 0.75f}, 1.99f, 0.5f, 0};
    // Each preview applies its own scale to the point: stripes sample the point times 0.5, and
    // marble the point times 0.05 / 2.
    EXPECT_EQ(pattern_eval_stripes(record), solid_texture_stripes(record.point * 0.5f, 0, 0.0f));
    EXPECT_EQ(pattern_eval_marble(record), solid_texture_marble(record.point * (0.05f / 2.0f), 0.5f, 0, 0.0f));
    // The flat patterns drop the axis before looking.
    EXPECT_EQ(pattern_eval_wave(record), solid_texture_wave(vec3(), vec3(0, 0.125f, 0.375f), 1.0f, 0.5f, 0.0f));
    // Spotted looks at the direction across its axis: any length gives the same.
    pattern_eval_record far = record;
    // x is unchanged and y and z are ten times larger, so only the direction across the x axis
    // matches the first record.
    far.point = vec3(0.5f, 2.5f, 7.5f);
    EXPECT_EQ(pattern_eval_spotted(record), pattern_eval_spotted(far));
    // The remaining previews are only required to give finite values.
    for (auto eval : {pattern_eval_checker, pattern_eval_woody, pattern_eval_log, pattern_eval_ocean,
                      pattern_eval_cloud}) {
        const float v = eval(record);
        EXPECT_TRUE(std::isfinite(v));
    }
}

TEST_F(solid_texture_test, backgrounds_straight_ahead_show_their_mean)
{
    const vec3 ahead(1.0f, 0.0f, 0.0f);
    // Looking along +x, each scalar background gives its mean of 0.5, and the ocean normal points
    // straight up.
    EXPECT_EQ(background_check(ahead, 1.0f, 1.0f, 1.0f), 0.5f);
    EXPECT_EQ(background_cloud(ahead, 0.5f, 1.0f, 1.0f, 1.0f, 0.0f), 0.5f);
    EXPECT_EQ(background_marble(ahead, 1.0f, 1.0f, 1.0f), 0.5f);
    EXPECT_EQ(background_spotted(ahead, 1.0f, 1.0f, 1.0f), 0.5f);
    EXPECT_EQ(background_ocean_normal(ahead, 1.0f, 1.0f, 0.0f), vec3(0, 1, 0));
    // Looking down, the checks alternate along x.
    const float e = 2.2222223f;
    // The two directions differ only in x, 0.2 / e against 0.7 / e, and they land in opposite
    // checks.
    EXPECT_EQ(background_check(vec3(0.2f / e, 1.0f, 0.2f / e), 1.0f, 1.0f, 0.0f), 1.0f);
    EXPECT_EQ(background_check(vec3(0.7f / e, 1.0f, 0.2f / e), 1.0f, 1.0f, 0.0f), 0.0f);
    // Far towards the horizon the check filters to grey.
    EXPECT_NEAR(background_check(vec3(100.0f, 0.001f, 0.0f), 1.0f, 1.0f, 1.0f), 0.5f, 1e-3f);
    // A tilted direction must still give a unit-length normal that points mostly up, with y above
    // 0.5.
    const vec3 n = background_ocean_normal(vec3(0.3f, 1.0f, 0.2f), 1.0f, 1.0f, 0.0f);
    EXPECT_NEAR(vec3_length(n), 1.0f, 1e-5f);
    EXPECT_GT(n.y, 0.5f);
}
