// The unit sphere as a grid for conversion into meshes.

#include "geometry/sphere_mesh.h"
#include "support/expect_zolve_error.h"

#include "foundation/matrix_builders.h"
#include "geometry/meshes_class.h"
#include "support/math_test_support.h"

#include <gtest/gtest.h>

namespace {

// Releases the grid's reference when the test scope ends. If sphere_mesh throws, the holder is
// never built and nothing is released.
struct grid_holder {
    meshes_class* grid;
    ~grid_holder() { grid->release_reference(); }
};

TEST(sphere_mesh, level_0_has_4_segments_and_2_rings)
{
    grid_holder h{sphere_mesh(0, mat4_identity, true, true, true)};
    meshes_class& g = *h.grid;
    EXPECT_EQ(g.reference_count, 1);
    // Rows run around the y axis. Columns run from the +y pole through the equator to the -y pole,
    // as the loop below checks for every row.
    EXPECT_EQ(g.rows, 4);
    EXPECT_EQ(g.columns, 3);
    EXPECT_EQ(g.closed_across, 1);
    EXPECT_EQ(g.tessellated, 0);
    EXPECT_EQ(g.subdivided, 1);
    EXPECT_EQ(g.node(0, 0).flags & node_starts_patch, node_starts_patch);
    EXPECT_EQ(cell_header_rows(g.node(0, 0).cell_header), 5);
    for (int32_t j = 0; j < 4; ++j) {
        SCOPED_TRACE(j);
        expect_near(g.node(j, 0).position, {0, 1, 0});
        expect_near(g.node(j, 2).position, {0, -1, 0});
        EXPECT_NEAR(g.node(j, 1).position.y, 0, 1e-6f);
        EXPECT_NEAR(vec3_length(g.node(j, 1).position), 1, 1e-6f);
        // Parameter x steps by a quarter per row, so row 1 gets 0.25. The equator column sits
        // halfway, at y 0.5.
        EXPECT_FLOAT_EQ(g.parameter(j, 1).x, j / 4.0f);
        EXPECT_FLOAT_EQ(g.parameter(j, 1).y, 0.5f);
    }
    expect_near(g.node(1, 1).position, {0, 0, -1}, 1e-6f);  // at (s - j) 2 pi / s: three quarters
    // The seam's second copy has its own texture coordinates.
    EXPECT_EQ(g.parameter_rows, 5);
    // Row 4 repeats row 0's seam with x at 1 instead of 0, so the last band's texture runs up to 1
    // rather than back to 0.
    EXPECT_FLOAT_EQ(g.parameter(4, 2).x, 1.0f);
    EXPECT_FLOAT_EQ(g.parameter(4, 2).y, 1.0f);
    EXPECT_FLOAT_EQ(g.parameter(0, 2).x, 0.0f);
    // An ordinary matrix turns the normals inwards.
    expect_near(g.node(0, 1).normal, {-1, 0, 0}, 1e-6f);
    // The first tangent at node (0,1) points the way the rows advance, towards node (1,1) at
    // (0,0,-1). The second points down the column towards the -y pole.
    const vec3* t = g.tangents(0, 1);
    expect_near(t[0], {0, 0, -1}, 1e-6f);
    expect_near(t[1], {0, -1, 0}, 1e-6f);
}

TEST(sphere_mesh, a_mirroring_matrix_keeps_the_normals_and_negative_levels_count_as_0)
{
    // Scaling x by -2 mirrors the sphere: node (0,1) lands at (-2,0,0), and its normal now points
    // away from the centre. Level -2 gives the same 4 rows as level 0.
    grid_holder h{sphere_mesh(-2, scaling_matrix({-2, 2, 2}), true, false, false)};
    EXPECT_EQ(h.grid->rows, 4);
    expect_near(h.grid->node(0, 1).position, {-2, 0, 0}, 1e-5f);
    expect_near(h.grid->node(0, 1).normal, {-1, 0, 0}, 1e-6f);
    EXPECT_FALSE(h.grid->has_parameters());
}

TEST(sphere_mesh, a_grid_of_no_segments_still_has_one)
{
    // With both counts at zero, the grid is still given 1 row and 2 columns rather than being left
    // empty.
    grid_holder h{sphere_mesh_grid(0, 0, mat4_identity, true, true, false)};
    EXPECT_EQ(h.grid->rows, 1);
    EXPECT_EQ(h.grid->columns, 2);
}

TEST(sphere_mesh, a_level_past_the_finest_is_the_flattening_error)
{
    // Level 32 is expected to fail with code 414 and that text. The throw comes before the holder
    // exists, so no release runs.
    expect_zolve_error(414, "PATCH 1306",
                       [] { grid_holder h{sphere_mesh(32, mat4_identity, false, false, false)}; });
}

}  // namespace
