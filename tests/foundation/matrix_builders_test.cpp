/*
 * Checks the builders that make mat4 transforms. These cover scaling about a point or along a
 * direction, rotations given by angle or by cosine and sine, about an axis through a point or by a
 * quaternion, and rotation of a vector onto +z. They also cover the height above a plane and the
 * mapping from window to viewport. The remaining tests recover scale, shear, Euler angles and
 * translation from composed matrices with decompose_matrix, including the quarter-turn, mirror and
 * degenerate cases.
 */
#include <gtest/gtest.h>

#include <string>

#include <cmath>

#include "foundation/math_constants.h"
#include "foundation/matrix_builders.h"
#include "foundation/quaternion.h"
#include "support/math_test_support.h"

namespace {

TEST(matrix_builders, scaling)
{
    expect_near(transform_point({1, 1, 1}, scaling_matrix({2, 3, 4})), {2, 3, 4});
    expect_near(transform_point({1, 1, 1}, uniform_scaling_matrix(3)), {3, 3, 3});
    // Scaling about (1, 1, 1) keeps that point.
    mat4 s = scaling_about_matrix({1, 1, 1}, {2, 3, 4});
    expect_near(transform_point({1, 1, 1}, s), {1, 1, 1});
    // (2,2,2) is one unit past the fixed point on each axis, so it lands at 1 + (2, 3, 4).
    expect_near(transform_point({2, 2, 2}, s), {3, 4, 5});
}

TEST(matrix_builders, directional_scaling_mirrors)
{
    mat4 m = directional_scaling_matrix({1, 0, 0}, {1, 0, 0}, -1);
    // Scaling by -1 along x about x = 1 mirrors 3 to 1 - 2 = -1 and leaves y and z unchanged.
    expect_near(transform_point({3, 2, 5}, m), {-1, 2, 5});
    mat4 d = directional_scaling_matrix({0, 0, 0}, {0, 1, 1}, 2);
    // The direction is used as a unit vector: (0, 1, 1) lies along it and only doubles, while (0,
    // 1, -1) is perpendicular to it and stays.
    expect_near(transform_point({0, 1, 1}, d), {0, 2, 2});
    expect_near(transform_point({0, 1, -1}, d), {0, 1, -1});
}

TEST(matrix_builders, rotation_follows_the_right_hand)
{
    mat4 r = rotation_matrix({0, 0, 2}, pi_float / 2);  // the axis is normalised
    expect_near(transform_point({1, 0, 0}, r), {0, 1, 0});
    // Cosine 0 and sine 1 give a quarter turn about x, taking y to z.
    mat4 c = rotation_matrix_cos_sin({1, 0, 0}, 0, 1);
    expect_near(transform_point({0, 1, 0}, c), {0, 0, 1});
    mat4 about = rotation_about_matrix({1, 1, 0}, {0, 0, 1}, pi_float);
    // A half turn about the z axis through (1, 1, 0) takes (2, 1, 0), one unit along x from the
    // axis, to one unit the other way.
    expect_near(transform_point({2, 1, 0}, about), {0, 1, 0});
    // Cosine -1 and sine 0 describe the same half turn.
    mat4 about_cs = rotation_about_matrix_cos_sin({1, 1, 0}, {0, 0, 1}, -1, 0);
    expect_near(transform_point({2, 1, 0}, about_cs), {0, 1, 0});
}

TEST(matrix_builders, rotation_to_z)
{
    struct rotation_case {
        vec3 v;
        vec3 expected_image;
    };
    const rotation_case cases[] = {
        {{1, 0, 0}, {0, 0, 1}},
        {{0, 3, 0}, {0, 0, 1}},
        {{1, 1, 1}, {0, 0, 1}},
        {{-2, 0.5f, -0.3f}, {0, 0, 1}},
    };
    for (const rotation_case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(&c - cases));
        vec3 n = c.v.normalized();
        // Each vector, once normalised, must map onto +z.
        expect_near(transform_vector(n, rotation_to_z_matrix(c.v)), c.expected_image);
    }
    // A vector already on +z, the zero vector and a vector with an undefined component all give
    // the identity.
    expect_near(rotation_to_z_matrix({0, 0, 5}), mat4_identity);
    expect_near(rotation_to_z_matrix({0, 0, 0}), mat4_identity);
    expect_near(rotation_to_z_matrix({undefined_float, 0, 1}), mat4_identity);
    // For -z the rotation is a half turn about x, which flips y.
    mat4 half_turn = rotation_to_z_matrix({0, 0, -1});
    expect_near(half_turn, rotation_matrix({1, 0, 0}, pi_float));
    expect_near(transform_vector({0, 1, 0}, half_turn), {0, -1, 0});
}

TEST(matrix_builders, quaternion_rotation_about)
{
    quaternion q{std::cos(pi_float / 4), 0, 0, -std::sin(pi_float / 4)};
    mat4 m = quaternion_rotation_about_matrix({1, 0, 0}, q);
    // Rotating about (1, 0, 0) equals moving the pivot to the origin, rotating and moving back;
    // (2, 0, 0), one unit from the pivot, ends at (1, 1, 0).
    expect_near(m, translation_matrix({-1, 0, 0}) * q.to_matrix() * translation_matrix({1, 0, 0}));
    expect_near(transform_point({2, 0, 0}, m), {1, 1, 0});
}

TEST(matrix_builders, plane_matrix_gives_height_above_plane)
{
    const double plane[4] = {0, 1, 0, -2};  // y = 2
    mat4 m = plane_matrix(plane);
    // The result's z is a*x + b*y + c*z + d: 0*5 + 1*7 + 0*(-3) - 2 = 5, the height above y = 2.
    EXPECT_NEAR(transform_point({5, 7, -3}, m).z, 5.0f, 1e-5f);
    const double tilted[4] = {0.6, 0, 0.8, 1};
    mat4 t = plane_matrix(tilted);
    // 0.6*1 + 0*4 + 0.8*1 + 1 = 2.4.
    EXPECT_NEAR(transform_point({1, 4, 1}, t).z, 0.6f + 0.8f + 1, 1e-5f);
}

TEST(matrix_builders, window_to_viewport)
{
    // The window corners (10, 20) and (30, 60) map to the viewport corners (0, 100) and (200,
    // 300), and the window's midpoint goes to the viewport's midpoint.
    mat4 m = window_to_viewport_matrix(10, 20, 30, 60, 0, 100, 200, 300);
    expect_near(transform_point({10, 20, 0}, m), {0, 100, 0}, 1e-4f);
    expect_near(transform_point({30, 60, 0}, m), {200, 300, 0}, 1e-4f);
    expect_near(transform_point({20, 40, 0}, m), {100, 200, 0}, 1e-4f);
}

TEST(matrix_builders, decompose)
{
    mat4 m = scaling_matrix({2, 3, 4}) * rotation_matrix({1, 0, 0}, 0.3f) * rotation_matrix({0, 1, 0}, 0.2f) *
             rotation_matrix({0, 0, 1}, 0.1f) * translation_matrix({5, 6, 7});
    // scaled(2) doubles every element including m[3][3], yet the expected parts are unchanged, so
    // the decomposition divides by m[3][3] first.
    matrix_decomposition d = decompose_matrix(m.scaled(2));
    expect_near(d.scale, {2, 3, 4}, 1e-4f);
    expect_near(d.shear, {0, 0, 0}, 1e-4f);
    expect_near(d.translation, {5, 6, 7}, 1e-4f);
    expect_near(d.angles, {0.3f, 0.2f, 0.1f}, 1e-4f);
}

TEST(matrix_builders, decompose_shear_and_mirror)
{
    mat4 shear{1, 0, 0, 0, 0.5f, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    matrix_decomposition d = decompose_matrix(shear);
    // 0.5 in m[1][0] is the xy shear, reported in the z slot of shear.
    EXPECT_NEAR(d.shear.z, 0.5f, 1e-5f);  // sh_xy
    matrix_decomposition mirror = decompose_matrix(scaling_matrix({-1, 1, 1}));
    // A mirror in x comes back as -1 on all three scale axes.
    expect_near(mirror.scale, {-1, -1, -1});
}

TEST(matrix_builders, decompose_at_a_quarter_turn_about_y)
{
    // At a quarter turn about y, the decomposition sets the z angle to 0 and still gives a finite
    // x angle.
    matrix_decomposition d = decompose_matrix(rotation_matrix({0, 1, 0}, pi_float / 2));
    EXPECT_NEAR(d.angles.y, pi_float / 2, 1e-3f);
    EXPECT_EQ(d.angles.z, 0.0f);
    EXPECT_TRUE(std::isfinite(d.angles.x));
}

TEST(matrix_builders, decompose_degenerate_gives_zero_scale)
{
    // A zero scale on x gives scale.x of 0.
    matrix_decomposition d = decompose_matrix(scaling_matrix({0, 1, 1}));
    EXPECT_EQ(d.scale.x, 0.0f);
}

}  // namespace

namespace {

// scale x shear x rotations about x, y, z x translation, as the decomposition reads them back.
struct decomposition_case {
    vec3 scale;
    float sh_xy, sh_xz, sh_yz;
    vec3 angles;
    vec3 translation;
};

TEST(matrix_builders, decompose_recovers_every_shear)
{
    const decomposition_case cases[] = {
        {{1, 1, 1}, 0.5f, 0, 0, {0, 0, 0}, {0, 0, 0}},
        {{1, 1, 1}, 0, 0.5f, 0, {0, 0, 0}, {0, 0, 0}},
        {{1, 1, 1}, 0, 0, 0.5f, {0, 0, 0}, {0, 0, 0}},
        {{2, 3, 0.5f}, 0.25f, -0.4f, 0.7f, {0.3f, -0.2f, 1.1f}, {1, -2, 3}},
    };
    for (const decomposition_case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(&c - cases));
        // In this unit lower-triangular matrix, sh_xy sits in m[1][0], sh_xz in m[2][0] and sh_yz
        // in m[2][1].
        mat4 shear{1, 0, 0, 0, c.sh_xy, 1, 0, 0, c.sh_xz, c.sh_yz, 1, 0, 0, 0, 0, 1};
        mat4 m = scaling_matrix(c.scale) * shear * rotation_matrix({1, 0, 0}, c.angles.x) *
                 rotation_matrix({0, 1, 0}, c.angles.y) * rotation_matrix({0, 0, 1}, c.angles.z) *
                 translation_matrix(c.translation);
        matrix_decomposition d = decompose_matrix(m);
        expect_near(d.scale, c.scale, 1e-4f);
        // The shear vector comes back in the order yz, xz, xy.
        expect_near(d.shear, {c.sh_yz, c.sh_xz, c.sh_xy}, 1e-4f);
        expect_near(d.angles, c.angles, 1e-4f);
        expect_near(d.translation, c.translation, 1e-4f);
    }
}

}  // namespace
