/*
 * Test setup connects to the X display and loads the cursors. Teardown ends any tracker, drops the
 * focus, deletes every window, resets the automation and disconnects, in that order. xdotool runs
 * one xdotool command and reports whether it exited with 0. run_until pumps messages and the
 * windows' idle steps until a condition holds or 10 seconds pass. run_ticks_until also drives the
 * idle tick, differing counts pixels whose colour differs, and save writes a PNG only when a
 * folder is named in the environment.
 */
#include "x_input_fixture.h"

#include <cstdio>
#include <cstdlib>

#include "compat/automation.h"
#include "compat/display.h"
#include "compat/message_loop.h"
#include "compat/pixel_buffer.h"
#include "compat/tick_count.h"
#include "platform/cursors.h"
#include "platform/focusible_class.h"
#include "platform/ktwindow_class.h"
#include "platform/mouse_tracker_class.h"
#include "platform/tool_window_table.h"

void x_input_test::SetUp()
{
    ASSERT_TRUE(connect_display()) << "no X display";
    load_cursors();
}

void x_input_test::TearDown()
{
    // The tracker is cleared before the windows it may point at are deleted.
    active_tracker_holder::set(nullptr);
    drop_focus();
    // Deleting a window takes it off the list, which is why this loop ends.
    while (!window_list().empty())
        delete window_list().last();
    reset_automation();
    disconnect_display();
}

bool x_input_test::xdotool(const std::string& arguments)
{
    // A non-empty XDOTOOL variable names the program to run; otherwise "xdotool" is found on the
    // path.
    const char* program = std::getenv("XDOTOOL");
    const std::string tool = program && *program ? program : "xdotool";
    // "mousemove --sync X Y" waits about 15 seconds when the pointer is at
    // X Y already (for a move that never comes): such a move goes without
    // --sync.
    std::string wanted = arguments;
    const std::string sync_move = "mousemove --sync ";
    int x = 0, y = 0;
    if (wanted.rfind(sync_move, 0) == 0 &&
        std::sscanf(wanted.c_str() + sync_move.size(), "%d %d", &x, &y) == 2) {
        // The pointer's place is read from xdotool, and if it already matches the move's target,
        // the move is sent without --sync.
        if (FILE* where = popen((tool + " getmouselocation").c_str(), "r")) {
            int at_x = 0, at_y = 0;
            const bool read = std::fscanf(where, "x:%d y:%d", &at_x, &at_y) == 2;
            pclose(where);
            if (read && at_x == x && at_y == y)
                wanted = "mousemove " + wanted.substr(sync_move.size());
        }
    }
    const std::string command = tool + " " + wanted;
    return std::system(command.c_str()) == 0;
}

bool x_input_test::run_until(const std::function<bool()>& done)
{
    DWORD start = GetTickCount();
    while (!done()) {
        // The subtraction is unsigned, so it still measures the time correctly when the tick count
        // wraps.
        if (GetTickCount() - start > 10000)
            return false;
        // Each round waits at most 20 ms for input, then handles every message that has come and
        // gives each window its idle step.
        wait_for_input(20);
        run_until_idle();
        for (ktwindow_class* window : window_list())
            window->idle();
    }
    return true;
}

bool x_input_test::run_ticks_until(const std::function<bool()>& done)
{
    return run_until([&] {
        window_idle_tick(GetTickCount());
        return done();
    });
}

int x_input_test::differing(const pixel_buffer& a, const pixel_buffer& b)
{
    constexpr uint32_t rgb_mask = 0x00FFFFFFu;
    int n = 0;
    // Only the length of the shorter buffer is compared, and the alpha byte is ignored.
    for (size_t i = 0; i < a.pixels().size() && i < b.pixels().size(); ++i)
        n += (a.pixels()[i] & rgb_mask) != (b.pixels()[i] & rgb_mask);
    return n;
}

void x_input_test::save(const pixel_buffer& pixels, const char* name)
{
    // Nothing is written when ZOLVE_PNG_DIR is unset.
    if (const char* folder = std::getenv("ZOLVE_PNG_DIR"))
        save_png((std::string(folder) + "/" + name + ".png").c_str(), pixels);
}
