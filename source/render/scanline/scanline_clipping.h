#pragma once
// Clipping of the scan-line pass in clip space, before the divide by w:
// Sutherland-Hodgman passes against x >= -w, x <= w, y >= -w, y <= w and
// z <= 0 (z >= -w, plane 5, is not clipped).

#include <cstdint>

#include "foundation/vec3.h"
#include "render/scanline/scanline_array.h"

struct clip_vertex {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 0.0;
    vec3 normal;
};

using clip_ring = scanline_array<clip_vertex, 4>;

// Plane k's value at the vertex: 0 or more on the kept side. A plane outside
// 0 to 5 throws zolve_error 414.
double clip_plane_value(const clip_vertex& v, int32_t plane);

// One pass: `out` gets the part of `in` on the kept side of the plane, the
// crossings set exactly onto it (normals interpolated when asked). A ring of
// fewer than three vertices comes out empty.
void clip_ring_against(const clip_ring& in, int32_t plane, bool with_normals, clip_ring& out);

// The five passes in order; `ring` holds the result, `scratch` is working space.
void clip_ring_to_view(clip_ring& ring, clip_ring& scratch, bool with_normals);

// Empties a ring of plain vertices and keeps its block for the next polygon.
inline void empty_clip_ring(clip_ring& ring)
{
    ring.count = 0;
}
