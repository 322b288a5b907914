/*
 * Implements the facet tests and blending: point_in_facet copies the corners onto the two kept
 * axes and runs kept_point_in_facet on them, and the edge products it writes become a triangle's
 * weights. facet_blend_weights turns those weights, or a quad's bilinear parameters, into corner
 * shares, and interpolate_facet_normal uses the shares to blend the corner normals and tangents.
 */
#include "render/raytrace/facet_geometry.h"

#include <cmath>

#include "foundation/errors.h"
#include "foundation/geometry.h"
#include "render/raytrace/facet_test_record.h"

namespace {

void kept_axes(int32_t axis, int32_t& a, int32_t& b)
{
    // Axis 0 keeps 1 and 2, axis 1 keeps 0 and 2, and axis 2 keeps 0 and 1.
    a = axis == 0 ? 1 : 0;
    b = axis == 2 ? 1 : 2;
}

}  // namespace

bool point_in_facet(int32_t axis, int32_t count, const vec3* vertices, const vec3& point, float* weights)
{
    // Any other count is reported as outside, and weights is not written.
    if (count != 3 && count != 4)
        return false;
    int32_t a, b;
    kept_axes(axis, a, b);
    float kept[4][2];
    for (int32_t i = 0; i < count; ++i) {
        kept[i][0] = vertices[i][a];
        kept[i][1] = vertices[i][b];
    }
    if (count == 3)
        return kept_point_in_facet<3>(kept, point[a], point[b], weights);
    return kept_point_in_facet<4>(kept, point[a], point[b], weights);
}

void facet_blend_weights(int32_t count, const vec3* positions, const float weights[4], const vec3& point,
                         int32_t axis, float w[4])
{
    if (count == 3) {
        // The absolute products are never negative, so a zero sum means all three are zero; 0 / 0
        // then gives NaN, which the check below replaces with thirds. Products (1, 1, 2) give
        // (0.25, 0.25, 0.5).
        float sum = weights[0] + weights[1] + weights[2];
        for (int32_t i = 0; i < 3; ++i)
            w[i] = weights[i] / sum;
        if (std::isnan(w[0]) || std::isnan(w[1]) || std::isnan(w[2]))
            w[0] = w[1] = w[2] = 0.33333334f;
        w[3] = 0.0f;
    } else if (count == 4) {
        vec2 uv = quad_bilinear_parameters(positions, point, axis);
        float u = std::isnan(uv.x) ? 0.5f : uv.x;
        float v = std::isnan(uv.y) ? 0.5f : uv.y;
        // Corner 0 sits at u = v = 0, corner 1 at v = 1, corner 2 at u = v = 1 and corner 3 at u =
        // 1; the four shares sum to 1.
        w[0] = (1.0f - v) * (1.0f - u);
        w[1] = v * (1.0f - u);
        w[2] = v * u;
        w[3] = (1.0f - v) * u;
    } else {
        throw zolve_error(414, "source/renderingobject", __LINE__);
    }
}

vec3 interpolate_facet_normal(const facet_corners& corners, const float weights[4], const vec3& point, int32_t axis,
                              vec3* tangents)
{
    float w[4];
    const int32_t count = corners.count;
    facet_blend_weights(count, corners.position, weights, point, axis, w);
    vec3 normal;
    for (int32_t i = 0; i < count; ++i)
        normal += corners.normal[i] * w[i];
    // The blended normal is renormalised, because a weighted sum of unit normals is generally
    // shorter than 1.
    vec3_normalize(normal);
    if (tangents != nullptr)
        for (int32_t k = 0; k < 2; ++k) {
            vec3 t;
            for (int32_t i = 0; i < count; ++i)
                t += corners.tangent[i][k] * w[i];
            vec3_normalize(t);
            tangents[k] = t;
        }
    return normal;
}
