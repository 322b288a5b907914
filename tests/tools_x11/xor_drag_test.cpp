// A line dragged in the XOR overlay of the modelling window's front pane with
// real X input, then undone and redone.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "compat/automation.h"
#include "compat/input_focus.h"
#include "compat/message_loop.h"
#include "compat/tick_count.h"
#include "foundation/ktthread_class.h"
#include "platform/tool_window_table.h"
#include "scene/cursor_hide_scope.h"
#include "shell/dispatch_command.h"
#include "shell/install_model_seams.h"
#include "support/xor_line_tool.h"
#include "tools/creation_tools.h"
#include "x_input_fixture.h"

namespace {

using xor_drag = x_input_test;

TEST_F(xor_drag, press_move_and_release_in_the_front_pane_then_ctrl_z_and_ctrl_y)
{
    install_model_seams();
    adopt_main_thread();
    SetDoubleClickTime(200);
    // The log is cleared so that the size check during the drag counts only this drag's XOR lines.
    xor_line_log.clear();
    auto* figure = new figure_class;
    auto* window = new figure_window_class(figure);
    figure->figure_window.owned_pointer_reset(window);
    // With the client at (100, 100), adding 100 to a point in a pane gives its screen position, as
    // x and y below do.
    window->move_client_to(100, 100);
    window->set_client_size(800, 600, 0);
    window->show();
    choose_xor_line_tool();
    const rectangle front = figure->pane_rect(2);
    // x and y are the screen centre of the front pane: the midpoint of the pane rectangle plus the
    // client origin.
    const int x = 100 + (front.left + front.right) / 2;
    const int y = 100 + (front.top + front.bottom) / 2;
    ASSERT_TRUE(run_ticks_until([&] { return window_at_screen_point(point{x, y}) == window; }));
    int settle = 0;
    run_ticks_until([&] { return ++settle > 20; });  // the first paint lands
    // The reference picture is taken after the first paint and before any input.
    const pixel_buffer before = window_pixels(window->host_window());

    ASSERT_TRUE(xdotool("mousemove --sync " + std::to_string(x) + " " + std::to_string(y)));
    ASSERT_TRUE(xdotool("mousedown 1"));
    // The press starts a tracker; waiting for it makes sure the following move is part of the
    // drag.
    ASSERT_TRUE(run_ticks_until([] { return active_tracker_holder::get() != nullptr; }));
    ASSERT_TRUE(xdotool("mousemove --sync " + std::to_string(x + 60) + " " + std::to_string(y - 40)));
    ASSERT_TRUE(run_ticks_until([] { return xor_line_log.size() >= 3; }));
    const pixel_buffer middle = window_pixels(window->host_window());
    save(middle, "x-drag-middle");
    // After at least three logged XOR lines, the overlay must differ from the reference in more
    // than 40 pixels.
    EXPECT_GT(differing(before, middle), 40);

    ASSERT_TRUE(xdotool("mouseup 1"));
    ASSERT_TRUE(run_ticks_until([] { return active_tracker_holder::get() == nullptr; }));
    // The 3-D cursor stays at the pointer: the panes are compared without it.
    auto without_cursor = [&] {
        cursor_hide_scope hidden(figure);
        return window_pixels(window->host_window());
    };
    // The redraw after release can take several ticks, so this only waits; the assertion below
    // does the checking.
    run_ticks_until([&] { return differing(before, without_cursor()) == 0; });
    const pixel_buffer after = without_cursor();
    save(after, "x-drag-after");
    EXPECT_EQ(differing(before, after), 0);
    // The finished drag leaves exactly one undo step.
    EXPECT_EQ(figure->undo_manager.step_count(), 1);

    // Ctrl+Z and Ctrl+Y are the main frame's accelerators: here the executor takes them directly.
    xor_line_log.clear();
    // Undo and then redo, which must reach the line tool's log in that order.
    dispatch_command(57643, 0);
    dispatch_command(57644, 0);
    EXPECT_EQ(xor_line_log, (std::vector<std::string>{"undo", "redo"}));
    // Restores the creation tools and clears any tracker, undoing choose_xor_line_tool, before the
    // figure is deleted.
    install_creation_tools();
    active_tracker_holder::set(nullptr);
    delete figure;
}

}  // namespace
