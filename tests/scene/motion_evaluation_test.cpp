// A joint's value at a time: segments with repeat and shift, easing, the two
// interpolation types, derived data and camera paths.

#include "scene/motion_evaluation.h"

#include "foundation/errors.h"
#include "scene/camera_class.h"
#include "scene/control_point_class.h"
#include "scene/line_class.h"
#include "support/expect_zolve_error.h"
#include "support/math_test_support.h"
#include "support/motion_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Adds key-building helpers to motion_test.
struct motion_evaluation : motion_test {
    // A slider whose keys have the values of their times.
    part_class* ramp(std::initializer_list<double> key_times)
    {
        // The range of ±1000 keeps every key value inside the joint's limits, so the evaluated
        // value reads directly as the acting time.
        part_class* part = joint_part(root(), joint_slider);
        part->joint.min_value = -1000;
        part->joint.max_value = 1000;
        for (double t : key_times)
            key(part, keyframe(t), static_cast<float>(t));
        return part;
    }
    // Returns the first scalar of the evaluated value; shift and clamp go straight to
    // evaluate_part_motion.
    static float value_at(part_class* part, float time, bool shift = false, bool clamp = false)
    {
        return evaluate_part_motion(time, part, shift, clamp).value.values[0];
    }
};

TEST_F(motion_evaluation, repeat_and_shift_pick_the_acting_time)
{
    struct row {
        int32_t repeat;
        uint8_t shift;
        bool ask_shift;
        float time;
        float acts_as;
    };
    // With keys at 0 and 10 and repeat 3: 25 acts as 25 - 20 = 5, 35 is past three periods and
    // holds at 10, and 20 ends a period at 10. Shift 1 with shifting asked moves the time by 5 and
    // wraps it within the period, so 2 → 7 and 8 → 13 - 10 = 3; without either of the two it does
    // nothing. With repeat 1, times outside the keys hold at 0 or 10.
    const row rows[] = {
        {3, 0, false, 25, 5},  {3, 0, false, 35, 10}, {3, 0, false, 5, 5},   {3, 0, false, 20, 10},
        {1, 1, true, 2, 7},    {1, 1, true, 8, 3},    {1, 1, false, 2, 2},   {1, 0, true, 2, 2},
        {1, 0, false, -4, 0},  {1, 0, false, 10, 10}, {1, 0, false, 99, 10},
    };
    part_class* part = ramp({0, 10});
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "repeat " << r.repeat << " shift " << int(r.shift) << " time " << r.time);
        part->joint.motion.repeat_count = r.repeat;
        part->joint.motion.shift = r.shift;
        EXPECT_NEAR(value_at(part, r.time, r.ask_shift), r.acts_as, 1e-4f);
    }
}

TEST_F(motion_evaluation, repeating_from_the_first_key_and_times_far_beyond_the_period)
{
    part_class* part = ramp({4, 14});
    motion_class& motion = part->joint.motion;
    motion.repeat_count = 3;
    motion.from_first_key = 1;
    // With from_first_key, repetition counts from the first key: (19 - 4) mod 10 + 4 = 9.
    EXPECT_NEAR(value_at(part, 19), 9, 1e-4f);  // g = 4, f = 10
    // Subtracting one period at a time would never end here: 10 is below
    // the float step at this size.
    motion.from_first_key = 0;
    motion.repeat_count = std::numeric_limits<int32_t>::max();
    float v = value_at(part, 1.0e9f);
    EXPECT_GE(v, 4);
    EXPECT_LE(v, 14);
}

// Times before the first key hold its value and times after the last key hold the last value; the
// middle key's value is compared as a float because it comes out of the curve.
TEST_F(motion_evaluation, keys_give_their_exact_values)
{
    part_class* part = joint_part(root(), joint_slider);
    part->joint.min_value = -100;
    part->joint.max_value = 100;
    key(part, keyframe(0), 3);
    key(part, keyframe(10), -7);
    key(part, keyframe(25), 12);
    EXPECT_EQ(value_at(part, -50), 3);
    EXPECT_EQ(value_at(part, 0), 3);
    EXPECT_FLOAT_EQ(value_at(part, 10), -7);
    EXPECT_EQ(value_at(part, 25), 12);
    EXPECT_EQ(value_at(part, 400), 12);
}

// Zero easing gives the parameter back exactly, and equal easing on both sides keeps 0.5 at 0.5.
TEST_F(motion_evaluation, easing)
{
    EXPECT_FLOAT_EQ(ease_parameter(0.5f, 1, 1), 0.5f);
    for (float u : {0.0f, 0.1f, 0.37f, 1.0f})
        EXPECT_EQ(ease_parameter(u, 0, 0), u);
    // Full slow out starts at rest, full slow in ends at rest.
    EXPECT_LT(ease_parameter(0.01f, 1, 0), 0.001f);
    EXPECT_GT(ease_parameter(0.99f, 0, 1), 0.999f);
    EXPECT_FLOAT_EQ(ease_parameter(1, 1, 1), 1);
    EXPECT_FLOAT_EQ(ease_parameter(0, 1, 1), 0);
}

// With two keys the segment is straight whatever the corner flags say: 2.5 is a quarter of the
// way, giving offset (2.5, 5, 0) and a quarter of the slerp. dirty is set after each change of
// corner so the derived data is built again.
TEST_F(motion_evaluation, two_keys_interpolate_straight_whatever_the_corners_say)
{
    part_class* part = joint_part(root(), joint_ball);
    quaternion turned(std::cos(0.5f), std::sin(0.5f), 0, 0);
    motion_point_class& a = key(part, keyframe(0));
    a.value.offset = {0, 0, 0};
    a.corner = 1;
    motion_point_class& b = key(part, keyframe(10));
    b.value.offset = {10, 20, 0};
    b.value.rotation = turned;
    for (uint8_t corner : {0, 1}) {
        part->joint.motion.points[1].corner = corner;
        part->joint.motion.dirty = 1;
        joint_value v = evaluate_part_motion(2.5f, part, false, false);
        expect_near(v.offset, {2.5f, 5, 0});
        expect_near(v.rotation, quaternion_slerp(quaternion_identity, turned, 0.25f));
    }
}

// q and -q are the same rotation, so the middle value stays at ±q rather than turning all the way
// round.
TEST_F(motion_evaluation, opposite_rotations_make_no_full_turn)
{
    part_class* part = joint_part(root(), joint_ball);
    quaternion q(std::cos(0.3f), 0, std::sin(0.3f), 0);
    key(part, keyframe(0)).value.rotation = q;
    key(part, keyframe(10)).value.rotation = q.scaled(-1);
    quaternion middle = evaluate_part_motion(5, part, false, false).rotation;
    EXPECT_NEAR(std::fabs(quaternion_dot(middle, q)), 1, 1e-5f);
}

// The slider is clamped to [-1, 1] only when clamp is asked for, while the three-value camera
// joint keeps 4000 even then.
TEST_F(motion_evaluation, clamping_only_when_asked_and_only_for_scalar_joints)
{
    part_class* part = joint_part(root(), joint_slider);
    part->joint.min_value = -1;
    part->joint.max_value = 1;
    key(part, keyframe(0), -5);
    key(part, keyframe(10), 5);
    EXPECT_EQ(value_at(part, 0, false, true), -1);
    EXPECT_EQ(value_at(part, 10, false, true), 1);
    EXPECT_EQ(value_at(part, 0, false, false), -5);

    part_class* camera = joint_part(root(), joint_camera);
    camera->joint.min_value = -1;
    camera->joint.max_value = 1;
    key(camera, keyframe(0)).value.value = {3, {4000, 0.4f, 0.1f}};
    EXPECT_EQ(evaluate_part_motion(0, camera, false, true).value.values[0], 4000);
}

TEST_F(motion_evaluation, inner_keys_shape_curves)
{
    part_class* part = ramp({0, 10, 20});
    // The third key is moved from 20 to 40 before anything is evaluated.
    part->joint.motion.points[2].value.value.values[0] = 40;
    // Through 0, 10, 40: the middle key's handles lie along (40 - 0) / 3, a
    // third of the way each side; the ends are flat.
    EXPECT_NEAR(value_at(part, 5), 2.5f, 1e-4f);
    EXPECT_NEAR(value_at(part, 15), 27.5f, 1e-4f);
    // A peak is flat: 0, 30, 20 rises as an S to it.
    part->joint.motion.points[1].value.value.values[0] = 30;
    part->joint.motion.points[2].value.value.values[0] = 20;
    // dirty is set so the handles are built again from the new values.
    part->joint.motion.dirty = 1;
    EXPECT_NEAR(value_at(part, 5), 15, 1e-4f);
}

TEST_F(motion_evaluation, parabolas)
{
    part_class* part = ramp({0, 10});
    // Type 1 uses parabolas; with only two keys the segment stays straight, so time 4 gives 4.
    part->joint.motion.interpolation_type = 1;
    EXPECT_FLOAT_EQ(value_at(part, 4), 4);

    part_class* arch = ramp({0, 10, 20});
    arch->joint.motion.interpolation_type = 1;
    arch->joint.motion.points[2].value.value.values[0] = 0;
    // Through (0, 0), (10, 10), (20, 0): v = -0.1 t^2 + 2 t on both sides of the middle key.
    EXPECT_NEAR(value_at(arch, 5), 7.5f, 1e-3f);
    EXPECT_NEAR(value_at(arch, 15), 7.5f, 1e-3f);
    EXPECT_NEAR(value_at(arch, 10), 10, 1e-3f);
    // A corner key has no parabola: the segments are straight.
    arch->joint.motion.points[1].corner = 1;
    EXPECT_NEAR(value_at(arch, 5), 5, 1e-4f);
}

TEST_F(motion_evaluation, a_camera_joint_keyed_with_parabolas_keeps_distance_zoom_and_bank)
{
    // All three camera values are interpolated together: halfway gives 1500, 0.4 and 0.5, and the
    // count stays 3.
    part_class* part = joint_part(root(), joint_camera);
    part->joint.motion.interpolation_type = 1;
    key(part, keyframe(0)).value.value = {3, {1000, 0.2f, 0.0f}};
    key(part, keyframe(10)).value.value = {3, {2000, 0.6f, 1.0f}};
    value_vector v = evaluate_part_motion(5, part, false, false).value;
    EXPECT_EQ(v.count, 3);
    EXPECT_NEAR(v.values[0], 1500, 1e-2f);
    EXPECT_NEAR(v.values[1], 0.4f, 1e-5f);
    EXPECT_NEAR(v.values[2], 0.5f, 1e-5f);
}

TEST_F(motion_evaluation, a_straight_corner_segment_adds_its_chord_to_the_path)
{
    part_class* part = joint_part(root(), joint_ball);
    const vec3 offsets[] = {{0, 0, 0}, {30, 40, 0}, {60, 0, 0}, {90, 40, 0}};
    // Keys 0 and 1 are corners, so the segment between them is straight, with a chord of √(30² +
    // 40²) = 50.
    for (int i = 0; i < 4; ++i) {
        motion_point_class& p = key(part, keyframe(10.0 * i));
        p.value.offset = offsets[i];
        p.corner = i < 2 ? 1 : 0;
    }
    motion_class& motion = part->joint.motion;
    EXPECT_EQ(motion.update_interpolation(), -1);
    // The path length at each key adds up along the path: 50 after the chord, then more for each
    // curved segment.
    EXPECT_FLOAT_EQ(motion.points[1].path_length, 50);
    EXPECT_GT(motion.points[2].path_length, 50);
    EXPECT_GT(motion.points[3].path_length, motion.points[2].path_length);
    // The timing keeps the offset moving forward along the curved part.
    float x1 = evaluate_part_motion(21, part, false, false).offset.x;
    float x2 = evaluate_part_motion(29, part, false, false).offset.x;
    EXPECT_GT(x1, 60);
    EXPECT_LT(x1, x2);
}

// These points have no key frames, so their stored times 0 and 10 are used; halfway between 0 and
// 20 gives 10.
TEST_F(motion_evaluation, points_without_key_frames_count_at_their_stored_times)
{
    part_class* part = joint_part(root(), joint_slider);
    part->joint.min_value = -100;
    part->joint.max_value = 100;
    motion_point_class point;
    point.stored_time = 0;
    point.value.value.values[0] = 0;
    part->joint.motion.append_point(point);
    point.stored_time = 10;
    point.value.value.values[0] = 20;
    part->joint.motion.append_point(point);
    EXPECT_EQ(part->joint.motion.update_interpolation(), 0);  // nothing derived
    EXPECT_NEAR(value_at(part, 5), 10, 1e-4f);
}

TEST_F(motion_evaluation, no_joint_no_points_one_point_and_a_bad_type)
{
    // Without a joint the result is a single 0.
    joint_value none = evaluate_part_motion(3, root(), false, false);
    EXPECT_EQ(none.value.count, 1);
    EXPECT_EQ(none.value.values[0], 0);
    part_class* part = joint_part(root(), joint_slider);
    part->joint.max_value = 10;
    // A joint with no points gives its set scalar, and one point gives its value at every time,
    // even before its key.
    part->joint.set_scalar(0.25f);
    EXPECT_EQ(value_at(part, 3), 0.25f);
    key(part, keyframe(7), 2);
    EXPECT_EQ(value_at(part, -3), 2);
    key(part, keyframe(9), 3);
    // Type 2 is neither of the two interpolation types, so evaluation raises 414.
    part->joint.motion.interpolation_type = 2;
    expect_zolve_error(414, "motion", 186, [&] { evaluate_part_motion(8, part, false, false); });
}

// line adds a straight two-point line to the given part.
struct camera_path_test : motion_test {
    line_class* line(part_class* parent, vec3 from, vec3 to)
    {
        auto* l = new line_class(&figure);
        l->control_points.append(control_point_class(from));
        l->control_points.append(control_point_class(to));
        parent->insert_child(l, -1);
        return l;
    }
};

TEST_F(camera_path_test, the_camera_follows_the_first_hash_part)
{
    camera_class camera;
    // With no "#" part the camera follows nothing.
    EXPECT_FALSE(camera_follows_path(camera, figure, 0));
    add_part(root(), "#no lines");
    part_class* path = add_part(root(), "#path");
    line(path, {0, 0, 1000}, {1000, 0, 1000});
    line(path, {0, 0, 0}, {1000, 0, 0});
    // "#no lines" comes first, yet the positions come from "#path": the first line places the eye
    // and the second the target. Frame 5 of 11 frames is 5 / 10 of the way along, so the eye is at
    // x = 500.
    figure.animation_settings.total_frames = 11;
    ASSERT_TRUE(camera_follows_path(camera, figure, 5));
    expect_near(camera.eye_point(), {500, 0, 1000}, 1e-2f);
    expect_near(camera.target_point(), {500, 0, 0}, 1e-2f);

    // One frame or none has no span: the start of the paths, not a division
    // by zero or by -1 (which would run the paths backwards).
    for (int32_t frames : {1, 0}) {
        SCOPED_TRACE(frames);
        figure.animation_settings.total_frames = frames;
        ASSERT_TRUE(camera_follows_path(camera, figure, 1));
        expect_near(camera.eye_point(), {0, 0, 1000}, 1e-2f);
        expect_near(camera.target_point(), {0, 0, 0}, 1e-2f);
    }
}

}  // namespace
