#include "render/raytrace/quad_parameters.h"

#include <cmath>

namespace {

// A distance that is not a number counts as very far.
float edge_distance(const vec3& p, const vec3& a, const vec3& b, float length)
{
    const float d = vec3_length(vec3_cross(p - a, a - b)) / length;
    return std::isnan(d) ? 3.4028235e38f : d;
}

}  // namespace

void quad_parameters(const vec3& p, const vec3 corners[4], const float* edge_lengths, float& u, float& v, vec3* frame)
{
    float d[4];
    for (int32_t i = 0; i < 4; ++i) {
        const vec3& a = corners[i];
        const vec3& b = corners[(i + 1) & 3];
        // A stored length of 0 (none was kept) would put every point at infinity.
        float length = edge_lengths ? edge_lengths[i] : 0.0f;
        if (!(length > 0.0f))
            length = vec3_distance(a, b);
        d[i] = edge_distance(p, a, b, length);
    }
    u = d[2] / (d[2] + d[0]);
    v = d[3] / (d[3] + d[1]);
    if (!frame)
        return;
    frame[0] = lerp_clamped(corners[0] - corners[3], corners[1] - corners[2], v);
    frame[1] = lerp_clamped(corners[2] - corners[3], corners[1] - corners[0], u);
    vec3_normalize(frame[0]);
    vec3_normalize(frame[1]);
}
