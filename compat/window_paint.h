#pragma once
// Update areas and painting. A window's update area is kept as one rectangle
// (the union of what was invalidated); WM_PAINT comes while it is not empty
// and the window is visible.

#include "compat/win_rect.h"

struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE;  // the background still needs erasing
    RECT rcPaint;         // client coordinates
    BOOL fRestore = FALSE;
    BOOL fIncUpdate = FALSE;
    BYTE rgbReserved[32] = {};
};

// Null rect: the whole client area. Ignored for a window that is not visible.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND window, const RECT* rect);
BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase);
// Sends WM_PAINT at once when the update area is not empty.
BOOL UpdateWindow(HWND window);
// Takes the update area: rcPaint is its bounds; WM_ERASEBKGND is sent first
// when it was invalidated with erasing.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_VALIDATE = 0x0008;
constexpr UINT RDW_ALLCHILDREN = 0x0080;
constexpr UINT RDW_UPDATENOW = 0x0100;
constexpr UINT RDW_FRAME = 0x0400;
BOOL RedrawWindow(HWND window, const RECT* rect, void* region, UINT flags);

// Moves the client area's pixels (and, without a rect, the children) by
// dx, dy and invalidates what is uncovered.
BOOL ScrollWindow(HWND window, int dx, int dy, const RECT* rect, const RECT* clip);

// How the drawing layer makes and releases the device context of BeginPaint
// and EndPaint. Until one is installed BeginPaint answers a null context.
struct window_dc_functions {
    HDC (*open_paint_dc)(HWND window, const RECT& paint_rect) = nullptr;
    void (*close_paint_dc)(HWND window, HDC dc) = nullptr;
};
void install_window_dc_functions(const window_dc_functions& functions);
