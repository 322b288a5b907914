/*
 * Tests offscreen_class::smudge with test_function, a smudge_function_class that records each
 * angle and radius it is asked for and counts its calls. The tests check which pixels the plain
 * variant colours, the angle convention, how many samples supersampling takes for constant and
 * changing colours, how pixels at the edge are blended, and that bad radii call nothing while huge
 * radii are cut to the image. Each test uses a fresh image and function, since calls accumulate.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/offscreen_class.h"
#include "platform/smudge_function_class.h"

namespace {

// Constant colour, or red 1 once every `period` calls and 0 otherwise.
class test_function final : public smudge_function_class {
public:
    // Records the call, then gives constant (0.5, 0.25, 0.125) when period is 0, or red 1 on every
    // period-th call; calls count from 1, so period 2 gives red on calls 2, 4, 6 and so on.
    rgba evaluate(float angle, float radius) override
    {
        ++calls;
        angles.push_back(angle);
        radii.push_back(radius);
        if (period)
            return {calls % period == 0 ? 1.0f : 0.0f, 0, 0, 1};
        return {0.5f, 0.25f, 0.125f, 1};
    }
    int32_t period = 0;
    int32_t calls = 0;
    std::vector<float> angles, radii;
};

}  // namespace

TEST(smudge, the_plain_variant_adds_inside_the_ellipse_only)
{
    offscreen_class image(11, 11, 32);
    test_function f;
    image.smudge(5, 5, 3, 2, f, false, false);
    // Channels round to the nearest byte: 0.5 * 255 gives 0x80, 0.25 gives 0x40 and 0.125 gives
    // 0x20.
    EXPECT_EQ(image.get_pixel(5, 5) & 0xFFFFFF, 0x804020u);
    EXPECT_EQ(image.get_pixel(8, 5) & 0xFFFFFF, 0x804020u);  // u = 1: on the edge
    // (8, 7) has u = 1 and v = 1 and lies outside; (5, 8) has v = 3 / 2 and lies outside.
    EXPECT_EQ(image.get_pixel(8, 7) & 0xFFFFFF, 0u);
    EXPECT_EQ(image.get_pixel(5, 8) & 0xFFFFFF, 0u);
}

TEST(smudge, angles_run_from_plus_u_with_y_down)
{
    offscreen_class image(3, 3, 32);
    test_function below, above;
    image.smudge(1, 0, 1, 1, below, false, false);  // pixel (1, 1) is below the centre
    image.smudge(1, 2, 1, 1, above, false, false);
    // Finds the first sample at radius exactly 1 whose cosine is about 0 (x_sign 0), or any at
    // radius 1 otherwise; -1 means none.
    auto angle_at_radius_1 = [](const test_function& f, float x_sign) {
        for (size_t i = 0; i < f.angles.size(); ++i)
            if (f.radii[i] == 1.0f && (x_sign == 0 ? std::fabs(std::cos(f.angles[i])) < 1e-6f : true))
                return f.angles[i];
        return -1.0f;
    };
    // With y pointing down, the pixel below the centre is at pi / 2 and the one above at 3 pi / 2.
    EXPECT_NEAR(angle_at_radius_1(below, 0), 3.1415927f / 2, 1e-6f);
    EXPECT_NEAR(angle_at_radius_1(above, 0), 3 * 3.1415927f / 2, 1e-5f);
}

TEST(smudge, supersampling_takes_batches_of_16_until_settled_and_one_below_radius_3)
{
    struct row {
        const char* name;
        float radius;
        int32_t period;
        int32_t calls;
    };
    const row rows[] = {
        {"constant, radius 5", 5, 0, 16},
        // Alternating red settles at 80 samples: 0.5 / 79 is below 0.006411.
        {"alternating, radius 5", 5, 2, 80},
        {"one in four, radius 5", 5, 4, 96},
        {"alternating, radius 2.9", 2.9f, 2, 16},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // One pixel at the centre: every sample lies inside.
        offscreen_class image(1, 1, 32);
        test_function f;
        f.period = r.period;
        // Supersampling on: the call count shows how many batches were taken.
        image.smudge(0, 0, r.radius, r.radius, f, true, false);
        EXPECT_EQ(f.calls, r.calls);
    }
}

TEST(smudge, supersampling_gives_a_pixel_outside_the_mean_of_its_inside_samples)
{
    offscreen_class image(12, 1, 32);
    test_function f;
    image.smudge(5, 0, 4.6f, 4.6f, f, true, false);
    // The centre pixel, fully inside, has the full constant colour.
    EXPECT_EQ(image.get_pixel(5, 0) & 0xFFFFFF, 0x804020u);
    // Column 10's centre is 0.4 outside; some of its samples are inside.
    const uint32_t outside = image.get_pixel(10, 0) >> 16 & 0xFF;
    EXPECT_GT(outside, 0u);
    // Column 10 gets a share of 0x80 between 0 and all of it, as only part of its samples fall
    // inside.
    EXPECT_LT(outside, 0x80u);
}

TEST(smudge, bad_radii_paint_nothing_and_huge_boxes_are_cut_to_the_image)
{
    offscreen_class image(4, 4, 32);
    test_function f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Zero, negative, NaN and infinite radii, on either axis and in both variants, must call the
    // function no time at all.
    for (float r : {0.0f, -2.0f, nan, std::numeric_limits<float>::infinity()}) {
        image.smudge(2, 2, r, 2, f, false, false);
        image.smudge(2, 2, 2, r, f, true, true);
    }
    EXPECT_EQ(f.calls, 0);
    image.smudge(2, 2, 1e9f, 1e9f, f, false, false);
    // A 1e9 box is cut to the 4 x 4 image: one call per pixel in the plain variant, 16.
    EXPECT_EQ(f.calls, 16);
    // Past the range of 64-bit integers the box is still the whole image.
    image.smudge(2, 2, 1e30f, 1e30f, f, false, false);
    // Sixteen more calls, 32 in all.
    EXPECT_EQ(f.calls, 32);
}
