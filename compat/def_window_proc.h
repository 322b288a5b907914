#pragma once
// What a window does with a message its procedure leaves alone.

#include "compat/win_types.h"

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
