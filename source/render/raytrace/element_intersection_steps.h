#pragma once
// The steps the element kinds share inside an intersection: the cached plane
// distance of the planar kinds and the cached local ray of the quadrics.
// Inline: they run for every element a ray meets.

#include <cmath>
#include <cstdint>

#include "foundation/mat4.h"
#include "foundation/vec3.h"
#include "render/raytrace/element_cache_records.h"
#include "render/raytrace/facet_class.h"
#include "render/raytrace/facet_geometry.h"
#include "render/raytrace/facet_test_record.h"
#include "render/raytrace/hit_record.h"
#include "render/raytrace/tracer_state.h"

// The cache rule of the planar kinds. On a new ray: e = n . direction; a
// parallel ray (e exactly 0, or within the tolerance when one is given)
// leaves nothing pending. Then t <= tmin clears the pending flag, t > tmax
// sets it (a later cell may take it); in range, the flag clears and t is the
// answer.
inline bool planar_distance(const double plane[4], double parallel_tolerance, planar_cache_record record,
                            int32_t ray_id, const vec3& origin, const vec3& direction, double tmin, double tmax,
                            double& t)
{
    const uint32_t id = uint32_t(ray_id);
    if ((record.mark & ~planar_pending) != id) {
        record.mark = id;
        double e = plane[0] * direction.x + plane[1] * direction.y + plane[2] * direction.z;
        if (parallel_tolerance == 0.0 ? e == 0.0 : (-parallel_tolerance < e && e < parallel_tolerance))
            return false;
        t = (-plane[3] - (plane[0] * origin.x + plane[1] * origin.y + plane[2] * origin.z)) / e;
        if (t <= tmin)
            return false;
        if (t > tmax) {
            // Kept for a later cell: the only case that reads it again.
            record.mark = id | planar_pending;
            record.distance = t;
            return false;
        }
        return true;
    }
    if (!(record.mark & planar_pending))
        return false;
    t = record.distance;
    if (t <= tmin) {
        record.mark = id;
        return false;
    }
    if (t > tmax)
        return false;
    record.mark = id;
    return true;
}

// origin + t direction, in doubles.
inline vec3 point_along_ray(const vec3& origin, const vec3& direction, double t)
{
    vec3 p;
    p.set_from_doubles(origin.x + t * direction.x, origin.y + t * direction.y, origin.z + t * direction.z);
    return p;
}

// A new ray for a quadric: the record takes the id and the ray in local space.
inline void take_local_ray(quadric_cache_record& record, int32_t ray_id, const mat4& world_to_local,
                           const vec3& origin, const vec3& direction)
{
    record.ray_id = ray_id;
    record.pending = 0;
    record.local_origin = transform_point(origin, world_to_local);
    record.local_direction = transform_vector(direction, world_to_local);
}

// The local point O + t D of a cached local ray.
inline vec3 local_point(const quadric_cache_record& record, float t)
{
    return record.local_origin + record.local_direction * t;
}

// A new ray's roots of a x t^2 + 2 b t + c for a quadric: both distances
// kept as floats, the hit pending.
inline void take_roots(quadric_cache_record& record, double a, double b, double disc)
{
    // One division for both: the roots are kept as floats, which the
    // rounding of the reciprocal does not reach but in rare last bits.
    const double root = std::sqrt(disc);
    const double inverse = 1.0 / a;
    record.near_distance = static_cast<float>((-b - root) * inverse);
    record.far_distance = static_cast<float>((root - b) * inverse);
    record.pending = 1;
}

// The planar hit of a facet: its plane distance under the cache rule with
// the facet tolerance, then its corners (fetched only then) tested at the
// point; a hit carries the edge products as weights.
template <typename Facet, typename Corners>
int32_t intersect_facet(const Facet& facet, const tracer_state& tracer, const vec3& origin, const vec3& direction,
                        double tmin, double tmax, hit_record* hits, Corners&& corner_positions)
{
    double t;
    if (!planar_distance(facet.plane, facet_parallel_tolerance, tracer.cache->planar(facet.cache_index),
                         tracer.ray_id, origin, direction, tmin, tmax, t))
        return 0;
    vec3 corners[4];
    corner_positions(corners);
    hit_record& hit = hits[0];
    const vec3 p = point_along_ray(origin, direction, t);
    if (!point_in_facet(facet.axis, facet.vertex_count, corners, p, hit.weights))
        return 0;
    hit.distance = t;
    hit.point = p;
    hit.exit = 0;
    return 1;
}

// intersect_facet on a facet's test record: the same plane, cache rule,
// point and inside test, read from one line.
inline int32_t intersect_facet_record(const facet_test_record& record, planar_cache_record cache, int32_t ray_id,
                                      const vec3& origin, const vec3& direction, double tmin, double tmax,
                                      hit_record* hits)
{
    const double plane[4] = {record.plane[0], record.plane[1], record.plane[2], record.plane[3]};
    double t;
    if (!planar_distance(plane, facet_parallel_tolerance, cache, ray_id, origin, direction, tmin, tmax, t))
        return 0;
    hit_record& hit = hits[0];
    // The point's kept coordinates as point_along_ray rounds them; the whole
    // point and the weights only for a hit.
    const double pa = static_cast<float>(origin[record.first] + t * direction[record.first]);
    const double pb = static_cast<float>(origin[record.second] + t * direction[record.second]);
    if (!(record.count == 3 ? kept_point_in_facet<3, true>(record.kept, pa, pb, hit.weights)
                            : kept_point_in_facet<4, true>(record.kept, pa, pb, hit.weights)))
        return 0;
    hit.distance = t;
    hit.point = point_along_ray(origin, direction, t);
    hit.exit = 0;
    return 1;
}
