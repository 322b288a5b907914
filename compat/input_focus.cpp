/*
 * Keeps the program's one active window, focus window and capture window, and moves them with the
 * messages the platform sends: WM_NCACTIVATE and WM_ACTIVATE on activation, WM_KILLFOCUS and
 * WM_SETFOCUS on focus, and WM_CAPTURECHANGED on capture. SetFocus activates the focus's top-level
 * window first, and clearing activation clears the focus, so the focus stays inside the active
 * window. A handler may destroy windows or change the state again, so each send is followed by
 * IsWindow and a check that the state still holds. forget_input_window moves all three off a
 * window that is hidden or destroyed.
 */
#include "compat/input_focus.h"

#include <atomic>
#include <vector>

#include "compat/input_router.h"
#include "compat/message_loop.h"
#include "compat/modal_loop.h"
#include "compat/presenter.h"
#include "compat/window_attributes.h"
#include "compat/window_geometry.h"
#include "compat/window_handle.h"
#include "compat/window_placement.h"
#include "compat/window_registry.h"
#include "compat/window_styles.h"
#include "compat/window_tree.h"

namespace {

HWND active_window = nullptr;
HWND focus_window = nullptr;
HWND capture_window = nullptr;
// Unlike the window state, this is atomic. Zero is never stored, because SetDoubleClickTime maps
// it back to 500.
std::atomic<UINT> double_click_time{500};

bool within(HWND window, HWND ancestor)
{
    return window && (window == ancestor || IsChild(ancestor, window));
}

void broadcast_activate_app(BOOL active)
{
    // The list is copied first, because a WM_ACTIVATEAPP handler may create or destroy top-level
    // windows while the loop runs.
    std::vector<HWND> top_levels = desktop_window()->children;
    for (HWND top : top_levels)
        if (IsWindow(top))
            SendMessageA(top, WM_ACTIVATEAPP, active, 0);
}

// The next window is the owner of the leaving window if the owner is visible, not minimized and
// enabled. Otherwise it is the first top-level window, in the desktop's child order, that meets
// those tests, else none.
HWND next_to_activate(HWND leaving)
{
    if (leaving->owner && IsWindowVisible(leaving->owner) && !IsIconic(leaving->owner) &&
        IsWindowEnabled(leaving->owner))
        return leaving->owner;
    for (HWND top : desktop_window()->children)
        if (top != leaving && IsWindowVisible(top) && !IsIconic(top) && IsWindowEnabled(top))
            return top;
    return nullptr;
}

}  // namespace

HWND SetActiveWindow(HWND window)
{
    // Activation always lands on a top-level window; a null or destroyed window clears activation.
    HWND top = window && IsWindow(window) ? GetAncestor(window, GA_ROOT) : nullptr;
    HWND old = active_window;
    if (top == old)
        return old;
    // This is set before any message goes out, so a handler that reenters sees the new state. The
    // later active_window == top checks then skip the rest if a handler moved activation
    // elsewhere.
    active_window = top;
    WORD kind = activation_by_click() ? WA_CLICKACTIVE : WA_ACTIVE;
    if (old && IsWindow(old)) {
        SendMessageA(old, WM_NCACTIVATE, FALSE, 0);
        if (IsWindow(old))
            SendMessageA(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, old->minimized ? 1 : 0),
                         reinterpret_cast<LPARAM>(top));
    }
    // WM_ACTIVATEAPP(TRUE) goes out only when no window was active, so switching between the
    // program's own windows sends none.
    if (!old && top)
        broadcast_activate_app(TRUE);
    if (top && IsWindow(top) && active_window == top) {
        restack_window(top, HWND_TOP);
        SendMessageA(top, WM_NCACTIVATE, TRUE, 0);
        if (IsWindow(top) && active_window == top)
            SendMessageA(top, WM_ACTIVATE, MAKEWPARAM(kind, top->minimized ? 1 : 0),
                         reinterpret_cast<LPARAM>(old));
    }
    // Losing activation clears the focus, and WM_ACTIVATEAPP(FALSE) goes out only if a window had
    // been active.
    if (!top) {
        SetFocus(nullptr);
        if (old)
            broadcast_activate_app(FALSE);
    }
    return old;
}

HWND activation_target(HWND top)
{
    // A null, destroyed or enabled window takes its own activation.
    if (!top || !IsWindow(top) || IsWindowEnabled(top))
        return top;
    // Searches visible top-level windows owned by top, directly or through a chain of owners. It
    // recurses, so a box opened by a modal box yields the innermost enabled one.
    for (HWND other : desktop_window()->children) {
        if (other == top || !IsWindowVisible(other))
            continue;
        for (HWND owner = other->owner; owner; owner = owner->owner)
            if (owner == top) {
                HWND found = activation_target(other);
                if (found && IsWindowEnabled(found))
                    return found;
                break;
            }
    }
    // A box that another window opened holds the input all the same.
    if (HWND holder = modal_window_holding_input())
        return holder;
    return top;
}

HWND GetActiveWindow()
{
    return active_window;
}

BOOL SetForegroundWindow(HWND window)
{
    if (!IsWindow(window))
        return FALSE;
    SetActiveWindow(window);
    return TRUE;
}

HWND GetForegroundWindow()
{
    return active_window;
}

HWND SetFocus(HWND window)
{
    if (window && !IsWindow(window))
        return nullptr;
    HWND old = focus_window;
    if (window == old)
        return old;
    if (window) {
        // Focus on a window inside an inactive top-level window activates that top-level window
        // first. The activation handlers may destroy the window or move the focus, hence the
        // checks and the second read of old that follow.
        HWND top = GetAncestor(window, GA_ROOT);
        if (top != active_window)
            SetActiveWindow(top);
        if (!IsWindow(window))
            return nullptr;
        old = focus_window;
        if (old == window)
            return old;
    }
    // The focus is stored before WM_KILLFOCUS, so the losing window's handler already sees the new
    // focus. WM_SETFOCUS is skipped if that handler moved the focus again.
    focus_window = window;
    if (old && IsWindow(old))
        SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    if (window && IsWindow(window) && focus_window == window)
        SendMessageA(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND GetFocus()
{
    return focus_window;
}

HWND SetCapture(HWND window)
{
    HWND old = capture_window;
    // A null or destroyed window releases the capture. The old holder hears WM_CAPTURECHANGED,
    // naming the new holder, only when the capture changed hands.
    capture_window = IsWindow(window) ? window : nullptr;
    if (old && old != capture_window && IsWindow(old))
        SendMessageA(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(capture_window));
    return old;
}

BOOL ReleaseCapture()
{
    HWND old = capture_window;
    capture_window = nullptr;
    if (old && IsWindow(old))
        SendMessageA(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture()
{
    return capture_window;
}

BOOL GetCursorPos(POINT* point)
{
    if (!point)
        return FALSE;
    *point = pointer_position();
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    // The presenter learns the position at once; the move itself is queued and routed like any
    // other pointer input.
    current_presenter().pointer_moved(POINT{x, y});
    input_event move;
    move.kind = input_event::mouse_move;
    move.screen = POINT{x, y};
    deliver_input(move);
    return TRUE;
}

UINT GetDoubleClickTime()
{
    return double_click_time;
}

BOOL SetDoubleClickTime(UINT milliseconds)
{
    // Zero restores the 500 ms default.
    double_click_time = milliseconds ? milliseconds : 500;
    return TRUE;
}

void forget_input_window(HWND window, bool destroyed)
{
    forget_pointer_window(window);
    // within covers the window and all its descendants, so hiding a parent also moves capture and
    // focus off its children.
    if (within(capture_window, window)) {
        // A destroyed window gets no more messages, so the state is cleared directly. A hidden one
        // hears WM_CAPTURECHANGED or WM_KILLFOCUS through the usual calls.
        if (destroyed)
            capture_window = nullptr;
        else
            ReleaseCapture();
    }
    if (within(focus_window, window)) {
        if (destroyed)
            focus_window = nullptr;
        else
            SetFocus(nullptr);
    }
    if (active_window == window) {
        HWND next = next_to_activate(window);
        if (!destroyed) {
            SetActiveWindow(next);
            return;
        }
        // The dying window gets no more messages; the next one is told it is active.
        active_window = next;
        if (next) {
            restack_window(next, HWND_TOP);
            SendMessageA(next, WM_NCACTIVATE, TRUE, 0);
            if (IsWindow(next) && active_window == next)
                SendMessageA(next, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), 0);
        }
    }
}
