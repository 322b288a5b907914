#pragma once
// Dialog units. The dialog font's base units are fixed at 6 x 13 pixels, so the
// layouts given in dialog units come out the same on every machine: a
// horizontal unit is 6 / 4 pixels, a vertical one 13 / 8, rounded to nearest.

#include "compat/win_rect.h"

constexpr int dialog_base_unit_x = 6;
constexpr int dialog_base_unit_y = 13;

// The system font's base units, as the platform answers them apart from a
// dialog's own: the dialogs laid out in code count in these (8 x 16), and
// their rows, sized for the system font, hold the 8-point dialog font's
// texts (at 6 x 13 an edit would be 9 pixels high).
constexpr int system_base_unit_x = 8;
constexpr int system_base_unit_y = 16;

// The system base units, horizontal in the low and vertical in the high word.
LONG GetDialogBaseUnits();
// Converts the rectangle's dialog units to pixels in place.
BOOL MapDialogRect(HWND dialog, RECT* rect);
RECT dialog_units_to_pixels(const RECT& units);
