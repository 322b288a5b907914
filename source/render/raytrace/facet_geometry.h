#pragma once
// Tests and interpolation on a facet of three or four corners, after dropping
// one axis (0 keeps y and z, 1 keeps x and z, 2 keeps x and y).

#include <cstdint>

#include "foundation/vec3.h"

// The point lies in the facet when the cross products of (vertex i - p) and
// (vertex i + 1 - p) all have one sign, within 1e-14 of the largest; so
// points on an edge are inside and either winding works. The absolute
// products go to weights (when given), starting with the edge opposite the
// first vertex. A count other than 3 or 4 is outside.
bool point_in_facet(int32_t axis, int32_t count, const vec3* vertices, const vec3& point, float* weights = nullptr);

// The corners of a facet with what the interpolation reads of them.
struct facet_corners {
    int32_t count = 0;
    vec3 position[4];
    vec3 normal[4];
    vec3 tangent[4][2];  // read when tangents are asked for
};

// The share of each corner at a point of the facet: a triangle's weights
// summed to 1 (all 1/3 when one is not a number); a quadrilateral's bilinear
// parameters of the point (0.5 for one that is not a number). Another
// count: zolve_error 414.
void facet_blend_weights(int32_t count, const vec3* positions, const float weights[4], const vec3& point,
                         int32_t axis, float out[4]);

// The normal at a point of the facet, normalised, blended by
// facet_blend_weights: a triangle blends its
// corner normals by the weights (summed to 1; all 1/3 when one is not a
// number); a quadrilateral by the bilinear parameters of the point (0.5 for
// one that is not a number). With tangents given, both tangents are blended
// the same way and normalised. Another count: zolve_error 414.
vec3 interpolate_facet_normal(const facet_corners& corners, const float weights[4], const vec3& point, int32_t axis,
                              vec3* tangents = nullptr);
