/*
 * Supports the window_test fixture. It registers two window classes whose procedure logs every
 * message and paints, and it keeps the message log and colour table that tests read. SetUp and
 * TearDown reset automation and empty both tables, so each test starts with no logged messages and
 * no colours.
 */
#include "window_test_support.h"

#include <algorithm>

#include "compat/window_classes.h"

namespace {

LRESULT record_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    // The entry is pushed only after painting, so paint_rect holds the rectangle BeginPaint gave.
    logged_message entry{window, message, wparam, lparam, RECT{}};
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        entry.paint_rect = paint.rcPaint;
        pixel_surface surface = window_surface(window);
        // rcPaint is in client coordinates while the surface covers the whole window, so each
        // pixel is offset by the client origin.
        RECT client = client_area_of_surface(window);
        // std::map::operator[] adds 0 for a window with no colour, so such a window paints black.
        uint32_t colour = window_test::colours()[window];
        for (LONG y = paint.rcPaint.top; y < paint.rcPaint.bottom; ++y)
            for (LONG x = paint.rcPaint.left; x < paint.rcPaint.right; ++x)
                surface.at(client.left + x, client.top + y) = colour;
        EndPaint(window, &paint);
        window_test::log().push_back(entry);
        // WM_PAINT returns without DefWindowProcA, since EndPaint has already validated the area.
        return 0;
    }
    window_test::log().push_back(entry);
    return DefWindowProcA(window, message, wparam, lparam);
}

void register_once()
{
    // The function-local static runs registration once per process, though SetUp calls this for
    // every test.
    static bool done = [] {
        WNDCLASSA plain;
        plain.lpfnWndProc = record_message;
        plain.lpszClassName = window_test::class_name;
        RegisterClassA(&plain);
        // The second class copies the first and adds CS_DBLCLKS.
        WNDCLASSA double_clicks = plain;
        double_clicks.style = CS_DBLCLKS;
        double_clicks.lpszClassName = window_test::double_click_class_name;
        RegisterClassA(&double_clicks);
        return true;
    }();
    (void)done;
}

}  // namespace

std::vector<logged_message>& window_test::log()
{
    static std::vector<logged_message> entries;
    return entries;
}

std::map<HWND, uint32_t>& window_test::colours()
{
    static std::map<HWND, uint32_t> table;
    return table;
}

HWND window_test::make_top(int x, int y, int width, int height, DWORD style, const char* window_class,
                           HWND owner)
{
    return CreateWindowExA(0, window_class, "top", style, x, y, width, height, owner, nullptr, nullptr,
                           nullptr);
}

HWND window_test::make_child(HWND parent, int x, int y, int width, int height, DWORD style, int id)
{
    // The id travels in the HMENU argument, the way child windows take their control id.
    return CreateWindowExA(0, class_name, "child", WS_CHILD | style, x, y, width, height, parent,
                           reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
}

std::vector<logged_message> window_test::messages(HWND window, UINT message)
{
    std::vector<logged_message> found;
    for (const logged_message& entry : log())
        if ((!window || entry.window == window) && entry.message == message)
            found.push_back(entry);
    return found;
}

std::vector<UINT> window_test::message_numbers(HWND window)
{
    std::vector<UINT> found;
    for (const logged_message& entry : log())
        if (entry.window == window)
            found.push_back(entry.message);
    return found;
}

void window_test::SetUp()
{
    reset_automation();
    register_once();
    log().clear();
    colours().clear();
}

void window_test::TearDown()
{
    reset_automation();
    log().clear();
    colours().clear();
}
