/*
 * Runs the trackbar's window procedure. Per-window state holds the range, position, step sizes and
 * ticks, and pixel_of and position_at convert between positions and a channel inset channel_margin
 * pixels from each end. Keys and page clicks go through user_move, while thumb drags take their
 * own path through WM_MOUSEMOVE and WM_LBUTTONUP; both repaint and report to the parent with
 * WM_HSCROLL or WM_VSCROLL. The parent may destroy the control while handling a report, so each
 * follow-up report is sent only if the first one left the window alive.
 */
#include "compat/controls/trackbar.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "compat/controls/control_paint.h"
#include "compat/controls/control_state.h"
#include "compat/controls/dialog_codes.h"
#include "compat/def_window_proc.h"
#include "compat/input_focus.h"
#include "compat/keyboard.h"
#include "compat/message_loop.h"
#include "compat/surface_paint.h"
#include "compat/window_attributes.h"
#include "compat/window_messages.h"
#include "compat/window_tree.h"

namespace {

constexpr int thumb_length = 11;
constexpr int channel_margin = 8;

// line and page are the key and click steps, tick_frequency spaces TBS_AUTOTICKS ticks, and
// drag_offset is how far from the thumb's centre the press landed, so the thumb keeps its grip
// rather than jumping under the pointer.
struct trackbar_state : control_state {
    int minimum = 0;
    int maximum = 100;
    int position = 0;
    int line = 1;
    int page = 20;
    int tick_frequency = 1;
    std::set<int> ticks;
    bool dragging = false;
    int drag_offset = 0;
};

bool vertical(HWND window)
{
    return (GetWindowLongA(window, GWL_STYLE) & TBS_VERT) != 0;
}

int clamp_position(const trackbar_state& state, int position)
{
    // std::clamp needs its upper bound at or above the lower, so an inverted range (maximum below
    // minimum) pins every position to minimum.
    return std::clamp(position, state.minimum, std::max(state.minimum, state.maximum));
}

// The channel's extent along the bar, in client pixels.
void channel_of(HWND window, int& start, int& length)
{
    RECT client = control_client_rect(window);
    int extent = vertical(window) ? client.bottom : client.right;
    start = channel_margin;
    // The length is at least 1, so position_at never divides by zero, even in a window narrower
    // than both margins.
    length = std::max(1, extent - 2 * channel_margin);
}

int pixel_of(HWND window, const trackbar_state& state, int position)
{
    int start, length;
    channel_of(window, start, length);
    // An empty range (minimum equal to maximum) gets span 1, so every position maps to the channel
    // start. With range 0 to 100 and a 200-pixel channel, position 50 gives 8 + 50*200/100 = 108;
    // the long long keeps wide ranges from overflowing.
    int span = std::max(1, state.maximum - state.minimum);
    return start + static_cast<int>(static_cast<long long>(position - state.minimum) * length / span);
}

int position_at(HWND window, const trackbar_state& state, int pixel)
{
    int start, length;
    channel_of(window, start, length);
    int span = state.maximum - state.minimum;
    // Uses the raw span, which may be zero or negative; clamp_position then brings the result back
    // into range.
    long long scaled = static_cast<long long>(pixel - start) * span;
    int position =
        state.minimum + static_cast<int>((scaled + (scaled >= 0 ? length / 2 : -length / 2)) / length);
    return clamp_position(state, position);
}

// False when the parent destroyed the trackbar on hearing of it.
bool report(HWND window, WORD code, int position)
{
    HWND parent = GetParent(window);
    if (!parent)
        return true;
    // Only the thumb codes carry the position, cut to 16 bits, in the high word; other codes send
    // 0 there, and trackbar_scroll_position asks the control instead.
    WORD shown = (code == TB_THUMBTRACK || code == TB_THUMBPOSITION) ? static_cast<WORD>(position) : 0;
    SendMessageA(parent, vertical(window) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, shown),
                 reinterpret_cast<LPARAM>(window));
    return IsWindow(window) != FALSE;
}

// Moves as the user asked, then tells the parent what happened and that it ended.
void user_move(HWND window, trackbar_state& state, int position, WORD code)
{
    // The parent hears of every user move, including one that changes nothing, such as Home at the
    // minimum; the repaint happens only on a change.
    position = clamp_position(state, position);
    if (position != state.position) {
        state.position = position;
        repaint_control(window);
    }
    // TB_ENDTRACK follows only if the control outlived the first report.
    if (report(window, code, state.position))
        report(window, TB_ENDTRACK, state.position);
}

void paint(HWND window, const trackbar_state& state)
{
    control_paint painter(window);
    RECT client = painter.client();
    painter.fill(client, face_colour_pixel);
    // The thumb is 11 pixels along the bar (5 before the centre and 6 after, counting the pixel at
    // the centre) and 16 across, centred on the position's pixel.
    int thumb = pixel_of(window, state, state.position);
    if (vertical(window)) {
        int middle = client.right / 2;
        painter.sunken(RECT{middle - 2, channel_margin, middle + 2, client.bottom - channel_margin});
        painter.raised(RECT{middle - 8, thumb - thumb_length / 2, middle + 8, thumb + thumb_length / 2 + 1});
    } else {
        // A horizontal bar's centre line sits at most 10 pixels from the top, however tall the
        // window is.
        int middle = std::min<int>(client.bottom / 2, 10);
        painter.sunken(RECT{channel_margin, middle - 2, client.right - channel_margin, middle + 2});
        painter.raised(RECT{thumb - thumb_length / 2, middle - 8, thumb + thumb_length / 2 + 1, middle + 8});
    }
}

LRESULT key_down(HWND window, trackbar_state& state, WPARAM key)
{
    switch (key) {
    case VK_LEFT:
    // Left and Up both lower the position and report TB_LINEUP; Right and Down raise it.
    case VK_UP: user_move(window, state, state.position - state.line, TB_LINEUP); return 0;
    case VK_RIGHT:
    case VK_DOWN: user_move(window, state, state.position + state.line, TB_LINEDOWN); return 0;
    case VK_PRIOR: user_move(window, state, state.position - state.page, TB_PAGEUP); return 0;
    case VK_NEXT: user_move(window, state, state.position + state.page, TB_PAGEDOWN); return 0;
    case VK_HOME: user_move(window, state, state.minimum, TB_TOP); return 0;
    case VK_END: user_move(window, state, state.maximum, TB_BOTTOM); return 0;
    // Any other key goes to the default procedure with lParam 0, not the key's own.
    default: return DefWindowProcA(window, WM_KEYDOWN, key, 0);
    }
}

}  // namespace

LRESULT trackbar_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    // Font messages are answered before the state lookup, so they work even before WM_CREATE.
    if (LRESULT answer = 0; answer_font_message(window, message, wparam, lparam, answer))
        return answer;
    trackbar_state* state = state_of<trackbar_state>(window);
    // Before WM_CREATE attaches state, every other message gets default handling.
    if (!state && message != WM_CREATE)
        return DefWindowProcA(window, message, wparam, lparam);
    switch (message) {
    case WM_CREATE: attach_control_state(window, new trackbar_state); return 0;
    // After freeing, the message still falls through to DefWindowProcA.
    case WM_NCDESTROY: free_control_state(window); break;
    // Asking for arrow keys keeps the dialog from using them to move focus.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case TBM_GETPOS: return state->position;
    case TBM_GETRANGEMIN: return state->minimum;
    case TBM_GETRANGEMAX: return state->maximum;
    case TBM_SETPOS:
        // Setting the position from code clamps it and repaints only when wParam is non-zero; it
        // never reports to the parent.
        state->position = clamp_position(*state, static_cast<int>(lparam));
        if (wparam)
            repaint_control(window);
        return 0;
    case TBM_SETRANGE:
        // Both ends are signed 16-bit words of lParam, minimum low and maximum high; for example
        // 0x0064FFF6 gives the range -10 to 100.
        state->minimum = static_cast<SHORT>(LOWORD(static_cast<uintptr_t>(lparam)));
        state->maximum = static_cast<SHORT>(HIWORD(static_cast<uintptr_t>(lparam)));
        state->position = clamp_position(*state, state->position);
        if (wparam)
            repaint_control(window);
        return 0;
    case TBM_SETRANGEMIN:
    case TBM_SETRANGEMAX:
        (message == TBM_SETRANGEMIN ? state->minimum : state->maximum) = static_cast<int>(lparam);
        state->position = clamp_position(*state, state->position);
        if (wparam)
            repaint_control(window);
        return 0;
    case TBM_SETTIC:
        // A tick must lie strictly inside the range; the set drops duplicates.
        if (lparam <= state->minimum || lparam >= state->maximum)
            return FALSE;
        state->ticks.insert(static_cast<int>(lparam));
        return TRUE;
    case TBM_CLEARTICS: state->ticks.clear(); return 0;
    // A frequency of at least 1 keeps the division in TBM_GETNUMTICS from dividing by zero.
    case TBM_SETTICFREQ: state->tick_frequency = std::max(1, static_cast<int>(wparam)); return 0;
    case TBM_GETNUMTICS:
        // The two ends and every tick between them.
        if (GetWindowLongA(window, GWL_STYLE) & TBS_NOTICKS)
            return 0;
        if (GetWindowLongA(window, GWL_STYLE) & TBS_AUTOTICKS)
            return 2 + std::max(0, (state->maximum - state->minimum - 1) / state->tick_frequency);
        return 2 + static_cast<LRESULT>(state->ticks.size());
    case TBM_SETPAGESIZE: {
        int previous = state->page;
        state->page = static_cast<int>(lparam);
        return previous;
    }
    case TBM_GETPAGESIZE: return state->page;
    case TBM_SETLINESIZE: {
        int previous = state->line;
        state->line = static_cast<int>(lparam);
        return previous;
    }
    case TBM_GETLINESIZE: return state->line;
    case WM_KEYDOWN: return key_down(window, *state, wparam);
    case WM_LBUTTONDOWN: {
        SetFocus(window);
        if (!IsWindow(window))
            return 0;  // the parent closed on hearing of the focus
        int along = vertical(window) ? GET_Y_LPARAM(lparam) : GET_X_LPARAM(lparam);
        int thumb = pixel_of(window, *state, state->position);
        // A press within 5 pixels of the thumb's centre starts a drag; a press elsewhere moves one
        // page toward it.
        if (std::abs(along - thumb) <= thumb_length / 2) {
            state->dragging = true;
            state->drag_offset = along - thumb;
            SetCapture(window);
        } else if (along < thumb) {
            user_move(window, *state, state->position - state->page, TB_PAGEUP);
        } else {
            user_move(window, *state, state->position + state->page, TB_PAGEDOWN);
        }
        return 0;
    }
    case WM_MOUSEMOVE:
        if (state->dragging) {
            int along = vertical(window) ? GET_Y_LPARAM(lparam) : GET_X_LPARAM(lparam);
            // Subtracting drag_offset turns the pointer's pixel back into the thumb centre's pixel
            // before converting it to a position.
            int position = position_at(window, *state, along - state->drag_offset);
            if (position != state->position) {
                state->position = position;
                repaint_control(window);
                // During a drag only TB_THUMBTRACK is sent, and only when the position changes.
                report(window, TB_THUMBTRACK, position);
            }
        }
        return 0;
    case WM_LBUTTONUP:
        if (state->dragging) {
            state->dragging = false;
            ReleaseCapture();
            // Release ends the drag with TB_THUMBPOSITION, then TB_ENDTRACK if the control still
            // exists.
            if (report(window, TB_THUMBPOSITION, state->position))
                report(window, TB_ENDTRACK, state->position);
        }
        return 0;
    // A lost capture stops the drag without sending TB_THUMBPOSITION or TB_ENDTRACK.
    case WM_CAPTURECHANGED: state->dragging = false; return 0;
    case WM_SETFOCUS:
    // Focus changes repaint, then still reach the default procedure.
    case WM_KILLFOCUS: repaint_control(window); break;
    case WM_PAINT: paint(window, *state); return 0;
    // Answering 1 skips erasing, because paint fills the whole client itself.
    case WM_ERASEBKGND: return 1;
    default: break;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

int trackbar_scroll_position(UINT code, UINT position, HWND trackbar)
{
    if (code == TB_THUMBPOSITION || code == TB_THUMBTRACK)
        return static_cast<int>(position);
    // For every other code the high word carries 0, so the control is asked for its position.
    return static_cast<int>(SendMessageA(trackbar, TBM_GETPOS, 0, 0));
}
