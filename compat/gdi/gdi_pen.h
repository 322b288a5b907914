#pragma once
// A pen: style, width in pixels (0 and 1 draw one-pixel lines) and colour.

#include "compat/gdi/gdi_object.h"

struct gdi_pen : gdi_object {
    static constexpr gdi_kind object_kind = gdi_kind::pen;
    gdi_pen(int s, int w, COLORREF c) : gdi_object(object_kind), style(s), width(w), colour(c) {}
    int style;
    int width;
    COLORREF colour;
};
