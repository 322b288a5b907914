// The motion interface over a jointed part: its points, the selected-point
// walk, update brackets, sequence mode, the interpolation type, and the
// motion point interface that forwards to it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "compat/headless_message_box_sink.h"
#include "foundation/quaternion.h"
#include "foundation/vec3.h"
#include "interfaces/interface_factories.h"
#include "interfaces/motion_interface.h"
#include "interfaces/motion_interface_hooks.h"
#include "interfaces/motion_point_interface.h"
#include "interfaces/shape_interface.h"
#include "scene/change_notice.h"
#include "scene/keyframe_class.h"
#include "scene/motion_evaluation.h"
#include "support/expect_zolve_error.h"
#include "support/interface_fixture.h"
#include "support/modified_document.h"

namespace {

// The hooks below are lambdas without captures, so what they record goes into these file-level
// variables, which the fixture resets for each test.
int rows_refreshed = 0;
std::vector<int32_t> recorded_types;

struct motion_interface_test : interface_test {
    motion_interface_test()
    {
        // The figure reports changes to document, so tests can read and clear document.modified.
        figure.document = &document;
        arm = add_part(root());
        arm->joint.set_type(false, joint_rotator);
        // assign adopts the motion interface that open returns; the shape interface used to get it
        // is released when open returns.
        motion.assign(open(arm));
        rows_refreshed = 0;
        recorded_types.clear();
        // The hooks are installed here and removed in the destructor, so no later test calls into
        // them.
        refresh_motion_rows.install([](window_class*, part_class*) { ++rows_refreshed; });
        record_motion_interpolation_type.install([](int32_t type) { recorded_types.push_back(type); });
    }
    ~motion_interface_test() override
    {
        refresh_motion_rows.install(nullptr);
        record_motion_interpolation_type.install(nullptr);
        // The motion is released while the figure still points at the document, since release can
        // run the row refresh.
        motion.release();
        figure.document = nullptr;
    }
    static motion_interface* open(part_class* part)
    {
        interface_pointer_template<shape_interface> face(get_shape_interface(part));
        return face->get_motion_interface();
    }
    keyframe_class* keyframe(double time, part_class* owner_part, bool selected = false)
    {
        auto* k = new keyframe_class(time, owner_part, selected);
        figure.keyframes.append(k);
        return k;
    }
    void key(part_class* part, keyframe_class* k, float value)
    {
        motion_point_class point;
        point.value.value.values[0] = value;
        point.keyframe = k;
        part->joint.motion.insert_sorted(point);
    }
    // Points at 0, 30 and 60 with 0, 90 and 45.
    void key_three()
    {
        arm->joint.min_value = -360.0f;  // posing clamps to the limits
        arm->joint.max_value = 360.0f;
        key(arm, keyframe(0, arm), 0.0f);
        key(arm, keyframe(30, arm), 90.0f);
        key(arm, keyframe(60, arm), 45.0f);
        // The interpolation is rebuilt once all three points are in place.
        arm->joint.motion.update_interpolation();
    }

    modified_document document;
    part_class* arm = nullptr;
    interface_pointer_template<motion_interface> motion;
};

TEST_F(motion_interface_test, a_part_without_a_joint_has_no_motion_interface)
{
    // A part whose joint type was never set gives no motion interface.
    EXPECT_EQ(open(add_part(root())), nullptr);
    EXPECT_NE(motion.get(), nullptr);
}

TEST_F(motion_interface_test, an_index_outside_the_points_raises_414_and_changes_nothing)
{
    key_three();
    quaternion q;
    vec3 v;
    const std::vector<std::function<void(int32_t)>> calls = {
        [&](int32_t i) { motion->set_point_value(i, 1.0f); },
        [&](int32_t i) { motion->get_point_value(i); },
        [&](int32_t i) { motion->set_point_corner(i, true); },
        [&](int32_t i) { motion->get_point_corner(i); },
        [&](int32_t i) { motion->select_point(i); },
        [&](int32_t i) { motion->set_point_time(i, 5.0f); },
        [&](int32_t i) { motion->get_point_time(i); },
        [&](int32_t i) { motion->set_point_slow_in(i, 1.0f); },
        [&](int32_t i) { motion->get_point_slow_in(i); },
        [&](int32_t i) { motion->set_point_slow_out(i, 1.0f); },
        [&](int32_t i) { motion->get_point_slow_out(i); },
        [&](int32_t i) { motion->set_point_rotation(i, quaternion(0, 1, 0, 0)); },
        [&](int32_t i) { motion->get_point_rotation(i, q); },
        [&](int32_t i) { motion->set_point_offset(i, vec3(1, 2, 3)); },
        [&](int32_t i) { motion->get_point_offset(i, v); },
    };
    // With three points, -1 and 3 are both outside 0..2. Every call must throw 414 from the list,
    // leave 3 points and not mark the document modified.
    for (int32_t index : {-1, 3}) {
        for (size_t c = 0; c < calls.size(); ++c) {
            SCOPED_TRACE(std::to_string(index) + " call " + std::to_string(c));
            expect_zolve_error_in(414, "source/listtemplate", [&] { calls[c](index); });
        }
    }
    EXPECT_EQ(motion->get_number_of_points(), 3);
    EXPECT_FALSE(document.modified);
}

TEST_F(motion_interface_test, the_point_values_are_read_and_written_in_place)
{
    key_three();
    motion->set_point_value(1, 80.0f);
    motion->set_point_corner(1, true);
    motion->set_point_slow_in(1, 0.25f);
    motion->set_point_slow_out(1, 0.75f);
    motion->set_point_rotation(1, quaternion(0, 0, 1, 0));
    motion->set_point_offset(1, vec3(1, 2, 3));
    // The setters write point 1 itself, so reading the stored point sees them; its time stays 30
    // and the document is marked modified.
    const motion_point_class& p = arm->joint.motion.points[1];
    EXPECT_EQ(p.value.value.values[0], 80.0f);
    EXPECT_EQ(p.corner, 1);
    EXPECT_EQ(motion->get_point_slow_in(1), 0.25f);
    EXPECT_EQ(motion->get_point_slow_out(1), 0.75f);
    quaternion q;
    EXPECT_EQ(motion->get_point_rotation(1, q).y, 1.0f);
    vec3 v;
    EXPECT_EQ(motion->get_point_offset(1, v).z, 3.0f);
    EXPECT_EQ(motion->get_point_time(1), 30.0);
    EXPECT_TRUE(document.modified);
}

TEST_F(motion_interface_test, the_walk_over_selected_points_counts_them_afresh)
{
    // Five points at times 0 to 40; none selected yet, so both walk calls answer -1.
    for (int i = 0; i < 5; ++i)
        key(arm, keyframe(i * 10, arm), 0.0f);
    EXPECT_EQ(motion->get_first_selected_point(), -1);
    EXPECT_EQ(motion->get_next_selected_point(), -1);
    motion->select_point(1);
    motion->select_point(3);
    // get_first_selected_point restarts the walk and get_next_selected_point carries it on; past
    // the last selected point it keeps answering -1.
    EXPECT_EQ(motion->get_first_selected_point(), 1);
    EXPECT_EQ(motion->get_next_selected_point(), 3);
    EXPECT_EQ(motion->get_next_selected_point(), -1);
    EXPECT_EQ(motion->get_next_selected_point(), -1);
    motion->select_all_points();
    EXPECT_EQ(motion->get_first_selected_point(), 0);
    motion->deselect_all_points();
    EXPECT_EQ(motion->get_first_selected_point(), -1);
}

TEST_F(motion_interface_test, a_shared_key_frame_moves_every_part_pinned_to_it)
{
    // The hand's points are the shared key frame at 10 and its own at 20, in that order.
    part_class* hand = add_part(arm);
    hand->joint.set_type(false, joint_rotator);
    keyframe_class* shared = keyframe(10, arm);
    key(arm, keyframe(0, arm), 0.0f);
    key(arm, shared, 1.0f);
    key(hand, shared, 2.0f);
    key(hand, keyframe(20, hand), 3.0f);
    // Moving the arm's point 1 moves the key frame itself, so it also moves the hand's point
    // pinned to it.
    motion->set_point_time(1, 30.0f);
    EXPECT_EQ(motion->get_point_time(1), 30.0);
    // The hand's point on it now comes after its point at 20.
    EXPECT_EQ(hand->joint.motion.points[1].keyframe, shared);
    EXPECT_EQ(hand->joint.motion.point_time(1), 30.0);
    EXPECT_EQ(motion->get_number_of_keyframes(), 2);
}

TEST_F(motion_interface_test, an_update_bracket_poses_once_at_its_close)
{
    key_three();
    // In sequence mode, setting the sequence time poses the joint at the motion's value for time
    // 15.
    motion->set_sequence_mode(true);
    motion->set_sequence_time(15.0f);
    EXPECT_EQ(motion->get_sequence_time(), 15.0f);
    const float before = arm->joint.scalar();
    EXPECT_FLOAT_EQ(before, evaluate_part_motion(15.0f, arm, true, true).value.values[0]);
    rows_refreshed = 0;
    // Depth 2: the sets apply at once and mark the document each time, but posing and the row
    // refresh wait.
    motion->begin_update();
    motion->begin_update();
    motion->set_point_value(1, 180.0f);
    document.modified = false;
    motion->set_point_value(0, 10.0f);
    EXPECT_TRUE(document.modified);  // at each set
    EXPECT_EQ(motion->get_point_value(1), 180.0f);
    // Closing the inner bracket changes neither the pose nor the rows.
    motion->end_update();
    EXPECT_EQ(arm->joint.scalar(), before);
    EXPECT_EQ(rows_refreshed, 0);
    // Only the outer close poses again, once, at time 15 with the new values, and refreshes the
    // rows once.
    motion->end_update();
    EXPECT_EQ(rows_refreshed, 1);
    EXPECT_NE(arm->joint.scalar(), before);
    EXPECT_FLOAT_EQ(arm->joint.scalar(), evaluate_part_motion(15.0f, arm, true, true).value.values[0]);
    motion->end_update();  // unpaired: nothing
    EXPECT_EQ(motion->update_depth(), 0);
}

TEST_F(motion_interface_test, releasing_with_open_brackets_runs_one_refresh)
{
    key_three();
    motion->set_sequence_mode(true);
    rows_refreshed = 0;
    motion->begin_update();
    motion->begin_update();
    motion->set_point_value(1, 180.0f);
    // Releasing with depth 2 still open runs the refresh once, not once per open bracket.
    motion.release();
    EXPECT_EQ(rows_refreshed, 1);
}

TEST_F(motion_interface_test, a_failing_refresh_at_release_is_reported_and_does_not_leave)
{
    auto& sink = headless_message_box_sink::instance();
    sink.clear();
    // Echo is off so the reported error is only collected by the sink, not printed.
    sink.set_echo(false);
    key_three();
    motion->set_sequence_mode(true);
    refresh_motion_rows.install([](window_class*, part_class*) { throw zolve_error(414, "test", 1); });
    motion->begin_update();
    motion->set_point_value(1, 180.0f);
    // The hook throws during release; the error is shown once through the message box and does not
    // escape release.
    EXPECT_NO_THROW(motion.release());
    EXPECT_EQ(sink.shown().size(), 1u);
    sink.clear();
    sink.set_echo(true);
}

TEST_F(motion_interface_test, sequence_mode_saves_and_restores_the_joint_states)
{
    key_three();
    arm->joint.set_scalar(7.0f);
    figure.settings.current_frame = 30.0f;
    // Sequence mode poses the joint at the current frame 30, which is the key value 90; leaving it
    // brings back the 7 set before.
    motion->set_sequence_mode(true);
    EXPECT_TRUE(motion->get_sequence_mode());
    EXPECT_FLOAT_EQ(motion->get_value(), 90.0f);
    motion->leave_sequence_mode();
    EXPECT_FALSE(motion->get_sequence_mode());
    EXPECT_EQ(motion->get_value(), 7.0f);
}

TEST_F(motion_interface_test, the_interpolation_type_goes_to_this_part_and_is_recorded)
{
    key_three();
    part_class* other = add_part(root());
    other->joint.set_type(false, joint_rotator);
    figure.active_shape = other;
    // With another part active, setting type 2 throws 414 and changes nothing, not even the
    // record.
    expect_zolve_error_in(414, "source/motioninterface", [&] { motion->set_interpolation_type(2); });
    EXPECT_EQ(motion->get_interpolation_type(), 0);
    EXPECT_TRUE(recorded_types.empty());
    motion->set_interpolation_type(1);
    // Type 1 goes only to this motion's part and is recorded once through the hook.
    EXPECT_EQ(arm->joint.motion.interpolation_type, 1);
    EXPECT_EQ(other->joint.motion.interpolation_type, 0);
    EXPECT_EQ(recorded_types, std::vector<int32_t>{1});
}

TEST_F(motion_interface_test, the_joint_state_limits_and_defaults_are_its_own)
{
    arm->joint.points[0] = vec3(1, 2, 3);
    arm->joint.points[1] = vec3(4, 5, 6);
    // Setting the value marks the document modified; the limits and defaults set after it do not.
    motion->set_value(30.0f);
    EXPECT_EQ(arm->joint.scalar(), 30.0f);
    EXPECT_TRUE(document.modified);
    document.modified = false;
    motion->set_min_value(-10.0f);
    motion->set_max_value(400.0f);  // not checked against the others
    motion->set_default_min_value(-5.0f);
    motion->set_default_max_value(5.0f);
    motion->set_default_scalar(2.0f);
    motion->set_default_rotation(quaternion(0, 1, 0, 0));
    motion->set_default_offset(vec3(7, 8, 9));
    EXPECT_FALSE(document.modified);
    EXPECT_EQ(motion->get_min_value(), -10.0f);
    EXPECT_EQ(motion->get_max_value(), 400.0f);
    EXPECT_EQ(motion->get_default_min_value(), -5.0f);
    EXPECT_EQ(motion->get_default_max_value(), 5.0f);
    EXPECT_EQ(motion->get_default_scalar(), 2.0f);
    quaternion q;
    EXPECT_EQ(motion->get_default_rotation(q).x, 1.0f);
    vec3 v;
    EXPECT_EQ(motion->get_default_offset(v).y, 8.0f);
    // The axis begin and end are read from the joint's points 0 and 1.
    EXPECT_EQ(motion->get_axis_begin(v).z, 3.0f);
    EXPECT_EQ(motion->get_axis_end_x(), 4.0f);
    EXPECT_EQ(motion->get_axis_end(v).y, 5.0f);
    motion->set_repeat_count(3);
    motion->set_shift(true);
    EXPECT_EQ(motion->get_repeat_count(), 3);
    EXPECT_TRUE(motion->get_shift());
    motion->set_auto_key(true);
    EXPECT_TRUE(motion->get_auto_key());
    // Auto keying is stored in the figure's settings, not in the part.
    EXPECT_EQ(figure.settings.auto_keying, 1);
}

TEST_F(motion_interface_test, a_motion_point_interface_forwards_with_its_index_and_keeps_the_motion_alive)
{
    key_three();
    interface_pointer_template<motion_point_interface> point(motion->new_motion_point_interface(2));
    // A point interface for an index past the end is still made; only its use throws 414.
    interface_pointer_template<motion_point_interface> beyond(motion->new_motion_point_interface(9));
    // The point interfaces keep the motion alive after this pointer lets go.
    motion.release();
    point->set_value(12.0f);
    point->set_time(90.0f);
    point->set_slow_in(0.5f);
    point->select();
    EXPECT_EQ(arm->joint.motion.points[2].value.value.values[0], 12.0f);
    EXPECT_EQ(point->get_time(), 90.0);
    EXPECT_EQ(point->get_slow_in(), 0.5f);
    EXPECT_EQ(arm->joint.motion.points[2].keyframe->selected, 1);
    expect_zolve_error_in(414, "source/listtemplate", [&] { beyond->get_value(); });
}

TEST_F(motion_interface_test, points_are_deleted_one_undo_step_each_call_and_keyed_at_a_time)
{
    key_three();
    // Deleting outside 0..2 returns false, records no undo step and does not mark the document
    // modified.
    EXPECT_FALSE(motion->delete_point(3));
    EXPECT_FALSE(motion->delete_point(-1));
    EXPECT_EQ(figure.undo_manager.step_count(), 0);
    EXPECT_FALSE(document.modified);
    // Deleting point 1 leaves the points at 0 and 60 and records one undo step, which brings back
    // 90 at 30.
    EXPECT_TRUE(motion->delete_point(1));
    EXPECT_EQ(motion->get_number_of_points(), 2);
    EXPECT_EQ(motion->get_point_time(1), 60.0);
    EXPECT_EQ(figure.undo_manager.step_count(), 1);
    EXPECT_TRUE(document.modified);
    figure.undo_manager.undo();
    EXPECT_EQ(motion->get_number_of_points(), 3);
    EXPECT_EQ(motion->get_point_value(1), 90.0f);

    motion->select_point(0);
    motion->select_point(2);
    // The two selected points go together, leaving 90 alone, and one undo restores all three, so
    // the whole selection is one undo step.
    motion->delete_selected_points();
    EXPECT_EQ(motion->get_number_of_points(), 1);
    EXPECT_EQ(motion->get_point_value(0), 90.0f);
    figure.undo_manager.undo();
    EXPECT_EQ(motion->get_number_of_points(), 3);

    motion->set_value(20.0f);
    // A new point is keyed at 45 with the current value 20 and falls between 30 and 60 as index 2.
    motion->set_point_at_time(45.0f);
    ASSERT_EQ(motion->get_number_of_points(), 4);
    EXPECT_EQ(motion->get_point_time(2), 45.0);
    EXPECT_EQ(motion->get_point_value(2), 20.0f);
}

// The clipboard and the groups are the motion window's; the interface hands
// its part or figure to what the window installs.
namespace window_calls {
// The hooks installed below record each call here.
std::vector<std::string> seen;
}  // namespace window_calls

TEST_F(motion_interface_test, clipboard_and_groups_go_to_the_motion_window)
{
    // Nothing installed (the motion window installs them at start-up): nothing
    // happens and no group is current.
    const motion_window_services saved = motion_window;
    // With no services installed, the calls do nothing and select_motion_group answers -1.
    motion_window = {};
    motion->copy_selected_points();
    motion->paste_points();
    motion->add_motion_group("g");
    EXPECT_EQ(motion->select_motion_group(0), -1);

    motion_window.copy_points.install([](part_class*) { window_calls::seen.push_back("copy"); });
    motion_window.paste_points.install([](part_class*) { window_calls::seen.push_back("paste"); });
    motion_window.add_group.install(
        [](figure_class*, const char* name) { window_calls::seen.push_back(std::string("group ") + name); });
    // select_motion_group passes on what the hook returns, so group 2 answers 12.
    motion_window.select_group.install([](figure_class*, int32_t group) { return group + 10; });
    window_calls::seen.clear();
    motion->copy_selected_points();
    motion->paste_points();
    motion->add_motion_group("legs");
    EXPECT_EQ(motion->select_motion_group(2), 12);
    EXPECT_EQ(window_calls::seen, (std::vector<std::string>{"copy", "paste", "group legs"}));
    // A null group name throws 414 before the hook runs, so only the three earlier calls are
    // recorded.
    expect_zolve_error_in(414, "source/motioninterface", [&] { motion->add_motion_group(nullptr); });
    EXPECT_EQ(window_calls::seen.size(), 3u);
    // The services saved at the start are put back for the tests that follow.
    motion_window = saved;
}

}  // namespace
