#pragma once
// A 32-bit blue-green-red-x pixel buffer owned by someone else (a window's
// surface, an OpenGL colour buffer), and device contexts that draw into it.

#include "compat/gdi/gdi_types.h"

#include <cstdint>

struct pixel_view {
    uint8_t* pixels = nullptr;  // the top row
    int width = 0;
    int height = 0;
    int stride = 0;  // bytes from one row to the next below it
};

// A device context drawing into the view, which must outlive it; DeleteDC
// ends it. `dirty`, when given, is set whenever a call changed pixels.
HDC create_pixel_view_dc(const pixel_view& view, bool* dirty);

// The pixels of a DIB section, top row first (the stride is negative for a
// bottom-up one); false for other bitmaps.
bool bitmap_pixel_view(HBITMAP bitmap, int* bits_per_pixel, pixel_view* view);
// Whether drawing changed the bitmap since the last call; clears the flag.
bool take_bitmap_dirty(HBITMAP bitmap);
