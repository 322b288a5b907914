/*
 * Keeps each standard control's per-window data in two function-local maps keyed by window handle:
 * one owns the control's state object, the other holds the font given by WM_SETFONT. A control
 * attaches its state when created, looks it up on every message and frees it on WM_NCDESTROY;
 * answer_font_message also drops the font entry then. notify_parent and repaint_control wrap the
 * parent notice and the invalidation.
 */
#include "compat/controls/control_state.h"

#include <memory>
#include <unordered_map>

#include "compat/message_loop.h"
#include "compat/window_attributes.h"
#include "compat/window_messages.h"
#include "compat/window_paint.h"
#include "compat/window_placement.h"
#include "compat/window_tree.h"

namespace {

// Controls live on the user-interface thread; their states are kept by window.
std::unordered_map<HWND, std::unique_ptr<control_state>>& states()
{
    static std::unordered_map<HWND, std::unique_ptr<control_state>> by_window;
    return by_window;
}

}  // namespace

void attach_control_state(HWND control, control_state* state)
{
    // The map takes ownership; attaching again to the same window deletes the earlier state.
    states()[control].reset(state);
}

control_state* find_control_state(HWND control)
{
    auto found = states().find(control);
    return found == states().end() ? nullptr : found->second.get();
}

void free_control_state(HWND control)
{
    states().erase(control);
}

namespace {

std::unordered_map<HWND, void*>& fonts()
{
    static std::unordered_map<HWND, void*> by_window;
    return by_window;
}

}  // namespace

bool answer_font_message(HWND control, UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result)
{
    if (message == WM_SETFONT) {
        // A zero font removes the entry, so control_font gives null and drawing falls back to the
        // dialog font.
        if (wparam)
            fonts()[control] = reinterpret_cast<void*>(wparam);
        else
            fonts().erase(control);
        if (lparam)
            repaint_control(control);
        result = 0;
        return true;
    }
    if (message == WM_GETFONT) {
        result = reinterpret_cast<LRESULT>(control_font(control));
        return true;
    }
    // False even here, so the control's own procedure still sees WM_NCDESTROY and frees its state.
    if (message == WM_NCDESTROY)
        fonts().erase(control);
    return false;
}

void* control_font(HWND control)
{
    auto found = fonts().find(control);
    return found == fonts().end() ? nullptr : found->second;
}

bool notify_parent(HWND control, WORD code)
{
    HWND parent = GetParent(control);
    if (parent)
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control)), code),
                     reinterpret_cast<LPARAM>(control));
    // Checked after SendMessageA returns because the parent's handling may have destroyed the
    // control.
    return IsWindow(control) != FALSE;
}

void repaint_control(HWND control)
{
    InvalidateRect(control, nullptr, TRUE);
}

RECT control_client_rect(HWND control)
{
    RECT rect{};
    GetClientRect(control, &rect);
    return rect;
}
