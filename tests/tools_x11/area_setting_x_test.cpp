// The Area Setting dialog with real X input: the right edge of the area
// dragged in the view, then OK.

#include <gtest/gtest.h>

#include <string>

#include "compat/automation.h"
#include "compat/controls/button.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/modal_loop.h"
#include "compat/window_placement.h"
#include "compat/window_attributes.h"
#include "compat/window_tree.h"
#include "foundation/ktthread_class.h"
#include "foundation/string_table.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/mouse_tracker_class.h"
#include "platform/offscreen_class.h"
#include "platform/toolkit_hooks.h"
#include "scene/figure_class.h"
#include "toolwindows/area_setting_dialog.h"
#include "x_input_fixture.h"

namespace {

class area_setting_x : public x_input_test {};

// First area_view_class among the open windows, or null when none is open.
area_view_class* the_area_view()
{
    for (ktwindow_class* window : window_list())
        if (auto* view = dynamic_cast<area_view_class*>(window))
            return view;
    return nullptr;
}

// An xdotool command that moves the pointer, with --sync, to content point x,y of the view, turned
// into screen coordinates.
std::string at(const area_view_class* view, int32_t x, int32_t y)
{
    const point p = view->content_to_screen({x, y});
    return "mousemove --sync " + std::to_string(p.x) + " " + std::to_string(p.y);
}

}  // namespace

TEST_F(area_setting_x, dragging_the_right_edge_widens_the_area)
{
    adopt_main_thread();
    load_string_table();
    create_shared_fonts();
    install_toolkit_hooks();
    // With scripted modal loops, the step pushed below runs inside run_area_setting's dialog.
    set_modal_loops_scripted(true);
    auto* figure = new figure_class;
    offscreen_class picture(200, 100, 32);
    picture.fill(rgb{0.2f, 0.4f, 0.9f});
    rectangle area{0, 0, 200, 100};
    bool driven = false;
    std::string shown_right;
    // The step drives the dialog and then presses OK through WM_COMMAND; with no area view it
    // returns IDCANCEL at once.
    push_modal_step([&](HWND dialog) {
        run_until([&] { return IsWindowVisible(dialog) != 0; });
        area_view_class* view = the_area_view();
        if (!view)
            return IDCANCEL;
        run_until_idle();
        save(window_pixels(dialog, true), "area_setting_x_before");
        // The press on column 199, the right edge of the 200-wide area, starts a tracker; moving
        // to 150 makes right 151, one past the pointer's column; each run_ticks_until waits for
        // the dialog, and any failure leaves driven false.
        driven = xdotool(at(view, 199, 50)) && xdotool("mousedown 1") &&
                 run_ticks_until([] { return active_tracker_holder::get() != nullptr; }) &&
                 xdotool(at(view, 150, 60)) &&
                 run_ticks_until([&] { return view->area->right == 151; }) && xdotool("mouseup 1") &&
                 run_ticks_until([] { return active_tracker_holder::get() == nullptr; });
        run_until_idle();
        save(window_pixels(dialog, true), "area_setting_x_after");
        char text[32] = {};
        // Control 1192 shows the right edge as text, read before OK.
        GetWindowTextA(GetDlgItem(dialog, 1192), text, sizeof text);
        shown_right = text;
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        return -1;
    });
    // area is passed in and changed by OK, with true returned for the change.
    const bool changed = run_area_setting(&picture, rgb{0.5f, 0.5f, 0.5f}, area);
    set_modal_loops_scripted(false);
    delete figure;
    EXPECT_TRUE(driven);
    EXPECT_TRUE(changed);
    EXPECT_EQ(shown_right, "151");
    EXPECT_EQ(area, (rectangle{0, 0, 151, 100}));
}
