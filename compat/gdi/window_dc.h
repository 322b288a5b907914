#pragma once
// Device contexts on windows. GetDC draws into the window's client area,
// GetWindowDC into the whole window (frame included); ReleaseDC ends either
// and marks what it drew to be shown. A null window gives a context on the
// screen that has no pixels: for measuring text and making compatible contexts.

#include "compat/gdi/gdi_types.h"

HDC GetDC(HWND window);
HDC GetWindowDC(HWND window);
int ReleaseDC(HWND window, HDC dc);

// Installs the contexts of BeginPaint and EndPaint; the drawing layer does so
// when it starts.
void install_window_dcs();
