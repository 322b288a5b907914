/*
 * Checks that color_correction starts valid with gamma 1 and that update() sets its tone and
 * balance flags from the current values.
 */
#include <gtest/gtest.h>

#include "scene/color_correction.h"

namespace {

TEST(color_correction, defaults_need_neither_tone_nor_balance)
{
    color_correction correction;
    EXPECT_TRUE(correction.good);
    EXPECT_FLOAT_EQ(correction.gamma, 1.0f);
    EXPECT_FALSE(correction.update());
    EXPECT_FALSE(correction.tone_on);
    EXPECT_FALSE(correction.balance_on);
}

TEST(color_correction, update_follows_the_values)
{
    color_correction correction;
    correction.bias = 0.001f;
    // A bias of 0.001 turns tone on, and update still returns false while balance stays off.
    EXPECT_FALSE(correction.update());
    EXPECT_TRUE(correction.tone_on);
    correction.bias = 0.0002f;  // not above the geometric zero
    correction.mid_color_shift_y = -0.5f;
    // A mid colour shift turns balance on, and update now returns true.
    EXPECT_TRUE(correction.update());
    EXPECT_FALSE(correction.tone_on);
    EXPECT_TRUE(correction.balance_on);
}

}  // namespace
