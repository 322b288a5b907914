/*
 * Tests for the functions that build view and projection matrices. They cover look-at views,
 * including the degenerate straight-down and eye-on-target cases, vertical correction, bank, the
 * shift and parallel terms, and orientation-based views. Further tests check the small projection,
 * scale and shear builders, the scale-rotate-translate composer, and the camera's projection by
 * mode. Points and vectors are sent through the matrices, and the results are compared with
 * expected positions, lengths or elements.
 */
#include "scene/view_matrices.h"

#include "foundation/matrix_builders.h"
#include "support/math_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks all 16 elements, so any infinity or NaN produced by a degenerate case fails the test.
bool all_finite(const mat4& m)
{
    for (int i = 0; i < 16; ++i)
        if (!std::isfinite(m.element(i)))
            return false;
    return true;
}

// Zeroes every shift and tilt pair and the parallel term, leaving only eye, target, bank,
// correction and the up axis to vary.
mat4 plain_look_at(const vec3& eye, const vec3& target, float bank = 0, float correction = 0,
                   bool z_up = false)
{
    return look_at_view_matrix(eye, target, bank, correction, {0, 0}, {0, 0}, {0, 0}, 0, z_up);
}

// The view places the eye at the origin and the target on +z at its distance from the eye.
TEST(look_at_view_matrix, eye_goes_to_the_origin_and_target_along_z)
{
    vec3 eye{300, 200, -100}, target{10, -20, 40};
    mat4 m = plain_look_at(eye, target);
    float length = vec3_distance(eye, target);
    expect_near(transform_point(eye, m), {0, 0, 0}, 1e-3f);
    expect_near(transform_point(target, m), {0, 0, length}, 1e-3f);
}

TEST(look_at_view_matrix, world_up_stays_up_for_a_level_camera)
{
    mat4 m = plain_look_at({0, 0, 10}, {0, 0, 0});
    expect_near(transform_vector({0, 1, 0}, m), {0, 1, 0}, 1e-4f);
    expect_near(transform_vector({1, 0, 0}, m), {1, 0, 0}, 1e-4f);
}

// Looking straight down or up used to divide by a horizontal length of 0.
TEST(look_at_view_matrix, straight_down_gives_a_finite_rotation)
{
    for (float y : {10.0f, -10.0f}) {
        SCOPED_TRACE(y);
        mat4 m = plain_look_at({0, y, 0}, {0, 0, 0}, 0.3f, 1.0f);
        ASSERT_TRUE(all_finite(m));
        expect_near(transform_point({0, 0, 0}, m), {0, 0, 10}, 1e-4f);
        // Still a rotation: lengths are kept.
        EXPECT_NEAR(vec3_length(transform_vector({1, 0, 0}, m)), 1.0f, 1e-5f);
        EXPECT_NEAR(vec3_length(transform_vector({0, 0, 1}, m)), 1.0f, 1e-5f);
        // The upper 3x3 has determinant -1, the same handedness as the generic case checked below.
        EXPECT_NEAR(mat4_minor(m, 0, 1, 2, 0, 1, 2), -1.0f, 1e-5f);
    }
}

// With z as up and the eye on the z axis, the view direction is parallel to up; the matrix must
// still be finite and keep lengths.
TEST(look_at_view_matrix, top_mode_looking_along_z_is_finite)
{
    mat4 m = plain_look_at({0, 0, 50}, {0, 0, 0}, 0, 0, true);
    ASSERT_TRUE(all_finite(m));
    EXPECT_NEAR(vec3_length(transform_vector({0, 1, 0}, m)), 1.0f, 1e-5f);
}

// When the eye and target coincide there is no view direction, and the result is the identity
// whatever the bank and correction.
TEST(look_at_view_matrix, eye_on_the_target_gives_the_identity)
{
    mat4 m = plain_look_at({1, 2, 3}, {1, 2, 3}, 0.5f, 1.0f);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m.element(i), mat4_identity.element(i));
}

TEST(look_at_view_matrix, determinant_matches_the_generic_case)
{
    mat4 generic = plain_look_at({3, 4, 5}, {0, 0, 0});
    EXPECT_NEAR(mat4_minor(generic, 0, 1, 2, 0, 1, 2), -1.0f, 1e-5f);
}

// Corrections of +0.0002 and -0.0002 give a matrix that matches the uncorrected one element for
// element.
TEST(look_at_view_matrix, tiny_correction_changes_nothing)
{
    vec3 eye{0, 500, 1000}, target{0, 0, 0};
    mat4 a = plain_look_at(eye, target, 0, 0);
    mat4 b = plain_look_at(eye, target, 0, 0.0002f);
    mat4 c = plain_look_at(eye, target, 0, -0.0002f);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(a.element(i), b.element(i));
        EXPECT_EQ(a.element(i), c.element(i));
    }
}

// With full correction, points at heights 0 and 400 on the same vertical line have equal x/z, so
// they project onto the same screen column. Without correction, the two ratios differ by more than
// 1e-3.
TEST(look_at_view_matrix, full_correction_keeps_verticals_vertical)
{
    mat4 m = plain_look_at({200, 800, 1000}, {0, 0, 0}, 0, 1.0f);
    for (float x : {-300.0f, 150.0f}) {
        SCOPED_TRACE(x);
        vec3 low = transform_point({x, 0, 100}, m);
        vec3 high = transform_point({x, 400, 100}, m);
        EXPECT_NEAR(low.x / low.z, high.x / high.z, 1e-5f);
    }
    mat4 uncorrected = plain_look_at({200, 800, 1000}, {0, 0, 0}, 0, 0);
    vec3 low = transform_point({-300, 0, 100}, uncorrected);
    vec3 high = transform_point({-300, 400, 100}, uncorrected);
    EXPECT_GT(std::fabs(low.x / low.z - high.x / high.z), 1e-3f);
}

// A bank of about pi/2 sends world up (0, 1, 0) to +x in view space.
TEST(look_at_view_matrix, bank_rolls_about_the_view_axis)
{
    mat4 m = plain_look_at({0, 0, 10}, {0, 0, 0}, 1.5707964f);
    expect_near(transform_vector({0, 1, 0}, m), {1, 0, 0}, 1e-4f);
}

// With parallel set to 0.5 and the eye 10 from the target, element 12 (the x translation) becomes
// 10.
TEST(look_at_view_matrix, parallel_moves_x_by_depth)
{
    mat4 m = look_at_view_matrix({0, 0, 10}, {0, 0, 0}, 0, 0, {0, 0}, {0, 0}, {0, 0}, 0.5f, false);
    EXPECT_FLOAT_EQ(m.element(12), 10.0f);
}

TEST(look_at_view_matrix, shift_shears_about_the_target_depth)
{
    mat4 m = look_at_view_matrix({0, 0, 10}, {0, 0, 0}, 0, 0, {0.5f, 0.25f}, {0, 0}, {0, 0}, 0, false);
    // The target plane does not move; the eye plane, depth L nearer, moves by -L times the pair.
    expect_near(transform_point({0, 0, 0}, m), {0, 0, 10}, 1e-4f);
    expect_near(transform_point({0, 0, 10}, m), {-5, -2.5f, 0}, 1e-4f);
}

// With the identity rotation the view looks along -z: a point 5 below the eye in z lands at depth
// 5.
TEST(oriented_view_matrix, looks_along_negative_z_of_the_rotation)
{
    mat4 m = oriented_view_matrix({1, 2, 3}, quaternion_identity, 5, {0, 0}, {0, 0}, {0, 0}, 0);
    expect_near(transform_point({1, 2, 3}, m), {0, 0, 0}, 1e-4f);
    expect_near(transform_point({1, 2, -2}, m), {0, 0, 5}, 1e-4f);
}

TEST(oriented_view_matrix, film_tilt_keeps_the_matrix_finite)
{
    mat4 m = oriented_view_matrix({0, 0, 0}, quaternion_identity, 5, {0, 0}, {0.1f, 0.2f}, {0.3f, -0.2f}, 1);
    EXPECT_TRUE(all_finite(m));
}

// From these values: elements 0 and 5 are 1/4 and 1/5, the reciprocals of the second and third
// arguments. Element 14 is minus the first argument. Elements 11 = 1 and 15 = 0 carry depth into
// w. The depth shear adds 0.5*x + 0.25*y to z, so (2, 4, 1) becomes 1 + 1 + 1 = 3.
TEST(small_matrices, elements_as_documented)
{
    mat4 p = perspective_matrix(2, 4, 5);
    EXPECT_FLOAT_EQ(p.element(0), 0.25f);
    EXPECT_FLOAT_EQ(p.element(5), 0.2f);
    EXPECT_FLOAT_EQ(p.element(10), 1);
    EXPECT_FLOAT_EQ(p.element(11), 1);
    EXPECT_FLOAT_EQ(p.element(14), -2);
    EXPECT_FLOAT_EQ(p.element(15), 0);
    mat4 s = scale_translate_matrix(2, 3, 4, 5);
    EXPECT_FLOAT_EQ(s.element(0), 2);
    EXPECT_FLOAT_EQ(s.element(5), 3);
    EXPECT_FLOAT_EQ(s.element(12), 4);
    EXPECT_FLOAT_EQ(s.element(13), 5);
    mat4 d = depth_shear_matrix(0.5f, 0.25f);
    expect_near(transform_point({2, 4, 1}, d), {2, 4, 3}, 1e-4f);
}

// A scale of 2 about the centre (1, 1, 1) leaves the centre fixed and moves (2, 1, 1), one unit
// away in x, to (3, 1, 1). The second case checks that the rotation is applied before the
// translation.
TEST(compose_transform_matrix, scales_and_turns_about_the_centre_then_moves)
{
    vec3 centre{1, 1, 1};
    mat4 m = compose_transform_matrix(centre, {2, 2, 2}, {0, 0, 0}, {0, 0, 0});
    expect_near(transform_point(centre, m), centre, 1e-4f);
    expect_near(transform_point({2, 1, 1}, m), {3, 1, 1}, 1e-4f);
    mat4 turned = compose_transform_matrix({0, 0, 0}, {1, 1, 1}, {0, 0, 1.5707964f}, {10, 0, 0});
    expect_near(transform_point({1, 0, 0}, turned),
                transform_point(transform_point({1, 0, 0}, rotation_matrix({0, 0, 1}, 1.5707964f)),
                                translation_matrix({10, 0, 0})),
                1e-4f);
}

}  // namespace

#include "scene/camera_class.h"

namespace {

// In the default mode and in mode 2, the eye maps to the origin and the target to depth distance;
// mode 2's target is checked with a looser tolerance of 1.0. Modes 3 and -1 give the identity.
TEST(camera_projection_matrix, by_camera_mode)
{
    camera_class camera;
    mat4 normal = camera.projection_matrix();
    expect_near(transform_point(camera.eye_point(), normal), {0, 0, 0}, 1e-2f);
    expect_near(transform_point(camera.target_point(), normal), {0, 0, *camera.distance}, 1e-2f);

    camera.camera_mode = 2;
    mat4 free = camera.projection_matrix();
    expect_near(transform_point(camera.eye_point(), free), {0, 0, 0}, 1e-2f);
    expect_near(transform_point(camera.target_point(), free), {0, 0, *camera.distance}, 1.0f);

    for (int32_t mode : {3, -1}) {
        SCOPED_TRACE(mode);
        camera.camera_mode = mode;
        mat4 m = camera.projection_matrix();
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(m.element(i), mat4_identity.element(i));
    }
}

// Translating the camera by 100 in x moves both the eye and the target by that amount.
TEST(camera_class_transform, moves_the_eye_and_turns_the_view)
{
    camera_class camera;
    vec3 eye = camera.eye_point(), target = camera.target_point();
    camera.transform(translation_matrix({100, 0, 0}));
    expect_near(camera.eye_point(), eye + vec3(100, 0, 0), 1e-2f);
    expect_near(camera.target_point(), target + vec3(100, 0, 0), 1e-1f);
}

}  // namespace
