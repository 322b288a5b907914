#pragma once
// Small routines beside the render set-up: image tiles, the cell counts of a
// uniform grid, the number of ray-tracer threads and a resource query.

#include <cstdint>

#include "foundation/rectangle.h"

class renderer_class;
struct bounding_box;
struct rendering_settings_record;

// Tiles are 8 x 8 pixels numbered row by row; edge tiles are cut at the image
// border (right and bottom exclusive).
rectangle tile_rect(int32_t width, int32_t height, int32_t index);
// The tile of the figure's rendered image (an empty image has no tiles).
rectangle renderer_tile_rect(const renderer_class& renderer, int32_t index);

// The longest axis (x first, then a strictly longer y, then z) gets n cells,
// the others n times their share of it rounded (at least 1); every count is
// then made odd. A box whose longest extent is 0 or not a number gets 1 x 1 x 1.
void grid_resolution(int32_t n, const bounding_box& box, int32_t counts[3]);

// The ray-tracer threads of a rendering: the setting's count within 1..8.
int32_t render_thread_count(const rendering_settings_record& setting);

// Always the largest 32-bit int: the ray tracer's resource test passes.
int32_t resource_headroom();
