/*
 * Checks quaternion arithmetic, conversion to and from rotation matrices, and quaternion_slerp,
 * comparing results with expect_near. Components run w, x, y, z, as the default constructor and
 * set_scalar_vector show. product and multiply normalise their result, and to_matrix copes with
 * unnormalised input. This is why set_arc and set_arc_about_axis may return unnormalised
 * quaternions that still give the intended matrix.
 */
#include <gtest/gtest.h>

#include <string>

#include <cmath>

#include "foundation/mat4.h"
#include "foundation/math_constants.h"
#include "foundation/matrix_builders.h"
#include "foundation/quaternion.h"
#include "support/math_test_support.h"

namespace {

TEST(quaternion, constants_and_setters)
{
    expect_near(quaternion(), {1, 0, 0, 0});
    expect_near(quaternion_identity, {1, 0, 0, 0});
    expect_near(quaternion_zero, {0, 0, 0, 0});
    // The undefined marker is compared by bit pattern, not by value.
    EXPECT_EQ(float_bits(quaternion_undefined.w), undefined_float_bits);
    EXPECT_EQ(float_bits(quaternion_undefined.z), undefined_float_bits);
    quaternion q;
    q.set_undefined();
    EXPECT_EQ(float_bits(q.w), undefined_float_bits);
    // set_undefined marks only w; x, y and z become plain zeros.
    EXPECT_EQ(q.x, 0.0f);
    EXPECT_EQ(q.y, 0.0f);
    EXPECT_EQ(q.z, 0.0f);
    quaternion copy = q;
    EXPECT_EQ(float_bits(copy.w), undefined_float_bits);
    q.set_scalar_vector(2, {3, 4, 5});
    expect_near(q, {2, 3, 4, 5});
    EXPECT_EQ(q.vector(), vec3(3, 4, 5));
}

TEST(quaternion, component_arithmetic)
{
    quaternion a{1, 2, 3, 4}, b{0.5f, 0.5f, 0.5f, 0.5f};
    expect_near(a.sum(b), {1.5f, 2.5f, 3.5f, 4.5f});
    expect_near(a.difference(b), {0.5f, 1.5f, 2.5f, 3.5f});
    expect_near(a.scaled(2), {2, 4, 6, 8});
    expect_near(a.divided(2), {0.5f, 1, 1.5f, 2});
    quaternion c = a;
    c.scale(3);
    expect_near(c, {3, 6, 9, 12});
    EXPECT_TRUE(a.equals(quaternion(1, 2, 3, 4)));
    EXPECT_FALSE(a.differs(quaternion(1, 2, 3, 4)));
    EXPECT_TRUE(a.differs(b));
    // (0,3,0,4) has length 5, so it scales to (0,0.6,0,0.8).
    expect_near(quaternion(0, 3, 0, 4).normalized(), {0, 0.6f, 0, 0.8f});
}

TEST(quaternion, product_is_normalised_hamilton_product)
{
    // i j = k
    expect_near(quaternion(0, 1, 0, 0).product({0, 0, 1, 0}), {0, 0, 0, 1});
    // Unnormalised factors give a unit result.
    quaternion p = quaternion(2, 0, 0, 0).product({0, 0, 3, 0});
    // 2 times 3j is 6j, which normalises to j.
    expect_near(p, {0, 0, 1, 0});
    quaternion m{1, 1, 0, 0};
    m.multiply({1, 0, 1, 0});
    // (1 + i)(1 + j) = 1 + i + j + k, over its length 2.
    expect_near(m, {0.5f, 0.5f, 0.5f, 0.5f});
}

TEST(quaternion, inverse_and_quotient)
{
    quaternion q{1, 2, 3, 4};
    quaternion inv = q.inverse();
    // The inverse is the conjugate over the squared length, 1+4+9+16 = 30.
    expect_near(inv, {1.0f / 30, -2.0f / 30, -3.0f / 30, -4.0f / 30});
    expect_near(q.product(inv), quaternion_identity);
    quaternion a{0.3f, 0.1f, -0.5f, 0.2f}, b{0.9f, 0.2f, 0.1f, -0.1f};
    // Because product normalises, a quotient followed by a product gives back a only up to its
    // length.
    expect_near(a.quotient(b).product(b), a.normalized());
}

TEST(quaternion, matrix_of_set_arc_turns_x_into_y)
{
    quaternion q;
    q.set_arc({1, 0, 0}, {0, 1, 0});
    // x to y comes back as (1,0,0,-1), which is unnormalised, yet to_matrix still turns x into y.
    expect_near(q, {1, 0, 0, -1});
    expect_near(transform_point({1, 0, 0}, q.to_matrix()), {0, 1, 0});
    q.set_arc({0, 0, 1}, {0, 0, 1});
    expect_near(q, quaternion_identity);
    // Opposite vectors give no axis: the identity.
    q.set_arc({0, 0, 1}, {0, 0, -1});
    expect_near(q, quaternion_identity);
}

TEST(quaternion, to_matrix_of_unnormalised_quaternion_is_a_rotation)
{
    quaternion q{2, 0, 0, 2};  // a quarter turn about z
    mat4 m = q.to_matrix();
    EXPECT_EQ(m.m[3][3], 1.0f);
    // The matrix equals a quarter turn about -z, not +z, which shows the sense to_matrix uses. A
    // minor of 1 for the upper 3 by 3 block confirms that the length of (2,0,0,2) was divided out.
    expect_near(m, rotation_matrix({0, 0, -1}, pi_float / 2));
    EXPECT_NEAR(mat4_minor(m, 0, 1, 2, 0, 1, 2), 1.0f, 1e-5f);
}

TEST(quaternion, vector_rotation_matrix)
{
    vec3 a{1, 2, 3}, b{-2, 0.5f, 1};
    vec3_normalize(a);
    vec3_normalize(b);
    expect_near(transform_vector(a, vector_rotation_matrix(a, b)), b);
}

TEST(quaternion, set_arc_about_axis_unrestricted)
{
    quaternion q;
    q.set_arc_about_axis({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, false);
    expect_near(q, {1, 0, 0, -1});
    q.set_arc_about_axis({1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, false);
    // x to -x about z is a half turn, (0,0,0,1).
    expect_near(q, {0, 0, 0, 1});
    q.set_arc_about_axis({1, 0, 0}, {1, 0, 0}, {0, 0, 1}, false);
    expect_near(q, quaternion_identity);
}

TEST(quaternion, set_arc_about_axis_restricted)
{
    quaternion q;
    // The z components are projected away: a quarter turn about z.
    q.set_arc_about_axis({1, 0, 5}, {0, 1, -3}, {0, 0, 1}, true);
    expect_near(transform_point({1, 0, 0}, q.to_matrix()), {0, 1, 0});
    q.set_arc_about_axis({0, 1, 0}, {1, 0, 0}, {0, 0, 1}, true);
    expect_near(transform_point({0, 1, 0}, q.to_matrix()), {1, 0, 0});
    // {-1,0,1} projects to -x, so this too is a half turn about z.
    q.set_arc_about_axis({1, 0, 0}, {-1, 0, 1}, {0, 0, 1}, true);
    expect_near(q, {0, 0, 0, 1});
}

TEST(quaternion, set_from_matrix_recovers_the_rotation)
{
    const mat4 rotations[] = {
        rotation_matrix({1, 0, 0}, 0.4f),
        rotation_matrix({0, 1, 0}, -1.1f),
        rotation_matrix({0, 0, 1}, 2.5f),
        rotation_matrix({1, 2, 3}, 0.9f) * translation_matrix({4, 5, 6}),
        rotation_matrix({0, 1, 0}, pi_float / 2),
    };
    for (const mat4& m : rotations) {
        // The trace names each matrix by its index in the array.
        SCOPED_TRACE("row " + std::to_string(&m - rotations));
        quaternion q;
        q.set_from_matrix(m);
        mat4 r = q.to_matrix();
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                EXPECT_NEAR(r.m[row][column], m.m[row][column], 1e-4f);
    }
}

TEST(quaternion, slerp)
{
    quaternion a = quaternion_identity;
    quaternion b{std::cos(0.5f), 0, 0, std::sin(0.5f)};  // angle 1 about z
    quaternion half = quaternion_slerp(a, b, 0.5f);
    // The quaternion for angle 1 has half-angle 0.5, so halfway has half-angle 0.25.
    expect_near(half, {std::cos(0.25f), 0, 0, std::sin(0.25f)});
    expect_near(quaternion_slerp(a, b, 0), a);
    expect_near(quaternion_slerp(a, b, 1), b);
}

TEST(quaternion, slerp_uses_b_as_given_when_the_dot_is_negative)
{
    quaternion a = quaternion_identity;
    quaternion b{-std::cos(0.5f), 0, 0, -std::sin(0.5f)};  // the same turn as +b, on the longer arc
    // The angle comes from |a . b|, but b is not negated.
    float w = std::sin(0.25f) / std::sin(0.5f);
    expect_near(quaternion_slerp(a, b, 0.5f), a.scaled(w).sum(b.scaled(w)));
    expect_near(quaternion_slerp(a, b, 1), b);
}

TEST(quaternion, slerp_of_close_quaternions_is_linear)
{
    quaternion a{1, 0, 0, 0};
    quaternion b{0.99999f, 0, 0.001f, 0};
    // Nearly equal inputs fall back to plain (1-t)a + tb, checked to within 1e-7.
    expect_near(quaternion_slerp(a, b, 0.25f), a.scaled(0.75f).sum(b.scaled(0.25f)), 1e-7f);
}

}  // namespace
