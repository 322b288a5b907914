/*
 * Implements a drop-down combo box whose items live in combo_state's list_items. CB_ list messages
 * go to the shared list-request handler, and the field shows the current item. Dropping creates a
 * separate popup below the field with the root window as its parent; the popup finds its combo box
 * through GWLP_USERDATA and paints the combo's rows straight from its state. A click in the popup
 * sends the private picked_message back, so the combo selects that row and closes up, telling its
 * parent CBN_SELCHANGE, CBN_SELENDOK or CBN_SELENDCANCEL, then CBN_CLOSEUP. Closing without
 * accepting restores the row that was current when the list dropped.
 */
#include "compat/controls/combo_box.h"
#include "compat/utf8_text.h"

#include <algorithm>
#include <optional>

#include "compat/controls/control_paint.h"
#include "compat/controls/control_state.h"
#include "compat/controls/dialog_codes.h"
#include "compat/controls/list_box.h"
#include "compat/controls/list_requests.h"
#include "compat/controls/list_rows.h"
#include "compat/def_window_proc.h"
#include "compat/gdi/gdi_types.h"
#include "compat/input_focus.h"
#include "compat/keyboard.h"
#include "compat/message_loop.h"
#include "compat/surface_paint.h"
#include "compat/window_attributes.h"
#include "compat/window_messages.h"
#include "compat/window_paint.h"
#include "compat/window_placement.h"
#include "compat/window_styles.h"
#include "compat/window_tree.h"

namespace {

// From the dropped list to its combo box: the row the user picked (-1: none).
constexpr UINT picked_message = WM_USER + 0x3F0;

// dropped is the popup while the list is open and null otherwise; selection_when_dropped is saved
// at each drop so a cancel can restore it.
struct combo_state : control_state {
    // CBS_SORT at creation decides whether added strings are kept in order.
    explicit combo_state(bool sorted) { list.items = string_list(sorted); }
    list_items list;
    int dropped_height = 100;  // the list's height when dropped, from the template
    HWND dropped = nullptr;
    int selection_when_dropped = -1;
};

// Maps each CB_ list message to a shared request so the combo and list box share one
// implementation; anything else gives nullopt and goes on to the switch.
std::optional<list_request> request_of(UINT message)
{
    switch (message) {
    case CB_ADDSTRING: return list_request::add;
    case CB_INSERTSTRING: return list_request::insert;
    case CB_DELETESTRING: return list_request::remove;
    case CB_RESETCONTENT: return list_request::reset;
    case CB_GETCOUNT: return list_request::count;
    case CB_GETCURSEL: return list_request::get_current;
    case CB_SETCURSEL: return list_request::set_current;
    case CB_GETLBTEXT: return list_request::get_text;
    case CB_GETLBTEXTLEN: return list_request::get_text_length;
    case CB_FINDSTRING: return list_request::find;
    case CB_FINDSTRINGEXACT: return list_request::find_exact;
    case CB_SELECTSTRING: return list_request::select_string;
    case CB_GETITEMDATA: return list_request::get_data;
    case CB_SETITEMDATA: return list_request::set_data;
    default: return std::nullopt;
    }
}

// The field shows the selected item's text as the window text.
void show_selection(HWND window, const combo_state& state)
{
    // With no valid current row, such as -1, the field shows an empty text.
    const char* text =
        state.list.items.valid(state.list.current) ? state.list.items.text(state.list.current).c_str() : "";
    DefWindowProcA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    repaint_control(window);
    // An open popup repaints as well so its highlight follows the new row.
    if (state.dropped)
        InvalidateRect(state.dropped, nullptr, TRUE);
}

// False when the parent destroyed the combo box on hearing of the change.
bool user_select(HWND window, combo_state& state, int index)
{
    // Rows out of range are clamped to the list, so Up on row 0 stays at 0 and, with nothing
    // changed, notifies no one.
    index = std::clamp(index, 0, state.list.items.count() - 1);
    if (index < 0 || index == state.list.current)
        return true;
    state.list.current = index;
    show_selection(window, state);
    return notify_parent(window, CBN_SELCHANGE);
}

void close_up(HWND window, combo_state& state, bool accept)
{
    if (!state.dropped)
        return;
    // dropped is cleared before DestroyWindow, so anything reached during destruction sees the
    // list as closed.
    HWND dropped = state.dropped;
    state.dropped = nullptr;
    DestroyWindow(dropped);
    // A cancel restores the saved row and reports that as a selection change before
    // CBN_SELENDCANCEL.
    if (!accept && state.list.current != state.selection_when_dropped) {
        state.list.current = state.selection_when_dropped;
        show_selection(window, state);
        notify_parent(window, CBN_SELCHANGE);
    }
    notify_parent(window, accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
    notify_parent(window, CBN_CLOSEUP);
}

void drop_down(HWND window, combo_state& state)
{
    if (state.dropped)
        return;
    // The parent hears CBN_DROPDOWN before the popup exists; if it destroys the combo,
    // notify_parent gives false and nothing more is touched.
    if (!notify_parent(window, CBN_DROPDOWN))
        return;
    RECT field;
    GetWindowRect(window, &field);
    // Fits the rows plus 4 pixels of border, at least one row and at most dropped_height: three
    // items with 16-pixel rows give 52 unless dropped_height is smaller.
    int rows = std::max(1, state.list.items.count());
    int height = std::min(state.dropped_height, rows * list_row_height + 4);
    state.selection_when_dropped = state.list.current;
    // A topmost tool window placed in screen coordinates right under the field and just as wide.
    state.dropped = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, combo_list_class_name, "",
                                    WS_POPUP | WS_BORDER | WS_VISIBLE, field.left, field.bottom,
                                    rect_width(field), std::max(height, list_row_height + 4),
                                    GetAncestor(window, GA_ROOT), nullptr, nullptr, nullptr);
    // The popup reads the combo's handle from here to paint its items and send picks back.
    if (state.dropped)
        SetWindowLongPtrA(state.dropped, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
}

void paint(HWND window, const combo_state& state)
{
    control_paint painter(window);
    RECT client = painter.client();
    painter.field(client);
    // The arrow button sits in the 15 pixels inside the right edge; a field no wider than 17
    // pixels draws none.
    RECT button{client.right - 17, client.top + 2, client.right - 2, client.bottom - 2};
    if (button.left > client.left) {
        painter.raised(button);
        painter.arrow(button, 1);
    }
    if (state.list.items.valid(state.list.current)) {
        const std::string& text = state.list.items.text(state.list.current);
        RECT place{client.left + 3, client.top, button.left - 1, client.bottom};
        bool focused = GetFocus() == window;
        // With focus, the text sits in the field colour on a selection-coloured bar inset 3 pixels
        // top and bottom.
        if (focused)
            painter.fill(RECT{place.left, client.top + 3, place.right, client.bottom - 3},
                         selection_colour_pixel);
        painter.text(place, text.c_str(), static_cast<int>(text.size()),
                     DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, !IsWindowEnabled(window),
                     focused ? field_colour_pixel : 0);
    }
}

}  // namespace

LRESULT combo_box_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (LRESULT answer = 0; answer_font_message(window, message, wparam, lparam, answer))
        return answer;
    combo_state* state = state_of<combo_state>(window);
    // Until WM_CREATE attaches the state, every other message goes straight to the default
    // handler.
    if (!state && message != WM_CREATE)
        return DefWindowProcA(window, message, wparam, lparam);
    if (std::optional<list_request> request = request_of(message)) {
        bool changed = false;
        LRESULT result = answer_list_request(state->list, *request, wparam, lparam, changed);
        // The field is refreshed only when the list handler reports a change.
        if (changed)
            show_selection(window, *state);
        return result;
    }
    switch (message) {
    case WM_CREATE: {
        DWORD style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
        attach_control_state(window, new combo_state((style & CBS_SORT) != 0));
        state = state_of<combo_state>(window);
        RECT rect;
        GetClientRect(window, &rect);
        // The window keeps the field's height; the template's height is the dropped list's.
        if ((style & 3) != CBS_SIMPLE) {
            // The template's height beyond the field becomes the dropped height, never under one
            // row plus border: a 120-pixel template with a 20-pixel field gives 100.
            state->dropped_height = std::max<int>(rect.bottom - combo_field_height, list_row_height + 4);
            // The window shrinks to the field's height and keeps its width.
            SetWindowPos(window, nullptr, 0, 0, rect.right, combo_field_height, SWP_NOMOVE | SWP_NOZORDER);
        }
        return 0;
    }
    case WM_DESTROY:
        // The popup's parent is the root window rather than the combo, so it is destroyed here.
        if (state->dropped) {
            HWND dropped = state->dropped;
            state->dropped = nullptr;
            DestroyWindow(dropped);
        }
        break;
    case WM_NCDESTROY: free_control_state(window); break;
    case WM_GETDLGCODE:
        // While dropped, Enter and Esc close the list instead of the dialog.
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (state->dropped ? DLGC_WANTALLKEYS : 0);
    case CB_SHOWDROPDOWN:
        // A nonzero wparam drops the list; zero closes it and accepts the current row; either way
        // the answer is TRUE.
        if (wparam)
            drop_down(window, *state);
        else
            close_up(window, *state, true);
        return TRUE;
    case CB_GETDROPPEDSTATE: return state->dropped != nullptr;
    case picked_message:
        // A negative row, from a click below the items, closes as a cancel; if selecting led the
        // parent to destroy the combo, this returns without touching the state.
        if (static_cast<int>(wparam) >= 0 && !user_select(window, *state, static_cast<int>(wparam)))
            return 0;
        close_up(window, *state, static_cast<int>(wparam) >= 0);
        return 0;
    case WM_KEYDOWN:
        switch (wparam) {
        case VK_UP: user_select(window, *state, state->list.current - 1); return 0;
        case VK_DOWN:
            // Alt with Down opens the list; Down alone moves to the next item.
            if (GetKeyState(VK_MENU) < 0)
                drop_down(window, *state);
            else
                user_select(window, *state, state->list.current + 1);
            return 0;
        case VK_HOME: user_select(window, *state, 0); return 0;
        case VK_END: user_select(window, *state, state->list.items.count() - 1); return 0;
        case VK_F1 + 3:  // F4 opens and closes the list
            if (state->dropped)
                close_up(window, *state, true);
            else
                drop_down(window, *state);
            return 0;
        case VK_RETURN: close_up(window, *state, true); return 0;
        case VK_ESCAPE: close_up(window, *state, false); return 0;
        default: break;
        }
        break;
    case WM_CHAR: {
        // A typed letter selects the next item that begins with it.
        const std::string prefix = utf8_of_code_point(static_cast<uint32_t>(wparam));
        // Control characters below 32 are ignored; the search starts from the current row.
        if (wparam >= 32) {
            int found = state->list.items.find(prefix.c_str(), state->list.current, false);
            if (found >= 0)
                user_select(window, *state, found);
        }
        return 0;
    }
    case WM_LBUTTONDOWN:
        // Focus first, since its notifications may let the parent destroy the combo.
        SetFocus(window);
        if (!IsWindow(window))
            return 0;  // the parent closed on hearing of the focus
        if (state->dropped)
            close_up(window, *state, true);
        else
            drop_down(window, *state);
        return 0;
    case WM_SETFOCUS:
        repaint_control(window);
        notify_parent(window, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        // Losing focus closes an open list and accepts the current row.
        close_up(window, *state, true);
        repaint_control(window);
        notify_parent(window, CBN_KILLFOCUS);
        return 0;
    case WM_ENABLE: repaint_control(window); return 0;
    case WM_PAINT: paint(window, *state); return 0;
    case WM_ERASEBKGND: return 1;
    default: break;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

LRESULT combo_list_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    // The combo box stored by drop_down; until it is set, clicks and painting find no combo.
    HWND combo = reinterpret_cast<HWND>(GetWindowLongPtrA(window, GWLP_USERDATA));
    switch (message) {
    // The popup never takes activation, so the combo keeps focus and keyboard input while the list
    // is open.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_LBUTTONDOWN:
        if (combo && IsWindow(combo)) {
            // Rows start 2 pixels down inside the border: with 16-pixel rows a click at y = 37 is
            // row (37 - 2) / 16 = 2. Rows outside the count are sent as -1, a cancel.
            int row = (GET_Y_LPARAM(lparam) - 2) / list_row_height;
            int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
            SendMessageA(combo, picked_message, row >= 0 && row < count ? row : -1, 0);
        }
        return 0;
    case WM_PAINT: {
        control_paint painter(window);
        RECT client = painter.client();
        painter.fill(client, field_colour_pixel);
        if (combo && IsWindow(combo))
            if (combo_state* state = state_of<combo_state>(combo))
                paint_list_rows(painter, state->list, 0, RECT{2, 2, client.right - 2, client.bottom - 2});
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    default: break;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}
