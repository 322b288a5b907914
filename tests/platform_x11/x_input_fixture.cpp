#include "x_input_fixture.h"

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
    active_tracker_holder::set(nullptr);
    drop_focus();
    while (!window_list().empty())
        delete window_list().last();
    reset_automation();
    disconnect_display();
}

bool x_input_test::xdotool(const std::string& arguments)
{
    const char* program = std::getenv("XDOTOOL");
    std::string command = std::string(program && *program ? program : "xdotool") + " " + arguments;
    return std::system(command.c_str()) == 0;
}

bool x_input_test::run_until(const std::function<bool()>& done)
{
    DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > 10000)
            return false;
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
    for (size_t i = 0; i < a.pixels().size() && i < b.pixels().size(); ++i)
        n += (a.pixels()[i] & rgb_mask) != (b.pixels()[i] & rgb_mask);
    return n;
}

void x_input_test::save(const pixel_buffer& pixels, const char* name)
{
    if (const char* folder = std::getenv("ZOLVE_PNG_DIR"))
        save_png((std::string(folder) + "/" + name + ".png").c_str(), pixels);
}
