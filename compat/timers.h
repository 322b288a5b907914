#pragma once
// Timers: WM_TIMER (or the timer procedure) once the interval has passed on
// GetTickCount's clock, read whenever the queue is otherwise empty.

#include "compat/message_queue.h"

// Replaces the window's timer of the same id; a timer without a window gets an
// id of its own. Answers the id (0 on failure).
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse_ms, TIMERPROC procedure);
BOOL KillTimer(HWND window, UINT_PTR id);
