// The Motion window with real X input: opened from the Window menu, the time
// ruler scrubbed, a key made with Ctrl on the ruler, a key dragged along its
// row and a point of the current joint's curve dragged up; pictures at zoom 2
// and -4, with a row opened and with the header closed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <cstdlib>
#include <string>

#include "compat/automation.h"
#include "foundation/ktthread_class.h"
#include "foundation/string_table.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/mouse_tracker_class.h"
#include "platform/platform_hooks.h"
#include "platform/tool_window_table.h"
#include "platform/toolkit_hooks.h"
#include "scene/figure_class.h"
#include "scene/keyframe_class.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"
#include "shell/dispatch_command.h"
#include "shell/install_model_seams.h"
#include "support/snapshot.h"
#include "toolwindows/motion/motion_window.h"
#include "views/figure_window_class.h"
#include "foundation/matrix_builders.h"
#include "toolwindows/tool_window_creators.h"
#include "x_input_fixture.h"

namespace {

class motion_window_x : public x_input_test {
protected:
    static void save_window(ktwindow_class* window, const char* name)
    {
        save_snapshot(window->host_window(), name, false);
    }
    static std::string screen(ktwindow_class* window, int32_t x, int32_t y)
    {
        const point p = window->content_to_screen(point{x, y});
        return std::to_string(p.x) + " " + std::to_string(p.y);
    }
    static void settle()
    {
        int n = 0;
        run_until([&] { return ++n > 20; });
    }
    static void refresh_all()
    {
        the_motion_window->refresh();
        the_motion_window->invalidate_all();
        settle();
    }
};

part_class* jointed(figure_class* figure, part_class* parent, const char* name)
{
    auto* part = new part_class(figure);
    part->rename(name);
    part->joint.set_type(false, joint_rotator);
    parent->insert_child(part, -1);
    return part;
}

void key_at(part_class* part, double time, float value)
{
    auto* key = new keyframe_class(time, part, false);
    part->figure->keyframes.append(key);
    motion_point_class point;
    point.value = part->joint.value;
    point.value.value.values[0] = value;
    point.keyframe = key;
    part->joint.motion.insert_sorted(point);
    part->joint.motion.dirty = 1;
}

TEST_F(motion_window_x, scrub_key_with_ctrl_drag_a_key_and_a_curve_point)
{
    install_model_seams();
    adopt_main_thread();
    create_shared_fonts();
    create_pattern_brushes();
    install_toolkit_hooks();
    load_string_table();
    command_dispatcher.install([](uint32_t id, uint32_t modifiers) {
        return dispatch_command(static_cast<uint16_t>(id), static_cast<int32_t>(modifiers));
    });
    auto* figure = new figure_class;
    figure->animation_settings.leading_frames = 10;
    figure->animation_settings.total_frames = 60;
    figure->settings.frame_scale = 2;
    part_class* arm = jointed(figure, figure->root_part.get(), "Arm");
    part_class* hand = jointed(figure, arm, "Hand");
    part_class* leg = jointed(figure, figure->root_part.get(), "Leg");
    key_at(arm, 0, -0.5f);
    key_at(arm, 20, 0.5f);
    key_at(hand, 10, 0.25f);
    key_at(leg, 5, 0.0f);
    key_at(leg, 40, 1.0f);
    figure->selection.assign_single(arm);
    create_motion_window();
    for (part_class* part : {arm, hand, leg})
        make_keyframe_row(part);
    ASSERT_NE(the_motion_window, nullptr);
    the_motion_window->set_client_size(520, 420, 0);
    // Placed against the screen's right edge the widened window would reach
    // past it, and clicks there land short.
    the_motion_window->move_to(40, 40);

    dispatch_command(33386, 0);  // Window > Motion
    ASSERT_TRUE(the_motion_window->is_visible());
    refresh_all();
    currentjointview_class* view = motion_current_view;
    const point corner = view->content_to_screen(point{20, 5});
    ASSERT_TRUE(run_until([&] { return window_at_screen_point(corner) == view; }));
    settle();
    save_window(the_motion_window, "x-motion-zoom2");

    // Scrub: press on the ruler at frame 30 and drag to frame 12.
    currentsequence_control_class* ruler = view->ruler;
    const motion_time_axis axis = active_motion_axis();
    auto ruler_x = [&](double t) { return ruler->left + axis.origin() + axis.pos(t); };
    ASSERT_TRUE(xdotool("mousemove --sync " + screen(view, ruler_x(30), ruler->top + 4) + " mousedown 1"));
    ASSERT_TRUE(run_ticks_until([&] { return figure->settings.current_frame == 30; }));
    EXPECT_EQ(figure->settings.current_frame_is_good, 1);
    ASSERT_TRUE(xdotool("mousemove --sync " + screen(view, ruler_x(12), ruler->top + 4) + " mouseup 1"));
    ASSERT_TRUE(run_ticks_until([&] {
        return figure->settings.current_frame == 12 && active_tracker_holder::get() == nullptr;
    }));
    refresh_all();
    save_window(the_motion_window, "x-motion-scrubbed");

    // Ctrl on the ruler keys the joints that differ from their motion there:
    // only the hand, whose value was changed at the current time.
    const int32_t keys_before = figure->keyframes.count();
    hand->joint.set_scalar(-0.75f);
    ASSERT_TRUE(xdotool("mousemove --sync " + screen(view, ruler_x(12), ruler->top + 4) +
                        " keydown ctrl click 1 keyup ctrl"));
    ASSERT_TRUE(run_ticks_until([&] { return hand->joint.motion.count() == 2; }));
    EXPECT_EQ(figure->keyframes.count(), keys_before + 1);
    EXPECT_EQ(hand->joint.motion.point_time(1), 12);
    EXPECT_EQ(arm->joint.motion.count(), 2);  // unchanged: no key

    // Drag the arm's key at 20 to 26 on the sequence row of the active part.
    keyframe_control_class* row = view->sequence_row;
    refresh_all();
    const int32_t row_y = row->top;
    ASSERT_TRUE(xdotool("mousemove --sync " + screen(view, ruler_x(20), row_y) + " mousedown 1"));
    ASSERT_TRUE(run_ticks_until([&] { return active_tracker_holder::get() != nullptr; }));
    ASSERT_TRUE(xdotool("sleep 0.4 mousemove --sync " + screen(view, ruler_x(23), row_y) + " mousemove --sync " +
                        screen(view, ruler_x(26), row_y)));
    ASSERT_TRUE(run_ticks_until([&] { return arm->joint.motion.point_time(1) == 26; }));
    ASSERT_TRUE(xdotool("mouseup 1"));
    ASSERT_TRUE(run_ticks_until([&] { return active_tracker_holder::get() == nullptr; }));
    EXPECT_EQ(figure->settings.current_frame, 26);

    // Drag the curve's point at 0 up by 20 pixels: its value rises by 0.4.
    motion_graph_class* curve = view->curve;
    refresh_all();
    const float before = arm->joint.motion.points[0].value.value.values[0];
    const int32_t point_y = curve->top + curve->height - motion_graph_class::height_of(arm, before) - 1;
    ASSERT_TRUE(xdotool("mousemove --sync " + screen(view, ruler_x(0), point_y) + " mousedown 1"));
    ASSERT_TRUE(run_ticks_until([&] { return active_tracker_holder::get() != nullptr; }));
    ASSERT_TRUE(xdotool("sleep 0.4 mousemove --sync " + screen(view, ruler_x(0), point_y - 10) +
                        " mousemove --sync " + screen(view, ruler_x(0), point_y - 20)));
    ASSERT_TRUE(run_ticks_until([&] {
        return std::fabs(arm->joint.motion.points[0].value.value.values[0] - (before + 0.4f)) < 0.011f;
    }));
    ASSERT_TRUE(xdotool("mouseup 1"));
    ASSERT_TRUE(run_ticks_until([&] { return active_tracker_holder::get() == nullptr; }));
    EXPECT_EQ(arm->joint.motion.point_time(0), 0);
    refresh_all();
    save_window(the_motion_window, "x-motion-dragged");

    // A row opened, then zoom -4, then the header closed.
    arm->joint.display_switches[1] = 1;
    refresh_all();
    save_window(the_motion_window, "x-motion-row-open");
    figure->settings.frame_scale = -4;
    refresh_all();
    save_window(the_motion_window, "x-motion-zoom-4");
    motion_header->disclosure->toggle();
    refresh_all();
    EXPECT_EQ(view->curve->height, 3);
    save_window(the_motion_window, "x-motion-header-closed");

    delete_tool_windows();
    delete figure;
}

// The middle of the pixels of the pane that are neither the background nor
// in the empty pane's picture: where the sphere is drawn.
point drawn_centre(const pixel_buffer& now, const pixel_buffer& empty, const rectangle& pane)
{
    int64_t sx = 0, sy = 0, n = 0;
    for (int32_t y = pane.top + 2; y < pane.bottom - 2; ++y)
        for (int32_t x = pane.left + 2; x < pane.right - 2; ++x)
            if ((now.at(x, y) & 0xffffffu) != (empty.at(x, y) & 0xffffffu)) {
                sx += x;
                sy += y;
                ++n;
            }
    return n < 20 ? point{-1, -1} : point{int32_t(sx / n), int32_t(sy / n)};
}

// Holding Preview plays the motion in the modelling window's panes, frame
// after frame; releasing it puts the pose and the time back.
TEST_F(motion_window_x, holding_preview_plays_the_motion_in_the_panes)
{
    install_model_seams();
    adopt_main_thread();
    create_shared_fonts();
    create_pattern_brushes();
    install_toolkit_hooks();
    load_string_table();
    auto* figure = new figure_class;
    auto* window = new figure_window_class(figure);
    figure->figure_window.owned_pointer_reset(window);
    figure->animation_settings.total_frames = 60;
    window->move_client_to(20, 20);
    window->set_client_size(640, 480, 0);
    window->show();
    const rectangle pane = figure->pane_rect(3);
    const point pane_middle{20 + (pane.left + pane.right) / 2, 20 + (pane.top + pane.bottom) / 2};
    ASSERT_TRUE(run_ticks_until([&] { return window_at_screen_point(pane_middle) == window; }));
    int settle = 0;
    run_ticks_until([&] { return ++settle > 20; });
    const pixel_buffer empty = window_pixels(window->host_window());

    part_class* rotor = jointed(figure, figure->root_part.get(), "Rotor");
    rotor->joint.points[1] = vec3(0, 1000, 0);  // turns about the y axis
    auto* sphere = new sphere_class(figure);
    sphere->transformation = scaling_matrix({150, 150, 150}) * translation_matrix({900, 600, 700});
    rotor->insert_child(sphere, -1);
    key_at(rotor, 0, 0.0f);
    key_at(rotor, 30, 0.5f);
    figure->selection.assign_single(rotor);
    window->invalidate_panes(-1);
    create_motion_window();
    make_keyframe_row(rotor);
    the_motion_window->move_to(680, 20);
    dispatch_command(33386, 0);  // Window > Motion
    refresh_all();
    // At the size it opens with, the toolbar shows whole: Preview too.
    push_button_class* preview = motion_toolbar->preview;
    ASSERT_TRUE(preview->enabled);
    rectangle toolbar_bounds;
    motion_toolbar->controls.unchecked(motion_toolbar->controls.count - 1)->bounds(toolbar_bounds);
    EXPECT_LE(toolbar_bounds.right, the_motion_window->client_rect().right);
    const point at = motion_toolbar->content_to_screen(point{preview->left + 10, preview->top + 7});
    ASSERT_TRUE(run_ticks_until([&] { return window_at_screen_point(at) == motion_toolbar; }));
    settle = 0;
    run_ticks_until([&] { return ++settle > 20; });
    const point still = drawn_centre(window_pixels(window->host_window()), empty, pane);
    ASSERT_NE(still.x, -1);
    save(window_pixels(window->host_window()), "x-motion-preview-before");
    save_window(the_motion_window, "x-motion-window");

    // Pressed and held: the pictures of the pane while the button is down.
    ASSERT_TRUE(xdotool("mousemove --sync " + std::to_string(at.x) + " " + std::to_string(at.y) + " mousedown 1"));
    std::vector<point> places{still};
    int shots = 0;
    ASSERT_TRUE(run_ticks_until([&] {
        const pixel_buffer now = window_pixels(window->host_window());
        const point centre = drawn_centre(now, empty, pane);
        if (centre.x != -1 && std::find(places.begin(), places.end(), centre) == places.end()) {
            places.push_back(centre);
            if (shots < 3)
                save(now, ("x-motion-preview-held-" + std::to_string(shots++)).c_str());
        }
        return places.size() >= 4;
    }));
    ASSERT_TRUE(run_ticks_until([&] { return figure->settings.current_frame >= 30.0f; }));
    settle = 0;
    run_ticks_until([&] { return ++settle > 3; });
    save(window_pixels(window->host_window()), "x-motion-preview-held-30");
    ASSERT_TRUE(xdotool("mouseup 1"));
    ASSERT_TRUE(run_ticks_until([&] { return active_tracker_holder::get() == nullptr; }));
    settle = 0;
    run_ticks_until([&] { return ++settle > 20; });
    // Released: the time and the pose from before the press.
    EXPECT_EQ(figure->settings.current_frame, 0.0f);
    EXPECT_EQ(drawn_centre(window_pixels(window->host_window()), empty, pane), still);

    delete_tool_windows();
    delete figure;
}

}  // namespace
