#include "render/raytrace/polygonmesh_element_class.h"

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
