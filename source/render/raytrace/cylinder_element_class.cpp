/*
 * Intersects a ray with a cylinder element in its local space and keeps the roots in the thread's
 * quadric cache record, so further calls for the same ray with other tmin..tmax bounds reuse them.
 * A root is reported only when it is in range, within the height band and inside the sector. The
 * near root counts as an entry (exit 0) and the far root as an exit (exit 1).
 */
#include "render/raytrace/cylinder_element_class.h"

#include <cmath>

#include "render/raytrace/element_intersection_steps.h"
#include "render/raytrace/hit_record.h"
#include "render/raytrace/sector_angle.h"
#include "render/raytrace/tracer_state.h"

namespace {

void write_cylinder_hit(hit_record& hit, double t, const vec3& local, int32_t exit)
{
    hit.distance = t;
    hit.point = local;
    hit.exit = exit;
}

}  // namespace

bool cylinder_element_class::in_sector(const vec3& local) const
{
    return full || angle_in_sector(start_angle, sector_angle_of(local.x, local.y), end_angle);
}

int32_t cylinder_element_class::intersect_cylinder(const raytracing_element_class* skip, bool allow_exit,
                                                   const tracer_state& tracer, const vec3& origin,
                                                   const vec3& direction, double tmin, double tmax,
                                                   hit_record* hits) const
{
    quadric_cache_record& record = tracer.cache->quadric[cache_index];
    if (record.ray_id != tracer.ray_id) {
        take_local_ray(record, tracer.ray_id, world_to_local, origin, direction);
        const vec3& o = record.local_origin;
        const vec3& d = record.local_direction;
        const double a = double(d.x) * d.x + double(d.y) * d.y;
        if (a == 0.0)
            return 0;
        const double b = double(o.x) * d.x + double(o.y) * d.y;
        // Quarter discriminant of a t^2 + 2 b t + c with c = o.x^2 + o.y^2 - 1. Origin (2,0,0.5)
        // with direction (-1,0,0) gives a 1, b -2, c 3 and disc 1, so the roots are t 1 and 3.
        const double disc = b * b - a * (double(o.x) * o.x + double(o.y) * o.y - 1.0);
        if (disc < 0.0)  // a tangent ray hits
            return 0;
        take_roots(record, a, b, disc);
    } else if (!record.pending) {
        return 0;
    }
    const float near = record.near_distance, far = record.far_distance;
    if (far < tmin) {
        record.pending = 0;
        return 0;
    }
    int32_t count = 0;
    if (tmin <= near && near <= tmax && skip != this) {
        vec3 p = local_point(record, near);
        if (0.0f <= p.z && p.z <= 1.0f && in_sector(p))
            write_cylinder_hit(hits[count++], near, p, 0);
    }
    if (far <= tmax && (allow_exit || skip != this)) {
        vec3 p = local_point(record, far);
        if (0.0f <= p.z && p.z <= 1.0f) {
            if (!in_sector(p)) {
                record.pending = 0;
                return count;
            }
            write_cylinder_hit(hits[count++], far, p, 1);
        }
    }
    // The record stays pending only while the far root lies beyond tmax, so a later call with a
    // larger tmax can still report it.
    if (!(far > tmax))
        record.pending = 0;
    return count;
}
