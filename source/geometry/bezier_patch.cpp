/*
 * Works on a 4 by 4 control net of a bicubic Bézier patch: fills in the four inner poles (and,
 * under the full rule, the side poles of rows 1 and 2) from the boundary, transposes, splits into
 * quarters and evaluates a point. The simple rule uses parallelograms with fixes for collapsed
 * handles; the full rule runs in a frame, from the top row down and then mirrored from the bottom
 * up. Tolerances scale with the boundary's box, so they follow the patch's size.
 */
#include "geometry/bezier_patch.h"

#include "foundation/bounding_box.h"
#include "foundation/mat4.h"
#include "foundation/math_constants.h"

#include <algorithm>
#include <cmath>

// The cubic Bernstein basis in power form: row k multiplies t to the power 3 - k, column c gives
// the weight of pole c.
const float bezier_basis_matrix[4][4] = {
    {-1, 3, -3, 1},
    {3, -6, 3, 0},
    {-3, 3, 0, 0},
    {1, 0, 0, 0},
};

namespace {

bool is_finite_point(const vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

vec3 or_fallback(const vec3& value, const vec3& fallback)
{
    return is_finite_point(value) ? value : fallback;
}

// The sum of the extents of the box around the twelve boundary points.
float boundary_extent(const bezier_patch& patch)
{
    bounding_box box;
    for (int i : bezier_patch_boundary)
        box.include(patch.p[i]);
    vec3 extent = box.extent();
    return extent.x + extent.y + extent.z;
}

void complete_simple(bezier_patch& P)
{
    float e = 0.0001f * boundary_extent(P);
    float E = 10.0f * e;
    auto at = [&](int r, int c) -> vec3& { return P.at(r, c); };
    auto near = [&](int r0, int c0, int r1, int c1) { return within_tolerance(e, at(r0, c0), at(r1, c1)); };
    auto close = [&](int r0, int c0, int r1, int c1) { return within_tolerance(E, at(r0, c0), at(r1, c1)); };

    // Each inner pole completes the parallelogram of its corner and the corner's two neighbours.
    at(1, 1) = at(0, 1) + at(1, 0) - at(0, 0);
    at(1, 2) = at(0, 2) + at(1, 3) - at(0, 3);
    at(2, 1) = at(2, 0) + at(3, 1) - at(3, 0);
    at(2, 2) = at(3, 2) + at(2, 3) - at(3, 3);

    // When a corner's row handle has collapsed but its column handle has not, the pole borrows
    // half of the opposite edge's handle; since near implies close, the two fixes for one pole
    // never both apply.
    if (near(0, 0, 0, 1) && !close(0, 0, 1, 0))
        at(1, 1) = at(1, 0) + (at(3, 1) - at(3, 0)) * 0.5f;
    if (near(0, 2, 0, 3) && !close(0, 3, 1, 3))
        at(1, 2) = at(1, 3) + (at(3, 2) - at(3, 3)) * 0.5f;
    if (near(3, 0, 3, 1) && !close(3, 0, 2, 0))
        at(2, 1) = at(2, 0) + (at(0, 1) - at(0, 0)) * 0.5f;
    if (near(3, 2, 3, 3) && !close(3, 3, 2, 3))
        at(2, 2) = at(2, 3) + (at(0, 2) - at(0, 3)) * 0.5f;
    if (near(0, 0, 1, 0) && !close(0, 0, 0, 1))
        at(1, 1) = at(0, 1) + (at(1, 3) - at(0, 3)) * 0.5f;
    if (near(2, 0, 3, 0) && !close(3, 0, 3, 1))
        at(2, 1) = at(3, 1) + (at(2, 3) - at(3, 3)) * 0.5f;
    if (near(0, 3, 1, 3) && !close(0, 3, 0, 2))
        at(1, 2) = at(0, 2) + (at(1, 0) - at(0, 0)) * 0.5f;
    if (near(3, 3, 2, 3) && !close(3, 3, 3, 2))
        at(2, 2) = at(3, 2) + (at(2, 0) - at(3, 0)) * 0.5f;
}

// One side of the full rule: row 1 from rows 0 and 3 and the side handles, or,
// mirrored for the bottom side, row 2 from rows 3 and 0.
void complete_full_side(bezier_patch& P, float e, bool bottom)
{
    // For the bottom, rows are read as 3 - r, so the same code fills row 2.
    auto at = [&](int r, int c) -> vec3& { return P.at(bottom ? 3 - r : r, c); };
    auto near = [&](int r0, int c0, int r1, int c1) { return within_tolerance(e, at(r0, c0), at(r1, c1)); };
    // Only the bottom pole falls back to its corner on an undefined result.
    auto pole_value = [&](const vec3& v, const vec3& corner) { return bottom ? or_fallback(v, corner) : v; };

    // A top row collapsed to one point: the poles take the opposite edge's handles scaled by the
    // share of the side polyline from the corner to the handle.
    if (near(0, 0, 0, 1) && near(0, 1, 0, 2) && near(0, 2, 0, 3)) {
        float L = vec3_distance(at(2, 0), at(1, 0)) + vec3_distance(at(1, 0), at(0, 0));
        if (L > e) {
            at(1, 1) = pole_value(at(1, 0) + (at(3, 1) - at(3, 0)) * (vec3_distance(at(1, 0), at(0, 0)) / L),
                                  at(0, 0));
            float L2 = vec3_distance(at(2, 3), at(1, 3)) + vec3_distance(at(1, 3), at(0, 3));
            if (L2 > e) {
                at(1, 2) = pole_value(
                    at(1, 3) + (at(3, 2) - at(3, 3)) * (vec3_distance(at(1, 3), at(0, 3)) / L2), at(0, 3));
                return;
            }
        }
    }
    vec3 a = at(1, 0) - at(0, 0);
    vec3 b = at(1, 3) - at(0, 3);
    float la = vec3_normalize(a);
    float lb = vec3_normalize(b);
    // A collapsed left side handle takes the right side's handle for the whole row; the right case
    // below mirrors it.
    if (la < e) {
        float L = vec3_distance(at(0, 2), at(0, 1)) + vec3_distance(at(0, 1), at(0, 0));
        if (L > e) {
            vec3 side = at(1, 3) - at(0, 3);
            at(1, 2) = at(0, 2) + side;
            at(1, 1) = or_fallback(at(0, 1) + side * (vec3_distance(at(0, 1), at(0, 0)) / L), at(0, 0));
            return;
        }
    }
    if (lb < e) {
        float L = vec3_distance(at(0, 1), at(0, 2)) + vec3_distance(at(0, 2), at(0, 3));
        if (L > e) {
            vec3 side = at(1, 0) - at(0, 0);
            at(1, 1) = at(0, 1) + side;
            at(1, 2) = or_fallback(at(0, 2) + side * (vec3_distance(at(0, 2), at(0, 3)) / L), at(0, 3));
            return;
        }
    }
    // With unit directions, s is the sine of the angle between the two side handles.
    float s = vec3_length(vec3_cross(a, b));
    // Both lengths are blended except when both row-0 handles lie on their corners and the side
    // handles are parallel.
    if (!(near(0, 0, 0, 1) && near(0, 2, 0, 3) && s <= geometric_zero))
        la = lb = blend_handle_lengths(la, lb, s);
    // Row 1 is rebuilt so each side's handle and pole share one direction and length.
    at(1, 0) = at(0, 0) + a * la;
    at(1, 1) = at(0, 1) + a * la;
    at(1, 2) = at(0, 2) + b * lb;
    at(1, 3) = at(0, 3) + b * lb;
}

// Rows 1 and 2 of the full rule from rows 0 and 3 and the side handles.
void complete_full_sides(bezier_patch& P, float e)
{
    complete_full_side(P, e, false);
    complete_full_side(P, e, true);
}

float determinant3(const mat4& m)
{
    const auto& a = m.m;
    return a[0][0] * (a[1][1] * a[2][2] - a[2][1] * a[1][2]) -
           a[0][1] * (a[1][0] * a[2][2] - a[2][0] * a[1][2]) +
           a[0][2] * (a[1][0] * a[2][1] - a[2][0] * a[1][1]);
}

void complete_full(bezier_patch& P, const mat4& frame)
{
    // A frame with a singular upper 3 by 3 is skipped; otherwise the boundary goes into it and the
    // whole net comes back through the inverse.
    bool framed = std::fabs(determinant3(frame)) > geometric_zero;
    if (framed)
        for (int i : bezier_patch_boundary)
            P.p[i] = transform_point(P.p[i], frame);
    complete_full_sides(P, 0.0001f * boundary_extent(P));
    if (framed) {
        mat4 back = frame.inverse();
        for (vec3& q : P.p)
            q = transform_point(q, back);
    }
}

void split_columns(const bezier_patch& P, bezier_patch& first, bezier_patch& second)
{
    for (int c = 0; c < 4; ++c) {
        cubic_segment s{{P.at(0, c), P.at(1, c), P.at(2, c), P.at(3, c)}}, l, r;
        split_segment_half(s, l, r);
        for (int k = 0; k < 4; ++k) {
            first.at(k, c) = l.b[k];
            second.at(k, c) = r.b[k];
        }
    }
}

void split_rows(const bezier_patch& P, bezier_patch& first, bezier_patch& second)
{
    for (int r = 0; r < 4; ++r) {
        cubic_segment s{{P.at(r, 0), P.at(r, 1), P.at(r, 2), P.at(r, 3)}}, a, b;
        split_segment_half(s, a, b);
        for (int k = 0; k < 4; ++k) {
            first.at(r, k) = a.b[k];
            second.at(r, k) = b.b[k];
        }
    }
}

void basis_weights(float t, float w[4])
{
    // At t = 0.5 the weights come out 0.125, 0.375, 0.375, 0.125.
    float powers[4] = {t * t * t, t * t, t, 1};
    for (int c = 0; c < 4; ++c)
        w[c] = powers[0] * bezier_basis_matrix[0][c] + powers[1] * bezier_basis_matrix[1][c] +
               powers[2] * bezier_basis_matrix[2][c] + powers[3] * bezier_basis_matrix[3][c];
}

}  // namespace

float blend_handle_lengths(float x, float y, float s)
{
    // Capping at 0.99 keeps f at most 10. x = 1, y = 3 gives 2 at s = 0 and (3 + 2) / 3 = 1.67 at
    // s = 0.75, leaning toward the shorter as the angle grows.
    float m = std::min(s, 0.99f);
    float f = std::sqrt(1.0f / (1.0f - m));
    float shorter = std::min(x, y), longer = std::max(x, y);
    return (longer + f * shorter) / (f + 1.0f);
}

void complete_patch(bezier_patch& patch, bool full, const mat4& frame)
{
    if (full)
        complete_full(patch, frame);
    else
        complete_simple(patch);
}

void transpose_patch(bezier_patch& patch)
{
    // Swapping across the diagonal lets code written for rows act on columns.
    for (int r = 0; r < 4; ++r)
        for (int c = r + 1; c < 4; ++c)
            std::swap(patch.at(r, c), patch.at(c, r));
}

void split_patch(const bezier_patch& patch, bezier_patch quarters[4])
{
    bezier_patch top, bottom;
    split_columns(patch, top, bottom);
    // Quarters 0 and 1 are the halves of the first half, 2 and 3 of the second.
    split_rows(top, quarters[0], quarters[1]);
    split_rows(bottom, quarters[2], quarters[3]);
}

vec3 evaluate_patch(float u, float v, const bezier_patch& P)
{
    // A collapsed boundary column or row returns its point exactly, so the weighted sum's rounding
    // cannot move it.
    if (v < geometric_zero && P.at(0, 0) == P.at(1, 0) && P.at(1, 0) == P.at(2, 0) &&
        P.at(2, 0) == P.at(3, 0))
        return P.at(0, 0);
    if (v > 1 - geometric_zero && P.at(0, 3) == P.at(1, 3) && P.at(1, 3) == P.at(2, 3) &&
        P.at(2, 3) == P.at(3, 3))
        return P.at(0, 3);
    if (u < geometric_zero && P.at(0, 0) == P.at(0, 1) && P.at(0, 1) == P.at(0, 2) &&
        P.at(0, 2) == P.at(0, 3))
        return P.at(0, 0);
    if (u > 1 - geometric_zero && P.at(3, 0) == P.at(3, 1) && P.at(3, 1) == P.at(3, 2) &&
        P.at(3, 2) == P.at(3, 3))
        return P.at(3, 0);
    float wu[4], wv[4];
    basis_weights(u, wu);
    basis_weights(v, wv);
    vec3 sum(0, 0, 0);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            sum += P.at(r, c) * (wu[r] * wv[c]);
    return sum;
}
