/*
 * Implements the button window procedure on a per-window button_state attached at WM_CREATE and
 * freed at WM_NCDESTROY. The low four style bits pick the kind: push buttons paint raised or
 * sunken from the pushed flag, check and radio kinds paint a 13-pixel box with a tick, and group
 * boxes paint a framed label and report themselves transparent to hit-testing. Mouse presses and
 * the space bar both go through BM_SETSTATE to show the pushed look and end in click, which
 * advances automatic check states, clears the rest of an automatic radio group and sends
 * BN_CLICKED to the parent.
 */
#include "compat/controls/button.h"

#include <algorithm>
#include <string>

#include "compat/controls/control_paint.h"
#include "compat/controls/control_state.h"
#include "compat/controls/dialog_codes.h"
#include "compat/def_window_proc.h"
#include "compat/gdi/gdi_types.h"
#include "compat/input_focus.h"
#include "compat/keyboard.h"
#include "compat/message_loop.h"
#include "compat/surface_paint.h"
#include "compat/window_attributes.h"
#include "compat/window_messages.h"
#include "compat/window_placement.h"
#include "compat/window_styles.h"
#include "compat/window_tree.h"

namespace {

// tracking is set only between a left press on the button and its release or a loss of capture;
// pushed is also set by the space bar and by BM_SETSTATE from outside.
struct button_state : control_state {
    UINT check = BST_UNCHECKED;
    bool pushed = false;
    bool tracking = false;  // the mouse went down on it and is held
};

DWORD type_of(HWND window)
{
    return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) & BS_TYPEMASK;
}

bool is_radio(DWORD type)
{
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

// Unchecks the other automatic radio buttons of the group the button is in.
void uncheck_group_of(HWND button)
{
    HWND parent = GetParent(button);
    if (!parent)
        return;
    // The group starts at the last WS_GROUP control up to the button.
    HWND first = GetWindow(button, GW_HWNDFIRST);
    // Starting at the first sibling means that, with no WS_GROUP control above the button, the
    // group begins at the parent's first child.
    HWND group_start = first;
    for (HWND item = first; item; item = GetWindow(item, GW_HWNDNEXT)) {
        if (GetWindowLongA(item, GWL_STYLE) & WS_GROUP)
            group_start = item;
        if (item == button)
            break;
    }
    // The walk ends at the next control carrying WS_GROUP, which starts the next group; manual
    // radio buttons and other kinds in the range keep their state.
    for (HWND item = group_start; item; item = GetWindow(item, GW_HWNDNEXT)) {
        if (item != group_start && (GetWindowLongA(item, GWL_STYLE) & WS_GROUP))
            break;
        if (item != button && type_of(item) == BS_AUTORADIOBUTTON)
            SendMessageA(item, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

void click(HWND window)
{
    // Changes go through BM_SETCHECK to itself so the procedure's repaint runs. BS_AUTO3STATE
    // cycles unchecked, checked, indeterminate, and (2 + 1) % 3 = 0 goes back to unchecked;
    // BS_CHECKBOX, BS_3STATE and BS_RADIOBUTTON keep their state and only notify.
    button_state* state = state_of<button_state>(window);
    DWORD type = type_of(window);
    if (state) {
        if (type == BS_AUTOCHECKBOX)
            SendMessageA(window, BM_SETCHECK, state->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
        else if (type == BS_AUTO3STATE)
            SendMessageA(window, BM_SETCHECK, (state->check + 1) % 3, 0);
        else if (type == BS_AUTORADIOBUTTON) {
            SendMessageA(window, BM_SETCHECK, BST_CHECKED, 0);
            // The group walk skips this button, so checking it first and clearing afterwards
            // leaves it the one checked automatic radio button of its group.
            uncheck_group_of(window);
        }
    }
    // Sent even when no state is attached, so the parent still hears of the click.
    notify_parent(window, BN_CLICKED);
}

std::string caption_of(HWND window)
{
    char text[256];
    // Captions longer than 255 bytes are cut to 255; a negative length gives an empty string.
    int length = GetWindowTextA(window, text, sizeof text);
    return std::string(text, static_cast<size_t>(std::max(0, length)));
}

// A tick three pixels thick in the 7 x 7 middle of a 13-pixel box: down
// two steps from the left, then up four to the top right corner.
void draw_tick(const control_paint& painter, const RECT& box, uint32_t colour)
{
    // Each column's top inside the 7-row area, three rows tall: column 0 covers rows 2 to 4,
    // column 2 the lowest rows 4 to 6, column 6 rows 0 to 2.
    constexpr int tops[7] = {2, 3, 4, 3, 2, 1, 0};
    for (int column = 0; column < 7; ++column) {
        const LONG x = box.left + 3 + column;
        const LONG y = box.top + 3 + tops[column];
        painter.fill(RECT{x, y, x + 1, y + 3}, colour);
    }
}

void paint(HWND window, const button_state& state)
{
    control_paint painter(window);
    RECT client = painter.client();
    DWORD type = type_of(window);
    std::string caption = caption_of(window);
    bool grey = !IsWindowEnabled(window);
    int length = static_cast<int>(caption.size());
    // The whole client is filled with the face colour first, so every kind draws on a clean
    // background.
    painter.fill(client, face_colour_pixel);
    if (type == BS_GROUPBOX) {
        // The frame starts half a text line down, so the label drawn on its face-coloured patch
        // sits across the top edge.
        int half = control_text_height(window) / 2;
        painter.frame(RECT{client.left, client.top + half, client.right, client.bottom}, shadow_colour_pixel);
        if (length > 0) {
            // The patch runs from 8 to 12 plus the text width; moving the text in by 2 leaves 2
            // pixels of face on each side.
            RECT label{client.left + 8, client.top,
                       client.left + 12 + control_text_width(window, caption.c_str(), length),
                       client.top + control_text_height(window)};
            painter.fill(label, face_colour_pixel);
            label.left += 2;
            painter.text(label, caption.c_str(), length, DT_LEFT | DT_SINGLELINE, grey);
        }
        return;
    }
    if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
        if (state.pushed)
            painter.sunken(client);
        else
            painter.raised(client);
        if (type == BS_DEFPUSHBUTTON)
            painter.frame(client, dark_colour_pixel);
        RECT label = client;
        // While pushed the caption shifts one pixel right and down to follow the sunken edge.
        if (state.pushed)
            OffsetRect(&label, 1, 1);
        painter.text(label, caption.c_str(), length, DT_CENTER | DT_VCENTER | DT_SINGLELINE, grey);
        return;
    }
    // Check and radio kinds share one 13-pixel box centred vertically: a client 21 pixels high
    // gives a top of (21 - 13) / 2 = 4.
    int size = 13;
    int top = (client.bottom - size) / 2;
    RECT box{client.left, top, client.left + size, top + size};
    painter.field(box);
    if (state.check != BST_UNCHECKED)
        draw_tick(painter, box, state.check == BST_INDETERMINATE ? shadow_colour_pixel : dark_colour_pixel);
    RECT label{box.right + 4, client.top, client.right, client.bottom};
    painter.text(label, caption.c_str(), length, DT_LEFT | DT_VCENTER | DT_SINGLELINE, grey);
}

}  // namespace

LRESULT button_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    // Font messages are answered before the state is looked up, so they work before WM_CREATE
    // attaches it.
    if (LRESULT answer = 0; answer_font_message(window, message, wparam, lparam, answer))
        return answer;
    button_state* state = state_of<button_state>(window);
    switch (message) {
    case WM_CREATE: attach_control_state(window, new button_state); return 0;
    case WM_NCDESTROY: free_control_state(window); break;
    // Tells the dialog manager what the control is: default push buttons add DLGC_DEFPUSHBUTTON,
    // radio kinds DLGC_RADIOBUTTON, and group boxes give only DLGC_STATIC.
    case WM_GETDLGCODE: {
        DWORD type = type_of(window);
        if (type == BS_GROUPBOX)
            return DLGC_STATIC;
        if (type == BS_DEFPUSHBUTTON)
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        if (type == BS_PUSHBUTTON)
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        return is_radio(type) ? DLGC_BUTTON | DLGC_RADIOBUTTON : DLGC_BUTTON;
    }
    case WM_NCHITTEST:
        // HTTRANSPARENT lets clicks inside the frame pass to the windows beneath it.
        if (type_of(window) == BS_GROUPBOX)
            return HTTRANSPARENT;
        break;
    case BM_GETCHECK: return state ? state->check : 0;
    case BM_SETCHECK:
        // Compares with the raw wparam but stores only its low two bits, so a wparam of 5 stores 1
        // (checked).
        if (state && state->check != wparam) {
            state->check = static_cast<UINT>(wparam) & 3;
            repaint_control(window);
        }
        return 0;
    case BM_GETSTATE:
        // The check value with BST_PUSHED and BST_FOCUS added: a checked, held and focused box
        // answers 1 | 4 | 8 = 13.
        return state
                   ? state->check | (state->pushed ? BST_PUSHED : 0) | (GetFocus() == window ? BST_FOCUS : 0)
                   : 0;
    case BM_SETSTATE:
        // Compared as a flag, so any nonzero wparam means pushed and repeating the same flag
        // causes no repaint.
        if (state && state->pushed != (wparam != 0)) {
            state->pushed = wparam != 0;
            repaint_control(window);
        }
        return 0;
    case BM_SETSTYLE: {
        DWORD style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
        // Only the type bits are replaced and every other style bit stays; a nonzero lparam asks
        // for a repaint.
        SetWindowLongA(window, GWL_STYLE, static_cast<LONG>((style & ~BS_TYPEMASK) | (wparam & BS_TYPEMASK)));
        if (lparam)
            repaint_control(window);
        return 0;
    }
    case BM_CLICK:
        if (IsWindowEnabled(window))
            click(window);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (!state || type_of(window) == BS_GROUPBOX)
            return 0;
        // Focus comes first because its notifications may run parent code that destroys this
        // window, so nothing touches state until IsWindow has confirmed the window still exists.
        SetFocus(window);
        if (!IsWindow(window))
            return 0;  // the parent closed on hearing of the focus
        // Capture keeps moves and the release coming here after the pointer leaves the button, so
        // the pushed look follows the pointer.
        SetCapture(window);
        state->tracking = true;
        SendMessageA(window, BM_SETSTATE, TRUE, 0);
        return 0;
    case WM_MOUSEMOVE:
        if (state && state->tracking) {
            RECT client = control_client_rect(window);
            POINT point{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
            // PtInRect's TRUE or FALSE is used directly as the pushed flag: leaving the client
            // unpushes and coming back pushes again.
            SendMessageA(window, BM_SETSTATE, PtInRect(&client, point), 0);
        }
        return 0;
    case WM_LBUTTONUP:
        if (state && state->tracking) {
            // tracking is cleared before ReleaseCapture, so any WM_CAPTURECHANGED it causes finds
            // nothing left to end.
            state->tracking = false;
            RECT client = control_client_rect(window);
            bool inside = PtInRect(&client, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}) != FALSE;
            SendMessageA(window, BM_SETSTATE, FALSE, 0);
            ReleaseCapture();
            // A release outside the client cancels the press without a click.
            if (inside)
                click(window);
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Losing capture to another window ends the press without a click.
        if (state && state->tracking) {
            state->tracking = false;
            SendMessageA(window, BM_SETSTATE, FALSE, 0);
        }
        return 0;
    case WM_KEYDOWN:
        if (wparam == VK_SPACE && state) {
            SendMessageA(window, BM_SETSTATE, TRUE, 0);
            return 0;
        }
        break;
    case WM_KEYUP:
        // A key-up clicks only while pushed, so a key-up without a space press, or after
        // BM_SETSTATE cleared the look, does nothing; other keys fall to the default.
        if (wparam == VK_SPACE && state && state->pushed) {
            SendMessageA(window, BM_SETSTATE, FALSE, 0);
            click(window);
            return 0;
        }
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    // Focus and enabled state change the look, such as greyed text, so each repaints before the
    // default handling.
    case WM_ENABLE: repaint_control(window); break;
    case WM_SETTEXT: {
        // The default handler stores the new text first, so the repaint reads the new caption.
        LRESULT result = DefWindowProcA(window, message, wparam, lparam);
        repaint_control(window);
        return result;
    }
    case WM_PAINT:
        if (state)
            paint(window, *state);
        else
            DefWindowProcA(window, message, wparam, lparam);
        return 0;
    // Erasing is reported as done because paint fills the whole client itself.
    case WM_ERASEBKGND: return 1;
    default: break;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}
