#pragma once
// One face of a polygon mesh (three or four corners), its corners kept in
// the element.

#include <limits>

#include "foundation/vec2.h"
#include "render/raytrace/facet_class.h"

struct element_ball;
struct facet_corners;

// No tangents: a polygon mesh has none to give, so the interpolation reads
// zero ones (facet_corners' own), and 200k faces save 19 MB.
struct polygonmesh_vertex {
    vec3 position;
    vec3 normal;
    vec2 parameters;
};

class polygonmesh_element_class : public facet_class {
public:
    polygonmesh_element_class() : facet_class(rendering_kind_polygonmesh) {}

    int32_t intersect_polygonmesh(const raytracing_element_class* skip, const tracer_state& tracer,
                                  const vec3& origin, const vec3& direction, double tmin, double tmax,
                                  hit_record* hits) const;

    void corners(facet_corners& out) const;

    polygonmesh_vertex vertices[4];
    uint8_t has_parameters = 0;
    // Centre and radius of polygonmesh_facet_ball, set with the facet's test
    // record (infinite until then: no ball).
    float ball[4] = {0, 0, 0, std::numeric_limits<float>::infinity()};
};

// The interpolated normal of a smooth face at a hit; tangents too when
// asked. A vertex count other than 3 or 4: zolve_error 414.
vec3 polygonmesh_facet_normal(const polygonmesh_element_class& facet, const float weights[4], const vec3& point,
                              vec3* tangents = nullptr);

// A ball holding every hit the facet's test can report (its rounding and
// tolerance included), for the list's ball test: only for a triangle whose
// kept axes see it well (no angle below about 0.06 degrees, the dropped axis
// carrying a tenth of the normal or more); others get an infinite radius.
// A quadrilateral gets none: its inside test need not stay within its
// corners when it is not convex.
element_ball polygonmesh_facet_ball(const polygonmesh_element_class& facet);
