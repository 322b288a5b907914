#pragma once
// One polygon of the scan-line pass in screen space: its rings of vertices in
// pixels with their depths and normals, the rows it covers, and what the row
// sweep needs to colour it (solid group head, plane, flat colour, mapping
// record, light colour, radiosity face).

#include <cstdint>

#include "foundation/rgb.h"
#include "foundation/vec3.h"
#include "render/scanline/scanline_array.h"

class mapping_info_class;
class shape_class;

// x and y in pixels (y grows downwards); depth is z / w of the clip space,
// below 0 in front of the eye, nearer smaller, 0 infinitely far.
struct scanline_vertex {
    double x = 0.0;
    double y = 0.0;
    double depth = 0.0;
    vec3 normal;  // scene space; interpolated only for smooth polygons
};

using scanline_ring = scanline_array<scanline_vertex, 4>;
using scanline_ring_list = scanline_array<scanline_ring, 1>;

// The first row a vertex or edge at y covers (the row below it, or the row
// itself when it lies on a whole negative number).
inline int32_t scanline_first_row(double y)
{
    return y >= 0.0 ? static_cast<int32_t>(y) + 1 : static_cast<int32_t>(y);
}
// The last row one at y covers.
inline int32_t scanline_last_row(double y)
{
    return y >= 0.0 ? static_cast<int32_t>(y) : static_cast<int32_t>(y) - 1;
}

struct screen_polygon {
    scanline_ring_list rings;  // the first is the outline, the others holes
    int32_t first_row = 0;     // absolute rows of the region, clamped to it
    int32_t last_row = 0;
    // The first polygon of its solid group (itself when it starts one or
    // stands alone); every polygon of a pass lives until the pass ends.
    screen_polygon* head = nullptr;
    bool smooth = false;   // vertex normals interpolated
    bool flipped = false;  // the shape's boolean flip
    bool light = false;    // a visible area light: shows its emitted colour
    rgb emitted;
    shape_class* shape = nullptr;
    rgb flat_color;
    double plane[4] = {0.0, 0.0, 0.0, 0.0};  // scene space, unit normal facing the eye
    // The texture look-up record (a bump_mapping_info_class when has_edge_tangents),
    // owned by the pass's buckets; null when none is needed.
    mapping_info_class* mapping = nullptr;
    int32_t radiosity_face = -1;
    screen_polygon* next = nullptr;  // in its bucket
};
