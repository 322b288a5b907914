/*
 * Checks the bicubic patch helpers and the grid tessellation built on them. Patches are 4 × 4
 * control nets read through at(r, c). The tests fill nets by hand, run complete_patch to derive
 * the four inner points by the simple or the full rule, and compare the results with parallelogram
 * and correction formulas. Tessellation tests write blocks of nodes into meshes_class grids, then
 * check positions, normals, tangents, per-cell parameters, index wrapping, transposition and the
 * blend of two orientations. The parameter tests write a cell header on each block's first node
 * before calling compute_grid_parameters.
 */
#include "geometry/bezier_patch.h"
#include "geometry/patch_tessellation.h"

#include "foundation/errors.h"
#include "foundation/mat4.h"
#include "scene/control_point_class.h"
#include "support/expect_zolve_error.h"
#include "support/math_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A patch whose control points are evenly spread over the unit square at height z.
bezier_patch flat_patch(float z = 0)
{
    // Row r sits at y = r/3 and column c at x = c/3, so rows run along +y and columns along +x.
    // The inner points already satisfy the parallelogram rule, e.g. P11 = (1/3, 1/3, z).
    bezier_patch P;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            P.at(r, c) = vec3(c / 3.0f, r / 3.0f, z);
    return P;
}

// Four coplanar control points without handles (line A above line B).
void square_cell(control_point_class points[4])
{
    // Points 0 and 1 form the y = 0 side and points 2 and 3 the y = 1 side of the unit square.
    points[0] = control_point_class(vec3(0, 0, 0));
    points[1] = control_point_class(vec3(1, 0, 0));
    points[2] = control_point_class(vec3(0, 1, 0));
    points[3] = control_point_class(vec3(1, 1, 0));
}

}  // namespace

TEST(bezier_patch, blend_handle_lengths)
{
    // Equal lengths come back unchanged (2 and 2 at 0.5 give 2). With weight 0, the lengths 1 and
    // 3 give their mean 2, and with weight 1 they give about 13/11.
    EXPECT_FLOAT_EQ(blend_handle_lengths(1, 3, 0), 2);
    EXPECT_NEAR(blend_handle_lengths(1, 3, 1), 13.0f / 11.0f, 1e-4f);
    EXPECT_FLOAT_EQ(blend_handle_lengths(2, 2, 0.5f), 2);
    // edge_weight is zero at both ends of the parameter range and 1 in the middle, and the
    // orientation blend test below depends on this shape.
    EXPECT_FLOAT_EQ(edge_weight(0), 0);
    EXPECT_FLOAT_EQ(edge_weight(1), 0);
    EXPECT_FLOAT_EQ(edge_weight(0.5f), 1);
}

TEST(bezier_patch, transpose_and_split)
{
    bezier_patch P = flat_patch();
    P.at(1, 2) = vec3(9, 9, 9);
    // Transposing moves the marked point from (1, 2) to (2, 1), and the second call restores the
    // net.
    transpose_patch(P);
    expect_near(P.at(2, 1), vec3(9, 9, 9));
    transpose_patch(P);
    P = flat_patch();
    bezier_patch q[4];
    // q[0] holds corner P00, q[1] corner P03, q[2] corner P30 and q[3] corner P33. Neighbouring
    // quarters share the centre (0.5, 0.5, 0), as q[0] at (3, 3) and q[1] at (3, 0) show.
    split_patch(P, q);
    expect_near(q[0].at(0, 0), vec3(0, 0, 0));
    expect_near(q[0].at(3, 3), vec3(0.5f, 0.5f, 0));
    expect_near(q[1].at(0, 3), vec3(1, 0, 0));
    expect_near(q[2].at(3, 0), vec3(0, 1, 0));
    expect_near(q[3].at(3, 3), vec3(1, 1, 0));
    expect_near(q[1].at(3, 0), vec3(0.5f, 0.5f, 0));
}

TEST(bezier_patch, evaluate_matches_split_and_poles)
{
    bezier_patch P = flat_patch();
    // Lifting two inner points makes the surface non-planar, so matching the split centre tests
    // real evaluation.
    P.at(1, 1).z = 1;
    P.at(2, 2).z = -0.5f;
    bezier_patch q[4];
    split_patch(P, q);
    // The first parameter runs along rows (y) and the second along columns (x). So (0, 0.5) lands
    // on row 0 halfway along x, where z is still 0 because only inner points were lifted.
    expect_near(evaluate_patch(0.5f, 0.5f, P), q[0].at(3, 3));
    expect_near(evaluate_patch(0, 0.5f, P), vec3(0.5f, 0, 0));
    // Collapsing row 0 into one point makes a pole, and evaluation just off u = 0 must return that
    // point with tolerance 0.
    for (int c = 0; c < 4; ++c)
        P.at(0, c) = vec3(0.5f, 0, 0);
    expect_near(evaluate_patch(0.00001f, 0.3f, P), vec3(0.5f, 0, 0), 0);
}

TEST(bezier_patch, simple_rule_parallelogram_and_correction)
{
    bezier_patch P = flat_patch();
    // The four indices are the inner points (1,1), (1,2), (2,1) and (2,2). Filling them with junk
    // shows that complete_patch overwrites them.
    for (int i : {5, 6, 9, 10})
        P.p[i] = vec3(7, 7, 7);
    // Simple rule as a parallelogram: P11 = P10 + P01 - P00 = (0, 1/3) + (1/3, 0) - (0, 0) = (1/3,
    // 1/3, 0).
    complete_patch(P, false, mat4());
    expect_near(P.at(1, 1), vec3(1 / 3.0f, 1 / 3.0f, 0));
    expect_near(P.at(2, 2), vec3(2 / 3.0f, 2 / 3.0f, 0));

    // Correction 1: P01 collapsed onto P00 while P10 is not.
    P = flat_patch();
    P.at(0, 1) = P.at(0, 0);
    P.at(3, 1) = vec3(0.5f, 1, 0);
    complete_patch(P, false, mat4());
    // With P10 = (0, 1/3, 0), P31 = (0.5, 1, 0) and P30 = (0, 1, 0), the correction gives P11 =
    // (0.25, 1/3, 0). The parallelogram value would be P10 itself.
    expect_near(P.at(1, 1), P.at(1, 0) + (P.at(3, 1) - P.at(3, 0)) * 0.5f);
    // Not when P10 collapses too: the parallelogram value stays.
    P = flat_patch();
    P.at(0, 1) = P.at(0, 0);
    P.at(1, 0) = P.at(0, 0);
    complete_patch(P, false, mat4());
    expect_near(P.at(1, 1), P.at(0, 0));
    // Nor when P01 lies further than the tolerance from P00.
    P = flat_patch();
    // In the untouched net, P01 lies a full third away from P00, so no correction applies.
    complete_patch(P, false, mat4());
    expect_near(P.at(1, 1), vec3(1 / 3.0f, 1 / 3.0f, 0));
}

TEST(bezier_patch, full_rule_keeps_a_flat_patch_flat_in_any_frame)
{
    mat4 frames[3];
    frames[1] = mat4(vec3(5, -2, 3));
    // One translated frame and one general matrix frame. The result must not depend on the frame
    // the rule is computed in.
    frames[2] = mat4(0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 2, 0, 1, 1, 1, 1);
    for (const mat4& frame : frames) {
        // The trace names the frame by its index in the array.
        SCOPED_TRACE("frame " + std::to_string(&frame - frames));
        bezier_patch P = flat_patch(2);
        // The true flag selects the full rule, and every control point, including the derived
        // ones, must stay at z = 2.
        complete_patch(P, true, frame);
        for (const vec3& q : P.p)
            EXPECT_NEAR(q.z, 2, 1e-4f);
        expect_near(P.at(1, 1), vec3(1 / 3.0f, 1 / 3.0f, 2), 1e-4f);
    }
}

TEST(bezier_patch, full_rule_at_a_pole)
{
    bezier_patch P = flat_patch();
    for (int c = 0; c < 4; ++c)
        P.at(0, c) = vec3(0.5f, 0, 0);
    // The side columns lean toward the pole, and P10 and P20 are steps of equal length, which
    // makes the leg ratio 0.5.
    P.at(1, 0) = vec3(0.3f, 1 / 3.0f, 0);
    P.at(2, 0) = vec3(0.1f, 2 / 3.0f, 0);
    P.at(1, 3) = vec3(0.7f, 1 / 3.0f, 0);
    P.at(2, 3) = vec3(0.9f, 2 / 3.0f, 0);
    complete_patch(P, true, mat4());
    float leg = vec3_length(P.at(1, 0) - P.at(0, 0));
    // The ratio is leg / (leg + next leg) along the side curve. Here both legs are about 0.3887
    // long, so P11 = P10 + 0.5 (P31 - P30).
    float ratio = leg / (vec3_length(P.at(2, 0) - P.at(1, 0)) + leg);
    expect_near(P.at(1, 1), P.at(1, 0) + (P.at(3, 1) - P.at(3, 0)) * ratio, 1e-4f);

    meshes_class grid;
    grid.set_size(5, 5);
    // Four intervals fill the 5 × 5 grid from node (0, 0), and grid row 0 lies on the pole.
    tessellate_patch(grid, 0, 0, 4, P);
    // Rows run along +y and columns along +x: the normal is -z, also at the pole.
    EXPECT_NEAR(grid.node(0, 0).normal.z, -1, 1e-3f);
    EXPECT_NEAR(grid.node(0, 2).normal.z, -1, 1e-3f);
}

TEST(bezier_patch, full_rule_pole_on_either_side)
{
    // Row 0 or row 3 collapsed to a point: the inner point next to the pole follows
    // the far row's handle direction, scaled by the side curve's leg ratio.
    for (int pole_row : {0, 3}) {
        SCOPED_TRACE(pole_row);
        // For pole row 3 every index is mirrored: the inner row is 2, the far row 0 and the far
        // inner row 1.
        const int inner = pole_row == 0 ? 1 : 2, far_row = 3 - pole_row, far_inner = 3 - inner;
        bezier_patch P = flat_patch();
        for (int c = 0; c < 4; ++c)
            P.at(pole_row, c) = vec3(0.5f, pole_row / 3.0f, 0);
        // The side points sit at 1.2 and 0.8 of a regular step from the pole, so the two side
        // curves get different leg ratios.
        P.at(inner, 0) = vec3(0.3f, (pole_row + (inner - pole_row) * 1.2f) / 3.0f, 0);
        P.at(inner, 3) = vec3(0.7f, (pole_row + (inner - pole_row) * 0.8f) / 3.0f, 0);
        // Lifting this far-row point out of the plane gives the far row's handle a direction that
        // the inner point must follow.
        P.at(far_row, 1) = vec3(0.2f, far_row / 3.0f, 0.1f);
        complete_patch(P, true, mat4());
        for (int c : {0, 3}) {
            // ci is the column next to side column c, so each side is checked against its own leg
            // ratio.
            const int ci = c == 0 ? 1 : 2;
            float leg = vec3_length(P.at(inner, c) - P.at(pole_row, c));
            float ratio = leg / (vec3_length(P.at(far_inner, c) - P.at(inner, c)) + leg);
            expect_near(P.at(inner, ci), P.at(inner, c) + (P.at(far_row, ci) - P.at(far_row, c)) * ratio,
                        1e-4f);
        }
    }
}

TEST(tessellation, flat_patch_nodes_lie_in_the_plane_with_its_normal)
{
    control_point_class points[4];
    square_cell(points);
    meshes_class grid;
    // This option makes the grid keep the two tangents read below.
    grid.options = grid_option_tangents;
    grid.set_size(5, 5);
    // Four intervals give 5 × 5 nodes over the unit square.
    tessellate_patch_cell(grid, 0, 0, 4, points, nullptr, -1, mat4());
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            const meshes_element_class& e = grid.node(i, j);
            EXPECT_NEAR(e.position.z, 0, 1e-6f);
            expect_near(e.normal, vec3(0, 0, -1), 1e-5f);  // r along +y, c along +x
            if (i == 0 || i == 4 || j == 0 || j == 4) {
                // On a border node at least one factor is zero, so the node lies on an edge of the
                // square.
                EXPECT_NEAR(e.position.x * (1 - e.position.x) * e.position.y * (1 - e.position.y), 0, 1e-6f);
            }
            // Tangent 0 follows the row index (+y) and tangent 1 the column index (+x), which
            // matches the -z normal.
            expect_near(grid.tangents(i, j)[0], vec3(0, 1, 0), 1e-5f);
            expect_near(grid.tangents(i, j)[1], vec3(1, 0, 0), 1e-5f);
        }
}

TEST(tessellation, block_sizes)
{
    bezier_patch P = flat_patch();
    meshes_class grid;
    grid.set_size(7, 7);
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j)
            grid.node(i, j).position = vec3(-1, -1, -1);
    // A block of n intervals at (1, 1) writes (n + 1)² nodes: 4 for n = 1 and 25 for n = 4.
    tessellate_patch(grid, 1, 1, 1, P);
    int written = 0;
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j)
            written += grid.node(i, j).position.x >= 0;
    EXPECT_EQ(written, 4);
    tessellate_patch(grid, 1, 1, 4, P);
    written = 0;
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j)
            written += grid.node(i, j).position.x >= 0;
    EXPECT_EQ(written, 25);
}

TEST(tessellation, degenerate_normals_fall_back)
{
    bezier_patch P;
    meshes_class grid;
    grid.set_size(2, 2);
    // With every point at the origin no normal can be formed, and the corner normal becomes (1, 1,
    // 1).
    patch_corner_normals(grid, 0, 0, P);  // every point at the origin
    expect_near(grid.node(1, 1).normal, vec3(1, 1, 1));
}

TEST(tessellation, grid_parameters_of_an_even_block)
{
    for (bool uniform : {false, true}) {
        SCOPED_TRACE(uniform);
        meshes_class grid;
        grid.options = grid_option_parameters;
        grid.set_size(5, 5);
        tessellate_patch(grid, 0, 0, 4, flat_patch());
        // The whole 5 × 5 grid is one cell whose header sits on its first node.
        grid.node(0, 0).cell_header = make_cell_header(5, 5);
        // On an evenly spaced block, the uniform and the length-based parameters agree: node (i,
        // j) gets (i/4, j/4).
        grid.compute_grid_parameters(uniform);
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j) {
                EXPECT_NEAR(grid.parameter(i, j).x, i * 0.25f, 1e-5f);
                EXPECT_NEAR(grid.parameter(i, j).y, j * 0.25f, 1e-5f);
            }
    }
}

TEST(tessellation, grid_parameters_follow_the_cells)
{
    // Two flat patches side by side, each block starting a cell as a surface
    // part writes them; the second patch is three times as wide as the first.
    struct row {
        bool uniform;
        float v[10];
    };
    // Uniform: each cell spans half the range, and columns 4 and 5 share the seam value 0.5. By
    // length: the patches are 1 and 3 wide, so the first cell ends at 4/16 and each step of the
    // second adds 3/16, e.g. column 6 = 4/16 + 3/16 = 7/16.
    const row rows[] = {
        {true, {0, 0.125f, 0.25f, 0.375f, 0.5f, 0.5f, 0.625f, 0.75f, 0.875f, 1}},
        {false,
         {0, 1 / 16.0f, 2 / 16.0f, 3 / 16.0f, 4 / 16.0f, 4 / 16.0f, 7 / 16.0f, 10 / 16.0f, 13 / 16.0f, 1}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.uniform);
        meshes_class grid;
        grid.options = grid_option_parameters;
        grid.set_size(5, 10);
        bezier_patch second = flat_patch();
        for (vec3& q : second.p)
            q.x = 1 + 3 * q.x;
        tessellate_patch(grid, 0, 0, 4, flat_patch());
        // The second block starts at column 5, so columns 4 and 5 hold the same seam position.
        tessellate_patch(grid, 0, 5, 4, second);
        grid.node(0, 0).cell_header = make_cell_header(5, 5);
        grid.node(0, 5).cell_header = make_cell_header(5, 5);
        grid.compute_grid_parameters(r.uniform);
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 10; ++j) {
                EXPECT_NEAR(grid.parameter(i, j).x, i * 0.25f, 1e-5f);
                EXPECT_NEAR(grid.parameter(i, j).y, r.v[j], 1e-5f);
            }
    }
}

TEST(tessellation, wrapping_and_transpose)
{
    meshes_class grid;
    grid.options = grid_option_parameters | grid_option_tangents;
    grid.set_size(2, 3);
    // set_size writes a header with the grid's own size on node (0, 0).
    EXPECT_EQ(cell_header_rows(grid.node(0, 0).cell_header), 2);
    EXPECT_EQ(cell_header_columns(grid.node(0, 0).cell_header), 3);
    grid.node(1, 2).position = vec3(4, 5, 6);
    grid.node(1, 2).normal = vec3(0, 0, 1);
    // Indices wrap around both sizes: row -1 of 2 is row 1, and column 5 of 3 is column 2.
    expect_near(grid.node(-1, 5).position, vec3(4, 5, 6));
    grid.closed_across = 1;
    // Transposing swaps the sizes, turns the across flag into the along flag, carries node (1, 2)
    // to (2, 1), flips its normal and rewrites the header.
    grid.transpose();
    EXPECT_EQ(grid.rows, 3);
    EXPECT_EQ(grid.columns, 2);
    EXPECT_EQ(grid.closed_along, 1);
    expect_near(grid.node(2, 1).position, vec3(4, 5, 6));
    expect_near(grid.node(2, 1).normal, vec3(0, 0, -1));
    EXPECT_EQ(cell_header_rows(grid.node(0, 0).cell_header), 3);
}

TEST(tessellation, bad_handle_kinds_stop_the_cell)
{
    struct row {
        int point;  // a0, a1, b0, b1
        bool lateral;
        const char* location;
    };
    // Plain handles report the first location on points 0 and 2 and the second on points 1 and 3.
    // Lateral handles report the first on points 0 and 1 and the second on points 2 and 3.
    const row rows[] = {
        {0, false, "PATCH 1194"}, {1, false, "PATCH 1208"}, {2, false, "PATCH 1194"},
        {3, false, "PATCH 1208"}, {0, true, "PATCH 1194"},  {1, true, "PATCH 1194"},
        {2, true, "PATCH 1208"},  {3, true, "PATCH 1208"},
    };
    for (const row& r : rows) {
        // The trace value runs from 0 to 7 and encodes the point and whether the lateral kind was
        // spoiled.
        SCOPED_TRACE(r.point * 2 + r.lateral);
        control_point_class points[4];
        square_cell(points);
        (r.lateral ? points[r.point].lateral_kind : points[r.point].handle_kind) = 3;
        // Kind 3 was written straight into the field, and cell_patch refuses it with error 414.
        expect_zolve_error(414, r.location, [&] { cell_patch(points[0], points[1], points[2], points[3]); });
    }
}

TEST(tessellation, two_orientations_blend_by_edge_weights)
{
    // direct is flat at z = 0 with normal +z, and transposed is at z = 1 with normal +x. So each
    // node's z equals the transposed share, and its normal mixes the two.
    meshes_class direct, transposed;
    direct.set_size(5, 5);
    transposed.set_size(5, 5);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            direct.node(i, j).position = vec3(0, 0, 0);
            direct.node(i, j).normal = vec3(0, 0, 1);
            transposed.node(i, j).position = vec3(0, 0, 1);
            transposed.node(i, j).normal = vec3(1, 0, 0);
        }
    // The blend is written into direct, which the checks read.
    blend_patch_grids(direct, transposed);
    // The share of the transposed tessellation: alone on columns 0 and n, absent
    // on rows 0 and n, half and half at the corners.
    struct row {
        int i, j;
        float share;
    };
    // The rows agree with share = w(i/4) / (w(i/4) + w(j/4)), with w = 0.75 at a quarter and 1 at
    // the middle, e.g. node (1, 2) gets 0.75 / 1.75. Corners take 0.5.
    const row rows[] = {
        {0, 2, 0},         {4, 1, 0},    {2, 0, 1},    {3, 4, 1},
        {0, 0, 0.5f},      {4, 4, 0.5f}, {2, 2, 0.5f}, {1, 2, 0.75f / 1.75f},
        {2, 1, 1 / 1.75f},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.i * 10 + r.j);
        const meshes_element_class& node = direct.node(r.i, r.j);
        EXPECT_NEAR(node.position.z, r.share, 1e-5f);
        // The expected normal is the two unit normals mixed by the share, then normalized.
        vec3 normal(r.share, 0, 1 - r.share);
        vec3_normalize(normal);
        expect_near(node.normal, normal);
    }
}

TEST(tessellation, corner_tangents_and_normals_of_a_leaf)
{
    const float third = 1 / 3.0f;
    struct row {
        const char* name;
        int r, c;        // the moved control point
        vec3 moved;      // its new place
        vec3 c_tangent;  // the c-tangent written at corner 00
    };
    const row rows[] = {
        {"plain", 0, 1, {third, 0, 0}, {1, 0, 0}},
        // A collapsed first handle: the next control point (P02, lifted off the
        // row) gives the tangent.
        {"collapsed handle", 0, 1, {0, 0, 0}, {0.98893635f, 0.14834045f, 0}},
        // Tangents along one line at 00: the normal comes from the corners 03 and 30.
        {"parallel tangents", 1, 0, {0.1f, 0, 0}, {1, 0, 0}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        bezier_patch P = flat_patch();
        // Lifting P02 off the row by 0.1 makes any fallback to it visible in the tangent.
        P.at(0, 2) = vec3(2 * third, 0.1f, 0);
        P.at(r.r, r.c) = r.moved;
        meshes_class grid;
        grid.options = grid_option_tangents;
        grid.set_size(2, 2);
        patch_corner_normals(grid, 0, 0, P);
        // When the handle collapses, P02 - P00 = (2/3, 0.1, 0), with length about 0.6741, gives
        // the unit tangent (0.98894, 0.14834, 0).
        expect_near(grid.tangents(0, 0)[1], r.c_tangent);
        // All four corner normals stay -z in every case, including parallel tangents.
        for (int k = 0; k < 4; ++k)
            expect_near(grid.node(k / 2, k % 2).normal, vec3(0, 0, -1));
    }
}

TEST(bezier_patch, simple_rule_corrections)
{
    struct cell {
        int r, c;
    };
    // Collapse point "moved" onto "onto"; then target = x + 0.5 (y - z).
    struct row {
        cell moved, onto, target, x, y, z;
    };
    // Each row collapses one of the eight edge handles onto its corner. The nearest inner point is
    // then rebuilt from the side handle plus half of the far edge's handle.
    const row rows[] = {
        {{0, 1}, {0, 0}, {1, 1}, {1, 0}, {3, 1}, {3, 0}}, {{0, 2}, {0, 3}, {1, 2}, {1, 3}, {3, 2}, {3, 3}},
        {{3, 1}, {3, 0}, {2, 1}, {2, 0}, {0, 1}, {0, 0}}, {{3, 2}, {3, 3}, {2, 2}, {2, 3}, {0, 2}, {0, 3}},
        {{1, 0}, {0, 0}, {1, 1}, {0, 1}, {1, 3}, {0, 3}}, {{2, 0}, {3, 0}, {2, 1}, {3, 1}, {2, 3}, {3, 3}},
        {{1, 3}, {0, 3}, {1, 2}, {0, 2}, {1, 0}, {0, 0}}, {{2, 3}, {3, 3}, {2, 2}, {3, 2}, {2, 0}, {3, 0}},
    };
    int number = 0;
    for (const row& t : rows) {
        SCOPED_TRACE(++number);
        bezier_patch P = flat_patch();
        // z = 0.1 × ((3r + 5c) mod 7) keeps the net from being planar.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                P.at(r, c).z = 0.1f * static_cast<float>((r * 3 + c * 5) % 7);
        // Only this one handle collapses, and the other handle at the corner stays apart, which is
        // the case where the correction applies.
        P.at(t.moved.r, t.moved.c) = P.at(t.onto.r, t.onto.c);
        complete_patch(P, false, mat4());
        expect_near(P.at(t.target.r, t.target.c),
                    P.at(t.x.r, t.x.c) + (P.at(t.y.r, t.y.c) - P.at(t.z.r, t.z.c)) * 0.5f);
    }
}
