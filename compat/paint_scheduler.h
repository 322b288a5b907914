#pragma once
// Which window of a thread paints next.

#include "compat/win_types.h"

// Sends WM_NCPAINT to the thread's windows whose frame waits, then answers the
// first visible window (parents before children, top of the z-order first)
// whose update area is not empty; null when none. A filter limits the search
// to that window.
HWND next_window_to_paint(HWND filter, DWORD thread_id);
// True when a window of the thread waits for WM_PAINT (no messages sent).
bool paint_waiting(DWORD thread_id);
