/*
 * Runs the single-selection list box. WM_CREATE attaches a list_box_state holding the items, the
 * selection and the first visible row, and WM_NCDESTROY frees it. Item messages become
 * list_request values answered by answer_list_request, with a repaint whenever it reports a
 * change. Arrow keys, Home, End and clicks go through user_select, which is the only path that
 * tells the parent of a selection change, so a selection set by message stays silent. Painting
 * draws the field and hands the rows to paint_list_rows inside a two-pixel margin.
 */
#include "compat/controls/list_box.h"

#include <algorithm>
#include <optional>

#include "compat/controls/control_paint.h"
#include "compat/controls/control_state.h"
#include "compat/controls/dialog_codes.h"
#include "compat/controls/list_requests.h"
#include "compat/controls/list_rows.h"
#include "compat/def_window_proc.h"
#include "compat/input_focus.h"
#include "compat/keyboard.h"
#include "compat/surface_paint.h"
#include "compat/window_attributes.h"
#include "compat/window_messages.h"
#include "compat/window_tree.h"

namespace {

// Per-window data attached at WM_CREATE. top is the index of the item drawn in the first row; it
// is used both for painting and for turning a click's height into an item.
struct list_box_state : control_state {
    explicit list_box_state(bool sorted) { list.items = string_list(sorted); }
    list_items list;
    int top = 0;
};

// Messages with no request here fall through to the procedure's own switch.
std::optional<list_request> request_of(UINT message)
{
    switch (message) {
    case LB_ADDSTRING: return list_request::add;
    case LB_INSERTSTRING: return list_request::insert;
    case LB_DELETESTRING: return list_request::remove;
    case LB_RESETCONTENT: return list_request::reset;
    case LB_GETCOUNT: return list_request::count;
    case LB_GETCURSEL: return list_request::get_current;
    case LB_SETCURSEL: return list_request::set_current;
    case LB_GETTEXT: return list_request::get_text;
    case LB_GETTEXTLEN: return list_request::get_text_length;
    case LB_FINDSTRING: return list_request::find;
    case LB_FINDSTRINGEXACT: return list_request::find_exact;
    case LB_SELECTSTRING: return list_request::select_string;
    case LB_GETITEMDATA: return list_request::get_data;
    case LB_SETITEMDATA: return list_request::set_data;
    default: return std::nullopt;
    }
}

// The user picked an item: select it and tell the parent when it asked to hear.
void user_select(HWND window, list_box_state& state, int index)
{
    // Clamping keeps keys at the ends from leaving the list. With current 3 of four items, VK_DOWN
    // asks for 4, which is clamped to 3; that equals current, so nothing is repainted or sent.
    // With no selection, VK_UP asks for -2 and lands on item 0.
    index = std::clamp(index, 0, state.list.items.count() - 1);
    if (index < 0 || index == state.list.current)
        return;
    state.list.current = index;
    repaint_control(window);
    if (GetWindowLongA(window, GWL_STYLE) & LBS_NOTIFY)
        notify_parent(window, LBN_SELCHANGE);
}

void paint(HWND window, const list_box_state& state)
{
    control_paint painter(window);
    RECT client = painter.client();
    painter.field(client);
    paint_list_rows(painter, state.list, state.top, RECT{2, 2, client.right - 2, client.bottom - 2});
}

}  // namespace

LRESULT list_box_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (LRESULT answer = 0; answer_font_message(window, message, wparam, lparam, answer))
        return answer;
    list_box_state* state = state_of<list_box_state>(window);
    // Before WM_CREATE there is no state yet, so early messages get the default answer.
    if (!state && message != WM_CREATE)
        return DefWindowProcA(window, message, wparam, lparam);
    if (std::optional<list_request> request = request_of(message)) {
        bool changed = false;
        LRESULT result = answer_list_request(state->list, *request, wparam, lparam, changed);
        if (changed)
            repaint_control(window);
        return result;
    }
    switch (message) {
    case WM_CREATE:
        // LBS_SORT is read only here, so the list keeps the ordering it was created with.
        attach_control_state(window, new list_box_state((GetWindowLongA(window, GWL_STYLE) & LBS_SORT) != 0));
        return 0;
    case WM_NCDESTROY: free_control_state(window); break;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    // With at most one selection, an item is selected only when it is the current one.
    case LB_GETSEL: return static_cast<int>(wparam) == state->list.current ? 1 : 0;
    case LB_GETTOPINDEX: return state->top;
    case LB_SETTOPINDEX:
        if (!state->list.items.valid(static_cast<int>(wparam)))
            return LB_ERR;
        state->top = static_cast<int>(wparam);
        repaint_control(window);
        return 0;
    case LB_GETITEMHEIGHT: return list_row_height;
    case WM_KEYDOWN:
        switch (wparam) {
        case VK_UP: user_select(window, *state, state->list.current - 1); return 0;
        case VK_DOWN: user_select(window, *state, state->list.current + 1); return 0;
        case VK_HOME: user_select(window, *state, 0); return 0;
        case VK_END: user_select(window, *state, state->list.items.count() - 1); return 0;
        default: break;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        SetFocus(window);
        if (!IsWindow(window))
            return 0;  // the parent closed on hearing of the focus
        // Rows start two pixels down and are list_row_height tall. With top 5, a click at y 30
        // gives (30 - 2) / 13 = 2 rows down, which is item 7.
        int index = state->top + (GET_Y_LPARAM(lparam) - 2) / list_row_height;
        if (state->list.items.valid(index)) {
            user_select(window, *state, index);
            if (message == WM_LBUTTONDBLCLK && (GetWindowLongA(window, GWL_STYLE) & LBS_NOTIFY))
                notify_parent(window, LBN_DBLCLK);
        }
        return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: repaint_control(window); break;
    case WM_PAINT: paint(window, *state); return 0;
    case WM_ERASEBKGND: return 1;
    default: break;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}
