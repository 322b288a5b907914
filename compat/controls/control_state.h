#pragma once
// What every standard control shares: its state object hung on the window,
// the notices it sends its parent, and a repaint request.

#include "compat/controls/dialog_codes.h"
#include "compat/win_rect.h"

struct control_state {
    virtual ~control_state() = default;
};

void attach_control_state(HWND control, control_state* state);
control_state* find_control_state(HWND control);
// Frees the state; controls call it on WM_NCDESTROY.
void free_control_state(HWND control);

template <class State> State* state_of(HWND control)
{
    return dynamic_cast<State*>(find_control_state(control));
}

// WM_SETFONT (wparam the font, lparam non-zero to repaint) and WM_GETFONT:
// true when the message was one of them, with its answer in `result`.
bool answer_font_message(HWND control, UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result);
// The font the program gave the control; null for the dialog font.
void* control_font(HWND control);

// WM_COMMAND to the parent with the control's id and the code.
// False when the parent's handling destroyed the control: its state is gone.
bool notify_parent(HWND control, WORD code);
void repaint_control(HWND control);
// The control's client rectangle.
RECT control_client_rect(HWND control);
