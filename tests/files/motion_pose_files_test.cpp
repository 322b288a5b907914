// Motion files (the motion window's keys) and pose files (joint states by
// part name onto the selection).

#include <gtest/gtest.h>

#include "files/chunk_kind.h"
#include "files/chunk_writer.h"
#include "files/motion_files.h"
#include "files/pose_files.h"
#include "files/shape_stream.h"
#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"
#include "scene/motion_snapshot.h"
#include "scene/shape_list.h"
#include "support/modified_document.h"
#include "support/motion_test_support.h"

namespace {

// Builds a joint entry of the given kind and path. init_for_joint_type first sizes the point's
// values for the kind, and first is stored only when the kind has at least one value, so a ball
// entry keeps zero values.
snapshot_record entry(int32_t kind, std::vector<int32_t> path, float first)
{
    snapshot_record record;
    record.joint_kind = kind;
    record.joint_path.set = true;
    record.joint_path.steps = std::move(path);
    record.point.init_for_joint_type(kind);
    if (record.point.value.value.count > 0)
        record.point.value.value.values[0] = first;
    return record;
}

// Two keys for round trips. Key 0, at 0.25 with owner path {1}, holds a rotator of value 0.5 and a
// ball whose state is a rotation with corner 1. Key 1, at 3.0 with no owner path, holds a scale of
// 2.0 with slow_in 0.75.
motion_object two_keys()
{
    motion_object motion(2);
    motion[0].owner_path.set = true;
    motion[0].owner_path.steps = {1};
    motion[0].time = 0.25;
    motion[0].records.push_back(entry(joint_rotator, {1, 0}, 0.5f));
    motion[0].records.push_back(entry(joint_ball, {1, 2}, 0.0f));
    // quaternion(0, 1, 0, 0) leaves 1 in x, which the read-back test checks.
    motion[0].records[1].point.value.rotation = quaternion(0, 1, 0, 0);
    motion[0].records[1].point.corner = 1;
    motion[1].time = 3.0;
    motion[1].records.push_back(entry(joint_scale, {}, 2.0f));
    motion[1].records[0].point.slow_in = 0.75f;
    return motion;
}

}  // namespace

// Checks each field set by two_keys, including that the ball keeps zero values and carries its
// state in rotation.
TEST(motion_files, a_motion_reads_back_key_by_key)
{
    memory_stream_class file;
    write_motion_file(file, two_keys(), 0);
    file.seek(0);
    motion_object read;
    ASSERT_TRUE(read_motion_file(file, read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].owner_path.steps, std::vector<int32_t>{1});
    EXPECT_FALSE(read[1].owner_path.set);
    EXPECT_EQ(read[0].time, 0.25);
    ASSERT_EQ(read[0].records.size(), 2u);
    const snapshot_record& rotator = read[0].records[0];
    EXPECT_EQ(rotator.joint_kind, joint_rotator);
    EXPECT_EQ(rotator.joint_path.steps, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(rotator.point.value.value.count, 1);
    EXPECT_EQ(rotator.point.value.value.values[0], 0.5f);
    const snapshot_record& ball = read[0].records[1];
    EXPECT_EQ(ball.point.value.value.count, 0);
    EXPECT_EQ(ball.point.value.rotation.x, 1.0f);
    EXPECT_EQ(ball.point.corner, 1);
    EXPECT_EQ(read[1].records[0].point.value.value.values[0], 2.0f);
    EXPECT_EQ(read[1].records[0].point.slow_in, 0.75f);
}

TEST(motion_files, an_entrys_kind_gives_its_point_the_kinds_values_before_the_point_is_read)
{
    // A scale entry whose point holds no value keeps the kind's rest value 1.
    memory_stream_class file;
    write_begin_record(file, record_motion_object, 0);
    write_begin_record(file, record_motion_object_key, 0);
    write_begin_record(file, record_joint_entry, 0);
    write_int_chunk(file, 1, joint_scale, 0);
    write_begin_record(file, 10, 0);
    write_end_record(file, 10, 0);
    write_end_record(file, record_joint_entry, 0);
    write_end_record(file, record_motion_object_key, 0);
    write_end_record(file, record_motion_object, 0);
    file.seek(0);
    motion_object read;
    ASSERT_TRUE(read_motion_file(file, read));
    const motion_point_class& point = read.at(0).records.at(0).point;
    EXPECT_EQ(point.value.value.count, 1);
    EXPECT_EQ(point.value.value.values[0], 1.0f);
}

// An empty motion writes zero bytes. Reading that empty file throws eof_error and leaves the
// motion's two keys in place.
TEST(motion_files, a_motion_without_keys_writes_nothing_and_its_file_leaves_the_motion_alone)
{
    memory_stream_class file;
    write_motion_file(file, {}, 0);
    EXPECT_EQ(file.length(), 0);
    motion_object motion = two_keys();
    file.seek(0);
    EXPECT_THROW(read_motion_file(file, motion), eof_error);
    EXPECT_EQ(motion.size(), 2u);

    // A file of another setting changes nothing either.
    write_begin_record(file, 20, 0);
    write_end_record(file, 20, 0);
    // The other record starts at offset 0 of the still empty stream, so the read sees only it and
    // returns false.
    file.seek(0);
    EXPECT_FALSE(read_motion_file(file, motion));
    EXPECT_EQ(motion.size(), 2u);
}

namespace {

// Poses are written from figure, which is built with motion_test's helpers, and imported into
// target, a second figure. target is tied to document before each test, and the tests read
// target's modified state.
struct pose_file_test : motion_test {
    figure_class target;
    modified_document document;
    part_tree_builder target_tree;
    void SetUp() override
    {
        motion_test::SetUp();
        target.document = &document;
    }
    // document is declared after target and so is destroyed first; clearing the pointer keeps
    // target from holding it past that point.
    void TearDown() override { target.document = nullptr; }

    // A pose file of a skeleton (joints marked '|') with "|arm" (rotator, value v) under "|body".
    memory_stream_class pose_file(float v)
    {
        part_class* body = joint_part(root());
        body->rename("|body");
        part_class* arm = joint_part(body);
        arm->rename("|arm");
        arm->joint.set_scalar(v);
        figure.selection = shape_list::from_shape(body);
        memory_stream_class file;
        write_skeleton_stream(figure, file);
        file.seek(0);
        return file;
    }
    // Adds a named part to target through target_tree and gives its joint the kind. owner is
    // pointed at target on every call, before add_part.
    part_class* target_joint(part_class* parent, const char* name, int32_t kind)
    {
        target_tree.owner = &target;
        part_class* part = target_tree.add_part(parent, name);
        part->joint.set_type(false, kind);
        return part;
    }
};

}  // namespace

// Four joints are named |arm. The rotator and the handed rotator under the selected top take the
// posed value 0.7. The slider has the same name but another kind, and the fourth sits beside top
// outside the selection, so both stay at 0.
TEST_F(pose_file_test, a_rotator_and_a_handed_rotator_of_the_name_both_take_the_pose)
{
    memory_stream_class file = pose_file(0.7f);
    part_class* top = target_tree.add_part(target.root_part.get(), "top");
    target_tree.owner = &target;
    part_class* rotator = target_joint(top, "|arm", joint_rotator);
    part_class* handed = target_joint(top, "|arm", joint_handed_rotator);
    part_class* slider = target_joint(top, "|arm", joint_slider);
    part_class* outside = target_joint(target.root_part.get(), "|arm", joint_rotator);
    target.selection = shape_list::from_shape(top);
    import_pose(&target, file);
    EXPECT_EQ(rotator->joint.scalar(), 0.7f);
    EXPECT_EQ(handed->joint.scalar(), 0.7f);
    EXPECT_EQ(slider->joint.scalar(), 0.0f);   // another kind
    EXPECT_EQ(outside->joint.scalar(), 0.0f);  // not selected
    EXPECT_TRUE(target.is_modified());
}

// The pose names |arm, but the only selected joint is |leg. The import must leave both the undo
// step recorded beforehand and the cleared modified flag as they were.
TEST_F(pose_file_test, a_pose_that_matches_no_selected_part_changes_nothing)
{
    memory_stream_class file = pose_file(0.7f);
    part_class* other = target_joint(target.root_part.get(), "|leg", joint_rotator);
    target.selection = shape_list::from_shape(other);
    target.undo_manager.start_new_step(true);
    target.undo_manager.record_create_shape(target_tree.add_sphere(target.root_part.get()), false);
    ASSERT_TRUE(target.undo_manager.can_undo());
    target.clear_modified();
    import_pose(&target, file);
    EXPECT_TRUE(target.undo_manager.can_undo());
    EXPECT_FALSE(target.is_modified());
}

// A good current frame of 4 puts the import in animation mode. arm and other, both posed, and top,
// their common ancestor, each get exactly one motion point at time 4, and arm's point holds the
// posed 0.25.
TEST_F(pose_file_test, in_animation_mode_the_posed_parts_and_their_common_ancestor_get_motion_points)
{
    memory_stream_class file = pose_file(0.25f);
    part_class* top = target_joint(target.root_part.get(), "top", joint_rotator);
    part_class* arm = target_joint(top, "|arm", joint_rotator);
    part_class* other = target_joint(top, "|arm", joint_handed_rotator);
    target.selection = shape_list::from_shape(top);
    target.settings.current_frame_is_good = 1;
    target.settings.current_frame = 4.0f;
    import_pose(&target, file);
    for (part_class* part : {top, arm, other}) {
        ASSERT_EQ(part->joint.motion.count(), 1);
        EXPECT_EQ(part->joint.motion.point_time(0), 4.0);
    }
    EXPECT_EQ(arm->joint.motion.points[0].value.value.values[0], 0.25f);
}

// The tree is root, then a, with b and c under a and d under c. b and d meet at a. c is itself
// above d, so c and d give c, and d alone gives d. An empty list, or shapes from two figures, give
// null.
TEST_F(pose_file_test, the_common_ancestor_is_the_nearest_shape_above_or_equal_to_all)
{
    part_class* a = add_part(root(), "a");
    part_class* b = add_part(a, "b");
    part_class* c = add_part(a, "c");
    part_class* d = add_part(c, "d");
    figure_class elsewhere;
    const struct {
        std::vector<shape_class*> shapes;
        shape_class* ancestor;
    } cases[] = {
        {{b, d}, a}, {{c, d}, c}, {{d}, d}, {{}, nullptr}, {{b, elsewhere.root_part.get()}, nullptr},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.shapes.size());
        shape_list list;
        for (shape_class* s : row.shapes)
            list.append(s);
        EXPECT_EQ(common_ancestor(list), row.ancestor);
    }
}
