/*
 * Converts dialog units to pixels using the fixed dialog base units, a quarter of the width unit
 * and an eighth of the height unit, and reports the separate system base units packed into one
 * LONG.
 */
#include "compat/dialogs/dialog_units.h"

namespace {

// value * numerator / denominator rounded half away from zero, as the platform's MulDiv.
LONG scale(LONG value, LONG numerator, LONG denominator)
{
    // The 64-bit product cannot overflow. scale(5, 6, 4) gives (30 + 2) / 4 = 8 from 7.5, and
    // scale(-5, 6, 4) gives (-30 - 2) / 4 = -8.
    long long product = static_cast<long long>(value) * numerator;
    long long half = denominator / 2;
    return static_cast<LONG>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

}  // namespace

LONG GetDialogBaseUnits()
{
    // 8 | (16 << 16) packs to 0x00100008.
    return static_cast<LONG>(system_base_unit_x | (system_base_unit_y << 16));
}

RECT dialog_units_to_pixels(const RECT& units)
{
    // 10 units across give 60 / 4 = 15 pixels; 10 units down give (130 + 4) / 8 = 16 pixels, from
    // 16.25.
    return RECT{scale(units.left, dialog_base_unit_x, 4), scale(units.top, dialog_base_unit_y, 8),
                scale(units.right, dialog_base_unit_x, 4), scale(units.bottom, dialog_base_unit_y, 8)};
}

// The handle is ignored, because every dialog shares the same base units.
BOOL MapDialogRect(HWND, RECT* rect)
{
    if (!rect)
        return FALSE;
    *rect = dialog_units_to_pixels(*rect);
    return TRUE;
}
