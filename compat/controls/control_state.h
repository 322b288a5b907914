#pragma once
// What every standard control shares: its state object hung on the window,
// the notices it sends its parent, and a repaint request.

#include "compat/win_rect.h"

struct control_state {
    virtual ~control_state() = default;
};

void attach_control_state(HWND control, control_state* state);
control_state* find_control_state(HWND control);
// Frees the state; controls call it on WM_NCDESTROY.
void free_control_state(HWND control);

template <class State>
State* state_of(HWND control)
{
    return dynamic_cast<State*>(find_control_state(control));
}

// WM_COMMAND to the parent with the control's id and the code.
void notify_parent(HWND control, WORD code);
void repaint_control(HWND control);
// The control's client rectangle.
RECT control_client_rect(HWND control);
