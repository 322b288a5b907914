#pragma once
// Input from the display or from tests, turned into messages: the one path
// both take. Runs on the user-interface thread.

#include "compat/win_rect.h"

struct input_event {
    enum kind_type { mouse_move, button_down, button_up, wheel, key_down, key_up, character, mouse_leave };
    kind_type kind = mouse_move;
    POINT screen;         // mouse events
    int button = 0;       // 0 left, 1 right, 2 middle
    int wheel_delta = 0;  // multiples of WHEEL_DELTA, positive away from the user
    UINT key = 0;         // virtual key
    UINT typed = 0;       // character events: the code point
    DWORD time = 0;       // 0: now
};

// Queues raw input; it is routed (hit-tested, turned into messages) only when
// the queue reaches it, so what earlier messages did (a capture, a drag the
// platform runs, an activation) applies to it, as on the platform.
void deliver_input(const input_event& event);
// Routes the oldest raw input; false when none waits.
bool route_next_input();
bool raw_input_waiting();
// The pointer's screen position as input last left it.
POINT pointer_position();
// Keys and buttons as the input side sees them (ahead of the queue).
void reset_input_state();
void forget_pointer_window(HWND window);
// Marks the next activation as made by a click (WA_CLICKACTIVE).
bool activation_by_click();
