/*
 * Tests a ray against a planar polygon of one or more contours. planar_distance finds where the
 * ray meets the plane, and the hit is then projected onto the two axes other than axis. An
 * even-odd count of edge crossings over all contours decides whether the hit is inside, so a point
 * in a hole counts two crossings and misses. add_contour appends the points, and
 * set_plane_from_first_contour fills plane, axis and box from contour 0.
 */
#include "render/raytrace/polygon_element_class.h"

#include "foundation/errors.h"
#include "foundation/geometry.h"
#include "render/raytrace/element_intersection_steps.h"
#include "render/raytrace/hit_record.h"
#include "render/raytrace/planar_element_plane.h"
#include "render/raytrace/tracer_state.h"

int32_t polygon_element_class::intersect_polygon(const raytracing_element_class* skip, const tracer_state& tracer,
                                                 const vec3& origin, const vec3& direction, double tmin, double tmax,
                                                 hit_record* hits) const
{
    // A ray starting from this element never hits it again.
    if (skip == this)
        return 0;
    double t;
    if (!planar_distance(plane, 0.0, tracer.cache->planar(cache_index), tracer.ray_id, origin, direction, tmin, tmax,
                         t))
        return 0;
    vec3 p = point_along_ray(origin, direction, t);
    int32_t a, b;
    // Drops the dominant axis; an axis outside 0..2 throws.
    switch (axis) {
    case 0: a = 1, b = 2; break;
    case 1: a = 0, b = 2; break;
    case 2: a = 0, b = 1; break;
    default: throw zolve_error(414, "source/SHAPE", __LINE__);
    }
    const double pa = p[a], pb = p[b];
    int32_t crossings = 0;
    const vec3* contour = vertices.data();
    for (int32_t size : contour_sizes) {
        for (int32_t i = 0; i < size; ++i) {
            const vec3& v0 = contour[i];
            // The last point joins back to the contour's first.
            const vec3& v1 = contour[i + 1 == size ? 0 : i + 1];
            const double a0 = v0[a], b0 = v0[b], a1 = v1[a], b1 = v1[b];
            // Half-open ranges count a vertex on the scan line once; the sign test keeps only
            // edges on one side of the point.
            if (a0 < pa && pa <= a1) {
                if ((pa - a1) * (b0 - b1) < (a0 - a1) * (pb - b1))
                    ++crossings;
            } else if (a1 < pa && pa <= a0) {
                if ((pa - a1) * (b0 - b1) > (a0 - a1) * (pb - b1))
                    ++crossings;
            }
        }
        // Contours are stored back to back.
        contour += size;
    }
    if ((crossings & 1) == 0)
        return 0;
    hit_record& hit = hits[0];
    hit.distance = t;
    hit.point = p;
    // One entry hit; exit 0.
    hit.exit = 0;
    return 1;
}

void polygon_element_class::add_contour(int32_t count, const vec3* points)
{
    vertices.insert(vertices.end(), points, points + count);
    contour_sizes.push_back(count);
}

bool polygon_element_class::set_plane_from_first_contour()
{
    return !contour_sizes.empty() && set_plane_from_points(contour_sizes[0], vertices.data(), plane, axis, box);
}
