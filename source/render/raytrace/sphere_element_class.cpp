#include "render/raytrace/sphere_element_class.h"

#include <cmath>

#include "render/raytrace/element_intersection_steps.h"
#include "render/raytrace/hit_record.h"
#include "render/raytrace/tracer_state.h"

namespace {

void write_sphere_hit(hit_record& hit, double t, const quadric_cache_record& record, int32_t exit)
{
    hit.distance = t;
    hit.local_origin = record.local_origin;
    hit.local_direction = record.local_direction;
    hit.exit = exit;
}

}  // namespace

int32_t sphere_element_class::intersect_sphere(const raytracing_element_class* skip, bool allow_exit,
                                               const tracer_state& tracer, const vec3& origin, const vec3& direction,
                                               double tmin, double tmax, hit_record* hits) const
{
    quadric_cache_record& record = tracer.cache->quadric[cache_index];
    if (record.ray_id != tracer.ray_id) {
        take_local_ray(record, tracer.ray_id, world_to_local, origin, direction);
        const vec3& o = record.local_origin;
        const vec3& d = record.local_direction;
        const double a = double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z;
        const double b = double(o.x) * d.x + double(o.y) * d.y + double(o.z) * d.z;
        const double c = double(o.x) * o.x + double(o.y) * o.y + double(o.z) * o.z - 1.0;
        const double disc = b * b - a * c;
        if (!(disc > 0.0))  // a tangent ray misses
            return 0;
        take_roots(record, a, b, disc);
    } else if (!record.pending) {
        return 0;
    }
    const double near = record.near_distance, far = record.far_distance;
    if (far < tmin) {
        record.pending = 0;
        return 0;
    }
    int32_t count = 0;
    if (tmin <= near && near <= tmax && skip != this)
        write_sphere_hit(hits[count++], near, record, 0);
    if (tmin <= far && far <= tmax && (allow_exit || skip != this))
        write_sphere_hit(hits[count++], far, record, 1);
    if (!(far > tmax))
        record.pending = 0;
    return count;
}
