/*
 * Tests joint_class: its default values, what set_type gives each joint kind, error 414 for
 * unknown kinds, how custom switches decide capabilities, clamped reset to rest, step arithmetic,
 * how transforms move axis points and offsets, and where the centre lies for each kind. Most tests
 * build a joint without an owner. The centre test builds a part instead, because one centre
 * depends on the owner's own transformation. The table test checks every capability query, the
 * default and current limits, and the value-vector length, one known kind at a time.
 */
#include "scene/joint_class.h"
#include "support/expect_zolve_error.h"

#include "foundation/errors.h"
#include "foundation/matrix_builders.h"

#include <cmath>

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(joint_class, new_joint_is_a_plain_part_with_identity_values)
{
    joint_class joint(nullptr);
    EXPECT_EQ(joint.type, joint_none);
    EXPECT_TRUE(joint.value.rotation.equals(quaternion_identity));
    EXPECT_EQ(joint.value.value.count, 1);
    EXPECT_EQ(joint.value.value.values[0], 0.0f);
    EXPECT_EQ(joint.rest_value.value.count, 1);
    EXPECT_EQ(joint.min_value, 0.0f);
    EXPECT_EQ(joint.default_max_value, 0.0f);
    EXPECT_FLOAT_EQ(joint.blend_factor, 0.5f);
    EXPECT_EQ(joint.display_switches[0], 1);
    // Only switch 2 is on by default; the custom test shows that it controls has_value.
    EXPECT_EQ(joint.custom_switches[2], 1);
    EXPECT_EQ(joint.custom_switches[0], 0);
    EXPECT_EQ(joint.motion.joint, &joint);
    EXPECT_EQ(joint.motion.count(), 0);
}

// One expected outcome of set_type per kind number. A negative rest skips the rest check, for the
// one kind whose rest vector has three entries.
struct kind_row {
    int32_t kind;
    bool rotation, offset, value, value_vector, ik, posable, handles;
    int32_t axis_points;
    int32_t count;
    float rest;
    float low, high;
};

// Each row gives the capability flags, the axis point count, the value-vector length, the first
// rest value and the default range that set_type installs for that kind.
const kind_row kind_table[] = {
    // kind rot   off    val    vec    ik     pose   handles axes count rest low high
    {1, false, false, true, true, true, true, true, 2, 1, 0, -1, 1},
    {2, false, false, true, true, true, true, true, 2, 1, 0, -1, 1},
    {3, false, false, true, true, false, true, true, 2, 1, 1, 0, 2},
    {4, false, false, true, true, false, true, true, 1, 1, 1, 0, 2},
    {5, false, false, true, true, false, false, false, 0, 1, 1, 0, 2},
    {6, false, false, true, true, false, false, false, 0, 1, 0, 0, 1},
    {9, false, false, true, true, false, false, false, 0, 1, 0, 0, 1},
    {10, false, false, true, true, true, true, true, 2, 1, 0, -1, 1},
    {11, false, false, true, true, false, false, false, 0, 1, 0, -1, 1},
    {12, true, true, false, false, true, true, true, 1, 0, 0, -1, 1},
    {13, true, true, false, true, false, false, true, 0, 3, -1, -1, 1},
};

TEST(joint_class, kinds_table)
{
    for (const kind_row& row : kind_table) {
        SCOPED_TRACE(row.kind);
        joint_class joint(nullptr);
        joint.set_type(false, row.kind);
        EXPECT_EQ(joint.type, row.kind);
        EXPECT_EQ(joint.has_rotation(), row.rotation);
        EXPECT_EQ(joint.has_offset(), row.offset);
        EXPECT_EQ(joint.has_value(), row.value);
        EXPECT_EQ(joint.has_value_vector(), row.value_vector);
        EXPECT_EQ(joint.is_ik_joint(), row.ik);
        EXPECT_EQ(joint.is_posable(), row.posable);
        EXPECT_EQ(joint.shows_handles(), row.handles);
        EXPECT_EQ(joint.axis_point_count(), row.axis_points);
        EXPECT_EQ(joint.rest_value.value.count, row.count);
        if (row.rest >= 0) {
            EXPECT_EQ(joint.rest_value.value.values[0], row.rest);
        }
        // set_type copies its default range into min_value and max_value, so both pairs must match
        // the row.
        EXPECT_EQ(joint.default_min_value, row.low);
        EXPECT_EQ(joint.default_max_value, row.high);
        EXPECT_EQ(joint.min_value, row.low);
        EXPECT_EQ(joint.max_value, row.high);
        EXPECT_EQ(joint.value.value.count, row.count);
        // A false first argument to set_type leaves saved_switch at 0; the camera test passes true
        // and gets 1.
        EXPECT_EQ(joint.saved_switch, 0);
    }
}

TEST(joint_class, plain_part_has_nothing)
{
    joint_class joint(nullptr);
    EXPECT_FALSE(joint.has_rotation() || joint.has_offset() || joint.has_value() ||
                 joint.has_value_vector() || joint.is_ik_joint() || joint.is_posable() ||
                 joint.shows_handles());
    EXPECT_EQ(joint.axis_point_count(), 0);
}

TEST(joint_class, kind_0_keeps_the_range_and_empties_the_rest_vector)
{
    joint_class joint(nullptr);
    joint.set_type(false, joint_scale);
    joint.min_value = 0.5f;
    // Going from scale to none undoes the hand-set minimum of 0.5, leaves the limits at scale's 0
    // to 2, and empties both value vectors.
    joint.set_type(false, joint_none);
    EXPECT_EQ(joint.default_min_value, 0.0f);
    EXPECT_EQ(joint.default_max_value, 2.0f);
    EXPECT_EQ(joint.min_value, 0.0f);
    EXPECT_EQ(joint.max_value, 2.0f);
    EXPECT_EQ(joint.rest_value.value.count, 0);
    EXPECT_EQ(joint.value.value.count, 0);
}

TEST(joint_class, camera_kind_takes_the_default_camera)
{
    joint_class joint(nullptr);
    // Passing true sets saved_switch and fills saved_value with the same three-entry length as
    // value.
    joint.set_type(true, joint_camera);
    EXPECT_EQ(joint.value.value.count, 3);
    EXPECT_NEAR(joint.value.value.values[0], 4123.1056f, 0.01f);
    EXPECT_FLOAT_EQ(joint.value.value.values[1], 0.36f);
    EXPECT_FLOAT_EQ(joint.value.value.values[2], 0.0f);
    EXPECT_FALSE(joint.has_value());
    EXPECT_TRUE(joint.has_value_vector());
    EXPECT_EQ(joint.saved_switch, 1);
    EXPECT_EQ(joint.saved_value.value.count, 3);
}

TEST(joint_class, unknown_kinds_raise_414)
{
    for (int32_t kind : {7, 8, 14, -1}) {
        SCOPED_TRACE(kind);
        joint_class joint(nullptr);
        // set_type raises before it changes anything, so the type stays joint_none. The type is
        // then forced by hand to show that shows_handles raises too.
        expect_zolve_error(414, "joint 59", [&] { joint.set_type(false, kind); });
        EXPECT_EQ(joint.type, joint_none);
        joint.type = kind;
        expect_zolve_error(414, "joint 142", [&] { joint.shows_handles(); });
    }
}

TEST(joint_class, custom_joint_follows_its_switches)
{
    joint_class joint(nullptr);
    joint.set_type(false, joint_custom);
    EXPECT_TRUE(joint.has_value());
    // Switch 2 alone gives the custom joint a value; turning it off leaves no capability until
    // switches 0 and 1 turn on rotation and offset.
    joint.custom_switches[2] = 0;
    EXPECT_FALSE(joint.has_value() || joint.has_rotation() || joint.has_offset() || joint.has_value_vector());
    joint.custom_switches[0] = 1;
    joint.custom_switches[1] = 1;
    EXPECT_TRUE(joint.has_rotation());
    EXPECT_TRUE(joint.has_offset());
}

TEST(joint_class, reset_to_rest_clamps_into_the_limits)
{
    joint_class joint(nullptr);
    joint.set_type(false, joint_scale);
    joint.min_value = 1.5f;
    joint.set_scalar(0.2f);
    // reset_to_rest clamps the scale rest value of 1 into the limits: a minimum of 1.5 lifts it to
    // 1.5, and a maximum of 0.5 lowers it to 0.5.
    joint.reset_to_rest();
    EXPECT_EQ(joint.scalar(), 1.5f);
    joint.min_value = 0.0f;
    joint.max_value = 0.5f;
    joint.reset_to_rest();
    EXPECT_EQ(joint.scalar(), 0.5f);
}

TEST(joint_class, steps)
{
    joint_class joint(nullptr);
    joint.set_type(false, joint_rotator);
    joint_value step;
    step.value.values[0] = 0.25f;
    // Scalar steps add up: two steps of 0.25 from 0 reach 0.5.
    joint.apply_step(step);
    joint.apply_step(step);
    EXPECT_FLOAT_EQ(joint.scalar(), 0.5f);
    // invert_step negates the step and halve_step halves it, each in place: 0.25 becomes -0.25,
    // then -0.125.
    joint_class::invert_step(step);
    EXPECT_FLOAT_EQ(step.value.values[0], -0.25f);
    joint_class::halve_step(step);
    EXPECT_FLOAT_EQ(step.value.values[0], -0.125f);

    joint_value turn;
    turn.rotation = quaternion(-1, 0, 0, 0);
    joint_class::halve_step(turn);
    // Halving a step with this rotation gives exactly quaternion_zero.
    EXPECT_TRUE(turn.rotation.equals(quaternion_zero));

    joint_class ball(nullptr);
    ball.set_type(false, joint_ball);
    joint_value quarter;
    quarter.rotation = quaternion(0.70710677f, 0, 0, 0.70710677f);
    // Ball steps combine their rotations. Applying the same rotation twice leaves the z component
    // at magnitude 1, and inverting it flips the sign of z.
    ball.apply_step(quarter);
    ball.apply_step(quarter);
    EXPECT_NEAR(std::fabs(ball.value.rotation.z), 1.0f, 1e-5f);
    joint_class::invert_step(quarter);
    EXPECT_NEAR(quarter.rotation.z, -0.70710677f, 1e-5f);
}

TEST(joint_class, transform_moves_axis_points_offset_and_rotation)
{
    joint_class ball(nullptr);
    ball.set_type(false, joint_ball);
    ball.points[0] = {1, 0, 0};
    ball.value.offset = {0, 1, 0};
    ball.motion.points.resize(1);
    ball.motion.points[0].value.offset = {0, 0, 1};
    // A translation moves the axis point from (1,0,0) to (11,0,0) but leaves the offsets alone,
    // since they are directions. It still marks the motion dirty and flags a change since the last
    // key.
    ball.transform(translation_matrix({10, 0, 0}));
    EXPECT_EQ(ball.points[0], vec3(11, 0, 0));
    EXPECT_EQ(ball.value.offset, vec3(0, 1, 0));
    EXPECT_EQ(ball.motion.points[0].value.offset, vec3(0, 0, 1));
    EXPECT_EQ(ball.motion.dirty, 1);
    EXPECT_EQ(ball.changed_since_key, 1);

    // Scaling by 2 acts on both the point and the offset: (11,0,0) becomes (22,0,0) and the offset
    // becomes (0,2,0).
    ball.transform(uniform_scaling_matrix(2));
    EXPECT_EQ(ball.points[0], vec3(22, 0, 0));
    EXPECT_EQ(ball.value.offset, vec3(0, 2, 0));
}

TEST(joint_class, mirroring_reverses_a_rotator_axis)
{
    joint_class rotator(nullptr);
    rotator.set_type(false, joint_rotator);
    rotator.points[0] = {0, 0, 0};
    rotator.points[1] = {0, 1, 0};
    rotator.transform(translation_matrix({0, 0, 5}));
    EXPECT_EQ(rotator.points[0], vec3(0, 0, 5));
    // Mirroring x swaps the two axis points, which reverses the axis. Negating the zero x gives
    // -0.0f, which compares equal to 0.
    rotator.transform(scaling_matrix({-1, 1, 1}));
    EXPECT_EQ(rotator.points[0], vec3(0, 1, 5));
    EXPECT_EQ(rotator.points[1], vec3(-0.0f, 0, 5));
}

}  // namespace

#include "foundation/shared_pointer_template.h"
#include "scene/part_class.h"

namespace {

// The centre by kind: the axis midpoint, the first axis point, or the
// translation of the owner's own transformation; plus the offset of joints
// that have one.
TEST(joint_class, center_by_kind)
{
    struct row {
        int32_t kind;
        vec3 expected;
    };
    const vec3 first{1, 2, 3}, second{3, 2, 3}, own{7, 8, 9}, offset{0, 0, 10};
    // middle is the average of first and second, (1,2,3) and (3,2,3), used by rotator kinds.
    const vec3 middle{2, 2, 3};
    const row rows[] = {
        {joint_none, own},    {joint_rotator, middle},      {joint_slider, first},
        {joint_scale, first}, {joint_uni_scale, first},     {joint_light, own},
        {joint_along_path, own},    {joint_morph, own},           {joint_handed_rotator, middle},
        {joint_custom, own},  {joint_ball, first + offset}, {joint_camera, first + offset},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.kind);
        shared_pointer_template<part_class> part(new part_class(nullptr));
        // The part's own transformation is a translation, so own is the centre for kinds that use
        // the owner.
        part->transformation = translation_matrix(own);
        joint_class& joint = part->joint;
        joint.set_type(false, r.kind);
        joint.points[0] = first;
        joint.points[1] = second;
        joint.value.offset = offset;
        EXPECT_EQ(joint.center(), r.expected);
    }
    // A custom joint with its offset switched on adds it too.
    shared_pointer_template<part_class> custom(new part_class(nullptr));
    custom->transformation = translation_matrix(own);
    custom->joint.set_type(false, joint_custom);
    custom->joint.custom_switches[1] = 1;
    custom->joint.value.offset = offset;
    // In the table, a custom joint with its offset switch off gives own alone; switching it on
    // adds the offset, giving (7,8,19).
    EXPECT_EQ(custom->joint.center(), own + offset);
}

}  // namespace
