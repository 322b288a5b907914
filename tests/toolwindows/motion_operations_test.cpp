// The motion window's time axis, zoom, frame numbers and its operations on
// key frames and motion points.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scene/keyframe_list_class.h"
#include "scene/motion_evaluation.h"
#include "scene/motion_keying.h"
#include "support/motion_test_support.h"
#include "toolwindows/motion/frame_numbers.h"
#include "toolwindows/motion/motion_operations.h"
#include "toolwindows/motion/motion_time_axis.h"

namespace {

// Each row pins the origin and width for a zoom and a set of leading, total and trailing frame
// counts. The origin is the leading count scaled by the zoom: multiplied when the zoom is
// positive, divided with the fraction dropped when it is negative. So 10 × 2 = 20, 10 / 4 = 2 and
// 3 / 2 = 1.
TEST(motion_time_axis_test, origin_width_and_times)
{
    struct row {
        int32_t zoom, leading, total, trailing;
        int32_t origin, width;
    };
    const row rows[] = {
        {2, 10, 300, 0, 20, 619},
        {-4, 10, 300, 0, 2, 77},
        {1, 0, 30, 0, 0, 30},
        {-2, 3, 30, 5, 1, 19},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.zoom);
        motion_time_axis axis{r.zoom, r.leading, r.total, r.trailing, false};
        EXPECT_EQ(axis.origin(), r.origin);
        EXPECT_EQ(axis.width(), r.width);
    }
    // At zoom 3 a pixel is a third of a frame. With snapping on, pixel 7 reads as 2.33 and lands
    // on frame 2, and frame 2 maps back to pixel 6.
    motion_time_axis axis{3, 0, 30, 0, true};
    EXPECT_EQ(axis.time_at(7), 2.0);  // 2.33 snapped
    EXPECT_EQ(axis.pos(2.0), 6);
    axis.snap = false;
    EXPECT_NEAR(axis.time_at(7), 7.0 / 3.0, 1e-9);
    // At zoom -4 a pixel spans four frames, so pixel 3 is frame 12 and frame -6 falls at pixel
    // -1.5.
    motion_time_axis coarse{-4, 0, 30, 0, false};
    EXPECT_EQ(coarse.pos(-6.0), -2);  // -1.5 rounds away from zero
    EXPECT_EQ(coarse.time_at(3), 12.0);
}

TEST(motion_time_axis_test, zoom_steps_and_limits)
{
    struct row {
        int32_t z;
        bool in;
        uint32_t modifiers;
        int32_t next;
    };
    // A plain step moves one place but skips -1 and 0, so -2 goes in to 1 and 1 goes out to -2.
    // Modifiers 4 and 1 double or halve the magnitude (3 to 6, 5 to 2, -8 to -4), and -3 in with 4
    // lands on 1. Modifier 8 returns to 1. Every result is held within ±100, so 64 doubled stops
    // at 100.
    const row rows[] = {
        {-2, true, 0, 1},     {1, false, 0, -2},    {5, true, 0, 6},      {-5, false, 0, -6},
        {-3, true, 4, 1},     {-8, true, 1, -4},    {3, true, 4, 6},      {5, false, 4, 2},
        {1, false, 4, -2},    {-3, false, 4, -6},   {-40, true, 8, 1},    {7, false, 8, 1},
        {100, true, 0, 100},  {-100, false, 0, -100}, {64, true, 4, 100}, {-64, false, 1, -100},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::to_string(r.z) + (r.in ? " in " : " out ") + std::to_string(r.modifiers));
        EXPECT_EQ(motion_zoom_step(r.z, r.in, r.modifiers), r.next);
    }
    // Positive zooms print as a multiplier and negative ones as a fraction.
    char text[16];
    format_motion_zoom(text, sizeof text, 2);
    EXPECT_STREQ(text, "X 2");
    format_motion_zoom(text, sizeof text, -4);
    EXPECT_STREQ(text, "1/4");
}

TEST(frame_numbers_test, formatting_and_parsing)
{
    // Mode 1 writes minutes, seconds and frames: 1803 frames at 30 a second is 60 seconds and 3
    // frames. With drop frame, labels 0 and 1 of minute 1 are skipped, so the same frame reads 05.
    EXPECT_EQ(format_frame_number(1803, 1, 30, false), " 01:00:03");
    EXPECT_EQ(format_frame_number(1803, 1, 30, true), " 01:00;05");
    // Mode 0 is the bare number. A negative frame or an unknown mode gives an empty string.
    EXPECT_EQ(format_frame_number(42, 0, 30, false), "42");
    EXPECT_EQ(format_frame_number(-1, 0, 30, false), "");
    EXPECT_EQ(format_frame_number(5, 2, 30, false), "");
    EXPECT_EQ(format_frame_number(30, 1, 250, false), " 00:01:00");  // rate taken as 30

    // Fields are read from the right as frames, then seconds, so "1:00" at 25 a second is one
    // second, 25 frames. Empty text, bare separators, a letter or an unknown mode give -1. A
    // leading space is passed over.
    EXPECT_EQ(parse_frame_number("1:00", 1, 25, false), 25);
    EXPECT_EQ(parse_frame_number("123456789", 1, 25, false), 69264);
    EXPECT_EQ(parse_frame_number("-00:01:00", 1, 30, false), 30);  // the sign is not read
    EXPECT_EQ(parse_frame_number("", 1, 30, false), -1);
    EXPECT_EQ(parse_frame_number("::", 1, 30, false), -1);
    EXPECT_EQ(parse_frame_number(" 17", 0, 30, false), 17);
    EXPECT_EQ(parse_frame_number("x", 0, 30, false), -1);
    EXPECT_EQ(parse_frame_number("3", 7, 30, false), -1);
    // Full-width digits read as their ASCII forms.
    EXPECT_EQ(parse_frame_number("\xef\xbc\x91\xef\xbc\x92", 0, 30, false), 12);
    // Drop frame reads back what it wrote.
    EXPECT_EQ(parse_frame_number(format_frame_number(1803, 1, 30, true).c_str(), 1, 30, true), 1803);
    // 30 -> 25 frames a second keeps the frame number and rewrites the code.
    const int32_t frames = parse_frame_number(" 00:01:00", 1, 30, false);
    // The 30 frames read at 30 a second are one second and five frames at 25 a second.
    EXPECT_EQ(format_frame_number(frames, 1, 25, false), " 00:01:05");
    // Switching display and back keeps the numbers.
    for (int32_t n : {0, 1, 29, 30, 1799, 1800, 17999}) {
        const std::string code = format_frame_number(n, 1, 30, false);
        EXPECT_EQ(parse_frame_number(code.c_str(), 1, 30, false), n) << n;
    }

    // The drop-frame flag alone does not turn drop frame on: at 24 frames a second
    // effective_drop_frame reports false. So 24 frames print as one second with colons.
    animation_settings_record settings;
    settings.sequence = 1;
    settings.frame_rate = 24;
    settings.drop_frame = 1;
    EXPECT_FALSE(effective_drop_frame(settings));
    EXPECT_EQ(format_frame(settings, 24), " 00:01:00");
}

using motion_operations = motion_test;

TEST_F(motion_operations, rescaling_scales_key_and_sequence_times)
{
    part_class* part = joint_part(root());
    key(part, keyframe(10));
    key(part, keyframe(50));
    figure.settings.current_frame = 20;
    // Going from 101 to 201 frames scales times by 2, as (201 − 1)/(101 − 1) gives. Keys at 10 and
    // 50 move to 20 and 100, and the current frame moves from 20 to 40.
    rescale_motion_times(&figure, 101, 201);
    EXPECT_EQ(times(part->joint.motion), (std::vector<double>{20, 100}));
    EXPECT_FLOAT_EQ(figure.settings.current_frame, 40);
    // An old total below 2 has no factor: nothing changes.
    for (int32_t old_total : {1, 0, -3}) {
        rescale_motion_times(&figure, old_total, 50);
        EXPECT_EQ(times(part->joint.motion), (std::vector<double>{20, 100}));
        EXPECT_FLOAT_EQ(figure.settings.current_frame, 40);
    }
}

TEST_F(motion_operations, keying_replaces_at_an_existing_time_and_owns_like_its_neighbours)
{
    part_class* a = joint_part(root());
    part_class* b = joint_part(a);
    key(b, keyframe(0, a), 1);
    key(b, keyframe(20, a), 2);
    const int32_t keys = figure.keyframes.count();

    b->joint.set_scalar(7);
    // Keying at 20, where b already has a point, overwrites that point's value instead of adding a
    // key frame. It returns the point's index 1 and leaves its key frame as the only selected one
    // of the two.
    EXPECT_EQ(set_motion_point_at_time(b, 20, 1), 1);
    EXPECT_EQ(figure.keyframes.count(), keys);
    EXPECT_EQ(b->joint.motion.points[1].value.value.values[0], 7);
    EXPECT_TRUE(figure.keyframes.keyframes[1]->selected);
    EXPECT_FALSE(figure.keyframes.keyframes[0]->selected);

    // Between or before the points: the owner of the neighbouring key frame.
    struct row {
        double time;
        int32_t index;
    };
    // At 10 the new point falls between 0 and 20 and takes index 1; at -5 it comes first. Each new
    // key frame is appended to the list and owned by a, the owner of b's existing key frames.
    for (row r : {row{10, 1}, row{-5, 0}}) {
        SCOPED_TRACE(r.time);
        EXPECT_EQ(set_motion_point_at_time(b, r.time, 1), r.index);
        keyframe_class* made = figure.keyframes.keyframes[figure.keyframes.count() - 1];
        EXPECT_EQ(made->time, r.time);
        EXPECT_EQ(made->owner, a);
        EXPECT_TRUE(made->selected);
    }
    // A part without points owns its own.
    part_class* c = joint_part(root());
    set_motion_point_at_time(c, 3, 1);
    EXPECT_EQ(figure.keyframes.keyframes[figure.keyframes.count() - 1]->owner, c);

    // add inserts a second point at the same time behind the first.
    b->joint.set_scalar(9);
    const int32_t count = b->joint.motion.count();
    // With the add flag set, the new point goes after the one already at 20. The point just before
    // the returned index therefore keeps time 20.
    const int32_t at = set_motion_point_at_time(b, 20, 1, true);
    EXPECT_EQ(b->joint.motion.count(), count + 1);
    EXPECT_EQ(b->joint.motion.point_time(at - 1), 20);
    EXPECT_EQ(b->joint.motion.points[static_cast<size_t>(at)].value.value.values[0], 9);
    EXPECT_EQ(set_motion_point_at_time(b, 20, 0), -1);
}

TEST_F(motion_operations, copy_at_10_pasted_at_30_and_pose_times)
{
    part_class* part = joint_part(root());
    keyframe_class* k10 = keyframe(10, part, true);
    keyframe_class* k14 = keyframe(14, part, true);
    key(part, k10, 1);
    key(part, k14, 2);
    figure.settings.current_frame = 10;
    figure.settings.current_frame_is_good = 1;
    // With the current frame at 10 and marked good, the copy takes the selected keys at 10 and 14
    // as two clipboard entries.
    copy_motion(part);
    ASSERT_EQ(motion_clipboard().entries.size(), 2u);

    figure.settings.current_frame = 30;
    // Pasting at 30 keeps the 4-frame gap, giving 30 and 34 with the copied values 1 and 2. It
    // also clears the old selection.
    paste_motion(part);
    EXPECT_EQ(times(part->joint.motion), (std::vector<double>{10, 14, 30, 34}));
    EXPECT_NEAR(part->joint.motion.points[2].value.value.values[0], 1, 1e-5);
    EXPECT_NEAR(part->joint.motion.points[3].value.value.values[0], 2, 1e-5);
    EXPECT_FALSE(k10->selected);

    // Keys at 12 and 20 saved: written at 0 and 8, loaded at 5 as 5 and 13.
    figure.keyframes.select_all(false);
    part_class* other = joint_part(root());
    key(other, keyframe(12, other, true), 3);
    key(other, keyframe(20, other, true), 4);
    motion_list saved;
    // Saving writes times relative to the earliest key, so 12 becomes 0 and 20 becomes 8. Pasting
    // at frame 5 adds 5 back.
    ASSERT_TRUE(collect_motion_for_saving(other, saved));
    std::vector<double> written;
    for (const motion_snapshot& entry : saved.entries)
        written.push_back(entry.time);
    EXPECT_EQ(written, (std::vector<double>{0, 8}));
    figure.settings.current_frame = 5;
    part_class* target = joint_part(root());
    paste_motion_list(target, saved, true);
    EXPECT_EQ(times(target->joint.motion), (std::vector<double>{5, 13}));

    // Outside sequence mode a copy is the pose, and pasting sets values.
    figure.settings.current_frame_is_good = 0;
    other->joint.set_scalar(25);
    copy_motion(other);
    target->joint.set_scalar(0);
    paste_motion(target);
    EXPECT_NEAR(target->joint.scalar(), 25, 1e-4);
}

TEST_F(motion_operations, an_empty_curve_range_travels_as_fraction_0)
{
    part_class* part = joint_part(root());
    part->joint.default_min_value = part->joint.default_max_value = 4;
    // With min and max equal the range is empty, so any value maps to fraction 0 and any fraction
    // maps back to 4.
    EXPECT_EQ(normalised_joint_value(part->joint, 9), 0.0f);
    EXPECT_EQ(joint_value_from_normalised(part->joint, 0.5f), 4.0f);
}

TEST_F(motion_operations, deleting_key_frames_renumbers_the_motion_groups)
{
    part_class* part = joint_part(root());
    for (double t : {0.0, 10.0, 20.0, 30.0})
        key(part, keyframe(t, part));
    figure.keyframes.motion_groups.push_back({{0, 1, 3}, "walk"});
    figure.keyframes.motion_groups.push_back({{1}, "only the deleted"});
    figure.keyframes.keyframes[1]->selected = 1;
    // Deleting key frame 1 of four removes index 1 from each group and moves later indices down by
    // one, so {0, 1, 3} becomes {0, 2}. A group that held only 1 is left empty but kept.
    delete_selected_key_points(&figure);
    EXPECT_EQ(figure.keyframes.motion_groups[0].indices, (std::vector<int32_t>{0, 2}));
    EXPECT_TRUE(figure.keyframes.motion_groups[1].indices.empty());
    // Selecting a group selects exactly its key frames and returns its index. An index past the
    // two groups gives -1.
    ASSERT_EQ(select_figure_motion_group(&figure, 0), 0);
    EXPECT_TRUE(figure.keyframes.keyframes[0]->selected);
    EXPECT_FALSE(figure.keyframes.keyframes[1]->selected);
    EXPECT_TRUE(figure.keyframes.keyframes[2]->selected);
    EXPECT_EQ(times(part->joint.motion), (std::vector<double>{0, 20, 30}));
    EXPECT_EQ(select_figure_motion_group(&figure, 5), -1);
}

TEST_F(motion_operations, the_ruler_keys_only_the_joints_that_changed)
{
    part_class* a = joint_part(root());
    part_class* b = joint_part(a);
    key(a, keyframe(0, a), 1);
    key(b, keyframe(0, a), 2);
    a->joint.motion.update_interpolation();
    b->joint.motion.update_interpolation();
    a->joint.set_scalar(1);
    b->joint.set_scalar(5);
    // b is a child of a, so marking from a reaches both joints. a was set to its keyed value 1 and
    // stays unmarked, while b moved from 2 to 5.
    mark_changed_joints(a, 10);
    EXPECT_EQ(a->joint.changed_since_key, 0);
    EXPECT_EQ(b->joint.changed_since_key, 1);
    // Keying then adds a point at 10 only where the mark is set, so a keeps its single point.
    key_changed_joints(a, 10);
    EXPECT_EQ(a->joint.motion.count(), 1);
    EXPECT_EQ(times(b->joint.motion), (std::vector<double>{0, 10}));
}

TEST_F(motion_operations, sequence_mode_gives_back_the_states_it_found)
{
    part_class* part = joint_part(root());
    key(part, keyframe(0, part), 0.2f);
    key(part, keyframe(20, part), 0.8f);
    part->joint.motion.update_interpolation();
    part->joint.set_scalar(0.1f);
    // Entering sequence mode keeps the pose it found. Moving to frame 20 shows the keyed 0.8, and
    // leaving puts back 0.1 and clears current_frame_is_good.
    enter_sequence_mode(&figure);
    set_current_sequence_time(&figure, 20);
    EXPECT_NEAR(part->joint.scalar(), 0.8f, 1e-5);
    leave_sequence_mode(&figure);
    EXPECT_EQ(part->joint.scalar(), 0.1f);
    EXPECT_EQ(figure.settings.current_frame_is_good, 0);
}

}  // namespace
