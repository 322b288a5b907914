// Creating pens and brushes.

#include "compat/gdi/gdi.h"
#include "compat/gdi/gdi_bitmap.h"
#include "compat/gdi/gdi_brush.h"
#include "compat/gdi/gdi_pen.h"
#include "compat/gdi/paint_surface.h"

HPEN CreatePen(int style, int width, COLORREF colour)
{
    int kind = style & PS_STYLE_MASK;
    // Bits outside PS_STYLE_MASK are dropped; styles above PS_INSIDEFRAME and negative widths make
    // no pen.
    if (kind > PS_INSIDEFRAME || width < 0)
        return nullptr;
    // Only the low 24 bits of the colour are kept.
    return new gdi_pen(kind, width, colour & 0xFFFFFF);
}

HBRUSH CreateSolidBrush(COLORREF colour)
{
    auto* brush = new gdi_brush;
    brush->colour = colour & 0xFFFFFF;
    return brush;
}

HBRUSH CreatePatternBrush(HBITMAP pattern)
{
    auto* bitmap = object_as<gdi_bitmap>(pattern);
    if (!bitmap || !bitmap->memory || bitmap->width <= 0 || bitmap->height <= 0)
        return nullptr;
    auto* brush = new gdi_brush;
    brush->style = BS_PATTERN;
    brush->pattern_width = bitmap->width;
    brush->pattern_height = bitmap->height;
    brush->monochrome = bitmap->bits_per_pixel == 1;
    // The brush keeps a copy: the bitmap may be deleted afterwards.
    paint_surface s;
    s.bits_per_pixel = bitmap->bits_per_pixel;
    s.green_six_bits = bitmap->green_six_bits;
    s.colours = bitmap->colours.data();
    s.colour_count = int(bitmap->colours.size());
    s.top = bitmap->row(0);
    // For a bottom-up bitmap the stride is negated, so stepping y moves backwards through memory
    // from row(0).
    s.stride = bitmap->top_down ? bitmap->stride : -ptrdiff_t(bitmap->stride);
    s.width = bitmap->width;
    s.height = bitmap->height;
    for (int y = 0; y < bitmap->height; ++y)
        for (int x = 0; x < bitmap->width; ++x) {
            uint32_t v = read_native(s, x, y);
            // Monochrome patterns keep their raw bit values and other patterns are stored as
            // colours; entries go row by row, so pixel (x, y) sits at y * width + x.
            brush->pattern.push_back(brush->monochrome ? v : colour_from_native(s, v));
        }
    return brush;
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* log)
{
    if (!log)
        return nullptr;
    switch (log->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(log->lbColor);
    case BS_NULL: {
        auto* brush = new gdi_brush;
        brush->style = BS_NULL;
        return brush;
    }
    // For BS_PATTERN the lbHatch field carries the bitmap handle.
    case BS_PATTERN: return CreatePatternBrush(reinterpret_cast<HBITMAP>(log->lbHatch));
    // Hatched and any other styles make no brush.
    default: return nullptr;
    }
}
