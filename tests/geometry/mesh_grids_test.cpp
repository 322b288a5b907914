/*
 * Tests code that builds and reads point grids: sphere control grids, samples of a control net,
 * segmented meshes_class grids (merged, looked up by parameter and transformed), and NURBS
 * tessellation into a grid. A cell header written by make_cell_header on a node marks where a
 * segment starts and how big it is. The helpers clear all headers first, so only the ones they set
 * mark segments. two_segment_grid repeats a boundary row so that the merging and parameter tests
 * can check that the repeated row is counted once.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/matrix_builders.h"
#include "foundation/shared_pointer_template.h"
#include "geometry/control_grids.h"
#include "geometry/mesh_class.h"
#include "geometry/meshes_class.h"
#include "geometry/nurbs_tessellation.h"
#include "geometry/patch_grid.h"
#include "geometry/polygon_mesh_data.h"
#include "support/expect_zolve_error.h"
#include "support/math_test_support.h"

namespace {

// rows x columns nodes at (row, column, 0) with the given segment starts.
void fill_grid(meshes_class& grid, int32_t rows, int32_t columns)
{
    // Every header is cleared, so a grid built here has no segment marks until a caller sets them.
    grid.set_size(rows, columns);
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c) {
            grid.node(r, c).position = vec3(float(r), float(c), 0);
            grid.node(r, c).normal = vec3(0, 0, 1);
            grid.node(r, c).cell_header = 0;
        }
}

// Two segments of 3 rows (rows 0-2 and 3-5, row 3 repeating row 2) by one
// segment of 2 columns.
void two_segment_grid(meshes_class& grid)
{
    fill_grid(grid, 6, 2);
    // Row 3 copies row 2, and rows 4 and 5 continue at x = 3 and x = 4, so the distinct rows lie
    // at x = 0 to 4.
    for (int32_t c = 0; c < 2; ++c)
        grid.node(3, c).position = grid.node(2, c).position;
    for (int32_t r = 4; r < 6; ++r)
        for (int32_t c = 0; c < 2; ++c)
            grid.node(r, c).position = vec3(float(r - 1), float(c), 0);
    // A header sits on the first row of each three-row segment.
    grid.node(0, 0).cell_header = make_cell_header(3, 2);
    grid.node(3, 0).cell_header = make_cell_header(3, 0);
}

}  // namespace

TEST(sphere_control_grid, poles_on_y_and_counts_below_1)
{
    mesh_class grid;
    // Scaled by 2, the poles sit at y = +2 and y = -2. With a first count of 1 the grid has only
    // the two pole rows, and it is closed in the along direction.
    sphere_control_grid(scaling_matrix(vec3(2, 2, 2)), 1, 4, grid);
    ASSERT_EQ(grid.rows, 2);
    EXPECT_EQ(grid.columns, 4);
    EXPECT_TRUE(grid.closed_along);
    for (int32_t j = 0; j < 4; ++j) {
        expect_near(grid.at(0, j), vec3(0, 2, 0));
        expect_near(grid.at(1, j), vec3(0, -2, 0));
    }
    sphere_control_grid(mat4_identity, 2, 4, grid);
    // With a first count of 2, row 1, column 1 is expected at (0,0,1) on the unit sphere.
    expect_near(grid.at(1, 1), vec3(0, 0, 1), 1e-6f);

    // Counts of 0 and -3 are raised to a 2 by 1 grid whose points stay finite.
    sphere_control_grid(mat4_identity, 0, -3, grid);  // would divide by zero
    EXPECT_EQ(grid.rows, 2);
    EXPECT_EQ(grid.columns, 1);
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_TRUE(std::isfinite(grid.at(i, 0).x));
}

TEST(sample_control_net, a_flat_patch_samples_evenly_and_stays_in_the_last_segment)
{
    // One open patch over the unit square, control points on thirds.
    mesh_class net;
    net.set_size(4, 4);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            net.at(r, c) = vec3(r / 3.0f, c / 3.0f, 0);
    mesh_class grid;
    // The counts are segments, so 2 and 4 give 3 by 5 samples. Control points on even thirds make
    // the patch linear, so sample (1,1) is at u = 1/2, v = 1/4, and the last sample reaches the
    // corner (1,1) exactly.
    sample_control_net(net, 2, 4, grid);
    ASSERT_EQ(grid.rows, 3);
    ASSERT_EQ(grid.columns, 5);
    expect_near(grid.at(1, 1), vec3(0.5f, 0.25f, 0));
    expect_near(grid.at(2, 4), vec3(1, 1, 0), 1e-5f);
    // Zero counts still give one segment each way, that is 2 by 2 samples.
    sample_control_net(net, 0, 0, grid);
    EXPECT_EQ(grid.rows, 2);
    EXPECT_EQ(grid.columns, 2);
}

TEST(patch_grid, build_meshes_merges_repeated_boundaries)
{
    shared_pointer_template<meshes_class> single(new meshes_class);
    fill_grid(*single, 3, 4);
    single->node(0, 0).cell_header = make_cell_header(3, 4);
    shared_pointer_template<meshes_class> merged;
    // A single segment covering the whole 3 by 4 grid keeps all 12 nodes, and its header is
    // cleared in the result.
    merged.adopt(patch_grid::build_meshes(*single));
    EXPECT_EQ(merged->rows * merged->columns, 12);
    EXPECT_EQ(merged->node(0, 0).cell_header, 0u);

    shared_pointer_template<meshes_class> two(new meshes_class);
    two_segment_grid(*two);
    merged.adopt(patch_grid::build_meshes(*two));
    // Two segments of three rows share one row, so 6 rows merge to 5 distinct rows at x = 0 to 4.
    ASSERT_EQ(merged->rows, 5);
    ASSERT_EQ(merged->columns, 2);
    for (int32_t r = 0; r < 5; ++r)
        expect_near(merged->node(r, 1).position, vec3(float(r), 1, 0));
}

TEST(meshes_grid, parameters_and_points_skip_the_repeated_row)
{
    shared_pointer_template<meshes_class> grid(new meshes_class);
    two_segment_grid(*grid);
    // The parameter runs over the distinct rows: row 5 gives 1, and rows 2 and 3, being the same
    // row, both give 0.5.
    EXPECT_EQ(grid->parameter_at(0, 0).x, 0.0f);
    EXPECT_EQ(grid->parameter_at(5, 0).x, 1.0f);
    EXPECT_EQ(grid->parameter_at(2, 0).x, grid->parameter_at(3, 0).x);

    meshes_cell_record cell;
    // 0.625 of the 4 distinct row steps is 2.5, which falls between rows x = 2 and x = 3, so the
    // cell runs from (2,0) to (3,1) with edges of length 1.
    expect_near(grid->point_at(0.625f, 0.5f, mat4_identity, &cell), vec3(2.5f, 0.5f, 0));
    expect_near(cell.corners[0], vec3(2, 0, 0));
    expect_near(cell.corners[2], vec3(3, 1, 0));
    EXPECT_FLOAT_EQ(cell.edge_lengths[1], 1.0f);
    // Parameter (1,1) is the last node (4,1,0), and the translation then adds 7 to z.
    expect_near(grid->point_at(1, 1, translation_matrix(vec3(0, 0, 7))), vec3(4, 1, 7));

    shared_pointer_template<meshes_class> row(new meshes_class);
    fill_grid(*row, 1, 3);
    EXPECT_EQ(row->parameter_at(0, 2).x, 0.0f);  // one row: 0, not 0 / 0
    // On a 1 by 3 grid, column parameter 0.5 covers 0.5 * 2 = 1 column step, giving (0,1,0).
    expect_near(row->point_at(0.5f, 0.5f, mat4_identity), vec3(0, 1, 0));
}

TEST(meshes_grid, transform_carries_normals_by_the_inverse_transpose)
{
    shared_pointer_template<meshes_class> grid(new meshes_class);
    fill_grid(*grid, 2, 2);
    grid->node(1, 1).normal = vec3(1, 1, 0).normalized();
    // Under the inverse transpose diag(1/2, 1, 1), the normal (1,1,0) turns into the direction
    // (0.5,1,0), hence the ratio x / y = 0.5.
    grid->transform(scaling_matrix(vec3(2, 1, 1)));
    expect_near(grid->node(1, 1).position, vec3(2, 1, 0));
    vec3 n = grid->node(1, 1).normal;
    EXPECT_NEAR(n.x / n.y, 0.5f, 1e-5f);  // stays perpendicular to the stretched surface

    // Growing the grid from 4 to 5 nodes gives the new node a cleared header.
    grid->resize_points(5);
    EXPECT_EQ(grid->rows * grid->columns, 5);
    EXPECT_EQ(grid->node(4, 0).cell_header, 0u);
}

TEST(nurbs_tessellation, one_span_gives_3_by_3_at_level_0_and_9_by_9_at_level_2)
{
    polygon_mesh_data mesh;
    mesh.nurbs.is_nurbs = true;
    mesh.nurbs.columns = mesh.nurbs.rows = 2;
    mesh.nurbs.u_order = mesh.nurbs.v_order = 2;
    for (float k : {0.0f, 0.0f, 1.0f, 1.0f}) {
        mesh.nurbs.u_knot.append(k);
        mesh.nurbs.v_knot.append(k);
    }
    for (int32_t k = 0; k < 2; ++k)
        for (int32_t j = 0; j < 2; ++j)
            mesh.add_vertex(mesh_vertex(vec3(float(j), float(k), 0), 1.0f));
    // The two-by-two net of order 2 is one flat bilinear span over the unit square in z = 0.
    shared_pointer_template<meshes_class> grid(new meshes_class);
    struct row {
        int32_t level;
        int32_t size;
    };
    // Size 2^(level+1) + 1: level 0 gives 3, level 2 gives 9, and level -1 is expected to give the
    // same as level 0.
    for (const row& r : {row{0, 3}, row{2, 9}, row{-1, 3}}) {
        SCOPED_TRACE(r.level);
        EXPECT_TRUE(
            tessellate_nurbs_mesh(r.level, mesh, *grid, translation_matrix(vec3(0, 0, 5)), mat4_identity));
        EXPECT_EQ(grid->rows, r.size);
        EXPECT_EQ(grid->columns, r.size);
        // One header on the first node covers the whole grid, and inner nodes such as (1,1) carry
        // none.
        EXPECT_EQ(cell_header_rows(grid->node(0, 0).cell_header), r.size);
        EXPECT_EQ(cell_header_columns(grid->node(0, 0).cell_header), r.size);
        EXPECT_EQ(grid->node(1, 1).cell_header, 0u);
        EXPECT_TRUE(grid->tessellated && grid->subdivided);
        // The first matrix moves the points, so corner (0,0,0) lands at z = 5. The flat net keeps
        // every normal along z, with either sign.
        expect_near(grid->node(0, 0).position, vec3(0, 0, 5));
        EXPECT_NEAR(std::fabs(grid->node(1, 1).normal.z), 1.0f, 1e-5f);
    }
    // A level past the finest would shift out of range.
    expect_zolve_error(414, "PATCH 1306",
                       [&] { tessellate_nurbs_mesh(31, mesh, *grid, mat4_identity, mat4_identity); });
}
