/*
 * Checks the colour correction record: update derives the tone_on and balance_on switches and
 * raises a gamma that is too small, tone maps one channel through contrast, gain, gamma and bias,
 * correct runs the whole chain on three channels, and the balance shifts a colour's hue by offsets
 * weighted per brightness band. Most cases build a record, pass it through updated, and compare
 * against values worked out by hand or through the curve helpers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "render/shading/color_correction_curves.h"
#include "scene/color_correction.h"
#include "support/math_test_support.h"

namespace {

// Takes the record by value, so a const updated copy can be made in one expression while the
// caller's record stays untouched.
color_correction updated(color_correction c)
{
    c.update();
    return c;
}

TEST(color_correction_test, the_default_record_only_clamps_above_one)
{
    const color_correction c = updated(color_correction());
    EXPECT_FALSE(c.tone_on);
    EXPECT_FALSE(c.balance_on);
    // Only the red channel above 1 changes and the negative blue passes, so the default record
    // clamps at the top alone.
    EXPECT_EQ(c.correct(1.5f, 0.5f, -0.2f), rgb(1.0f, 0.5f, -0.2f));
}

TEST(color_correction_test, tone_curve_by_contrast)
{
    struct row {
        float contrast;
        float in;
        float out;
    };
    // Contrast below 1 pulls linearly toward 0.5: at 0.5, out = 0.5 + (in - 0.5) x 0.5, so 0 gives
    // 0.25 and 1 gives 0.75. At 1.25 the expected value lies halfway between the s_curve and the
    // input.
    const row rows[] = {
        {0.5f, 0.0f, 0.25f}, {0.5f, 0.5f, 0.5f},  {0.5f, 1.0f, 0.75f},
        {1.0001f, 0.3f, 0.3f},  // within 0.0002 of 1: unchanged
        {1.5f, 0.3f, s_curve(0.3f)}, {1.25f, 0.3f, 0.5f * s_curve(0.3f) + 0.5f * 0.3f},
        {2.0f, 0.3f, power_s_curve(0.3f, 15.625f)},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "contrast " << r.contrast << " at " << r.in);
        color_correction c;
        c.contrast = r.contrast;
        EXPECT_NEAR(updated(c).tone(r.in), r.out, 1e-6f);
    }
    // Pins the helper itself, so the contrast 2 row rests on a known value.
    EXPECT_FLOAT_EQ(power_s_curve(0.25f, 2.0f), 0.5f * 0.0625f);
}

TEST(color_correction_test, gain_gamma_and_bias)
{
    color_correction c;
    c.gain = 2.0f;
    c.gamma = 0.5f;
    c.bias = -0.1f;
    c = updated(c);
    // Gain comes first, then the power for gamma 0.5 (a square), then the bias: 0.2 gives 0.4,
    // then 0.16, then 0.06.
    EXPECT_FLOAT_EQ(c.tone(0.2f), 0.16f - 0.1f);
    EXPECT_FLOAT_EQ(c.tone(-3.0f), -0.1f);  // no lower clamp after the bias
    // 0.9 gives 1.8, then 3.24, then 3.14 after the bias, and the top clamp brings that to 1.
    EXPECT_EQ(c.tone(0.9f), 1.0f);
}

TEST(color_correction_test, a_gamma_below_the_least_is_raised_by_update_and_only_read_by_tone)
{
    color_correction c;
    // Gamma 0 lies below the least gamma 0.0002, so tone computes with exponent 1 / 0.0002 = 5000
    // and 0.9999 falls to about 0.61.
    c.gamma = 0.0f;
    // Workers read the record at once: tone uses the least gamma without writing it.
    EXPECT_NEAR(c.tone(0.9999f), std::pow(0.9999f, 5000.0f), 1e-4f);
    EXPECT_EQ(c.gamma, 0.0f);
    c.update();
    EXPECT_EQ(c.gamma, 0.0002f);
    EXPECT_TRUE(c.tone_on);
}

TEST(color_correction_test, keeping_saturation_scales_the_channels_alike)
{
    color_correction c;
    c.keep_saturation = true;
    c.gain = 2.0f;
    c = updated(c);
    expect_near(c.correct(0.2f, 0.4f, 0.1f), rgb(0.4f, 0.8f, 0.2f));
    // A colour whose brightest channel is only 0.0002 comes back unchanged, negative channel
    // included, rather than being scaled by the gain.
    EXPECT_EQ(c.correct(0.0002f, 0.0001f, -0.5f), rgb(0.0002f, 0.0001f, -0.5f));
}

TEST(color_correction_test, the_three_weights_share_out_every_brightness)
{
    // The step 0.0625 is exact in binary, so x reaches 1.25 without drift and both sides outside
    // 0..1 are covered.
    for (float x = -0.25f; x <= 1.25f; x += 0.0625f) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(shadow_weight(x) + midtone_weight(x) + highlight_weight(x), 1.0f, 1e-6f);
    }
    // At mid grey only the midtone weight is left, which lets the balance test below set large
    // shadow and highlight shifts that must have no effect.
    EXPECT_NEAR(shadow_weight(0.5f), 0.0f, 1e-6f);
    EXPECT_NEAR(highlight_weight(0.5f), 0.0f, 1e-6f);
    EXPECT_EQ(shadow_weight(0.0f), 1.0f);
    EXPECT_EQ(highlight_weight(0.0f), 0.0f);
}

TEST(color_correction_test, the_balance_colours_a_grey_by_its_offset)
{
    struct row {
        const char* name;
        float dx, dy;
        rgb out;
    };
    // A shift of 0.3 along x raises red by 0.15 and lowers the others by 0.15 from grey 0.5; the y
    // shift of 2 goes past saturation 1, so the colour stops at the capped one.
    const row rows[] = {
        {"towards red", 0.3f, 0.0f, rgb(0.5f, 0.35f, 0.35f)},
        {"a quarter turn, saturation stops at 1", 0.0f, 2.0f, rgb(0.25f, 0.5f, 0.0f)},
        {"none", 0.0f, 0.0f, rgb(0.5f, 0.5f, 0.5f)},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        color_correction c;
        // Only midtones move at 0.5: the shadow and highlight offsets must not count.
        c.mid_color_shift_x = r.dx;
        c.mid_color_shift_y = r.dy;
        c.shadow_color_shift_x = 5.0f;
        c.highlight_color_shift_y = -5.0f;
        c = updated(c);
        expect_near(c.correct(0.5f, 0.5f, 0.5f), r.out);
    }
}

TEST(color_correction_test, the_inverse_balance_shifts_the_other_way)
{
    color_correction c;
    c.mid_color_shift_x = 0.2f;
    c.mid_color_shift_y = 0.1f;
    // color_shift scales the mid shifts before they are inverted: 0.2 x 0.5 = 0.1 and 0.1 x 0.5 =
    // 0.05, both negated.
    c.color_shift = 0.5f;
    expect_near(c.balance_inverse(0.5f, 0.5f, 0.5f), shift_hue(rgb(0.5f, 0.5f, 0.5f), -0.1f, -0.05f));
    c.mid_color_shift_x = c.mid_color_shift_y = 0.0f;
    c = updated(c);
    // With both shifts zero and the record updated, the inverse returns its input exactly, so no
    // tolerance is used.
    EXPECT_EQ(c.balance_inverse(0.7f, 0.2f, 0.1f), rgb(0.7f, 0.2f, 0.1f));
}

}  // namespace
