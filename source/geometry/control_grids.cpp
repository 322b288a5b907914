/*
 * Builds point grids into a mesh_class: a unit sphere sampled on parallels and meridians and
 * carried by a matrix, and a resampling of a bicubic control net. sample_control_net maps each
 * output sample to a patch of the net (a patch starts every third row and column) and to a
 * fraction inside it. It copies that 4x4 block, fills its interior with complete_patch in both
 * directions, and blends the two evaluations. Both functions raise counts below 1 to 1.
 */
#include "geometry/control_grids.h"

#include <cmath>

#include "foundation/mat4.h"
#include "foundation/math_constants.h"
#include "geometry/bezier_patch.h"
#include "geometry/mesh_class.h"

namespace {
// The angles are worked in double and each coordinate is cast to float only at the end.
constexpr double pi_double = 3.14159265358979323846;
}  // namespace

void sphere_control_grid(const mat4& matrix, int32_t r, int32_t c, mesh_class& out)
{
    // A count below 1 would divide by zero.
    r = r < 1 ? 1 : r;
    c = c < 1 ? 1 : c;
    // The r + 1 rows include both poles; c columns and no repeated seam column, because
    // closed_along wraps the last column onto the first.
    out.set_size(r + 1, c);
    out.closed_across = 0;
    out.closed_along = 1;
    for (int32_t i = 0; i <= r; ++i) {
        // Theta runs from 0 to pi; with r = 2 it gives 0, pi/2 and pi, so y is 1, 0 and -1, and
        // each pole row holds c copies of one point.
        double theta = pi_double * i / r;
        for (int32_t j = 0; j < c; ++j) {
            // Phi stops one step short of 2 pi, since the closed columns supply the seam.
            double phi = 2.0 * pi_double * j / c;
            vec3 local(static_cast<float>(std::cos(phi) * std::sin(theta)), static_cast<float>(std::cos(theta)),
                       static_cast<float>(std::sin(phi) * std::sin(theta)));
            out.at(i, j) = transform_point(local, matrix);
        }
    }
}

namespace {

// The sample index i of n taken to a place among the segments, kept inside
// the last segment at the last index.
float sample_place(int32_t i, int32_t n, int32_t segments, bool last)
{
    // With n = 4 and 2 segments, i = 2 gives 1.0, which is the start of the second segment.
    float t = static_cast<float>(i) / static_cast<float>(n) * static_cast<float>(segments);
    // At the last index t would equal segments, and its floor would name a patch past the end; 2
    // becomes 1.999998, which gives patch 1 at fraction 0.999998.
    return last ? t * 0.999999f : t;
}

// The patch is taken by value, so completing it leaves the caller's copy as it was.
vec3 completed_point(bezier_patch patch, float fu, float fv)
{
    complete_patch(patch, false, mat4_identity);
    return evaluate_patch(fu, fv, patch);
}

}  // namespace

void sample_control_net(const mesh_class& net, int32_t a, int32_t b, mesh_class& out)
{
    a = a < 1 ? 1 : a;
    b = b < 1 ? 1 : b;
    // Patches along each direction; each spans three net rows and shares its edge row with the
    // next, so a 7-row net gives 2.
    int32_t su = net.rows / 3, sv = net.columns / 3;
    // A closed direction drops the final sample, because it would repeat the first.
    int32_t rows = net.closed_across ? a : a + 1;
    int32_t columns = net.closed_along ? b : b + 1;
    out.closed_across = net.closed_across;
    out.closed_along = net.closed_along;
    // With fewer than three rows or columns there is no patch: the output is emptied, but the
    // closed flags are still copied.
    if (su == 0 || sv == 0) {
        out.set_size(0, 0);
        return;
    }
    out.set_size(rows, columns);
    for (int32_t i = 0; i < rows; ++i) {
        // The last flag can only hold in an open direction, since closed rows stop at a - 1.
        float u = sample_place(i, a, su, i == a);
        int32_t cu = static_cast<int32_t>(std::floor(u));
        float fu = u - static_cast<float>(cu);
        for (int32_t j = 0; j < columns; ++j) {
            float v = sample_place(j, b, sv, j == b);
            int32_t cv = static_cast<int32_t>(std::floor(v));
            float fv = v - static_cast<float>(cv);
            bezier_patch patch;
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c)
                    patch.at(r, c) = net.at(3 * cu + r, 3 * cv + c);
            // p1 is the completion in the net's own orientation.
            vec3 p1 = completed_point(patch, fu, fv);
            // On the patch's first edges only p1 is used, which also keeps fu + fv away from zero
            // in the division below.
            if (fu > 0.0002f && fv > 0.0002f) {
                bezier_patch turned = patch;
                // Transposing, completing and transposing back completes the patch with its
                // directions swapped, then restores the layout so fu and fv still apply.
                transpose_patch(turned);
                complete_patch(turned, false, mat4_identity);
                transpose_patch(turned);
                vec3 p2 = evaluate_patch(fu, fv, turned);
                // Each result is weighted by the other fraction: fu = 0.25, fv = 0.75 gives 0.75
                // p1 + 0.25 p2.
                out.at(i, j) = (p1 * fv + p2 * fu) * (1.0f / (fu + fv));
            } else {
                out.at(i, j) = p1;
            }
        }
    }
}
