#pragma once
// Resampling a block of pixels to another size: nearest pixel, or the mean
// of the area each destination pixel covers.

#include <cstdint>

#include "compat/gdi/paint_surface.h"

// Fills `out` (width x height values, row by row) from the source block with
// its top-left pixel at (sx, sy) and |sw| x |sh| pixels; a negative size
// mirrors the block on that axis. Nearest keeps the source's
// pixel values; the area mean gives 32-bit pixel values.
void stretch_nearest(const paint_surface& source, int sx, int sy, int sw, int sh, int width, int height,
                     uint32_t* out);
void stretch_area_mean(const paint_surface& source, int sx, int sy, int sw, int sh, int width, int height,
                       uint32_t* out);
