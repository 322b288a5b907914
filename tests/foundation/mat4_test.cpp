/*
 * Checks mat4 as a row-major 4x4 float matrix applied to row vectors: translation sits in elements
 * 12 to 14, and a product applies its left factor first. The tests also cover sums and scaling,
 * inverses including the singular case, 3x3 minors, and the zero and undefined tests. They check
 * products with a column and the point, vector, direction, homogeneous and bounding-box transforms
 * built on these conventions.
 */
#include <gtest/gtest.h>

#include "foundation/bounding_box.h"
#include "foundation/mat4.h"
#include "foundation/math_constants.h"
#include "foundation/matrix_builders.h"
#include "support/math_test_support.h"

namespace {

const mat4 sample{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

TEST(mat4, layout_is_row_major)
{
    EXPECT_EQ(sizeof(mat4), 64u);
    // Element k is m[k/4][k%4], so m[1][2] is element 6, which holds 7 in the sample.
    EXPECT_EQ(sample.m[1][2], 7.0f);
    EXPECT_EQ(sample.element(6), 7.0f);
    // A mat4 built from a vec3 is a translation, one built from a float is a uniform scaling, and
    // one with no argument is the identity.
    mat4 t(vec3{1, 2, 3});
    EXPECT_EQ(t.element(12), 1.0f);
    EXPECT_EQ(t.element(13), 2.0f);
    EXPECT_EQ(t.element(14), 3.0f);
    expect_near(mat4(2.0f), uniform_scaling_matrix(2.0f));
    expect_near(t, translation_matrix({1, 2, 3}));
    expect_near(mat4(), mat4_identity);
}

TEST(mat4, product_applies_left_factor_first)
{
    mat4 move = translation_matrix({1, 0, 0});
    mat4 turn = rotation_matrix({0, 0, 1}, pi_float / 2);
    // Move first, then turn: (0,0,0) -> (1,0,0) -> (0,1,0).
    expect_near(transform_point({0, 0, 0}, move.product(turn)), {0, 1, 0});
    expect_near(transform_point({0, 0, 0}, turn.product(move)), {1, 0, 0});
    mat4 a = move;
    a.multiply(turn);
    expect_near(a, move * turn);
    mat4 b = move;
    mat4_multiply(b, turn);
    expect_near(b, move * turn);
    mat4 c = turn;
    // mat4_premultiply(move, c) replaces c with move times c, while mat4_multiply appends its
    // second argument on the right.
    mat4_premultiply(move, c);
    expect_near(c, move * turn);
}

TEST(mat4, product_elements)
{
    mat4 p = sample.product(mat4_identity);
    expect_near(p, sample);
    mat4 q = sample.product(sample);
    // Row 0 of the square: (1 2 3 4) times the columns.
    EXPECT_FLOAT_EQ(q.m[0][0], 1 * 1 + 2 * 5 + 3 * 9 + 4 * 13);
    EXPECT_FLOAT_EQ(q.m[0][3], 1 * 4 + 2 * 8 + 3 * 12 + 4 * 16);
    EXPECT_FLOAT_EQ(q.m[3][1], 13 * 2 + 14 * 6 + 15 * 10 + 16 * 14);
}

TEST(mat4, sum_and_scaled)
{
    mat4 s = sample.sum(sample);
    // Each element doubles, so m[2][3], which is 12 in the sample, becomes 24; halving m[3][3]=16
    // gives 8.
    EXPECT_EQ(s.m[2][3], 24.0f);
    EXPECT_EQ(sample.scaled(0.5f).m[3][3], 8.0f);
    mat4 z;
    z.set(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    expect_near(z, mat4_zero);
}

TEST(mat4, inverse_of_translation)
{
    mat4 inv = translation_matrix({1, 2, 3}).inverse();
    expect_near(inv, translation_matrix({-1, -2, -3}));
    EXPECT_EQ(inv.m[3][3], 1.0f);
}

TEST(mat4, inverse_of_affine_matrix)
{
    mat4 m = scaling_matrix({2, 3, 4}) * rotation_matrix({1, 1, 0}, 0.7f) * translation_matrix({5, -6, 7});
    expect_near(m * m.inverse(), mat4_identity);
    expect_near(m.inverse() * m, mat4_identity);
}

TEST(mat4, inverse_of_singular_matrix_is_a_copy)
{
    // A zero scale in y makes m singular, and m[0][3] takes it out of the affine form; inverse
    // returns the input unchanged.
    mat4 m = scaling_matrix({1, 0, 1}) * translation_matrix({1, 2, 3});
    m.m[0][3] = 0.5f;
    mat4 inv = m.inverse();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(inv.element(i), m.element(i));
}

TEST(mat4, minor)
{
    // The upper 3x3 of scaling by 2, 3, 4 is diagonal, so its minor is 2*3*4=24.
    EXPECT_FLOAT_EQ(mat4_minor(scaling_matrix({2, 3, 4}), 0, 1, 2, 0, 1, 2), 24.0f);
    // rows 1,2,3 and columns 0,1,3 of a translation: |0 1 0; 0 0 0; 1 2 1| = 0
    EXPECT_FLOAT_EQ(mat4_minor(translation_matrix({1, 2, 3}), 1, 2, 3, 0, 1, 3), 0.0f);
    // Rows 0, 1, 3 and columns 0, 1, 2 give |1 0 0; 0 1 0; 1 2 3|, whose determinant is 3.
    EXPECT_FLOAT_EQ(mat4_minor(translation_matrix({1, 2, 3}), 0, 1, 3, 0, 1, 2), 3.0f);
}

TEST(mat4, linear_part_is_zero)
{
    EXPECT_TRUE(mat4_linear_part_is_zero(mat4_zero));
    mat4 m = mat4_zero;
    m.m[3][0] = 5;
    m.m[3][3] = 1;
    // Only the upper 3x3 is tested: the translation in row 3 and m[3][3] do not count.
    EXPECT_TRUE(mat4_linear_part_is_zero(m));
    m.m[2][2] = -0.001f;
    // Even -0.001 counts as non-zero.
    EXPECT_FALSE(mat4_linear_part_is_zero(m));
    EXPECT_FALSE(mat4_linear_part_is_zero(mat4_identity));
}

TEST(mat4, undefined_constant_keeps_its_bits)
{
    EXPECT_FALSE(mat4_is_defined(mat4_undefined));
    EXPECT_TRUE(mat4_is_defined(mat4_identity));
    mat4 copy = mat4_undefined;
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(float_bits(copy.element(i)), undefined_float_bits);
    mat4 one = mat4_identity;
    // One undefined element makes the whole matrix undefined.
    one.m[2][1] = undefined_float;
    EXPECT_FALSE(mat4_is_defined(one));
}

TEST(mat4, times_column)
{
    const float v[4] = {1, 2, 3, 4};
    float out[4];
    mat4_times_column(sample, v, out);
    // out[i] is row i dotted with v: 1*1+2*2+3*3+4*4 = 30, and row 3 gives 13+28+45+64 = 150.
    EXPECT_FLOAT_EQ(out[0], 30);
    EXPECT_FLOAT_EQ(out[3], 13 + 28 + 45 + 64);
    const double d[4] = {1, 2, 3, 4};
    double dout[4];
    mat4_times_column_double(sample, d, dout);
    EXPECT_DOUBLE_EQ(dout[1], 5 + 12 + 21 + 32);
    // In place is allowed.
    float w[4] = {1, 2, 3, 4};
    mat4_times_column(sample, w, w);
    EXPECT_FLOAT_EQ(w[0], 30);
}

TEST(mat4, transform_point_divides_by_m33_only)
{
    mat4 m = translation_matrix({2, 4, 6});
    expect_near(transform_point({1, 1, 1}, m), {3, 5, 7});
    m.m[3][3] = 2;
    expect_near(transform_point({1, 1, 1}, m), {1.5f, 2.5f, 3.5f});
    m.m[0][3] = 1;  // ignored by transform_point, used by project_point
    expect_near(transform_point({1, 1, 1}, m), {1.5f, 2.5f, 3.5f});
    // project_point divides by the full w, 1*1+1*0+1*0+2 = 3, giving (3, 5, 7)/3.
    expect_near(project_point({1, 1, 1}, m), {1, 5.0f / 3, 7.0f / 3});
}

TEST(mat4, transform_homogeneous)
{
    mat4 m = translation_matrix({2, 4, 6});
    vec4 r = transform_homogeneous({1, 1, 1, 2}, m);
    // The row (1,1,1,2) gives x = 1+2*2 = 5 and w = 2; the result is divided by w, so x is 2.5 and
    // w is 1.
    EXPECT_FLOAT_EQ(r.x, 2.5f);
    EXPECT_FLOAT_EQ(r.y, 4.5f);
    EXPECT_FLOAT_EQ(r.z, 6.5f);
    EXPECT_FLOAT_EQ(r.w, 1.0f);
}

TEST(mat4, transform_vector_and_direction)
{
    // Row 3 holds a translation of 9, which neither transform_vector nor transform_direction
    // applies.
    mat4 m{1, 2, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 9, 9, 9, 1};
    // Row vector: x' = x m00 + y m10 + z m20.
    expect_near(transform_vector({1, 1, 1}, m), {1, 3, 1});
    // Column: x' = m00 x + m01 y + m02 z.
    expect_near(transform_direction({1, 1, 1}, m), {3, 1, 1});
}

TEST(mat4, transform_bounding_box)
{
    bounding_box empty;
    // An empty box comes back still empty.
    EXPECT_TRUE(transform_bounding_box(empty, mat4_identity).empty);
    bounding_box box;
    box.include({0, 0, 0});
    box.include({1, 2, 3});
    // A quarter turn about z takes (x, y) to (-y, x), so the x range becomes -2 to 0 and the y
    // range 0 to 1, while z keeps 0 to 3.
    bounding_box r = transform_bounding_box(box, rotation_matrix({0, 0, 1}, pi_float / 2));
    EXPECT_FALSE(r.empty);
    expect_near(r.minimum, {-2, 0, 0});
    expect_near(r.maximum, {0, 1, 3});
}

}  // namespace
