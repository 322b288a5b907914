#include "render/raytrace/element_ball.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "render/raytrace/polygonmesh_element_class.h"
#include "render/raytrace/sphere_element_class.h"

namespace {

element_ball no_ball()
{
    element_ball b;
    b.radius = std::numeric_limits<float>::infinity();
    return b;
}

// The sphere is |p W + t| <= 1 with W the upper-left 3 x 3 part of its
// world-to-local matrix and t its row 3 (transform_point's arithmetic when
// element [3][3] is 1). Its centre is -t W^-1, its radius at most the
// largest singular value of W^-1.
element_ball sphere_ball(const sphere_element_class& sphere)
{
    const auto& m = sphere.world_to_local.m;
    if (m[3][3] != 1.0f)
        return no_ball();
    double w[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            w[r][c] = m[r][c];
    const double det = w[0][0] * (w[1][1] * w[2][2] - w[1][2] * w[2][1]) -
                       w[0][1] * (w[1][0] * w[2][2] - w[1][2] * w[2][0]) +
                       w[0][2] * (w[1][0] * w[2][1] - w[1][1] * w[2][0]);
    if (!std::isfinite(det) || det == 0.0)
        return no_ball();
    double v[3][3];  // W^-1
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
            v[r][c] = (w[r1][c1] * w[r2][c2] - w[r1][c2] * w[r2][c1]) / det;
        }
    // Bounds of the largest singular values: Frobenius for W; for W^-1 the
    // smaller of Frobenius and the largest row sum of |V V^T| (Gershgorin).
    double frobenius_w = 0.0, frobenius_v = 0.0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            frobenius_w += w[r][c] * w[r][c];
            frobenius_v += v[r][c] * v[r][c];
        }
    double row_sum_most = 0.0;
    for (int r = 0; r < 3; ++r) {
        double sum = 0.0;
        for (int c = 0; c < 3; ++c)
            sum += std::fabs(v[r][0] * v[c][0] + v[r][1] * v[c][1] + v[r][2] * v[c][2]);
        row_sum_most = std::max(row_sum_most, sum);
    }
    const double radius = std::sqrt(std::min(frobenius_v, row_sum_most));
    if (!std::isfinite(radius) || std::sqrt(frobenius_w) * radius > ball_condition_limit)
        return no_ball();
    double centre[3];
    for (int c = 0; c < 3; ++c)
        centre[c] = -(double(m[3][0]) * v[0][c] + double(m[3][1]) * v[1][c] + double(m[3][2]) * v[2][c]);
    return padded_ball(centre, radius, ball_size_margin);
}

}  // namespace

element_ball padded_ball(const double centre[3], double radius, double size_margin)
{
    const double size = std::fabs(centre[0]) + std::fabs(centre[1]) + std::fabs(centre[2]);
    const double padded = std::max(radius * (1.0 + 1e-5) + size_margin * size, double(ball_least_radius));
    if (!(size <= ball_far_limit && padded <= ball_far_limit))
        return no_ball();
    element_ball b;
    b.x = float(centre[0]);
    b.y = float(centre[1]);
    b.z = float(centre[2]);
    b.radius = float(padded);
    return b;
}

element_ball element_ball_of(const raytracing_element_class& element)
{
    if (element.kind() == rendering_kind_sphere)
        return sphere_ball(static_cast<const sphere_element_class&>(element));
    if (element.kind() == rendering_kind_polygonmesh) {
        const float* b = static_cast<const polygonmesh_element_class&>(element).ball;
        return {b[0], b[1], b[2], b[3]};
    }
    return no_ball();
}
