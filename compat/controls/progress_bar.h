#pragma once
// The progress bar class (msctls_progress32).

#include "compat/win_types.h"

constexpr const char* progress_class_name = "msctls_progress32";

constexpr UINT PBM_SETRANGE = 0x0401;  // lParam: lower in the low, upper in the high 16 bits
constexpr UINT PBM_SETPOS = 0x0402;
constexpr UINT PBM_DELTAPOS = 0x0403;
constexpr UINT PBM_SETSTEP = 0x0404;
constexpr UINT PBM_STEPIT = 0x0405;
constexpr UINT PBM_SETRANGE32 = 0x0406;
constexpr UINT PBM_GETRANGE = 0x0407;  // wParam TRUE: the lower bound, else the upper
constexpr UINT PBM_GETPOS = 0x0408;

LRESULT progress_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
