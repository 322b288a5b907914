/*
 * Turns raw input into window messages on the user-interface thread. deliver_input only stamps and
 * queues events, and route_next_input takes them oldest first. Keys and characters go to the
 * keyboard target. Pointer events pass through capture, hit testing, WM_SETCURSOR, click
 * activation and double-click detection, and end as posted client or non-client mouse messages.
 * Button and key state here changes as each event is routed, and a key with no target window is
 * written to the shared key table directly.
 */
#include "compat/input_router.h"

#include <cstdlib>
#include <deque>

#include "compat/CWinThread.h"
#include "compat/input_focus.h"
#include "compat/keyboard.h"
#include "compat/message_loop.h"
#include "compat/paint_scheduler.h"
#include "compat/system_drag.h"
#include "compat/system_metrics.h"
#include "compat/tick_count.h"
#include "compat/window_attributes.h"
#include "compat/window_handle.h"
#include "compat/window_placement.h"
#include "compat/window_registry.h"
#include "compat/window_styles.h"
#include "compat/window_tree.h"

namespace {

POINT pointer;
std::deque<input_event> raw_input;
// Input as it arrives, ahead of what the program has taken from the queue.
bool buttons_down[3];
bool keys_down[256];
// This is true only during the SetActiveWindow call made by activate_for_click, so the WM_ACTIVATE
// sent there carries WA_CLICKACTIVE.
bool click_activation = false;

// Holds the last press that did not complete a double click. A completed double click clears it.
struct last_press {
    HWND window = nullptr;
    int button = -1;
    DWORD time = 0;
    POINT at;
} previous_press;

constexpr UINT button_down_messages[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
constexpr UINT button_up_messages[3] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
// Each non-client mouse message sits this far below its client one, so subtracting it turns
// WM_LBUTTONDOWN (0x201) into WM_NCLBUTTONDOWN (0x201 - 0x160 = 0xA1), and likewise for the other
// button and double-click messages.
constexpr UINT client_to_non_client = WM_MOUSEMOVE - WM_NCMOUSEMOVE;

WPARAM mouse_key_state()
{
    WPARAM state = 0;
    if (buttons_down[0])
        state |= MK_LBUTTON;
    if (buttons_down[1])
        state |= MK_RBUTTON;
    if (buttons_down[2])
        state |= MK_MBUTTON;
    if (keys_down[VK_SHIFT])
        state |= MK_SHIFT;
    if (keys_down[VK_CONTROL])
        state |= MK_CONTROL;
    return state;
}

// Posted messages carry the pointer position as of routing.
void post_input(HWND target, UINT message, WPARAM wparam, LPARAM lparam, DWORD time)
{
    MSG posted;
    posted.hwnd = target;
    posted.message = message;
    posted.wParam = wparam;
    posted.lParam = lparam;
    posted.time = time;
    posted.pt = pointer;
    post_to_window(target, posted, true);
}

bool is_double_click(HWND target, int button, DWORD time, POINT at)
{
    // Only classes with CS_DBLCLKS get double clicks. The time test uses unsigned DWORD
    // subtraction, and each distance limit is half the system's double-click size on either side
    // of the first press. Example: with SM_CXDOUBLECLK at 4, a second press 2 pixels to the right
    // counts and 3 pixels does not.
    bool wanted = target->window_class && (target->window_class->style & CS_DBLCLKS);
    bool same = wanted && previous_press.window == target && previous_press.button == button &&
                time - previous_press.time <= GetDoubleClickTime() &&
                std::abs(at.x - previous_press.at.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                std::abs(at.y - previous_press.at.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    if (same) {
        // A third press starts over.
        previous_press = last_press{};
        return true;
    }
    previous_press = last_press{target, button, time, at};
    return false;
}

// The deepest visible window at the point, from the window down.
HWND deepest_at(HWND window, POINT at)
{
    // Descends one level per pass, because ChildWindowFromPointEx only looks at direct children.
    // The screen point is converted into each window's client coordinates.
    for (;;) {
        POINT client = at;
        ScreenToClient(window, &client);
        HWND child = ChildWindowFromPointEx(window, client, CWP_SKIPINVISIBLE);
        if (!child || child == window)
            return window;
        window = child;
    }
}

// What lies under a window that let the point through (HTTRANSPARENT): a
// sibling below it at the point (a button inside a group box), else its parent.
HWND window_below(HWND window, POINT at)
{
    if (!(window->style & WS_CHILD))
        return nullptr;
    // The first visible sibling later in GW_HWNDNEXT order whose rectangle holds the point is
    // searched down to its deepest window.
    for (HWND sibling = GetWindow(window, GW_HWNDNEXT); sibling; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        RECT rect;
        GetWindowRect(sibling, &rect);
        if (IsWindowVisible(sibling) && PtInRect(&rect, at))
            return deepest_at(sibling, at);
    }
    return window->parent;
}

// The window a mouse event goes to and where in it the point falls.
HWND mouse_target(POINT at, LRESULT& hit)
{
    // Under a capture, hit testing is skipped and every event goes to the capturing window as
    // client input.
    if (HWND captured = GetCapture()) {
        hit = HTCLIENT;
        return captured;
    }
    HWND target = WindowFromPoint(at);
    while (target) {
        hit = SendMessageA(target, WM_NCHITTEST, 0, point_lparam(at.x, at.y));
        // A WM_NCHITTEST handler may destroy the window; the event is then dropped.
        if (!IsWindow(target))
            return nullptr;
        if (hit != HTTRANSPARENT)
            break;
        target = window_below(target, at);
    }
    if (target && !IsWindowEnabled(GetAncestor(target, GA_ROOT)))
        return nullptr;  // under a modal window: the press is dropped
    return target;
}

// Activates the clicked window's top-level window; false when the click is eaten.
bool activate_for_click(HWND target, LRESULT hit, UINT message)
{
    HWND top = GetAncestor(target, GA_ROOT);
    if (top == GetActiveWindow())
        return true;
    LRESULT answer = SendMessageA(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                                  MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(message)));
    if (!IsWindow(target))
        return false;
    // Only MA_ACTIVATE and MA_ACTIVATEANDEAT change activation. Both eating answers swallow the
    // click, and so does a target destroyed by its handler.
    if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) {
        click_activation = true;
        SetActiveWindow(top);
        click_activation = false;
    }
    return IsWindow(target) && answer != MA_ACTIVATEANDEAT && answer != MA_NOACTIVATEANDEAT;
}

// Where typing goes: the focus, else the active window. While a modal window
// keeps that window's top-level window disabled, the modal window takes it.
HWND keyboard_target()
{
    HWND target = GetFocus();
    if (!target)
        target = GetActiveWindow();
    if (!target)
        return nullptr;
    HWND top = GetAncestor(target, GA_ROOT);
    if (IsWindowEnabled(top))
        return target;
    // When activation_target finds no modal window it returns top, and typing is then dropped.
    HWND holder = activation_target(top);
    if (holder == top || !IsWindowEnabled(holder))
        return nullptr;
    // A dialog puts the focus back on its control.
    SetFocus(holder);
    HWND focus = GetFocus();
    return focus && GetAncestor(focus, GA_ROOT) == holder ? focus : holder;
}

void route_mouse(const input_event& event, DWORD time)
{
    pointer = event.screen;
    // An out-of-range button is treated as the left one.
    int button = event.button < 0 || event.button > 2 ? 0 : event.button;
    // Button state is updated before the drag check, so mouse_key_state and route_leave see it
    // even when a system drag takes the event.
    if (event.kind == input_event::button_down)
        buttons_down[button] = true;
    if (event.kind == input_event::button_up)
        buttons_down[button] = false;

    // A drag run by the platform takes the pointer. Moves feed it, a left release ends it, and
    // other releases are swallowed. A press ends it and then goes on to normal routing.
    if (active_system_drag()) {
        if (event.kind == input_event::mouse_move) {
            active_system_drag()->moved(event.screen);
            return;
        }
        if (event.kind == input_event::button_up) {
            if (button == 0)
                end_system_drag(event.screen);
            return;
        }
        if (event.kind == input_event::button_down)
            end_system_drag(event.screen);
    }

    LRESULT hit = HTNOWHERE;
    HWND target = mouse_target(event.screen, hit);
    if (event.kind == input_event::wheel) {
        // The wheel goes to the keyboard target when some window has the focus, else to the window
        // under the pointer. Its lParam is always in screen coordinates.
        HWND focus = GetFocus() ? keyboard_target() : nullptr;
        HWND receiver = focus ? focus : target;
        if (receiver)
            post_input(receiver, WM_MOUSEWHEEL,
                       MAKEWPARAM(static_cast<WORD>(mouse_key_state()), static_cast<WORD>(event.wheel_delta)),
                       point_lparam(event.screen.x, event.screen.y), time);
        return;
    }
    if (!target)
        return;

    UINT message = WM_MOUSEMOVE;
    if (event.kind == input_event::button_down)
        message = button_down_messages[button];
    else if (event.kind == input_event::button_up)
        message = button_up_messages[button];

    // WM_SETCURSOR goes out only without a capture, and its handler may destroy the target.
    if (!GetCapture()) {
        SendMessageA(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                     MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(message)));
        if (!IsWindow(target))
            return;
    }
    if (event.kind == input_event::button_down) {
        if (!activate_for_click(target, hit, message))
            return;
        // Double clicks are checked only after activation, so a click swallowed there never starts
        // a pair. WM_LBUTTONDBLCLK - WM_LBUTTONDOWN is 2 for every button, so WM_RBUTTONDOWN
        // (0x204) becomes WM_RBUTTONDBLCLK (0x206).
        if (is_double_click(target, button, time, event.screen))
            message += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
    }
    // A client hit gets client coordinates and the mouse key state in wParam. Any other hit gets
    // the non-client message, with the hit code in wParam and screen coordinates.
    if (hit == HTCLIENT) {
        POINT client = event.screen;
        ScreenToClient(target, &client);
        post_input(target, message, mouse_key_state(), point_lparam(client.x, client.y), time);
    } else {
        post_input(target, message - client_to_non_client, static_cast<WPARAM>(hit),
                   point_lparam(event.screen.x, event.screen.y), time);
    }
}

// The pointer left the program's windows: the window it was last over hears
// WM_MOUSELEAVE, unless a capture or a held button keeps the pointer ours.
void route_leave(DWORD time)
{
    if (GetCapture() || buttons_down[0] || buttons_down[1] || buttons_down[2])
        return;
    LRESULT hit = HTNOWHERE;
    if (HWND target = mouse_target(pointer, hit))
        post_input(target, WM_MOUSELEAVE, 0, 0, time);
}

void route_key(const input_event& event, DWORD time)
{
    // Keys index 256-entry tables, so only the low byte is kept.
    UINT key = event.key & 0xFF;
    bool down = event.kind == input_event::key_down;
    bool was_down = keys_down[key];
    keys_down[key] = down;
    HWND target = keyboard_target();
    if (!target) {
        // No window takes it: the key table still follows.
        set_key_down(key, down);
        return;
    }
    // Alt without Control makes system key messages; Alt together with Control gives ordinary key
    // messages.
    bool alt = keys_down[VK_MENU] && !keys_down[VK_CONTROL];
    UINT message = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
    // The lParam holds a repeat count of 1, bit 29 for Alt, bit 30 when the key was already down,
    // and bit 31 on release. Example: a repeated Alt press gives 1 | 1<<29 | 1<<30.
    LPARAM bits = 1;
    if (alt)
        bits |= LPARAM{1} << 29;
    if (was_down)
        bits |= LPARAM{1} << 30;
    if (!down)
        bits |= LPARAM{1} << 31;
    post_input(target, message, key, bits, time);
}

}  // namespace

void deliver_input(const input_event& event)
{
    input_event stamped = event;
    // A time of zero means now. A caller's own time is kept, so tests can script timing.
    if (!stamped.time)
        stamped.time = GetTickCount();
    raw_input.push_back(stamped);
}

bool raw_input_waiting()
{
    return !raw_input.empty();
}

bool route_next_input()
{
    if (raw_input.empty())
        return false;
    input_event event = raw_input.front();
    raw_input.pop_front();
    // While a paint waits, a pointer move followed by another gives way to
    // it: no paint would show its position, and a drag that repaints then
    // works from the latest one instead of falling behind.
    while (event.kind == input_event::mouse_move && !raw_input.empty() &&
           raw_input.front().kind == input_event::mouse_move && paint_waiting(GetCurrentThreadId())) {
        event = raw_input.front();
        raw_input.pop_front();
    }
    DWORD time = event.time;
    switch (event.kind) {
    case input_event::key_down:
    case input_event::key_up: route_key(event, time); break;
    case input_event::mouse_leave: route_leave(time); break;
    // A character goes to the keyboard target as WM_CHAR with a repeat count of 1, and is dropped
    // when no window takes typing.
    case input_event::character: {
        HWND target = keyboard_target();
        if (target) {
            MSG typed;
            typed.hwnd = target;
            typed.message = WM_CHAR;
            typed.wParam = event.typed;
            typed.lParam = 1;
            typed.time = time;
            typed.pt = pointer;
            post_to_window(target, typed, true);
        }
        break;
    }
    default: route_mouse(event, time); break;
    }
    return true;
}

POINT pointer_position()
{
    return pointer;
}

void reset_input_state()
{
    // Clears the queued input, every held button and key, the pending press and the shared key
    // table, so nothing is left held.
    raw_input.clear();
    for (bool& b : buttons_down)
        b = false;
    for (bool& k : keys_down)
        k = false;
    previous_press = last_press{};
    reset_key_table();
}

void forget_pointer_window(HWND window)
{
    // A pending first press on a window going away can no longer pair into a double click.
    if (previous_press.window == window)
        previous_press = last_press{};
}

bool activation_by_click()
{
    return click_activation;
}
