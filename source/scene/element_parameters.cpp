/*
 * Interpolates a render element's surface parameters, and for bump elements its tangents, at a
 * point. The point is first projected onto an optional plane. A four-cornered element is blended
 * bilinearly from the point's distances to its edges; a triangle is blended by the areas opposite
 * its corners. The result starts zeroed, and its flags say what was filled.
 */
#include "scene/element_parameters.h"

#include <cmath>

#include "foundation/math_constants.h"
#include "scene/bump_mapping_info_class.h"

namespace {

const bump_mapping_info_class* bump_form(const mapping_info_class& element)
{
    // Only has_edge_tangents decides the bump form; when it is set, the element must be a
    // bump_mapping_info_class.
    return element.has_edge_tangents ? static_cast<const bump_mapping_info_class*>(&element) : nullptr;
}

vec3 dropped_onto_plane(const vec3& point, const double* plane)
{
    if (!plane)
        return point;
    const double a = plane[0], b = plane[1], c = plane[2], d = plane[3];
    const double normal_squared = a * a + b * b + c * c;
    // A zero normal has no plane to drop onto.
    if (!(normal_squared > 0.0))
        return point;
    // f is the plane equation's value divided by the normal's squared length, so subtracting f
    // times the normal lands on the plane. Example: plane (0, 0, 1, -5) and point (1, 2, 8) give f
    // = 3 and the point (1, 2, 5).
    const double f = (a * point.x + b * point.y + c * point.z + d) / normal_squared;
    vec3 p;
    p.set_from_doubles(point.x - f * a, point.y - f * b, point.z - f * c);
    return p;
}

float lerp(float a, float b, float k)
{
    return a + (b - a) * k;
}

vec3 lerp(const vec3& a, const vec3& b, float k)
{
    return a + (b - a) * k;
}

void four_corners(int32_t flags, const mapping_info_class& e, const vec3& p, element_parameter_record& result)
{
    float h[4];
    for (int32_t i = 0; i < 4; ++i) {
        const vec3& ci = e.corners[i];
        const vec3& next = e.corners[(i + 1) % 4];
        // h[i] is the point's distance to the line through corner i and the next corner. A
        // zero-length edge falls back to the distance to the corner.
        h[i] = e.edge_lengths[i] <= geometric_zero ? vec3_distance(p, ci)
                                                    : cross_length(p - ci, ci - next) / e.edge_lengths[i];
    }
    // s weighs the distances to edges 0 and 2, and t those to edges 1 and 3. A zero sum gives 0.
    // Example: h[0] = 1 and h[2] = 3 give s = 0.75.
    const float s = std::fabs(h[0] + h[2]) < geometric_zero ? 0.0f : h[2] / (h[0] + h[2]);
    const float t = std::fabs(h[1] + h[3]) < geometric_zero ? 0.0f : h[3] / (h[1] + h[3]);
    if (flags & element_parameters_uv) {
        const float(*uv)[2] = e.parameters;
        result.u = lerp(lerp(uv[3][0], uv[2][0], t), lerp(uv[0][0], uv[1][0], t), s);
        result.v = lerp(lerp(uv[3][1], uv[2][1], t), lerp(uv[0][1], uv[1][1], t), s);
    }
    if (flags & element_parameters_tangents) {
        if (const bump_mapping_info_class* bump = bump_form(e)) {
            const vec3* d = bump->edges;
            result.v_tangent = lerp(lerp(d[6], d[4], t), lerp(d[0], d[2], t), s);
            result.u_tangent = lerp(lerp(d[7], d[5], t), lerp(d[1], d[3], t), s);
        }
    }
    result.flags = flags;
}

void three_corners(int32_t flags, const mapping_info_class& e, const vec3& p, element_parameter_record& result)
{
    const vec3* c = e.corners;
    const float w[3] = {cross_length(c[1] - p, c[2] - p), cross_length(c[2] - p, c[0] - p),
                        cross_length(c[0] - p, c[1] - p)};
    float sum = w[0] + w[1] + w[2];
    float weights[3] = {w[0], w[1], w[2]};
    // A triangle without area would divide by 0: its corners count alike.
    if (!(sum > 0.0f) || !std::isfinite(sum)) {
        weights[0] = weights[1] = weights[2] = 1.0f;
        sum = 3.0f;
    }
    result.u = (weights[0] * e.parameters[0][0] + weights[1] * e.parameters[1][0] + weights[2] * e.parameters[2][0]) / sum;
    result.v = (weights[0] * e.parameters[0][1] + weights[1] * e.parameters[1][1] + weights[2] * e.parameters[2][1]) / sum;
    // Triangles never produce tangents, so only the uv bit can survive.
    result.flags = flags & element_parameters_uv;
}

}  // namespace

int32_t interpolate_element_parameters(int32_t flags, const mapping_info_class& element, const double* plane,
                                       const vec3& point, element_parameter_record& result)
{
    result = element_parameter_record();
    const vec3 p = dropped_onto_plane(point, plane);
    // Any other corner count leaves the zeroed record, so the answer is 0.
    if (element.corner_count == 4)
        four_corners(flags, element, p, result);
    else if (element.corner_count == 3)
        three_corners(flags, element, p, result);
    return result.flags;
}
