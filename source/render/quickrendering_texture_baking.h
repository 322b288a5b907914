#pragma once
// Baking a shape's surface into the texture of its quick-rendering object:
// one cell of n x n texels per triangle (the upper-right half used), the
// cells W across and H down in an image of n W x n H.

#include <cstdint>

#include "foundation/vec2.h"

class figure_class;
class progress_monitor_class;
class quickrendering_object_class;

struct quickrendering_cell_layout {
    int32_t across = 1;  // W
    int32_t down = 1;    // H
    int32_t size = 1;    // n texels a side
};

// For T triangles in an image of at most image_size a side.
quickrendering_cell_layout quickrendering_cells(int32_t triangles, int32_t image_size);
// The texels a triangle's cell holds: n(n + 1) / 2.
int64_t quickrendering_cell_texels(int32_t size);
// Where corner k (0 to 2) of triangle t lands in the texture.
vec2 quickrendering_corner_coordinate(int32_t triangle, int32_t corner, const quickrendering_cell_layout& cells);

// With a counter: adds the texels it would bake and stops. Else bakes the
// object's texture in the pixel format (0 RGB, 1 BGR, 2 RGBA, 3 BGRA);
// noise: generator noise instead of the surface. The monitor (may be null)
// advances by the texels baked; its abort_error leaves no texture.
void bake_quickrendering_texture(figure_class* figure, quickrendering_object_class& object, int64_t* counter,
                                 int32_t pixel_format, bool noise, progress_monitor_class* monitor,
                                 int32_t image_size = 512);

// The process-wide noise generator of baking: the next 32-bit word (two
// draws, the first in the upper half).
uint32_t quickrendering_noise_word();
// Test hook: the generator starts again at 1, as in a fresh process.
void reset_quickrendering_noise();
