#pragma once
// Activation, keyboard focus, mouse capture and the pointer.

#include "compat/win_rect.h"

// Activates the window's top-level window: WM_ACTIVATE (WA_INACTIVE) to the
// one that loses it, WM_ACTIVATE to the new one, which takes the focus.
HWND SetActiveWindow(HWND window);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND window);
// The window that takes activation meant for the top-level window: itself,
// or while a modal window keeps it disabled, the modal window it owns, else
// the innermost modal window running.
HWND activation_target(HWND top);
HWND GetForegroundWindow();
// WM_KILLFOCUS to the old window, WM_SETFOCUS to the new; activates its top-level window.
HWND SetFocus(HWND window);
HWND GetFocus();

// Mouse input goes to the capturing window wherever the pointer is.
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();

BOOL GetCursorPos(POINT* point);
// Moves the pointer; windows see it as a move.
BOOL SetCursorPos(int x, int y);
// 500 ms unless a test sets it.
UINT GetDoubleClickTime();
BOOL SetDoubleClickTime(UINT milliseconds);

// The platform's side: the window is going away or hidden; focus, capture and
// activation move off it.
void forget_input_window(HWND window, bool destroyed);
