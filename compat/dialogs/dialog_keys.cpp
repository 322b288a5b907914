/*
 * Handles the keyboard inside dialogs. IsDialogMessageA takes key messages meant for a dialog or
 * any window inside it, asks the focused control through WM_GETDLGCODE which keys it wants to
 * keep, and acts on the rest itself: Tab moves between tab stops, arrows move within a group,
 * Enter presses the default button, Esc presses Cancel, and letters go to control mnemonics. All
 * movement follows dialog_controls_in_order, so template order decides the sequence, not z-order.
 * Each focus change goes through focus_dialog_control. Message loops reach all of this through
 * pre_translate_dialog_message.
 */
#include "compat/dialogs/dialog_keys.h"

#include <cctype>
#include <string>
#include <vector>

#include "compat/controls/button.h"
#include "compat/controls/dialog_codes.h"
#include "compat/controls/edit_control.h"
#include "compat/dialogs/dialog_window.h"
#include "compat/input_focus.h"
#include "compat/keyboard.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/window_attributes.h"
#include "compat/window_messages.h"
#include "compat/window_placement.h"
#include "compat/window_tree.h"

namespace {

std::vector<HWND> controls_of(HWND dialog)
{
    return dialog_controls_in_order(dialog);
}

// Tab and arrow movement only lands on a control that is both visible and enabled, so hidden or
// disabled controls are passed over.
bool usable(HWND control)
{
    return IsWindowVisible(control) && IsWindowEnabled(control);
}

DWORD style_of(HWND control)
{
    return static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE));
}

// The key's virtual code goes in wParam and the message itself in lParam, so the control can
// decide key by key; with a null message both are 0, which asks for the control's general code.
UINT code_of(HWND control, MSG* message)
{
    WPARAM key = message ? message->wParam : 0;
    return static_cast<UINT>(SendMessageA(control, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(message)));
}

// The dialog's direct child that holds the window (the window itself when it is one).
HWND control_under(HWND dialog, HWND window)
{
    // Climbs parents until it reaches a window whose parent is the dialog, so a focus window
    // nested inside a control maps to that control's place in the order; a window outside the
    // dialog climbs to null.
    while (window && GetParent(window) != dialog)
        window = GetParent(window);
    return window;
}

// Acts as a click by sending the dialog the same BN_CLICKED notification a button sends. A
// disabled button blocks it. An id with no control is still sent, with a null lParam, so a dialog
// procedure can handle IDOK or IDCANCEL even without those buttons.
void press_button(HWND dialog, int id)
{
    HWND button = GetDlgItem(dialog, id);
    if (button && !IsWindowEnabled(button))
        return;
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
}

// A focused push button, default or not, is the one Enter presses. Otherwise DM_GETDEFID decides:
// an answer of MAKELPARAM(5, DC_HASDEFID) presses 5, and an answer of 0 presses IDOK.
void press_default(HWND dialog, HWND focus)
{
    if (focus && (code_of(focus, nullptr) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
        press_button(dialog, GetDlgCtrlID(focus));
        return;
    }
    LRESULT answer = SendMessageA(dialog, DM_GETDEFID, 0, 0);
    int id =
        HIWORD(static_cast<uintptr_t>(answer)) == DC_HASDEFID ? LOWORD(static_cast<uintptr_t>(answer)) : IDOK;
    press_button(dialog, id);
}

// The letter after a single '&' in the text, lower case; 0 for none.
char mnemonic_of(const std::string& text)
{
    // The loop stops one short of the end, so a trailing '&' has no letter. "&&" is a literal
    // ampersand and is skipped as a pair: for "A&&B &Save" the pair at 1 and 2 is skipped and 's'
    // is returned.
    for (size_t at = 0; at + 1 < text.size(); ++at) {
        if (text[at] != '&')
            continue;
        if (text[at + 1] == '&') {
            ++at;
            continue;
        }
        return static_cast<char>(std::tolower(static_cast<unsigned char>(text[at + 1])));
    }
    return 0;
}

std::string text_of(HWND window)
{
    char buffer[512];
    GetWindowTextA(window, buffer, sizeof buffer);
    return buffer;
}

// The control whose mnemonic is the letter, searching after the focus and wrapping.
bool take_mnemonic(HWND dialog, HWND focus, char letter)
{
    // Both sides are lower-cased, so Alt+S and Alt+s both match "&Save".
    letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    std::vector<HWND> controls = controls_of(dialog);
    // The search starts just after the focus, so pressing the same letter again cycles through
    // controls that share it. With no focus, or a focus not in the list, it starts at index 0.
    size_t start = 0;
    for (size_t index = 0; index < controls.size(); ++index)
        if (controls[index] == focus)
            start = index + 1;
    // Each control is visited once, wrapping with the modulus: with 4 controls and the focus at
    // index 2, start is 3 and the visits are 3, 0, 1, 2.
    for (size_t step = 0; step < controls.size(); ++step) {
        HWND control = controls[(start + step) % controls.size()];
        if (!IsWindowVisible(control) || mnemonic_of(text_of(control)) != letter)
            continue;
        UINT code = code_of(control, nullptr);
        // The label check comes before the enabled check, so a disabled label still passes its
        // mnemonic on. Its match counts as taken even when no tab stop follows it.
        if (code & DLGC_STATIC) {
            // A label or group box hands its mnemonic to the next tab stop after it.
            HWND next = GetNextDlgTabItem(dialog, control, FALSE);
            if (next)
                focus_dialog_control(next);
            return true;
        }
        // A disabled control that is not a label does not end the search; the next control with
        // the same letter can still take it.
        if (!IsWindowEnabled(control))
            continue;
        // A button's mnemonic focuses it and clicks it in one key press, so a check box toggles or
        // a push button fires.
        if (code & DLGC_BUTTON) {
            focus_dialog_control(control);
            SendMessageA(control, BM_CLICK, 0, 0);
            return true;
        }
        focus_dialog_control(control);
        return true;
    }
    return false;
}

}  // namespace

// Any control reporting DLGC_HASSETSEL gets the whole range 0 to -1 selected, so typing after
// tabbing in replaces the old text.
void focus_dialog_control(HWND control)
{
    SetFocus(control);
    if (code_of(control, nullptr) & DLGC_HASSETSEL)
        SendMessageA(control, EM_SETSEL, 0, static_cast<LPARAM>(-1));
}

// Without a known control, a forward search starts at index 0 and a backward one at the last
// index, which gives the first or last tab stop. Otherwise it starts one step past the control:
// with 5 controls, the control at index 0 and previous set, start is 4.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    std::vector<HWND> controls = controls_of(dialog);
    if (controls.empty())
        return nullptr;
    size_t count = controls.size();
    size_t start = previous ? count - 1 : 0;
    control = control_under(dialog, control);
    for (size_t index = 0; index < count; ++index)
        if (controls[index] == control)
            start = previous ? (index + count - 1) % count : (index + 1) % count;
    for (size_t step = 0; step < count; ++step) {
        // The control itself is checked last, so it comes back when it is the only usable tab
        // stop.
        size_t index = previous ? (start + count - step) % count : (start + step) % count;
        HWND candidate = controls[index];
        if ((style_of(candidate) & WS_TABSTOP) && usable(candidate))
            return candidate;
    }
    return nullptr;
}

// Groups are the runs of controls between WS_GROUP flags in template order. A control not found in
// the list is treated as index 0.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    std::vector<HWND> controls = controls_of(dialog);
    if (controls.empty())
        return nullptr;
    control = control_under(dialog, control);
    size_t at = 0;
    for (size_t index = 0; index < controls.size(); ++index)
        if (controls[index] == control)
            at = index;
    // The group runs from its WS_GROUP control to the one before the next.
    size_t first = at;
    while (first > 0 && !(style_of(controls[first]) & WS_GROUP))
        --first;
    size_t last = at;
    while (last + 1 < controls.size() && !(style_of(controls[last + 1]) & WS_GROUP))
        ++last;
    size_t count = last - first + 1;
    // Step runs from 1 to count, so the control itself is the last candidate. With the group at
    // indices 3 to 6, the control at 5 and moving forward, offsets 3, 0, 1, 2 visit indices 6, 3,
    // 4, 5.
    for (size_t step = 1; step <= count; ++step) {
        size_t offset = previous ? (at - first + count - step) % count : (at - first + step) % count;
        HWND candidate = controls[first + offset];
        if (usable(candidate))
            return candidate;
    }
    // Reached only when nothing in the group is usable, the control included.
    return control;
}

// Answers FALSE only for messages outside the dialog. Every other message is taken, and whatever
// is not acted on is translated and dispatched here, so the caller must not dispatch it again.
BOOL IsDialogMessageA(HWND dialog, MSG* message)
{
    if (!message || !dialog || !IsWindow(dialog))
        return FALSE;
    if (message->hwnd != dialog && !IsChild(dialog, message->hwnd))
        return FALSE;
    HWND focus = GetFocus();
    // A focus outside the dialog counts as no focus, so keys act as if nothing in the dialog had
    // it.
    if (focus && focus != dialog && !IsChild(dialog, focus))
        focus = nullptr;
    switch (message->message) {
    case WM_KEYDOWN: {
        // DLGC_WANTALLKEYS hands every key to the control; the narrower flags are checked key by
        // key below.
        UINT code = focus ? code_of(focus, message) : 0;
        if (code & DLGC_WANTALLKEYS)
            break;
        switch (message->wParam) {
        case VK_TAB:
            if (code & DLGC_WANTTAB)
                break;
            // GetKeyState is negative while Shift is held, which turns the search backward. A null
            // focus gives the first or last tab stop. Tab is reported taken even when there is no
            // tab stop.
            if (HWND next = GetNextDlgTabItem(dialog, focus, GetKeyState(VK_SHIFT) < 0))
                focus_dialog_control(next);
            return TRUE;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN: {
            if (code & DLGC_WANTARROWS)
                break;
            if (!focus)
                return TRUE;
            // Left and Up move back through the group; Right and Down move forward.
            bool back = message->wParam == VK_LEFT || message->wParam == VK_UP;
            HWND next = GetNextDlgGroupItem(dialog, focus, back);
            if (next && next != focus) {
                focus_dialog_control(next);
                // Moving onto a radio button also clicks it, so the checked choice follows the
                // arrows.
                if (code_of(next, nullptr) & DLGC_RADIOBUTTON)
                    SendMessageA(next, BM_CLICK, 0, 0);
            }
            return TRUE;
        }
        // Enter and Esc return TRUE without dispatching, so the focused control never sees these
        // key-downs.
        case VK_RETURN: press_default(dialog, focus); return TRUE;
        case VK_ESCAPE: press_button(dialog, IDCANCEL); return TRUE;
        default: break;
        }
        break;
    }
    case WM_CHAR: {
        UINT code = focus ? code_of(focus, message) : 0;
        // Enter, Esc and Tab were acted on at their key-down.
        if (!(code & DLGC_WANTALLKEYS) &&
            (message->wParam == '\r' || message->wParam == 27 || message->wParam == '\t'))
            return TRUE;
        // A printable character (above space) typed where the focus does not want characters works
        // as a mnemonic without Alt. It is swallowed whether or not a control matched.
        if (!(code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) && message->wParam > ' ') {
            take_mnemonic(dialog, focus, static_cast<char>(message->wParam));
            return TRUE;
        }
        break;
    }
    // With Alt, only a matching mnemonic is taken; a letter that matches nothing is dispatched as
    // usual.
    case WM_SYSCHAR:
        if (take_mnemonic(dialog, focus, static_cast<char>(message->wParam)))
            return TRUE;
        break;
    default: break;
    }
    // Key-ups and the keys a control kept go through normal translation, which produces WM_CHAR
    // for the key-downs the control wants.
    TranslateMessage(message);
    DispatchMessageA(message);
    return TRUE;
}

// Only keyboard messages are considered. The dialog is the message window's top-level ancestor, so
// controls nested at any depth reach their dialog. Windows that are not dialogs get FALSE, and the
// loop then dispatches normally.
BOOL pre_translate_dialog_message(MSG* message)
{
    if (!message || !message->hwnd)
        return FALSE;
    if (message->message < WM_KEYFIRST || message->message > WM_KEYLAST)
        return FALSE;
    HWND root = GetAncestor(message->hwnd, GA_ROOT);
    if (!is_dialog_window(root))
        return FALSE;
    return IsDialogMessageA(root, message);
}
