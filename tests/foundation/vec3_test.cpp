/*
 * Tests vec3 and vec2: normalizing, which returns the old length and leaves vectors it cannot
 * scale untouched, plain arithmetic, definedness, reflection and refraction, and conversion
 * between RGB and HSV. Table-driven cases use SCOPED_TRACE with the row index worked out from the
 * element's address.
 */
#include <gtest/gtest.h>

#include <string>

#include <cmath>
#include <limits>

#include "foundation/vec2.h"
#include "foundation/vec3.h"

namespace {

TEST(vec3, normalize_returns_length_and_scales)
{
    vec3 v{3, 0, 4};
    // The length of (3, 0, 4) is 5, so the components become 0.6, 0 and 0.8.
    EXPECT_FLOAT_EQ(vec3_normalize(v), 5.0f);
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.0f);
    EXPECT_FLOAT_EQ(v.z, 0.8f);
}

TEST(vec3, normalize_leaves_vectors_it_cannot_normalise)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Zero, undefined, NaN, infinite and very short vectors all give 0 and keep their exact bits,
    // for both vec3_normalize and normalized.
    const vec3 cases[] = {{0, 0, 0}, {undefined_float, 0, 0}, {nan, 1, 1}, {inf, 0, 0}, {1e-30f, 0, 0}};
    for (const vec3& c : cases) {
        SCOPED_TRACE("row " + std::to_string(&c - cases));
        vec3 v = c;
        EXPECT_EQ(vec3_normalize(v), 0.0f);
        EXPECT_EQ(float_bits(v.x), float_bits(c.x));
        EXPECT_EQ(float_bits(v.y), float_bits(c.y));
        EXPECT_EQ(float_bits(v.z), float_bits(c.z));
        vec3 n = c.normalized();
        EXPECT_EQ(float_bits(n.x), float_bits(c.x));
    }
}

TEST(vec3, arithmetic)
{
    vec3 a{1, 2, 3}, b{4, 5, 6};
    EXPECT_EQ(a.sum(b), vec3(5, 7, 9));
    EXPECT_EQ(b.difference(a), vec3(3, 3, 3));
    EXPECT_EQ(a.scaled(2), vec3(2, 4, 6));
    EXPECT_EQ(vec3(2, 4, 8).divided(2), vec3(1, 2, 4));
    EXPECT_EQ(a.negated(), vec3(-1, -2, -3));
    vec3 c = a;
    // (1,2,3)+(4,5,6) = (5,7,9), minus (1,2,3) gives (4,5,6), times 2 gives (8,10,12), over 4
    // gives (2,2.5,3); each call returns the vector, so the calls chain.
    c.add(b).subtract(a).scale(2).divide(4);
    EXPECT_EQ(c, vec3(2, 2.5f, 3));
    EXPECT_EQ(vec3(0.25f, 1, 0).complement(), vec3(0.75f, 0, 1));
    EXPECT_EQ(vec3_multiply(a, b), vec3(4, 10, 18));
    // a + b*2 = (1+8, 2+10, 3+12) = (9, 12, 15).
    EXPECT_EQ(vec3_multiply_add(a, b, 2), vec3(9, 12, 15));
    EXPECT_FLOAT_EQ(vec3_dot(a, b), 32.0f);
    EXPECT_EQ(vec3_cross({1, 0, 0}, {0, 1, 0}), vec3(0, 0, 1));
    // (2*6-3*5, 3*4-1*6, 1*5-2*4) = (-3, 6, -3), whose squared length 9+36+9 = 54 is checked just
    // below.
    EXPECT_EQ(a.cross(b), vec3(-3, 6, -3));
    EXPECT_FLOAT_EQ(vec3_length({2, 3, 6}), 7.0f);
    EXPECT_FLOAT_EQ(vec3_distance({1, 1, 1}, {3, 4, 7}), 7.0f);
    EXPECT_FLOAT_EQ(cross_length_squared(a, b), 54.0f);
    EXPECT_FLOAT_EQ(cross_length({2, 0, 0}, {0, 3, 0}), 6.0f);
    // Opposite directions face away; perpendicular ones, with dot product 0, do not.
    EXPECT_TRUE(vec3_facing_away({1, 0, 0}, {-1, 0, 0}));
    EXPECT_FALSE(vec3_facing_away({1, 0, 0}, {0, 1, 0}));
    vec3 d;
    d.set_from_doubles(0.1, 0.2, 0.3);
    EXPECT_EQ(d, vec3(0.1f, 0.2f, 0.3f));
}

TEST(vec3, safe_sqrt)
{
    // A negative argument gives 0.
    EXPECT_EQ(safe_sqrt(-4.0f), 0.0f);
    EXPECT_EQ(safe_sqrt(9.0f), 3.0f);
}

TEST(vec2, operations)
{
    vec2 a{1, 2}, b{3, 5};
    EXPECT_EQ(a.sum(b), vec2(4, 7));
    EXPECT_EQ(b.difference(a), vec2(2, 3));
    EXPECT_EQ(a.scaled(3), vec2(3, 6));
    EXPECT_EQ(vec2(4, 8).divided(4), vec2(1, 2));
    // 1*5 - 2*3 = -1.
    EXPECT_FLOAT_EQ(vec2_cross(a, b), -1.0f);
    EXPECT_FLOAT_EQ(vec2_length({3, 4}), 5.0f);
}

TEST(vec3, is_defined)
{
    EXPECT_TRUE(vec3_is_defined({1, 2, 3}));
    EXPECT_FALSE(vec3_is_defined({1, undefined_float, 3}));
    const float inf = std::numeric_limits<float>::infinity();
    // Infinities still count as defined.
    EXPECT_TRUE(vec3_is_defined({inf, -inf, 0}));
}

TEST(vec3, reflect)
{
    EXPECT_EQ(reflect_vector({1, -1, 0}, {0, 1, 0}), vec3(1, 1, 0));
}

TEST(vec3, refract_with_index_one_copies)
{
    vec3 out{9, 9, 9};
    float factor = 5;
    // With index 1 the direction passes through unchanged and the factor is 1.
    EXPECT_TRUE(refract_vector({0.6f, -0.8f, 0}, {0, 1, 0}, 1.0f, out, &factor));
    EXPECT_EQ(out, vec3(0.6f, -0.8f, 0));
    EXPECT_EQ(factor, 1.0f);
}

TEST(vec3, refract_total_internal_reflection)
{
    // At this grazing angle the sine is almost 1, and dividing by 0.7 pushes the refracted sine to
    // about 1.43, so refraction fails; out is left as it was and the factor is 0.
    vec3 in{1, -0.01f, 0};
    vec3_normalize(in);
    vec3 out{9, 9, 9};
    float factor = 5;
    EXPECT_FALSE(refract_vector(in, {0, 1, 0}, 0.7f, out, &factor));
    EXPECT_EQ(factor, 0.0f);
    EXPECT_EQ(out, vec3(9, 9, 9));
}

TEST(vec3, refract_bends_toward_normal_into_denser)
{
    vec3 in{1, -1, 0};
    vec3_normalize(in);
    vec3 out;
    float factor = 0;
    const float e = 1.5f;
    ASSERT_TRUE(refract_vector(in, {0, 1, 0}, e, out, &factor));
    // Snell: sin of the refracted angle is sin 45 / e.
    EXPECT_NEAR(out.x, std::sqrt(0.5f) / e, 1e-5f);
    EXPECT_LT(out.y, 0.0f);
    EXPECT_NEAR(vec3_length(out), 1.0f, 1e-5f);
    float q = std::sqrt(1.0f - out.x * out.x);
    // For 45 degrees and e 1.5, out.x is about 0.4714, q about 0.8819 and the factor about 1 - 0.5
    // * 0.1181 = 0.941.
    EXPECT_NEAR(factor, 1.0f - (e - 1.0f) * (1.0f - q), 1e-5f);
    // The factor pointer can be left out.
    EXPECT_TRUE(refract_vector(in, {0, 1, 0}, e, out));
}

struct hsv_case {
    float h, s, v;
    vec3 rgb;
};

TEST(vec3, rgb_from_hsv)
{
    // Hue runs 0 to 1 over six sectors; h 0.75 is half way through the fifth, giving (0.75, 0.5,
    // 1) with s 0.5. Saturation 0.0001 must still give exact grey: 0.3 * (1 - 0.0001) = 0.29997
    // would miss the 1e-5 tolerance.
    const hsv_case cases[] = {
        {1, 1, 1, {1, 0, 0}},  // the hue wraps to 0
        {0, 1, 1, {1, 0, 0}},
        {1.0f / 3, 1, 1, {0, 1, 0}},
        {2.0f / 3, 1, 1, {0, 0, 1}},
        {0.5f, 1, 1, {0, 1, 1}},
        {0.5f, 0, 0.4f, {0.4f, 0.4f, 0.4f}},  // saturation 0: grey
        {0.5f, 0.0001f, 0.3f, {0.3f, 0.3f, 0.3f}},
        {1.0f / 12, 1, 1, {1, 0.5f, 0}},
        {0.75f, 0.5f, 1, {0.75f, 0.5f, 1}},
        // Half way through each of the other sectors.
        {0.25f, 1, 1, {0.5f, 1, 0}},
        {5.0f / 12, 1, 1, {0, 1, 0.5f}},
        {11.0f / 12, 1, 1, {1, 0, 0.5f}},
    };
    for (const hsv_case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(&c - cases));
        vec3 v{-1, -1, -1};
        v.set_rgb_from_hsv(c.h, c.s, c.v);
        EXPECT_NEAR(v.x, c.rgb.x, 1e-5f) << c.h;
        EXPECT_NEAR(v.y, c.rgb.y, 1e-5f) << c.h;
        EXPECT_NEAR(v.z, c.rgb.z, 1e-5f) << c.h;
    }
}

TEST(vec3, rgb_from_hsv_negative_or_nan_hue_leaves_colour)
{
    // Hues below 0 or NaN write nothing, so the colour set before stays.
    for (float h : {-0.5f, -100.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(h);
        vec3 v{0.1f, 0.2f, 0.3f};
        v.set_rgb_from_hsv(h, 1, 1);
        EXPECT_EQ(v, vec3(0.1f, 0.2f, 0.3f));
    }
}

TEST(vec3, hsv_from_rgb)
{
    // (0.0001, 0, 0) must give saturation 0, where (max - min) / max would be 1, so a near-black
    // colour is read as grey.
    const hsv_case cases[] = {
        {0, 1, 1, {1, 0, 0}},
        {1.0f / 3, 1, 1, {0, 1, 0}},
        {2.0f / 3, 1, 1, {0, 0, 1}},
        {0, 0, 0.5f, {0.5f, 0.5f, 0.5f}},
        {0, 0, 0.0001f, {0.0001f, 0, 0}},
        {5.0f / 6, 1, 1, {1, 0, 1}},
        {0.75f, 0.5f, 1, {0.75f, 0.5f, 1}},
    };
    for (const hsv_case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(&c - cases));
        vec3 v;
        v.set_hsv_from_rgb(c.rgb.x, c.rgb.y, c.rgb.z);
        EXPECT_NEAR(v.x, c.h, 1e-5f);
        EXPECT_NEAR(v.y, c.s, 1e-5f);
        EXPECT_NEAR(v.z, c.v, 1e-5f);
    }
}

}  // namespace

TEST(vec3, min_max_and_length_squared)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(vec3_min(vec3(1, 5, -2), vec3(3, 4, -2)), vec3(1, 4, -2));
    EXPECT_EQ(vec3_max(vec3(1, 5, -2), vec3(3, 4, -2)), vec3(3, 5, -2));
    // A NaN component compares false: the first argument's stays.
    EXPECT_EQ(vec3_min(vec3(1, 1, 1), vec3(nan, 0, 0)), vec3(1, 0, 0));
    EXPECT_EQ(vec3_max(vec3(1, 1, 1), vec3(nan, 2, 2)), vec3(1, 2, 2));
    // 1 + 4 + 4 = 9.
    EXPECT_EQ(vec3_length_squared(vec3(1, 2, -2)), 9.0f);
}
