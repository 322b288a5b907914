#pragma once
// What a blit copies from: a surface, and how its pixels turn into the
// destination's. A one-bit source of a context takes the destination's text
// colour for 0 and background colour for 1; a colour source going into one
// bit gives 1 where it has the source context's background colour.

#include "compat/gdi/paint_surface.h"

struct device_context;

struct blit_source {
    paint_surface surface;
    bool from_context = false;
    COLORREF background = 0;
};

// The rectangle (device coordinates of the destination) with its top-left
// pixel taken from (sx, sy) of the source, or none; rop is a ternary raster
// operation. Draws within the destination's visible area and the source's pixels.
void blit_to(device_context& dc, RECT destination, const blit_source* source, int sx, int sy, DWORD rop);

// The source's pixels of a DIB given by its header and bits, rows start_scan
// to start_scan + scan_lines - 1 (counted from the bottom for a bottom-up DIB);
// false for a header we cannot read. `top_row` receives the row of the whole
// DIB, counted from the top, that the surface's first row is.
bool dib_source(const BITMAPINFO* info, const void* bits, UINT start_scan, UINT scan_lines, blit_source* out,
                int* top_row);
