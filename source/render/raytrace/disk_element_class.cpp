/*
 * Intersects a ray with the unit disk in its local z = 0 plane. The plane crossing is cached in
 * the thread's quadric record, so a later call on the same ray with a larger tmax can still report
 * it. set_matrices also keeps the disk's normal.
 */
#include "render/raytrace/disk_element_class.h"

#include <cmath>

#include "render/raytrace/element_intersection_steps.h"
#include "render/raytrace/hit_record.h"
#include "render/raytrace/sector_angle.h"
#include "render/raytrace/tracer_state.h"

void disk_element_class::set_matrices(const mat4& to_world)
{
    quadric_element_class::set_matrices(to_world);
    normal = transform_direction(vec3(0, 0, 1), world_to_local).normalized();
}

int32_t disk_element_class::intersect_disk(const raytracing_element_class* skip, const tracer_state& tracer,
                                           const vec3& origin, const vec3& direction, double tmin, double tmax,
                                           hit_record* hits) const
{
    if (skip == this)
        return 0;
    quadric_cache_record& record = tracer.cache->quadric[cache_index];
    if (record.ray_id != tracer.ray_id) {
        take_local_ray(record, tracer.ray_id, world_to_local, origin, direction);
        if (record.local_direction.z == 0.0f)
            return 0;
        // Where local z reaches 0: origin z 2 with direction z -1 gives t 2.
        const double t = -double(record.local_origin.z) / record.local_direction.z;
        record.near_distance = static_cast<float>(t);
        if (t < tmin)
            return 0;
        record.pending = 1;
    } else if (!record.pending) {
        return 0;
    }
    const float t = record.near_distance;
    // Left pending here, so a later call with a larger tmax retries this crossing.
    if (t > tmax)
        return 0;
    const vec3 p = local_point(record, t);
    record.pending = 0;
    if (std::sqrt(p.x * p.x + p.y * p.y) > 1.0f)
        return 0;
    if (!full && !angle_in_sector(start_angle, sector_angle_of(p.x, p.y), end_angle))
        return 0;
    hit_record& hit = hits[0];
    hit.distance = t;
    hit.point = vec3(p.x, p.y, 0.0f);
    hit.exit = 0;
    return 1;
}
