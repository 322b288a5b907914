/*
 * Runs the up-down control's window procedure. State holds a range that may run either way, the
 * position, an optional buddy and the pressed arrow. step is the path for clicks and arrow keys:
 * it takes the buddy's number, asks the parent with UDN_DELTAPOS, wraps or clamps the result,
 * writes it back to the buddy and reports SB_THUMBPOSITION by WM_VSCROLL or WM_HSCROLL. Release
 * sends SB_ENDSCROLL. The 16- and 32-bit range and position messages share the same fields.
 */
#include "compat/controls/up_down.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "compat/controls/control_paint.h"
#include "compat/controls/control_state.h"
#include "compat/def_window_proc.h"
#include "compat/input_focus.h"
#include "compat/keyboard.h"
#include "compat/message_loop.h"
#include "compat/surface_paint.h"
#include "compat/window_attributes.h"
#include "compat/window_messages.h"
#include "compat/window_placement.h"
#include "compat/window_tree.h"

namespace {

// The platform's default range runs from 100 down to 0 (up lowers the value).
struct up_down_state : control_state {
    int lower = 100;
    int upper = 0;
    int position = 0;
    // The buddy is only referred to here; this control never destroys it.
    HWND buddy = nullptr;
    int pressed = 0;  // +1 upper arrow, -1 lower arrow
};

DWORD style_of(HWND window)
{
    return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
}

bool in_range(const up_down_state& state, int value)
{
    // Works for either direction of range: with lower 100 and upper 0, the value 50 is in range.
    return value >= std::min(state.lower, state.upper) && value <= std::max(state.lower, state.upper);
}

void show_in_buddy(HWND window, const up_down_state& state)
{
    if (!state.buddy || !(style_of(window) & UDS_SETBUDDYINT))
        return;
    // Sixteen characters hold any int, sign and terminator included.
    char text[16];
    std::snprintf(text, sizeof text, "%d", state.position);
    SetWindowTextA(state.buddy, text);
}

// Takes the buddy's number as the position; false when it holds none.
bool read_buddy(const up_down_state& state, int& value)
{
    if (!state.buddy)
        return false;
    char text[64];
    GetWindowTextA(state.buddy, text, sizeof text);
    char* end = nullptr;
    // strtol skips leading white space and ignores anything after the digits, so "12abc" reads as
    // 12; text with no leading number leaves end at text.
    long parsed = std::strtol(text, &end, 10);
    if (end == text)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

// Places the control against the buddy's right (or left) edge and narrows the buddy.
void align_to_buddy(HWND window, const up_down_state& state)
{
    DWORD style = style_of(window);
    if (!state.buddy || !(style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)))
        return;
    RECT buddy_rect;
    GetWindowRect(state.buddy, &buddy_rect);
    HWND parent = GetParent(window);
    // Converts the buddy's screen rectangle, taken as two points, into the parent's client
    // coordinates, where MoveWindow places children.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&buddy_rect), 2);
    RECT own;
    GetWindowRect(window, &own);
    int width = rect_width(own);
    int height = rect_height(buddy_rect);
    // The two overlap by 2 pixels. With a 100-wide buddy and a 16-wide control, the buddy becomes
    // 86 wide and the control starts at 84 with UDS_ALIGNRIGHT, so together they still end at 100.
    // The control also takes the buddy's height.
    int buddy_width = std::max<int>(0, rect_width(buddy_rect) - width + 2);
    if (style & UDS_ALIGNRIGHT) {
        MoveWindow(state.buddy, buddy_rect.left, buddy_rect.top, buddy_width, height, TRUE);
        MoveWindow(window, buddy_rect.left + buddy_width - 2, buddy_rect.top, width, height, TRUE);
    } else {
        MoveWindow(window, buddy_rect.left, buddy_rect.top, width, height, TRUE);
        MoveWindow(state.buddy, buddy_rect.left + width - 2, buddy_rect.top, buddy_width, height, TRUE);
    }
}

void step(HWND window, up_down_state& state, int direction)
{
    int current = state.position;
    // A buddy number outside the range is ignored, and the stored position stands.
    if (read_buddy(state, current) && in_range(state, current))
        state.position = current;
    // "Up" moves toward the upper bound, whichever way the range runs.
    int delta = state.upper >= state.lower ? direction : -direction;
    HWND parent = GetParent(window);
    NMUPDOWN notice{
        {window, static_cast<UINT_PTR>(GetDlgCtrlID(window)), UDN_DELTAPOS}, state.position, delta};
    // A non-zero answer refuses the step, and no scroll message is sent; the parent may instead
    // rewrite iDelta, which is what gets applied.
    if (parent && SendMessageA(parent, WM_NOTIFY, notice.hdr.idFrom, reinterpret_cast<LPARAM>(&notice)))
        return;
    if (!IsWindow(window))
        return;  // the parent destroyed the control on hearing of the change
    int next = state.position + notice.iDelta;
    if (!in_range(state, next)) {
        // Wrapping past either end jumps to the other end. With range 0 to 10 at 10, delta +1
        // gives 0; without UDS_WRAP it stays at 10.
        if (style_of(window) & UDS_WRAP)
            next =
                notice.iDelta > 0 ? std::min(state.lower, state.upper) : std::max(state.lower, state.upper);
        else
            next = std::clamp(next, std::min(state.lower, state.upper), std::max(state.lower, state.upper));
    }
    state.position = next;
    show_in_buddy(window, state);
    // The scroll message carries the new position cut to 16 bits.
    if (parent)
        SendMessageA(parent, (style_of(window) & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL,
                     MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(state.position)),
                     reinterpret_cast<LPARAM>(window));
}

void paint(HWND window, const up_down_state& state)
{
    control_paint painter(window);
    RECT client = painter.client();
    RECT first = client;
    RECT second = client;
    bool horizontal = style_of(window) & UDS_HORZ;
    if (horizontal)
        first.right = second.left = client.right / 2;
    else
        first.bottom = second.top = client.bottom / 2;
    // The first half is the "up" arrow (right when horizontal: the second half).
    if (state.pressed > 0)
        painter.sunken(horizontal ? second : first);
    else
        painter.raised(horizontal ? second : first);
    if (state.pressed < 0)
        painter.sunken(horizontal ? first : second);
    else
        painter.raised(horizontal ? first : second);
    painter.arrow(first, horizontal ? 2 : 0);
    painter.arrow(second, horizontal ? 3 : 1);
}

}  // namespace

LRESULT up_down_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    // Font messages are answered before the state lookup, so they work even before WM_CREATE.
    if (LRESULT answer = 0; answer_font_message(window, message, wparam, lparam, answer))
        return answer;
    up_down_state* state = state_of<up_down_state>(window);
    if (!state && message != WM_CREATE)
        return DefWindowProcA(window, message, wparam, lparam);
    switch (message) {
    case WM_CREATE:
        attach_control_state(window, new up_down_state);
        if (style_of(window) & UDS_AUTOBUDDY) {
            // state was null on WM_CREATE, so it is fetched again once attached.
            state = state_of<up_down_state>(window);
            // The buddy is the window GetWindow answers for GW_HWNDPREV.
            state->buddy = GetWindow(window, GW_HWNDPREV);
            align_to_buddy(window, *state);
        }
        return 0;
    case WM_NCDESTROY: free_control_state(window); break;
    case UDM_SETRANGE:
        // Upper is the signed low word and lower the signed high word; the position is left as it
        // is, even when outside the new range.
        state->upper = static_cast<SHORT>(LOWORD(static_cast<uintptr_t>(lparam)));
        state->lower = static_cast<SHORT>(HIWORD(static_cast<uintptr_t>(lparam)));
        return 0;
    // Packs the range in the same layout that UDM_SETRANGE reads.
    case UDM_GETRANGE: return MAKELPARAM(static_cast<WORD>(state->upper), static_cast<WORD>(state->lower));
    case UDM_SETRANGE32:
        // The 32-bit form takes lower from wParam and upper from lParam.
        state->lower = static_cast<int>(wparam);
        state->upper = static_cast<int>(lparam);
        return 0;
    case UDM_GETRANGE32:
        // Either pointer may be null; that end is then not written.
        if (wparam)
            *reinterpret_cast<int*>(wparam) = state->lower;
        if (lparam)
            *reinterpret_cast<int*>(lparam) = state->upper;
        return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
        int previous = state->position;
        int wanted = message == UDM_SETPOS ? static_cast<SHORT>(LOWORD(static_cast<uintptr_t>(lparam)))
                                           : static_cast<int>(lparam);
        state->position =
            std::clamp(wanted, std::min(state->lower, state->upper), std::max(state->lower, state->upper));
        show_in_buddy(window, *state);
        // Answers the position as it was before this message, not the clamped new one.
        return previous;
    }
    case UDM_GETPOS:
    case UDM_GETPOS32: {
        int value = state->position;
        bool error = false;
        if (state->buddy && (style_of(window) & UDS_SETBUDDYINT)) {
            // With a buddy showing the number, its text wins: a number inside the range becomes
            // the position, while text with no number, or a number out of range, flags an error
            // and the stored position is answered.
            error = !read_buddy(*state, value) || !in_range(*state, value);
            if (!error)
                state->position = value;
        }
        if (message == UDM_GETPOS32) {
            if (lparam)
                *reinterpret_cast<BOOL*>(lparam) = error;
            return state->position;
        }
        // Position in the low word and 1 in the high word on error.
        return MAKELPARAM(static_cast<WORD>(state->position), error ? 1 : 0);
    }
    case UDM_SETBUDDY: {
        HWND previous = state->buddy;
        // A null wParam removes the buddy; alignment then does nothing.
        state->buddy = reinterpret_cast<HWND>(wparam);
        align_to_buddy(window, *state);
        return reinterpret_cast<LRESULT>(previous);
    }
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(state->buddy);
    case WM_LBUTTONDOWN: {
        RECT client = control_client_rect(window);
        bool horizontal = style_of(window) & UDS_HORZ;
        bool first_half =
            horizontal ? GET_X_LPARAM(lparam) < client.right / 2 : GET_Y_LPARAM(lparam) < client.bottom / 2;
        // Up is the top half, or the right half of a horizontal control.
        state->pressed = (horizontal ? !first_half : first_half) ? 1 : -1;
        SetCapture(window);
        repaint_control(window);
        // Each press steps once.
        step(window, *state, state->pressed);
        return 0;
    }
    case WM_LBUTTONUP:
        // Only a press that began here sends SB_ENDSCROLL.
        if (state->pressed) {
            state->pressed = 0;
            ReleaseCapture();
            repaint_control(window);
            if (HWND parent = GetParent(window))
                SendMessageA(parent, (style_of(window) & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL,
                             MAKEWPARAM(SB_ENDSCROLL, static_cast<WORD>(state->position)),
                             reinterpret_cast<LPARAM>(window));
        }
        return 0;
    // A lost capture clears the press without SB_ENDSCROLL or a repaint.
    case WM_CAPTURECHANGED: state->pressed = 0; return 0;
    case WM_KEYDOWN:
        if (wparam == VK_UP || wparam == VK_DOWN) {
            step(window, *state, wparam == VK_UP ? 1 : -1);
            return 0;
        }
        // Other keys get default handling.
        break;
    case WM_PAINT: paint(window, *state); return 0;
    case WM_ERASEBKGND: return 1;
    default: break;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}
