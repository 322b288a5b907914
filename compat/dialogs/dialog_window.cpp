/*
 * Creates and runs dialog windows. A dialog_state is allocated before its window is made and
 * reaches the window through a thread-local at WM_NCCREATE. It holds the dialog procedure, its
 * parameter, the EndDialog result, the default button id, the saved focus and the template order
 * of the controls, and it is freed at WM_NCDESTROY. dialog_window_procedure offers each message to
 * the dialog procedure first and falls back to DefDlgProcA. Callers go in order through
 * create_dialog_window, initialise_dialog, show_dialog and, for modal dialogs, run_dialog_modally,
 * whose loop EndDialog ends.
 */
#include "compat/dialogs/dialog_window.h"

#include <algorithm>
#include <memory>

#include "compat/controls/button.h"
#include "compat/controls/control_paint.h"
#include "compat/controls/control_state.h"
#include "compat/controls/dialog_codes.h"
#include "compat/controls/standard_controls.h"
#include "compat/cursors.h"
#include "compat/def_window_proc.h"
#include "compat/dialogs/dialog_keys.h"
#include "compat/dialogs/dialog_template.h"
#include "compat/dialogs/dialog_units.h"
#include "compat/input_focus.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/modal_loop.h"
#include "compat/surface_paint.h"
#include "compat/system_metrics.h"
#include "compat/window_attributes.h"
#include "compat/window_classes.h"
#include "compat/window_messages.h"
#include "compat/window_placement.h"
#include "compat/window_styles.h"
#include "compat/window_tree.h"
#include "resources/dialog_resources.h"

namespace {

struct dialog_state : control_state {
    DLGPROC procedure = nullptr;
    LPARAM parameter = 0;
    INT_PTR result = 0;
    // EndDialog can set this before the modal loop starts; run_dialog_modally then returns the
    // result without running a loop.
    bool ended = false;
    bool modal = false;
    // The control to give the focus back to on activation or WM_SETFOCUS. It is set on
    // deactivation and after WM_INITDIALOG.
    HWND saved_focus = nullptr;
    int default_id = 0;       // 0 until DM_SETDEFID: the template's default push button
    std::vector<HWND> order;  // the controls in template order
};

// The state of the dialog being made, taken by its first message.
thread_local dialog_state* pending_state = nullptr;

LRESULT dialog_window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    // Attaching at WM_NCCREATE, the first message, gives every later message, WM_CREATE included,
    // its state. The thread-local keeps dialogs made on different threads from taking each other's
    // state.
    if (message == WM_NCCREATE && pending_state) {
        attach_control_state(window, pending_state);
        pending_state = nullptr;
    }
    dialog_state* state = state_of<dialog_state>(window);
    if (state && state->procedure) {
        INT_PTR answer = state->procedure(window, message, wparam, lparam);
        // WM_INITDIALOG's answer is returned even when FALSE, because FALSE there means the
        // procedure set the focus itself, not that it left the message; initialise_dialog reads
        // it.
        if (message == WM_INITDIALOG)
            return answer;
        // For other messages a nonzero answer means handled; zero passes the message on to
        // DefDlgProcA.
        if (answer)
            return answer;
    } else if (message == WM_INITDIALOG) {
        return TRUE;
    }
    LRESULT result = DefDlgProcA(window, message, wparam, lparam);
    // The state is freed only after DefDlgProcA has run for this last message.
    if (message == WM_NCDESTROY)
        free_control_state(window);
    return result;
}

// An id set with DM_SETDEFID wins; otherwise the first child in z-order reporting
// DLGC_DEFPUSHBUTTON. The result is null when DM_SETDEFID named an id with no control.
HWND default_button(HWND dialog, const dialog_state& state)
{
    if (state.default_id)
        return GetDlgItem(dialog, state.default_id);
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (SendMessageA(child, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
            return child;
    return nullptr;
}

// Falls back to the first tab stop when the saved control was destroyed, moved out, disabled or
// hidden; with no tab stop at all the focus stays where it is.
void restore_focus(HWND dialog, dialog_state& state)
{
    HWND target = state.saved_focus;
    if (!target || !IsWindow(target) || !IsChild(dialog, target) || !IsWindowEnabled(target) ||
        !IsWindowVisible(target))
        target = GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (target)
        focus_dialog_control(target);
}

UINT template_id(LPCSTR template_name)
{
    uintptr_t value = reinterpret_cast<uintptr_t>(template_name);
    // Only integer ids below 0x10000, as MAKEINTRESOURCE makes them, are read; a string name gives
    // id 0.
    return value < 0x10000 ? static_cast<UINT>(value) : 0;
}

// Controls are made in template order and recorded in state->order, which drives keyboard
// movement. A control that fails to create is skipped and left out of that order.
void make_controls(HWND dialog, const dialog_resource& resource)
{
    dialog_state* state = state_of<dialog_state>(dialog);
    std::vector<HWND> group_boxes;
    const dialog_resource_control* controls = dialog_template_controls(resource);
    for (uint16_t index = 0; index < resource.control_count; ++index) {
        const dialog_resource_control& control = controls[index];
        // Both corners are rounded separately: x 7 and width 50 give left (42 + 2) / 4 = 11 and
        // right (342 + 2) / 4 = 86, so 75 pixels wide.
        RECT place = dialog_units_to_pixels(
            RECT{control.x, control.y, control.x + control.width, control.y + control.height});
        // The template's own bits are added to the kind's base bits, so a template can add styles
        // but cannot remove the base ones.
        DWORD style = WS_CHILD | control_kind_style(control.kind) | control.style;
        if (!(control.flags & dialog_resource_control::hidden))
            style |= WS_VISIBLE;
        if (control.flags & dialog_resource_control::disabled)
            style |= WS_DISABLED;
        // Id -1 is kept as the platform keeps it, in 16 bits.
        UINT_PTR id = static_cast<UINT_PTR>(static_cast<uint16_t>(control.id));
        HWND made = CreateWindowExA(0, control_kind_class(control.kind), control.text, style, place.left,
                                    place.top, rect_width(place), rect_height(place), dialog,
                                    reinterpret_cast<HMENU>(id), nullptr, nullptr);
        if (!made)
            continue;
        if (state)
            state->order.push_back(made);
        if (control.kind == dialog_resource_control::group)
            group_boxes.push_back(made);
    }
    // Every window here has its own pixels: a group box above its controls would hide them.
    for (HWND group : group_boxes)
        SetWindowPos(group, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace

bool is_dialog_window(HWND window)
{
    // A destroyed window, or one with no dialog state attached, answers false.
    return window && IsWindow(window) && state_of<dialog_state>(window) != nullptr;
}

std::vector<HWND> dialog_controls_in_order(HWND dialog)
{
    std::vector<HWND> controls;
    dialog_state* state = state_of<dialog_state>(dialog);
    // Recorded controls are checked again, because they may since have been destroyed or given
    // another parent.
    if (state)
        for (HWND control : state->order)
            if (IsWindow(control) && GetParent(control) == dialog)
                controls.push_back(control);
    // Controls the program added itself follow, in z-order.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (std::find(controls.begin(), controls.end(), child) == controls.end())
            controls.push_back(child);
    return controls;
}

bool dialog_ended(HWND dialog, INT_PTR* result)
{
    dialog_state* state = state_of<dialog_state>(dialog);
    if (!state || !state->ended)
        return false;
    if (result)
        *result = state->result;
    return true;
}

// With the screen 1920 wide, an owner spanning 1800 to 3800 and a box 400 wide, centre_x is 2600
// and is clamped to 1520. A box wider than the screen makes the min negative, and the max moves it
// back to 0 so its left edge shows.
RECT centred_on_owner(HWND owner, int width, int height)
{
    const int screen_width = GetSystemMetrics(SM_CXSCREEN);
    const int screen_height = GetSystemMetrics(SM_CYSCREEN);
    RECT around{0, 0, screen_width, screen_height};
    if (HWND root = owner ? GetAncestor(owner, GA_ROOT) : nullptr)
        GetWindowRect(root, &around);
    // Wholly on the screen, whatever the owner's size and place: a box off
    // the screen makes the program look hung. Wide in 64 bits: an owner may
    // be tens of thousands of pixels wide.
    const int64_t centre_x = (int64_t{around.left} + around.right - width) / 2;
    const int64_t centre_y = (int64_t{around.top} + around.bottom - height) / 2;
    const int x = static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(centre_x, screen_width - width)));
    const int y = static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(centre_y, screen_height - height)));
    return RECT{x, y, x + width, y + height};
}

namespace {

// The dialog's window of the style, with a client area of the size, centred
// on the owner (else on the screen); its state goes with its first message.
HWND make_dialog_window(const char* caption, DWORD style, DWORD ex_style, int client_width, int client_height,
                        HWND owner, DLGPROC procedure, LPARAM parameter, const dialog_window_maker& maker)
{
    // The classes are registered before any window is made, so creating the dialog and its
    // controls can find them.
    register_standard_controls();
    register_control_class(dialog_class_name, dialog_window_procedure, 0);
    HWND owner_root = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
    RECT frame{0, 0, client_width, client_height};
    // The client size is grown by the caption and borders of the style, so the outer size is what
    // gets centred and created.
    AdjustWindowRectEx(&frame, style, FALSE, ex_style);
    const RECT place = centred_on_owner(owner_root, rect_width(frame), rect_height(frame));

    auto state = std::make_unique<dialog_state>();
    state->procedure = procedure;
    state->parameter = parameter;
    // The window procedure takes ownership at WM_NCCREATE. If that message never arrives (creation
    // fails, or the maker's window is not of the dialog class), the leftover state is deleted
    // below, so the next window cannot take it.
    pending_state = state.release();
    HWND dialog = maker ? maker(ex_style, caption, style, place, owner_root)
                        : CreateWindowExA(ex_style, dialog_class_name, caption, style, place.left, place.top,
                                          rect_width(place), rect_height(place), owner_root, nullptr, nullptr,
                                          nullptr);
    if (pending_state) {
        delete pending_state;
        pending_state = nullptr;
    }
    return dialog;
}

}  // namespace

HWND create_dialog_window(UINT id, HWND owner, DLGPROC procedure, LPARAM parameter,
                          const dialog_window_maker& maker)
{
    const dialog_resource* resource = find_dialog_template(id);
    if (!resource)
        return nullptr;
    // Sizing templates get a thick frame and no modal frame; the others get the modal frame.
    bool sizing = resource->flags & dialog_resource::sizing;
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | (sizing ? WS_THICKFRAME : 0);
    DWORD ex_style = sizing ? 0 : WS_EX_DLGMODALFRAME;
    // A 200 by 100 unit template gives a 300 by 163 pixel client area, the height from (1300 + 4)
    // / 8.
    RECT client = dialog_units_to_pixels(RECT{0, 0, resource->width, resource->height});
    HWND dialog = make_dialog_window(resource->caption, style, ex_style, rect_width(client), rect_height(client),
                                     owner, procedure, parameter, maker);
    if (dialog)
        make_controls(dialog, *resource);
    return dialog;
}

HWND create_dialog_window_of_size(const char* caption, int client_width, int client_height, HWND owner,
                                  DLGPROC procedure, LPARAM parameter)
{
    return make_dialog_window(caption, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, WS_EX_DLGMODALFRAME,
                              client_width, client_height, owner, procedure, parameter, {});
}

void initialise_dialog(HWND dialog, LPARAM parameter)
{
    // The first tab stop goes in wParam. A TRUE answer records it as the focus to give; a FALSE
    // answer keeps whatever focus the procedure set inside the dialog. The focus itself is only
    // moved later, by show_dialog.
    HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    LRESULT answer = SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), parameter);
    dialog_state* state = state_of<dialog_state>(dialog);
    if (!state)
        return;
    HWND focus = GetFocus();
    if (answer)
        state->saved_focus = first;
    else if (focus && IsChild(dialog, focus))
        state->saved_focus = focus;
}

void show_dialog(HWND dialog)
{
    if (!IsWindow(dialog))
        return;
    // The saved focus is applied only after the dialog is shown and activated.
    ShowWindow(dialog, SW_SHOW);
    SetActiveWindow(dialog);
    if (dialog_state* state = state_of<dialog_state>(dialog))
        restore_focus(dialog, *state);
}

INT_PTR run_dialog_modally(HWND dialog)
{
    dialog_state* state = state_of<dialog_state>(dialog);
    if (!state)
        return -1;
    // Set before the loop runs, so that EndDialog ends the loop instead of hiding the window.
    state->modal = true;
    INT_PTR result = state->ended ? state->result : run_modal_loop(dialog);
    // EndDialog's full INT_PTR replaces the loop's answer, which only carries an int. The window
    // is destroyed here, so callers must not use the handle afterwards.
    dialog_ended(dialog, &result);
    if (IsWindow(dialog))
        DestroyWindow(dialog);
    return result;
}

HWND CreateDialogParamA(HINSTANCE, LPCSTR template_name, HWND owner, DLGPROC procedure, LPARAM parameter)
{
    HWND dialog = create_dialog_window(template_id(template_name), owner, procedure, parameter);
    if (!dialog)
        return nullptr;
    initialise_dialog(dialog, parameter);
    show_dialog(dialog);
    return dialog;
}

INT_PTR DialogBoxParamA(HINSTANCE, LPCSTR template_name, HWND owner, DLGPROC procedure, LPARAM parameter)
{
    HWND dialog = create_dialog_window(template_id(template_name), owner, procedure, parameter);
    if (!dialog)
        return -1;
    initialise_dialog(dialog, parameter);
    // The dialog procedure may destroy the dialog during WM_INITDIALOG; -1 is then answered
    // without a loop.
    if (!IsWindow(dialog))
        return -1;
    show_dialog(dialog);
    return run_dialog_modally(dialog);
}

// The window is not destroyed here. A modal dialog's loop gets the result cut to an int, which
// run_dialog_modally replaces with the full value; a modeless dialog is only hidden.
BOOL EndDialog(HWND dialog, INT_PTR result)
{
    dialog_state* state = state_of<dialog_state>(dialog);
    if (!state)
        return FALSE;
    state->ended = true;
    state->result = result;
    if (state->modal)
        end_modal_loop(dialog, static_cast<int>(result));
    else
        ShowWindow(dialog, SW_HIDE);
    return TRUE;
}

LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam)
{
    dialog_state* state = state_of<dialog_state>(dialog);
    switch (message) {
    case WM_CLOSE: {
        // WM_CLOSE becomes a Cancel click unless a Cancel control exists and is disabled; with no
        // Cancel control it is still sent, with a null lParam.
        HWND cancel = GetDlgItem(dialog, IDCANCEL);
        if (!cancel || IsWindowEnabled(cancel))
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                         reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    case DM_GETDEFID: {
        HWND button = state ? default_button(dialog, *state) : nullptr;
        int id = button ? GetDlgCtrlID(button) : (state ? state->default_id : 0);
        // DC_HASDEFID in the high word marks a valid answer: id 1 gives 0x534B0001. An id set with
        // DM_SETDEFID is reported even when no control has it.
        return id ? MAKELPARAM(static_cast<WORD>(id), DC_HASDEFID) : 0;
    }
    case DM_SETDEFID:
        if (state) {
            // The old default button drops its default look before default_id changes, because
            // default_button reads default_id. The new one only gets BS_DEFPUSHBUTTON if it
            // reports itself as an ordinary push button.
            if (HWND previous = default_button(dialog, *state))
                SendMessageA(previous, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
            state->default_id = static_cast<int>(wparam);
            if (HWND next = GetDlgItem(dialog, state->default_id))
                if (SendMessageA(next, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON)
                    SendMessageA(next, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        }
        return TRUE;
    case WM_NEXTDLGCTL: {
        // A nonzero low word of lParam means wParam is the control handle; otherwise a nonzero
        // wParam moves to the previous tab stop from the focus.
        HWND target = LOWORD(static_cast<uintptr_t>(lparam))
                          ? reinterpret_cast<HWND>(wparam)
                          : GetNextDlgTabItem(dialog, GetFocus(), wparam != 0);
        if (target)
            focus_dialog_control(target);
        return 0;
    }
    case WM_ACTIVATE:
        if (state) {
            HWND focus = GetFocus();
            // Deactivation remembers the focused child and activation gives it back, so switching
            // away and back keeps the same field.
            if (LOWORD(wparam) == WA_INACTIVE) {
                if (focus && IsChild(dialog, focus))
                    state->saved_focus = focus;
            } else if (IsWindowVisible(dialog)) {
                restore_focus(dialog, *state);
            }
        }
        return 0;
    case WM_SETFOCUS:
        if (state)
            restore_focus(dialog, *state);
        return 0;
    case WM_PAINT: {
        // The whole client area is filled with the face colour here. WM_ERASEBKGND answers 1
        // without erasing, so there is no separate erase before the paint.
        control_paint painter(dialog);
        painter.fill(painter.client(), face_colour_pixel);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProcA(dialog, message, wparam, lparam);
    }
}
