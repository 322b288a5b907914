#pragma once
// Device contexts over 32-bit pixels someone else owns (a window's surface, an
// OpenGL colour buffer), and the pixels of 32-bit DIB sections for those who
// read them directly.

#include "compat/gdi/gdi_types.h"
#include "compat/pixel_surface.h"

// A device context drawing into the surface, which must outlive it; DeleteDC
// ends it. `dirty`, when given, is set whenever a call changed pixels.
HDC create_surface_dc(const pixel_surface& surface, bool* dirty);

// The pixels of a 32-bit DIB section, top row first (the stride is negative
// for a bottom-up one); false for other bitmaps.
bool bitmap_surface(HBITMAP bitmap, pixel_surface* surface);
// Whether drawing changed the bitmap since the last call; clears the flag.
bool take_bitmap_dirty(HBITMAP bitmap);
