/*
 * Checks the undefined float marker: its bits form a signalling NaN, float_bits_are_undefined
 * accepts it even with the quiet bit or sign set, and it keeps its bits through copies; also
 * checks a few maths and colour constants.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "foundation/math_constants.h"
#include "foundation/rgb.h"
#include "foundation/undefined_value.h"
#include "foundation/vec3.h"

namespace {

TEST(undefined_value, is_a_signalling_nan)
{
    EXPECT_TRUE(std::isnan(undefined_float));
    EXPECT_EQ(float_bits(undefined_float), undefined_float_bits);
    EXPECT_EQ(undefined_float_bits & 0x00400000u, 0u);  // quiet bit clear
}

TEST(undefined_value, test_table)
{
    struct bits_case {
        uint32_t bits;
        bool undefined;
    };
    // The NaNs listed count as undefined except 0x7fc00000, whose fraction has only the quiet bit;
    // infinities and ordinary numbers do not.
    const bits_case cases[] = {
        {undefined_float_bits, true},
        {undefined_float_bits | 0x00400000u, true},  // quietened by arithmetic
        {0xffa00000u, true},                         // negative sign
        {0x7f800001u, true},
        {0x7f800000u, false},  // +infinity
        {0xff800000u, false},  // -infinity
        {0x7fc00000u, false},  // only the quiet bit set
        {0x3f800000u, false},  // 1.0
        {0u, false},
    };
    for (const bits_case& c : cases)
        EXPECT_EQ(float_bits_are_undefined(c.bits), c.undefined) << c.bits;
}

TEST(undefined_value, survives_copies_bit_for_bit)
{
    float f;
    set_float_undefined(f);
    EXPECT_EQ(float_bits(f), undefined_float_bits);
    vec3 v{undefined_float, 1, undefined_float};
    vec3 w = v;
    vec3 x;
    x.copy(w);
    EXPECT_EQ(float_bits(x.x), undefined_float_bits);
    EXPECT_EQ(float_bits(x.z), undefined_float_bits);
    unsigned char bytes[sizeof(vec3)];
    std::memcpy(bytes, &x, sizeof x);
    uint32_t first;
    std::memcpy(&first, bytes, 4);
    EXPECT_EQ(first, undefined_float_bits);
}

TEST(undefined_value, arithmetic_result_still_counts)
{
    // volatile keeps the sum from being worked out at compile time; the NaN the addition gives
    // still counts as undefined.
    volatile float f = undefined_float;
    float g = f + 1.0f;
    EXPECT_TRUE(float_is_undefined(g));
}

TEST(constants, values)
{
    EXPECT_FLOAT_EQ(pi_over_4, 3.1415927f * 0.25f);
    EXPECT_EQ(empty_text[0], '\0');
    EXPECT_EQ(rgb_dark_grey, rgb(0.15f, 0.15f, 0.15f));
    EXPECT_EQ(rgb_magenta, rgb(1, 0, 1));
    EXPECT_EQ(rgba_cyan[3], 1.0f);
    // Twelve bytes is three floats with no padding.
    EXPECT_EQ(sizeof(rgb), 12u);
}

}  // namespace
