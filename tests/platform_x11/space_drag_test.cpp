// Holding Space over a scrollable tool window and dragging scrolls it, with
// real X input from xdotool.

#include <gtest/gtest.h>

#include <string>

#include "compat/automation.h"
#include "compat/cursors.h"
#include "platform/keys.h"
#include "platform/ktwindow_class.h"
#include "platform/mouse_tracker_class.h"
#include "x_input_fixture.h"

namespace {

// The X fixture connects the display and loads the cursors for this test.
class space_drag : public x_input_test {};

// The client area spans screen (200, 200) to (400, 300). The wait on (300, 250), its middle, holds
// until the shown window is found at that point.
TEST_F(space_drag, holding_space_and_dragging_up_forty_pixels_scrolls_forty_down_the_content)
{
    auto* window = new ktwindow_class(window_tool | window_scroll_bar_y | window_scrolls_y, nullptr);
    window->move_client_to(200, 200);
    window->set_client_size(200, 100, 0);
    window->set_content_size(200, 1000);
    window->show();
    HWND host = window->host_window();
    ASSERT_TRUE(run_until([&] { return window_at_screen_point(point{300, 250}) == window; }));

    // Screen y 270 is client y 70.
    ASSERT_TRUE(xdotool("mousemove --sync 300 270"));
    ASSERT_TRUE(run_until([&] { return window->pointer_inside != 0; }));
    ASSERT_TRUE(xdotool("keydown space"));
    ASSERT_TRUE(run_until([&] { return window->cursor_zone == zone_scroll; }));
    EXPECT_EQ(cursor_id(GetCursor()), 104);

    ASSERT_TRUE(xdotool("mousedown 1"));
    ASSERT_TRUE(run_until([&] { return active_tracker_holder::get() != nullptr; }));
    // The moves go from 260 to 230 after the press at 270, 40 pixels up, so the content scrolls 40
    // down.
    for (int y = 260; y >= 230; y -= 10)
        ASSERT_TRUE(xdotool("mousemove --sync 300 " + std::to_string(y)));
    ASSERT_TRUE(xdotool("mouseup 1"));
    ASSERT_TRUE(xdotool("keyup space"));
    // The release and key-up arrive as X input, so the loop is run until the tracker has ended and
    // the origin has been set.
    EXPECT_TRUE(run_until([&] { return active_tracker_holder::get() == nullptr && window->scroll_y == 40; }));
    EXPECT_EQ(window->scroll_y, 40);
    EXPECT_EQ(window->scroll_x, 0);
    (void)host;
}

}  // namespace
