#pragma once
// A screen polygon while the sweep crosses it: its edges, its crossings of
// the current row sorted by x, and, while one of its spans covers the current
// column, its place in the active-span ring with the span's depth and normal.

#include <cstdint>

#include "render/scanline/scanline_array.h"
#include "foundation/vec3.h"
#include "render/scanline/polygon_edge.h"

struct screen_polygon;

struct active_polygon {
    // The active-span ring (a head node has no polygon).
    active_polygon* ring_next = nullptr;
    active_polygon* ring_previous = nullptr;

    screen_polygon* polygon = nullptr;
    // Edges stay in place while the polygon is active (an ended edge is only
    // no longer stepped), so crossings can name them by index.
    scanline_array<polygon_edge, 4> edges;
    scanline_array<int32_t, 2> crossings;  // edge indexes, by x
    // The first crossing pair not yet taken as a span on this row.
    int32_t pair = 0;

    // The current span at the current column.
    double depth = 0.0;
    double depth_step = 0.0;
    vec3 normal;
    vec3 normal_step;

    const polygon_edge& crossing(int32_t i) const { return edges.data()[crossings.data()[i]]; }
};
