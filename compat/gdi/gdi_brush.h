#pragma once
// A brush: solid, hollow, or a pattern copied from a bitmap at creation. A
// pattern from a one-bit bitmap keeps its bits, which draw in the context's
// text colour (0) and background colour (1).

#include "compat/gdi/gdi_object.h"

#include <vector>

struct gdi_brush : gdi_object {
    static constexpr gdi_kind object_kind = gdi_kind::brush;
    gdi_brush() : gdi_object(object_kind) {}
    UINT style = BS_SOLID;
    COLORREF colour = 0;
    int pattern_width = 0;
    int pattern_height = 0;
    bool monochrome = false;
    // Row by row from the top: colours, or 0/1 for a monochrome pattern.
    std::vector<COLORREF> pattern;
};
