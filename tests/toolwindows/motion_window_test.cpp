// The Motion window headless: its layout with the header open and closed,
// the separator's limit, the key move tracker's limits, the curve heights
// and a relative curve drag, and the pending rows made when it is built.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "compat/automation.h"
#include "compat/menus.h"
#include "compat/popup_menu_tracking.h"
#include "foundation/ktthread_class.h"
#include "foundation/string_table.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/keys.h"
#include "platform/mouse_tracker_class.h"
#include "platform/tool_window_table.h"
#include "platform/toolkit_hooks.h"
#include "scene/figure_class.h"
#include "scene/keyframe_class.h"
#include "scene/motion_window_notice.h"
#include "scene/part_class.h"
#include "interfaces/interface_factories.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/motion_interface.h"
#include "interfaces/shape_interface.h"
#include "support/part_tree.h"
#include "support/script_capture.h"
#include "toolwindows/motion/motion_operations.h"
#include "toolwindows/motion/motion_window.h"
#include "toolwindows/tool_window_commands.h"

namespace {

struct motion_window_test : ::testing::Test, part_tree_builder {
    figure_class* figure = nullptr;
    part_class* arm = nullptr;
    part_class* hand = nullptr;

    void SetUp() override
    {
        reset_automation();
        adopt_main_thread();
        create_shared_fonts();
        create_pattern_brushes();
        install_toolkit_hooks();
        load_string_table();
        install_motion_window_hooks();
        figure = new figure_class;
        owner = figure;
        figure->animation_settings.total_frames = 30;
        arm = add_part(figure->root_part.get(), "Arm");
        arm->joint.set_type(false, joint_rotator);
        part_class* plain = add_part(arm, "Plain");
        hand = add_part(plain, "Hand");
        hand->joint.set_type(false, joint_rotator);
        // Rows asked for before the window exists wait for it.
        make_keyframe_row(arm);
        make_keyframe_row(hand);
        figure->selection.assign_single(arm);
        create_motion_window();
        the_motion_window->set_client_size(400, 400, 0);
        the_motion_window->show();
        refresh();
    }
    void TearDown() override
    {
        delete_tool_windows();
        delete figure;
        remove_keyframe_row.install(nullptr);
        reset_automation();
    }
    void refresh()
    {
        the_motion_window->refresh();
        run_until_idle();
    }
    keyframe_class* key(part_class* part, double time, float value, bool selected)
    {
        auto* k = new keyframe_class(time, part, selected);
        figure->keyframes.append(k);
        motion_point_class point;
        point.value = part->joint.value;
        point.value.value.values[0] = value;
        point.keyframe = k;
        part->joint.motion.insert_sorted(point);
        part->joint.motion.dirty = 1;
        return k;
    }
    // A drag on a control with the tracker's hold delay taken away.
    static void drag(control_class* control, uint32_t modifiers, point from, point to)
    {
        control->mouse_down(0, from.x, from.y, modifiers, 0);
        mouse_tracker_class* tracker = active_tracker_holder::get();
        ASSERT_NE(tracker, nullptr);
        tracker->hold_ms = 0;
        tracker->pointer_moved_to(to.x, to.y);
        mouse_tracker_class::finish();
    }
};

TEST_F(motion_window_test, rows_layout_header_and_separator)
{
    // One row per jointed part; the plain part adds none and its child keeps its level.
    ASSERT_EQ(motion_list_view->rows.count, 2);
    EXPECT_EQ(motion_list_view->rows[0].text, "Arm");
    EXPECT_EQ(motion_list_view->rows[1].depth, 1);
    EXPECT_EQ(motion_graph_view->controls.count, 4);
    EXPECT_EQ(motion_list_view->client_rect().top, 0);
    EXPECT_EQ(motion_current_view->curve->height, 101);

    motion_header->disclosure->toggle();
    refresh();
    EXPECT_EQ(motion_current_view->curve->height, 3);
    EXPECT_FALSE(motion_current_panel->is_visible());
    const rectangle list = motion_list_view->content_rect_to_screen(motion_list_view->client_rect());
    const rectangle window = the_motion_window->content_rect_to_screen(the_motion_window->client_rect());
    EXPECT_EQ(list.top - window.top, 82);

    // The separator's left edge stops at 98.
    separator_class* separator = the_motion_window->separator;
    drag(separator, 0, {separator->left + 2, 50}, {separator->left - 60, 50});
    EXPECT_EQ(separator->left, 98);
    drag(separator, 0, {separator->left + 2, 50}, {separator->left + 42, 50});
    EXPECT_EQ(separator->left, 138);

    // A part that goes takes its row objects with it.
    hand->unlink();
    EXPECT_EQ(motion_graph_view->controls.count, 2);
}

TEST_F(motion_window_test, moving_keys_stops_at_the_sequence_ends_and_a_quick_click_moves_nothing)
{
    figure->settings.frame_scale = 2;
    key(arm, 5, 0, true);
    key(arm, 20, 0, true);
    refresh();
    keyframe_control_class* row = motion_current_view->sequence_row;
    const motion_time_axis axis = active_motion_axis();
    auto x_of = [&](double t) { return row->left + axis.origin() + axis.pos(t); };
    drag(row, 0, {x_of(5), row->top}, {x_of(5) - 200, row->top});
    EXPECT_EQ(figure->keyframes.keyframes[0]->time, 0);
    EXPECT_EQ(figure->keyframes.keyframes[1]->time, 15);
    drag(row, 0, {x_of(0), row->top}, {x_of(0) + 400, row->top});
    EXPECT_EQ(figure->keyframes.keyframes[0]->time, 14);
    EXPECT_EQ(figure->keyframes.keyframes[1]->time, 29);

    // A press and release without a move only sets the current time.
    row->mouse_down(0, x_of(14), row->top, 0, 0);
    mouse_tracker_class::finish();
    EXPECT_EQ(figure->keyframes.keyframes[0]->time, 14);
    EXPECT_EQ(figure->settings.current_frame, 14);
}

TEST_F(motion_window_test, curve_heights_and_a_relative_drag)
{
    arm->joint.default_min_value = 0;
    arm->joint.default_max_value = 1;
    arm->joint.min_value = -5;
    arm->joint.max_value = 5;
    key(arm, 0, 0.25f, true);
    refresh();
    motion_graph_class* curve = motion_current_view->curve;
    EXPECT_EQ(motion_graph_class::height_of(arm, 0.25f), 25);
    ASSERT_EQ(curve->keys.count, 1);
    EXPECT_EQ(curve->key_position(curve->keys[0]).y, curve->top + 75);
    // X + Shift away from the points drags the selected ones by value, 0.02 a pixel.
    const point at{curve->key_position(curve->keys[0]).x + 10, curve->top + 10};
    drag(curve, modifier_x | modifier_shift, at, {at.x, at.y + 10});
    EXPECT_NEAR(arm->joint.motion.points[0].value.value.values[0], 0.05f, 1e-5);
    EXPECT_EQ(arm->joint.motion.point_time(0), 0);

    // An empty curve range lies flat at height 0.
    arm->joint.default_max_value = 0;
    EXPECT_EQ(motion_graph_class::height_of(arm, 3.0f), 0);
}

}  // namespace

TEST_F(motion_window_test, the_select_menu_lists_the_figure_s_motion_groups_as_it_opens)
{
    key(arm, 0, 0, true);
    key(hand, 5, 0, true);
    add_figure_motion_group(figure, "Wave");
    add_figure_motion_group(figure, "Grip");
    control_class* select = nullptr;
    for (control_class* control : motion_toolbar->controls)
        if (control->id == 25)
            select = control;
    ASSERT_NE(select, nullptr);
    auto open = [&] {
        clear_menu_script();
        push_menu_choice(0);
        select->mouse_down(0, select->left + 2, select->top + 2, 0, 0);
        return menu_tracking_log().empty() ? HMENU{} : menu_tracking_log().back().menu;
    };
    auto item = [](HMENU menu, int position) {
        char text[64] = {};
        GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
        return std::to_string(GetMenuItemID(menu, position)) + " " + text;
    };
    // Add, Remove, a separator, All and Stray Key Points, then the groups.
    HMENU menu = open();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(GetMenuItemCount(menu), 7);
    EXPECT_EQ(item(menu, 4), "33486 Stray Key Points");
    EXPECT_EQ(item(menu, 5), "20000 Wave");
    EXPECT_EQ(item(menu, 6), "20001 Grip");
    // Built afresh each time: a removed group leaves no stale item.
    figure->keyframes.select_motion_group(0);
    remove_active_motion_group();
    menu = open();
    ASSERT_EQ(GetMenuItemCount(menu), 6);
    EXPECT_EQ(item(menu, 5), "20000 Grip");
    clear_menu_script();
}

TEST_F(motion_window_test, the_view_anchor_rebases_a_camera_joint_s_points_and_leaves_other_joints)
{
    part_class* camera = add_part(figure->root_part.get(), "Camera");
    camera->joint.set_type(false, joint_camera);
    camera->joint.value.value.values[0] = 1000;  // the distance from eye to target
    key(camera, 0, 1000, false);
    key(camera, 10, 1000, false);
    // The second key looks a quarter turn away from the camera's own view.
    camera->joint.motion.points[1].value.rotation = quaternion(0.70710677f, 0, 0.70710677f, 0);
    figure->selection.assign_single(camera);
    refresh();
    const vec3 first = camera->joint.motion.points[0].value.offset;
    const vec3 second = camera->joint.motion.points[1].value.offset;

    ::set_view_anchor(1);  // "Target", as the command executor hands it over
    EXPECT_EQ(camera->camera.anchor_mode, 1);
    const vec3 moved = camera->joint.motion.points[1].value.offset;
    EXPECT_NEAR(camera->joint.motion.points[0].value.offset.x, first.x, 1e-3f);
    EXPECT_GT(std::fabs(moved.x - second.x) + std::fabs(moved.z - second.z), 100.0f);
    ::set_view_anchor(0);  // "Eye" gives the offsets back
    EXPECT_EQ(camera->camera.anchor_mode, 0);
    EXPECT_NEAR(camera->joint.motion.points[1].value.offset.x, second.x, 1e-2f);
    EXPECT_NEAR(camera->joint.motion.points[1].value.offset.z, second.z, 1e-2f);

    // Another kind of joint has no anchor.
    figure->selection.assign_single(arm);
    ::set_view_anchor(1);
    EXPECT_EQ(camera->camera.anchor_mode, 0);
}

TEST_F(motion_window_test, an_interpolation_choice_is_recorded_once_and_the_other_edits_record_nothing)
{
    key(arm, 0, 0, true);
    key(arm, 10, 5, false);
    script_capture capture;
    ::set_motion_row_flag_on();  // "Parbolic" on the active part
    EXPECT_EQ(arm->joint.motion.interpolation_type, 1);
    ::set_motion_repeat(3);  // reported through a position that records nothing
    EXPECT_EQ(arm->joint.motion.repeat_count, 3);
    ASSERT_EQ(capture.operations(), std::vector<std::string>({"motion_interpolation_type"}));
    EXPECT_EQ(capture.records()[0].value, 1.0);
    EXPECT_EQ(capture.records()[0].mode, script_mode_record);
    EXPECT_EQ(script_mode, script_mode_execute);

    // A plug-in's change through the motion interface is reported the same way.
    interface_pointer_template<shape_interface> shape(get_shape_interface(arm));
    interface_pointer_template<motion_interface> motion(shape->get_motion_interface());
    motion->set_interpolation_type(0);
    ASSERT_EQ(capture.records().size(), 2u);
    EXPECT_EQ(capture.records()[1].value, 0.0);
    EXPECT_EQ(arm->joint.motion.interpolation_type, 0);
}
