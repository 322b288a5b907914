/*
 * Clips a closed ring of clip-space vertices against the view planes, one plane per pass.
 * clip_plane_value measures a vertex against a plane, clip_ring_against runs one
 * Sutherland-Hodgman pass from one ring into another, and clip_ring_to_view runs planes 0 to 4 in
 * turn, swapping each result back into the caller's ring so the scratch ring becomes the next
 * output.
 */
#include "render/scanline/scanline_clipping.h"

#include <utility>

#include "foundation/errors.h"

// Each value is linear in the vertex, so along an edge it changes linearly with t, which lets the
// crossing be found as a ratio.
double clip_plane_value(const clip_vertex& v, int32_t plane)
{
    switch (plane) {
    case 0: return v.w + v.x;
    case 1: return v.w - v.x;
    case 2: return v.w + v.y;
    case 3: return v.w - v.y;
    case 4: return -v.z;
    case 5: return v.w + v.z;
    default: throw zolve_error(414, "scanline_clipping", __LINE__);
    }
}

namespace {

// The crossing is put exactly onto the plane, so rounding cannot push it out.
void set_onto_plane(clip_vertex& v, int32_t plane)
{
    switch (plane) {
    case 0: v.x = -v.w; break;
    case 1: v.x = v.w; break;
    case 2: v.y = -v.w; break;
    case 3: v.y = v.w; break;
    case 4: v.z = 0.0; break;
    default: v.z = -v.w; break;
    }
}

}  // namespace

void clip_ring_against(const clip_ring& in, int32_t plane, bool with_normals, clip_ring& out)
{
    empty_clip_ring(out);
    const int32_t n = in.count;
    if (n == 0)
        return;
    const clip_vertex* v = in.data();
    // The ring is closed: the edge into vertex 0 starts at the last vertex, so `a` begins with
    // that vertex's value.
    double a = clip_plane_value(v[n - 1], plane);
    for (int32_t i = 0; i < n; ++i) {
        const clip_vertex& previous = v[i == 0 ? n - 1 : i - 1];
        const clip_vertex& current = v[i];
        const double b = clip_plane_value(current, plane);
        // A crossing arises only for strictly opposite signs; a vertex exactly on the plane is
        // kept by the test below with no extra point. Example: a = 2, b = -1 gives t = 2/3, two
        // thirds of the way from previous to current.
        if ((a > 0.0 && b < 0.0) || (a < 0.0 && b > 0.0)) {
            const double t = a / (a - b);
            clip_vertex crossing;
            crossing.x = previous.x + t * (current.x - previous.x);
            crossing.y = previous.y + t * (current.y - previous.y);
            crossing.z = previous.z + t * (current.z - previous.z);
            crossing.w = previous.w + t * (current.w - previous.w);
            if (with_normals)
                crossing.normal = previous.normal + (current.normal - previous.normal) * static_cast<float>(t);
            set_onto_plane(crossing, plane);
            out.push_back(crossing);
        }
        if (b >= 0.0)
            out.push_back(current);
        a = b;
    }
    if (out.count < 3)
        empty_clip_ring(out);
}

void clip_ring_to_view(clip_ring& ring, clip_ring& scratch, bool with_normals)
{
    if (ring.count < 3) {
        empty_clip_ring(ring);
        return;
    }
    for (int32_t plane = 0; plane < 5 && ring.count > 0; ++plane) {
        // Most polygons lie wholly inside: a plane that cuts nothing leaves
        // the ring as it is.
        bool inside = true;
        for (const clip_vertex& v : ring)
            if (!(clip_plane_value(v, plane) >= 0.0)) {
                inside = false;
                break;
            }
        if (inside)
            continue;
        clip_ring_against(ring, plane, with_normals, scratch);
        std::swap(ring, scratch);
    }
}
