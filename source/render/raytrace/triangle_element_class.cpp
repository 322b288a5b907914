/*
 * Intersects a ray with one planar triangle: a plane distance through the thread's cache, then an
 * inside test in the plane with its dominant axis dropped. The plane, axis and box come from
 * set_plane_from_corners, which must succeed before the triangle is traced.
 */
#include "render/raytrace/triangle_element_class.h"

#include "foundation/geometry.h"
#include "render/raytrace/element_intersection_steps.h"
#include "render/raytrace/facet_geometry.h"
#include "render/raytrace/hit_record.h"
#include "render/raytrace/planar_element_plane.h"
#include "render/raytrace/tracer_state.h"

int32_t triangle_element_class::intersect_triangle(const raytracing_element_class* skip, const tracer_state& tracer,
                                                   const vec3& origin, const vec3& direction, double tmin,
                                                   double tmax, hit_record* hits) const
{
    // The element named by skip never reports a hit.
    if (skip == this)
        return 0;
    double t;
    // The plane test uses this element's slot in the thread's cache block and the current ray id;
    // no distance means no hit.
    if (!planar_distance(plane, 0.0, tracer.cache->planar(cache_index), tracer.ray_id, origin, direction, tmin, tmax,
                         t))
        return 0;
    vec3 p = point_along_ray(origin, direction, t);
    const vec3 facet[3] = {corner(0), corner(1), corner(2)};
    // A point on the plane but outside the three corners is a miss.
    if (!point_in_facet(axis, 3, facet, p))
        return 0;
    hit_record& hit = hits[0];
    hit.distance = t;
    hit.point = p;
    // Exactly one hit is written, always marked as not an exit.
    hit.exit = 0;
    return 1;
}

bool triangle_element_class::set_plane_from_corners()
{
    const vec3 facet[3] = {corner(0), corner(1), corner(2)};
    return set_plane_from_points(3, facet, plane, axis, box);
}
