#include "render/raytrace/polygonmesh_element_class.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "render/raytrace/element_ball.h"

#include "render/raytrace/element_intersection_steps.h"
#include "render/raytrace/facet_geometry.h"
#include "render/raytrace/facet_test_record.h"
#include "render/raytrace/hit_record.h"
#include "render/raytrace/tracer_state.h"

int32_t polygonmesh_element_class::intersect_polygonmesh(const raytracing_element_class* skip,
                                                         const tracer_state& tracer, const vec3& origin,
                                                         const vec3& direction, double tmin, double tmax,
                                                         hit_record* hits) const
{
    if (skip == this)
        return 0;
    // Met before by this ray with nothing pending (the cache rule's first
    // answer): told before the record is read.
    if (tracer.cache->planar_marks[cache_index] == uint32_t(tracer.ray_id))
        return 0;
    if (const facet_test_record* records = tracer.cache->facets) {
        const facet_test_record& record = records[cache_index];
        if (record.count != 0)
            return intersect_facet_record(record, tracer.cache->planar(cache_index), tracer.ray_id, origin,
                                          direction, tmin, tmax, hits);
    }
    return intersect_facet(*this, tracer, origin, direction, tmin, tmax, hits, [this](vec3 corners[4]) {
        for (int32_t k = 0; k < 4; ++k)
            corners[k] = vertices[k].position;
    });
}

void polygonmesh_element_class::corners(facet_corners& out) const
{
    out.count = vertex_count;
    for (int32_t k = 0; k < 4; ++k) {
        out.position[k] = vertices[k].position;
        out.normal[k] = vertices[k].normal;
    }
}

vec3 polygonmesh_facet_normal(const polygonmesh_element_class& facet, const float weights[4], const vec3& point,
                              vec3* tangents)
{
    facet_corners corners;
    facet.corners(corners);
    return interpolate_facet_normal(corners, weights, point, facet.axis, tangents);
}

element_ball polygonmesh_facet_ball(const polygonmesh_element_class& facet)
{
    element_ball none;
    none.radius = std::numeric_limits<float>::infinity();
    const int32_t axis = facet.axis;
    if (facet.vertex_count != 3 || axis < 0 || axis > 2)
        return none;
    const double* n = facet.plane;
    const double largest = std::max({std::fabs(n[0]), std::fabs(n[1]), std::fabs(n[2])});
    if (!(std::fabs(n[axis]) >= 0.1 * largest) || !std::isfinite(largest) || !std::isfinite(n[3]))
        return none;
    // A hit is a point of the plane whose kept coordinates pass the inside
    // test: the triangle of the corners lifted onto the plane along the
    // dropped axis.
    const int32_t a = axis == 0 ? 1 : 0, b = axis == 2 ? 1 : 2;
    double lifted[3][3];
    for (int32_t k = 0; k < 3; ++k) {
        const vec3& v = facet.vertices[k].position;
        lifted[k][a] = v[a];
        lifted[k][b] = v[b];
        lifted[k][axis] = -(n[3] + n[a] * v[a] + n[b] * v[b]) / n[axis];
    }
    // Thin triangles (the inside test's tolerance grows with the products,
    // and points along a needle's line can pass) get no ball: the sine of
    // every angle at least 1e-3.
    double edge_squared[3];
    for (int32_t k = 0; k < 3; ++k) {
        const double* p = lifted[k];
        const double* q = lifted[(k + 1) % 3];
        edge_squared[k] = (q[a] - p[a]) * (q[a] - p[a]) + (q[b] - p[b]) * (q[b] - p[b]);
    }
    const double twice_area = (lifted[1][a] - lifted[0][a]) * (lifted[2][b] - lifted[0][b]) -
                              (lifted[1][b] - lifted[0][b]) * (lifted[2][a] - lifted[0][a]);
    for (int32_t k = 0; k < 3; ++k)
        if (!(twice_area * twice_area >= 1e-6 * edge_squared[k] * edge_squared[(k + 1) % 3]))
            return none;
    // About the mean of the corners or the middle of the longest edge (the
    // least ball of a right or obtuse triangle, as S2's halved quadrilaterals
    // are), whichever reaches its farthest corner sooner.
    auto farthest = [&](const double centre[3]) {
        double most = 0.0;
        for (int32_t k = 0; k < 3; ++k) {
            const double x = lifted[k][0] - centre[0], y = lifted[k][1] - centre[1], z = lifted[k][2] - centre[2];
            most = std::max(most, x * x + y * y + z * z);
        }
        return most;
    };
    int32_t longest = 0;
    double longest_squared = -1.0;
    for (int32_t k = 0; k < 3; ++k) {
        const double* p = lifted[k];
        const double* q = lifted[(k + 1) % 3];
        const double squared = (q[0] - p[0]) * (q[0] - p[0]) + (q[1] - p[1]) * (q[1] - p[1]) + (q[2] - p[2]) * (q[2] - p[2]);
        if (squared > longest_squared) {
            longest_squared = squared;
            longest = k;
        }
    }
    double centre[3], middle[3];
    for (int32_t c = 0; c < 3; ++c) {
        centre[c] = (lifted[0][c] + lifted[1][c] + lifted[2][c]) / 3.0;
        middle[c] = (lifted[longest][c] + lifted[(longest + 1) % 3][c]) / 2.0;
    }
    double radius_squared = farthest(centre);
    auto try_centre = [&](const double candidate[3]) {
        if (const double squared = farthest(candidate); squared < radius_squared) {
            radius_squared = squared;
            for (int32_t c = 0; c < 3; ++c)
                centre[c] = candidate[c];
        }
    };
    try_centre(middle);
    // A hit point is the ray's point rounded to floats (6e-8 of its size)
    // and the tolerance's band is far thinner; the ball test's own rounding
    // is of that order too (its ray margin adds more). 1e-5 of the size
    // covers all of them a hundred times over.
    return padded_ball(centre, std::sqrt(radius_squared), 1e-5);
}
