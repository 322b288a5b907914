/*
 * Drives the program from tests. Each inject function fills an input_event and hands it to
 * deliver_input, which routes it the way the display's input arrives. run_until_idle pumps this
 * thread's queue, offering each message to the same pre-filters in the same order as the program's
 * loop. run_idle_ticks puts the application's idle handler between pumps. window_pixels composes a
 * top-level window and copies a region out of it. reset_automation destroys this thread's windows
 * and clears the shared input, clock, clipboard, script and drop-target state, so each test starts
 * alike.
 */
#include "compat/automation.h"

#include <stdexcept>

#include "compat/CWinApp.h"
#include "compat/CWinThread.h"
#include "compat/choose_colour.h"
#include "compat/clipboard/clipboard.h"
#include "compat/cursors.h"
#include "compat/dialogs/dialog_keys.h"
#include "compat/drag_drop/drag_state.h"
#include "compat/input_focus.h"
#include "compat/input_router.h"
#include "compat/keyboard.h"
#include "compat/message_loop.h"
#include "compat/window_handle.h"
#include "compat/window_placement.h"
#include "compat/window_registry.h"
#include "compat/window_surface.h"
#include "compat/window_tree.h"

namespace {

// Only the kind, position, button and wheel delta are set; every other field stays as input_event
// constructs it.
void deliver_mouse(input_event::kind_type kind, POINT at, int button, int delta = 0)
{
    input_event event;
    event.kind = kind;
    event.screen = at;
    event.button = button;
    event.wheel_delta = delta;
    deliver_input(event);
}

void deliver_key(input_event::kind_type kind, UINT key)
{
    input_event event;
    event.kind = kind;
    event.key = key;
    deliver_input(event);
}

}  // namespace

void inject_mouse_move(POINT screen_point)
{
    deliver_mouse(input_event::mouse_move, screen_point, 0);
}

void inject_mouse_down(POINT screen_point, int button)
{
    deliver_mouse(input_event::button_down, screen_point, button);
}

void inject_mouse_up(POINT screen_point, int button)
{
    deliver_mouse(input_event::button_up, screen_point, button);
}

void inject_mouse_wheel(POINT screen_point, int delta)
{
    deliver_mouse(input_event::wheel, screen_point, 0, delta);
}

void inject_key_down(UINT key)
{
    deliver_key(input_event::key_down, key);
}

void inject_key_up(UINT key)
{
    deliver_key(input_event::key_up, key);
}

// Keys go down in list order and come up in reverse. For example, inject_key(VK_F1, {VK_CONTROL,
// VK_SHIFT}) gives Ctrl down, Shift down, F1 down, F1 up, Shift up, Ctrl up.
void inject_key(UINT key, std::initializer_list<UINT> held_keys)
{
    for (UINT held : held_keys)
        inject_key_down(held);
    inject_key_down(key);
    inject_key_up(key);
    for (auto it = std::rbegin(held_keys); it != std::rend(held_keys); ++it)
        inject_key_up(*it);
}

void inject_character(UINT character)
{
    input_event event;
    event.kind = input_event::character;
    event.typed = character;
    deliver_input(event);
}

POINT screen_point_of(HWND window, int x, int y)
{
    POINT p{x, y};
    ClientToScreen(window, &p);
    return p;
}

void inject_click(HWND window, int x, int y, int button, std::initializer_list<UINT> held_keys)
{
    POINT at = screen_point_of(window, x, y);
    for (UINT held : held_keys)
        inject_key_down(held);
    // The move comes before the press, as it does with a real pointer.
    inject_mouse_move(at);
    inject_mouse_down(at, button);
    inject_mouse_up(at, button);
    for (auto it = std::rbegin(held_keys); it != std::rend(held_keys); ++it)
        inject_key_up(*it);
}

int run_until_idle()
{
    // After a million dispatches the loop throws instead of hanging.
    constexpr int limit = 1000000;
    int dispatched = 0;
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        // WM_QUIT is posted again and the loop stops, so the program's own message loop still sees
        // the quit request.
        if (message.message == WM_QUIT) {
            // Left for the program's own loop.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        CWinApp* application = AfxGetApp();
        // The application's pre-filter runs first, then the dialog key handling. If either one
        // takes the message, translation and dispatch are skipped.
        bool taken = application && application->PreTranslateMessage(&message);
        if (!taken && !pre_translate_dialog_message(&message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (++dispatched >= limit)
            throw std::runtime_error("run_until_idle: the queue never ran empty");
    }
    return dispatched;
}

void run_idle_ticks(int count)
{
    // OnIdle receives tick numbers counting from 0. A final pump then handles whatever the last
    // idle call posted.
    for (int tick = 0; tick < count; ++tick) {
        run_until_idle();
        if (CWinApp* application = AfxGetApp())
            application->OnIdle(tick);
    }
    run_until_idle();
}

pixel_buffer window_pixels(HWND window, bool whole_window)
{
    if (!IsWindow(window))
        return pixel_buffer{};
    // The root is composed whole and the window's area is cut from that frame, so children and
    // overlapping parts show as they would on screen.
    HWND top = GetAncestor(window, GA_ROOT);
    compose_window(top, RECT{0, 0, rect_width(top->window_rect), rect_height(top->window_rect)});
    pixel_surface frame = window_frame(top);
    RECT top_rect;
    GetWindowRect(top, &top_rect);
    RECT area;
    GetWindowRect(window, &area);
    if (!whole_window) {
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        area = RECT{origin.x, origin.y, origin.x + rect_width(window->client_rect),
                    origin.y + rect_height(window->client_rect)};
    }
    pixel_buffer pixels(rect_width(area), rect_height(area));
    for (LONG y = 0; y < pixels.height(); ++y) {
        // Subtracting the root's screen origin turns screen positions into frame positions. With
        // the root at (100, 50) and the client origin at (104, 72), copying starts at frame (4,
        // 22). Pixels outside the frame keep pixel_buffer's initial value.
        LONG frame_y = area.top - top_rect.top + y;
        for (LONG x = 0; x < pixels.width(); ++x) {
            LONG frame_x = area.left - top_rect.left + x;
            if (frame_x >= 0 && frame_y >= 0 && frame_x < frame.width && frame_y < frame.height)
                pixels.surface().at(x, y) = frame.at(frame_x, frame_y);
        }
    }
    return pixels;
}

void reset_automation()
{
    // The list is copied because destroying a window changes the desktop's children while they are
    // being iterated.
    std::vector<HWND> top_levels = desktop_window()->children;
    DWORD thread = GetCurrentThreadId();
    // Only this thread's windows are destroyed. IsWindow skips any handle that was already
    // destroyed along with an earlier window.
    for (HWND top : top_levels)
        if (IsWindow(top) && top->thread_id == thread)
            DestroyWindow(top);
    MSG message;
    // Messages left behind by the destruction are discarded without being dispatched.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
    ReleaseCapture();
    reset_input_state();
    SetCursor(nullptr);
    clear_cursor_change_log();
    clear_modal_script();
    clear_colour_script();
    set_colour_chooser(nullptr);
    set_modal_loops_scripted(false);
    uninstall_manual_clock();
    reset_clipboard();
    forget_drop_targets();
}
