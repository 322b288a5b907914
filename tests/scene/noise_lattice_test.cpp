/*
 * Tests the noise lattice, which is filled once from the random sequence, and the functions built
 * on it: lattice noise and its gradient, the split of a coordinate into a cell and fixed-point
 * weights, the fade, ease and mix helpers, turbulence and the warp. The suite fills the lattice
 * before its first test, and the expected lattice values hold only if this fill is the first draw
 * from random16. Points with no cell (NaN, infinity, undefined) give zero from every function.
 */
#include "scene/noise_lattice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/undefined_value.h"
#include "scene/noise_functions.h"

namespace {

class noise_test : public ::testing::Test {
protected:
    // Fills the lattice once, before any test in the suite; a later fill draws nothing more.
    static void SetUpTestSuite() { noise_lattice_fill(); }
};

}  // namespace

// Values from an independent run of the recurrence: the fill must be the
// first user of random16 and keep its draw order.
TEST_F(noise_test, lattice_comes_from_the_start_of_the_random_sequence)
{
    EXPECT_EQ(noise_lattice[0][0][0], 1678);
    EXPECT_EQ(noise_lattice[0][0][1], -1967);
    EXPECT_EQ(noise_lattice[59][59][59], 1873);
    // The lattice repeats every 60 along each axis, so index 60 gives the same value as 0 and 61
    // the same as 1.
    EXPECT_EQ(noise_lattice[60][61][0], noise_lattice[0][1][0]);
    EXPECT_EQ(noise_lattice[61][61][61], noise_lattice[1][1][1]);
    EXPECT_FLOAT_EQ(noise_wave_centres[0].x, -0.78173828125f);
    EXPECT_FLOAT_EQ(noise_wave_centres[19].z, -0.615234375f);
    // A second fill draws nothing.
    noise_lattice_fill();
    EXPECT_EQ(noise_lattice[0][0][0], 1678);
}

TEST_F(noise_test, noise_and_gradient_are_bit_exact)
{
    struct row {
        vec3 p;
        float noise;
        vec3 gradient;
    } rows[] = {
        {{0.5f, 1.25f, -3.75f}, 0.15283203125f, {0.01416015625f, -0.21435546875f, 0.216552734375f}},
        {{10.1f, -7.3f, 2.2f}, 0.499755859375f, {-0.157470703125f, -0.268310546875f, 0.134033203125f}},
        {{100.0f, 0.001f, -0.001f}, -0.15869140625f, {-0.24267578125f, 0.270751953125f, -0.156494140625f}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.p.x << " " << r.p.y << " " << r.p.z);
        // The values are compared with EXPECT_EQ, so they must match bit for bit and not just come
        // close.
        EXPECT_EQ(lattice_noise(r.p), r.noise);
        EXPECT_EQ(noise_gradient(r.p), r.gradient);
    }
}

TEST_F(noise_test, noise_repeats_every_period)
{
    const vec3 p(0.7f, -2.1f, 5.3f);
    // One period is 1 / noise_frequency; the tolerance allows for rounding in the shifted point.
    const float period = 1.0f / noise_frequency;
    EXPECT_NEAR(lattice_noise(p), lattice_noise(p + vec3(period, 0, 0)), 2e-3f);
    EXPECT_NEAR(lattice_noise(p), lattice_noise(p + vec3(0, -period, 2 * period)), 2e-3f);
}

TEST(noise_weights, a_fraction_rounding_up_gives_the_last_weights)
{
    noise_axis_split split{};
    // The fraction rounds up to t = 4096 within cell 0, which gives the last weights (0, 2048,
    // 2048).
    ASSERT_TRUE(noise_split(0.99999f / 59.999f, split));
    EXPECT_EQ(split.cell, 0);
    EXPECT_EQ(split.t, 4096);
    const noise_weight_triple w = noise_weights(split.t);
    EXPECT_EQ(w.w[0], 0);
    EXPECT_EQ(w.w[1], 2048);
    EXPECT_EQ(w.w[2], 2048);
    const noise_weight_triple half = noise_weights(2048);
    // At t = 2048 the three weights still add up to 4096.
    EXPECT_EQ(half.w[0] + half.w[1] + half.w[2], 4096);
}

TEST_F(noise_test, points_without_a_cell_give_zero)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // NaN, the infinities and undefined_float fall in no cell, so noise, gradient, signed noise
    // and turbulence all give zero.
    for (const vec3& p : {vec3(nan, 0, 0), vec3(0, inf, 0), vec3(0, 0, -inf), vec3(undefined_float, 1, 1)}) {
        SCOPED_TRACE(testing::Message() << p.x << " " << p.y << " " << p.z);
        EXPECT_EQ(lattice_noise(p), 0.0f);
        EXPECT_EQ(noise_gradient(p), vec3());
        EXPECT_EQ(noise_signed(p, true), 0.0f);
        EXPECT_EQ(turbulence_sum(p, 5, 0.0f, false), 0.0f);
    }
}

TEST(noise_auxiliaries, fade_ease_mix)
{
    EXPECT_FLOAT_EQ(fade(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(fade(1.5f), 0.5f);
    EXPECT_FLOAT_EQ(fade(3.0f), 0.0f);
    // Ease gives 0.125 and 0.875 at points the same distance from 0.5; mix gives 0.25 + 0.5 · (1 -
    // 0.25) = 0.625.
    EXPECT_FLOAT_EQ(ease(0.25f), 0.125f);
    EXPECT_FLOAT_EQ(ease(0.75f), 0.875f);
    EXPECT_FLOAT_EQ(mix(0.5f, 0.25f, 1.0f), 0.625f);
    EXPECT_FLOAT_EQ(to_unit_range(-1.0f), 0.0f);
}

TEST_F(noise_test, turbulence_counts_its_octaves_by_filter_width)
{
    const vec3 p(1.3f, 0.4f, -2.2f);
    // Octave i samples the signed noise at the point scaled by 2ⁱ.
    auto octave = [&](int i) { return noise_signed(p.scaled(static_cast<float>(1 << i)), false); };
    // One octave asked: only a partial one of amplitude 1.
    EXPECT_FLOAT_EQ(turbulence_sum(p, 1, 0.75f, false), octave(0) * (1.0f / 0.75f - 1.0f));
    // A width of 0.1 gives the first octave whole, and a width of 1.5 leaves nothing.
    EXPECT_FLOAT_EQ(turbulence_sum(p, 1, 0.1f, false), octave(0));
    EXPECT_EQ(turbulence_sum(p, 1, 1.5f, false), 0.0f);
    // Five without filtering: four whole ones and a partial one of weight 1.
    const float five = octave(0) + octave(1) * 0.5f + octave(2) * 0.25f + octave(3) * 0.125f + octave(4) * 0.0625f;
    EXPECT_FLOAT_EQ(turbulence_sum(p, 5, 0.0f, false), five);
    // A width of 0.3 stops at the second octave (0.5 < 0.6) and adds it in part.
    EXPECT_FLOAT_EQ(turbulence_sum(p, 5, 0.3f, false), octave(0) + octave(1) * (0.5f / 0.3f - 1.0f) * 0.5f);
    // The gradient sums each whole octave unscaled.
    const vec3 g = turbulence_gradient(p, 3, 0.0f, false);
    const vec3 expected = noise_gradient(p) + noise_gradient(p * 2.0f) + noise_gradient(p * 4.0f);
    EXPECT_NEAR(g.x, expected.x, 1e-6f);
    EXPECT_NEAR(g.z, expected.z, 1e-6f);
}

TEST_F(noise_test, signed_and_clamped_noise_stay_in_range)
{
    // Signed noise is checked to stay within [-1, 1] and clamped noise within [0, 1] at 200 points
    // along a line.
    for (int i = 0; i < 200; ++i) {
        const vec3 p(0.37f * static_cast<float>(i), -0.11f * static_cast<float>(i), 0.05f * static_cast<float>(i));
        const float s = noise_signed(p, true);
        const float c = noise_clamped(p);
        ASSERT_GE(s, -1.0f);
        ASSERT_LE(s, 1.0f);
        ASSERT_GE(c, 0.0f);
        ASSERT_LE(c, 1.0f);
    }
    // The warp moves a point a little, never far.
    const vec3 p(3.0f, 4.0f, 5.0f);
    EXPECT_LT(vec3_distance(noise_warp(p), p), 0.5f);
    EXPECT_NE(noise_warp(p), p);
}
