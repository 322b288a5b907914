/*
 * Turns bicubic patches into blocks of a grid of nodes. tessellate_block splits a patch into
 * quarters recursively until each block spans one step, where patch_corner_normals writes the four
 * corner positions, normals and optional tangents. For one surface cell, tessellate_patch_cell
 * builds a patch from four control points and may morph its boundary toward a target. It then
 * completes the interior in two orientations, tessellates each into a scratch grid, blends the two
 * node by node and copies the result into the shared grid.
 */
#include "geometry/patch_tessellation.h"

#include "foundation/bounding_box.h"
#include "foundation/errors.h"
#include "foundation/mat4.h"
#include "foundation/math_constants.h"
#include "scene/control_point_class.h"

#include <algorithm>
#include <cmath>

namespace {

// A normal that cannot be normalised is degenerate.
bool make_normal(const vec3& r, const vec3& c, vec3& normal)
{
    normal = vec3_cross(r, c);
    // Fails when the cross product has no length, as when the tangents are parallel or one is
    // zero; the value vec3_normalize returns must be positive.
    return vec3_normalize(normal) > 0.0f;
}

void tessellate_block(meshes_class& grid, int32_t row, int32_t column, int32_t n, const bezier_patch& patch)
{
    // A block of one step is a leaf. n must be a power of two: n = 4 halves to 2 and then 1,
    // covering row to row + 4, while n = 3 would leave the last row and column unwritten.
    if (n < 2) {
        patch_corner_normals(grid, row, column, patch);
        return;
    }
    bezier_patch quarters[4];
    split_patch(patch, quarters);
    int32_t half = n / 2;
    // The offsets place quarters 0 to 3 at top-left, top-right, bottom-left and bottom-right; each
    // neighbouring leaf writes the nodes on their shared border, so the later quarter's values
    // stand.
    tessellate_block(grid, row, column, half, quarters[0]);
    tessellate_block(grid, row, column + half, half, quarters[1]);
    tessellate_block(grid, row + half, column, half, quarters[2]);
    tessellate_block(grid, row + half, column + half, half, quarters[3]);
}

void copy_block(meshes_class& grid, int32_t row, int32_t column, int32_t n, const meshes_class& block)
{
    // Parameters and tangents are copied only when both grids carry them; positions and normals go
    // with the node copy.
    bool parameters = grid.has_parameters() && block.has_parameters();
    bool tangents = grid.has_tangents() && block.has_tangents();
    for (int32_t i = 0; i <= n; ++i)
        for (int32_t j = 0; j <= n; ++j) {
            grid.node(row + i, column + j) = block.node(i, j);
            if (parameters)
                grid.parameter(row + i, column + j) = block.parameter(i, j);
            if (tangents) {
                const vec3* from = block.tangents(i, j);
                vec3* to = grid.tangents(row + i, column + j);
                to[0] = from[0];
                to[1] = from[1];
            }
        }
}

}  // namespace

// Writes only the four corners of the leaf. Each corner's row and column tangent comes from the
// nearest control point along that edge, or the next one when the nearest nearly coincides with
// the corner; all of them point toward increasing index.
void patch_corner_normals(meshes_class& grid, int32_t row, int32_t column, const bezier_patch& P)
{
    const vec3 &p00 = P.at(0, 0), &p03 = P.at(0, 3), &p30 = P.at(3, 0), &p33 = P.at(3, 3);
    grid.node(row, column).position = p00;
    grid.node(row, column + 1).position = p03;
    grid.node(row + 1, column).position = p30;
    grid.node(row + 1, column + 1).position = p33;

    bounding_box corners;
    for (const vec3* corner : {&p00, &p03, &p30, &p33})
        corners.include(*corner);
    // The threshold scales with the squared diagonal of the corners' box, so the test is relative
    // to model size; a diagonal of 10 gives eps = 1e-9.
    float eps = 1e-11f * vec3_length_squared(corners.extent());

    auto pick = [eps](const vec3& first, const vec3& second) {
        return vec3_length_squared(first) <= eps ? second : first;
    };
    // Corners in the order 00, 03, 30, 33.
    vec3 c[4] = {
        pick(P.at(0, 1) - p00, P.at(0, 2) - p00),
        pick(p03 - P.at(0, 2), p03 - P.at(0, 1)),
        pick(P.at(3, 1) - p30, P.at(3, 2) - p30),
        pick(p33 - P.at(3, 2), p33 - P.at(3, 1)),
    };
    vec3 r[4] = {
        pick(P.at(1, 0) - p00, P.at(2, 0) - p00),
        pick(P.at(1, 3) - p03, P.at(2, 3) - p03),
        pick(p30 - P.at(2, 0), p30 - P.at(1, 0)),
        pick(p33 - P.at(2, 3), p33 - P.at(1, 3)),
    };
    const int32_t dr[4] = {0, 0, 1, 1}, dc[4] = {0, 1, 0, 1};
    // Normalising commutes with the replacements below, so each tangent is
    // normalised once.
    vec3 rn[4], cn[4];
    bool short_r[4], short_c[4];
    for (int k = 0; k < 4; ++k) {
        short_r[k] = vec3_length_squared(r[k]) <= eps;
        short_c[k] = vec3_length_squared(c[k]) <= eps;
        rn[k] = r[k];
        cn[k] = c[k];
        vec3_normalize(rn[k]);
        vec3_normalize(cn[k]);
    }
    // The stored tangents are the picks before the substitutions below, so a short tangent is
    // stored even where the normal uses a substitute.
    if (grid.has_tangents())
        for (int k = 0; k < 4; ++k) {
            vec3* t = grid.tangents(row + dr[k], column + dc[k]);
            t[0] = rn[k];
            t[1] = cn[k];
        }

    vec3 cr[4] = {cn[0], cn[1], cn[2], cn[3]}, rr[4] = {rn[0], rn[1], rn[2], rn[3]};
    // A tangent still short after pick marks a collapsed edge; it is replaced by the other
    // direction's tangent at the corner across that edge, with the sign fixed per corner.
    if (short_c[0])
        cr[0] = rn[1];
    if (short_c[1])
        cr[1] = -rn[0];
    if (short_c[2])
        cr[2] = -rn[3];
    if (short_c[3])
        cr[3] = rn[2];
    if (short_r[0])
        rr[0] = cn[2];
    if (short_r[1])
        rr[1] = -cn[3];
    if (short_r[2])
        rr[2] = -cn[0];
    if (short_r[3])
        rr[3] = cn[1];

    vec3 normal[4];
    bool valid[4];
    int degenerate = 0;
    for (int k = 0; k < 4; ++k) {
        valid[k] = make_normal(rr[k], cr[k], normal[k]);
        degenerate += valid[k] ? 0 : 1;
    }
    // With three or four degenerate corners too few normals remain to repair from, so all four
    // corners get (1, 1, 1).
    bool failed = degenerate >= 3;
    if (!failed && degenerate > 0) {
        vec3 repaired[4] = {normal[0], normal[1], normal[2], normal[3]};
        for (int k = 0; k < 4 && !failed; ++k) {
            if (valid[k])
                continue;
            // 00 and 33 lie across from 03 and 30, and the other way round.
            int a = (k == 0 || k == 3) ? 1 : 0;
            int b = (k == 0 || k == 3) ? 2 : 3;
            if (!valid[a] || !valid[b])
                failed = true;
            else
                repaired[k] = (normal[a] + normal[b]).normalized();
        }
        for (int k = 0; k < 4; ++k)
            normal[k] = repaired[k];
    }
    for (int k = 0; k < 4; ++k)
        grid.node(row + dr[k], column + dc[k]).normal = failed ? vec3(1, 1, 1) : normal[k];
}

void tessellate_patch(meshes_class& grid, int32_t row, int32_t column, int32_t n, const bezier_patch& patch)
{
    tessellate_block(grid, row, column, n, patch);
}

bezier_patch cell_patch(const control_point_class& a0, const control_point_class& a1,
                        const control_point_class& b0, const control_point_class& b1)
{
    // Row 0 runs from a0 to a1 and row 3 from b0 to b1; the side columns get inner handles from
    // each point's lateral handles, and the interior is left for complete_patch.
    bezier_patch P;
    cubic_segment top = bezier_segment(a0, a1);
    cubic_segment bottom = bezier_segment(b0, b1);
    for (int k = 0; k < 4; ++k) {
        P.at(0, k) = top.b[k];
        P.at(3, k) = bottom.b[k];
    }
    lateral_start_handle(a0, &P.at(1, 0));
    lateral_end_handle(b0, &P.at(2, 0));
    lateral_start_handle(a1, &P.at(1, 3));
    lateral_end_handle(b1, &P.at(2, 3));
    return P;
}

void blend_patch_grids(meshes_class& direct, const meshes_class& transposed)
{
    int32_t n = direct.rows - 1;
    bool tangents = direct.has_tangents() && transposed.has_tangents();
    float inverse_n = n > 0 ? 1.0f / static_cast<float>(n) : 0.0f;
    for (int32_t i = 0; i <= n; ++i) {
        float wr = edge_weight(static_cast<float>(i) * inverse_n);
        for (int32_t j = 0; j <= n; ++j) {
            float wc = edge_weight(static_cast<float>(j) * inverse_n);
            float wt, wd;
            // The transposed grid is weighted by the row weight and the direct one by the column
            // weight, scaled to sum to one; wr = 0.3 and wc = 0.1 give wt = 0.75, wd = 0.25. Where
            // both are nearly zero the two are averaged, which avoids dividing by zero.
            if (wr < geometric_zero && wc < geometric_zero) {
                wt = wd = 0.5f;
            } else {
                wt = wr / (wr + wc);
                wd = wc / (wr + wc);
            }
            meshes_element_class& d = direct.node(i, j);
            const meshes_element_class& t = transposed.node(i, j);
            d.position = d.position * wd + t.position * wt;
            d.normal = d.normal * wd + t.normal * wt;
            // Renormalised because a weighted sum of unit vectors is shorter than one unless they
            // agree.
            vec3_normalize(d.normal);
            if (tangents) {
                vec3* dt = direct.tangents(i, j);
                const vec3* tt = transposed.tangents(i, j);
                for (int k = 0; k < 2; ++k) {
                    dt[k] = dt[k] * wd + tt[k] * wt;
                    vec3_normalize(dt[k]);
                }
            }
        }
    }
}

void tessellate_patch_cell(meshes_class& grid, int32_t row, int32_t column, int32_t n,
                           const control_point_class* points, const control_point_class* target_points,
                           float blend, const mat4& frame, patch_scratch* scratch)
{
    bezier_patch direct = cell_patch(points[0], points[1], points[2], points[3]);
    // Only boundary points are morphed, and before completion, so both orientations complete the
    // same boundary; blend 0.25 takes 75% direct and 25% target.
    if (blend >= 0 && target_points) {
        bezier_patch target =
            cell_patch(target_points[0], target_points[1], target_points[2], target_points[3]);
        float t = std::clamp(blend, 0.0f, 1.0f);
        for (int i : bezier_patch_boundary)
            direct.p[i] = direct.p[i] * (1 - t) + target.p[i] * t;
    }
    bezier_patch transposed = direct;
    complete_patch(direct, true, frame);
    // Completing with rows and columns swapped and then swapping back gives both patches one node
    // layout, which blend_patch_grids needs to pair them node by node.
    transpose_patch(transposed);
    complete_patch(transposed, true, frame);
    transpose_patch(transposed);

    patch_scratch local;
    patch_scratch& s = scratch ? *scratch : local;
    // Nothing here writes the blocks' cell headers, so a block of the right shape
    // can be reused as it is.
    for (meshes_class* block : {&s.direct, &s.transposed})
        if (block->rows != n + 1 || block->columns != n + 1 || block->options != grid.options) {
            block->options = grid.options;
            block->set_size(n + 1, n + 1);
        }
    // Both tessellations start at (0, 0) in their own block; only the blended direct block reaches
    // grid.
    tessellate_patch(s.direct, 0, 0, n, direct);
    tessellate_patch(s.transposed, 0, 0, n, transposed);
    blend_patch_grids(s.direct, s.transposed);
    copy_block(grid, row, column, n, s.direct);
}
