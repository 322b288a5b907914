#pragma once
// Dispatching waiting messages as the application's loop does: each one
// through the application's pre-translation first; the framework's idle
// kick (0x036A) is dropped.

#include "compat/win_types.h"

// The messages of the window (all windows for null) between first and last.
void pump_through_application(HWND window = nullptr, UINT first = 0, UINT last = 0);
