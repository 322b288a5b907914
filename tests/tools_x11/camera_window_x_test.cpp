// The Camera window with real X input: a drag on the joystick from its middle
// square moves the eye and makes a view-history entry; << then greys, >>
// lights, and the eye stands where it stood before the drag. A press outside
// the middle square does nothing.

#include <gtest/gtest.h>

#include <string>

#include "compat/automation.h"
#include "foundation/ktthread_class.h"
#include "foundation/string_table.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/mouse_tracker_class.h"
#include "platform/toolkit_hooks.h"
#include "platform/tool_window_table.h"
#include "scene/camera_class.h"
#include "scene/current_camera.h"
#include "scene/figure_class.h"
#include "shell/install_model_seams.h"
#include "support/snapshot.h"
#include "toolwindows/camera_window/camera_window.h"
#include "toolwindows/camera_window_operations.h"
#include "toolwindows/tool_window_creators.h"
#include "x_input_fixture.h"

namespace {

class camera_window_x : public x_input_test {
protected:
    static std::string screen(ktwindow_class* window, int32_t x, int32_t y)
    {
        const point p = window->content_to_screen(point{x, y});
        return std::to_string(p.x) + " " + std::to_string(p.y);
    }
    static void settle()
    {
        int n = 0;
        run_ticks_until([&] { return ++n > 20; });
    }
};

float distance(const vec3& a, const vec3& b)
{
    return vec3_length(a - b);
}

TEST_F(camera_window_x, a_joystick_drag_makes_a_history_entry_and_back_restores_the_view)
{
    install_model_seams();
    adopt_main_thread();
    load_string_table();  // the fonts' names are strings
    create_shared_fonts();
    create_pattern_brushes();
    install_toolkit_hooks();
    install_camera_window_operations();
    auto* figure = new figure_class;
    create_camera_window();
    camera_window_class* window = camera_window;
    ASSERT_NE(window, nullptr);
    window->move_to(40, 40);
    window->show();
    window->refresh();
    const point middle = window->content_to_screen(point{43, 43});
    ASSERT_TRUE(run_ticks_until([&] { return window_at_screen_point(middle) == window; }));
    settle();
    camera_class& camera = current_camera(*figure);
    const vec3 eye = camera.eye_point();
    EXPECT_FALSE(window->back_button->enabled);

    // Outside the middle square a press and drag do nothing.
    ASSERT_TRUE(xdotool("mousemove --sync " + screen(window, 10, 10) + " mousedown 1 mousemove --sync " +
                        screen(window, 30, 20) + " mouseup 1"));
    settle();
    EXPECT_EQ(camera.eye_point(), eye);
    EXPECT_FALSE(window->back_button->enabled);

    // From the middle square: the eye orbits, and the view before it is kept.
    ASSERT_TRUE(xdotool("mousemove --sync " + screen(window, 43, 43) + " mousedown 1"));
    ASSERT_TRUE(run_ticks_until([&] { return active_tracker_holder::get() != nullptr; }));
    ASSERT_TRUE(xdotool("mousemove --sync " + screen(window, 60, 43) + " mousemove --sync " +
                        screen(window, 75, 30)));
    ASSERT_TRUE(run_ticks_until([&] { return distance(camera.eye_point(), eye) > 10.0f; }));
    ASSERT_TRUE(xdotool("mouseup 1"));
    ASSERT_TRUE(run_ticks_until([&] { return active_tracker_holder::get() == nullptr; }));
    ASSERT_TRUE(run_ticks_until([&] { return window->back_button->enabled != 0; }));
    EXPECT_FALSE(window->forward_button->enabled);
    const vec3 moved = camera.eye_point();
    settle();
    save_snapshot(window->host_window(), "x-camera-after-drag", true);

    // << by a click: the view from before the drag.
    ASSERT_TRUE(xdotool("mousemove --sync " + screen(window, 170, 299) + " click 1"));
    ASSERT_TRUE(run_ticks_until([&] { return distance(camera.eye_point(), eye) < 1e-2f; }));
    ASSERT_TRUE(run_ticks_until([&] { return window->forward_button->enabled != 0; }));
    EXPECT_FALSE(window->back_button->enabled);
    // >> forward again.
    ASSERT_TRUE(xdotool("mousemove --sync " + screen(window, 189, 299) + " click 1"));
    ASSERT_TRUE(run_ticks_until([&] { return distance(camera.eye_point(), moved) < 1e-2f; }));
    settle();
    save_snapshot(window->host_window(), "x-camera-forward", true);

    delete_tool_windows();
    camera_window = nullptr;
    delete figure;
}

}  // namespace
