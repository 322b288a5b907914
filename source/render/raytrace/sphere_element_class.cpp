#include "render/raytrace/sphere_element_class.h"

#include <cmath>

#include "render/raytrace/element_intersection_steps.h"
#include "render/raytrace/hit_record.h"
#include "render/raytrace/tracer_state.h"

namespace {

// How far W W^T may stray from s^2 I, relative to s^2, for a sphere to count
// as round: a few float roundings of a turned and scaled matrix.
constexpr double round_tolerance = 1e-6;

void write_sphere_hit(hit_record& hit, double t, const vec3& local_origin, const vec3& local_direction,
                      int32_t exit)
{
    hit.distance = t;
    hit.local_origin = local_origin;
    hit.local_direction = local_direction;
    hit.exit = exit;
}

}  // namespace

// The sphere is |p W + t| <= 1 with W the upper-left 3 x 3 part of the
// world-to-local matrix and t its row 3 (transform_point's arithmetic when
// element [3][3] is 1). With W W^T = s^2 I that is |p - c| <= 1 / s around
// c = -t W^T / s^2.
void sphere_element_class::set_matrices(const mat4& to_world)
{
    quadric_element_class::set_matrices(to_world);
    round = 0;
    const auto& m = world_to_local.m;
    if (m[3][3] != 1.0f)
        return;
    double gram[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            gram[i][j] = double(m[i][0]) * m[j][0] + double(m[i][1]) * m[j][1] + double(m[i][2]) * m[j][2];
    const double s2 = (gram[0][0] + gram[1][1] + gram[2][2]) / 3.0;
    if (!(s2 > 0.0) || !std::isfinite(s2))
        return;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!(std::fabs(gram[i][j] - (i == j ? s2 : 0.0)) <= round_tolerance * s2))
                return;
    for (int j = 0; j < 3; ++j)
        centre[j] = -(double(m[3][0]) * m[j][0] + double(m[3][1]) * m[j][1] + double(m[3][2]) * m[j][2]) / s2;
    radius_squared = 1.0 / s2;
    if (!std::isfinite(centre[0]) || !std::isfinite(centre[1]) || !std::isfinite(centre[2]) ||
        !std::isfinite(radius_squared))
        return;
    round = 1;
}

int32_t sphere_element_class::intersect_sphere(const raytracing_element_class* skip, bool allow_exit,
                                               const tracer_state& tracer, const vec3& origin, const vec3& direction,
                                               double tmin, double tmax, hit_record* hits) const
{
    quadric_cache_record& record = tracer.cache->quadric[cache_index];
    if (record.ray_id != tracer.ray_id) {
        double a, b, c;
        if (round) {
            record.ray_id = tracer.ray_id;
            record.pending = 0;
            const double ox = double(origin.x) - centre[0], oy = double(origin.y) - centre[1],
                         oz = double(origin.z) - centre[2];
            const double dx = direction.x, dy = direction.y, dz = direction.z;
            a = dx * dx + dy * dy + dz * dz;
            b = ox * dx + oy * dy + oz * dz;
            c = ox * ox + oy * oy + oz * oz - radius_squared;
        } else {
            take_local_ray(record, tracer.ray_id, world_to_local, origin, direction);
            const vec3& o = record.local_origin;
            const vec3& d = record.local_direction;
            a = double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z;
            b = double(o.x) * d.x + double(o.y) * d.y + double(o.z) * d.z;
            c = double(o.x) * o.x + double(o.y) * o.y + double(o.z) * o.z - 1.0;
        }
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
    const bool near_hit = tmin <= near && near <= tmax && skip != this;
    const bool far_hit = tmin <= far && far <= tmax && (allow_exit || skip != this);
    if (!(far > tmax))
        record.pending = 0;
    if (!near_hit && !far_hit)
        return 0;
    // A round sphere's hit takes its local ray only now.
    const vec3 local_origin = round ? transform_point(origin, world_to_local) : record.local_origin;
    const vec3 local_direction = round ? transform_vector(direction, world_to_local) : record.local_direction;
    int32_t count = 0;
    if (near_hit)
        write_sphere_hit(hits[count++], near, local_origin, local_direction, 0);
    if (far_hit)
        write_sphere_hit(hits[count++], far, local_origin, local_direction, 1);
    return count;
}
