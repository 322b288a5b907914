// The panes' projection matrices with their cache, viewports and edit state.

#include "scene/figure_class.h"

#include <gtest/gtest.h>

namespace {

// Every pane gets the same 200 by 100 pixel rectangle, unit scale and the same range values, so
// the pane matrices below differ only in which world axes each pane puts across and in depth.
struct pane_projection_test : ::testing::Test {
    figure_class figure;
    void SetUp() override
    {
        for (auto& pane : figure.panes.panes) {
            pane.pixels.set(0, 0, 200, 100);
            pane.scale[0] = pane.scale[1] = 1.0f;
            pane.range[2] = 50.0f;
            pane.range[3] = 20.0f;
        }
    }
};

TEST_F(pane_projection_test, side_pane_maps_world_z_across_and_flat_squashes_depth)
{
    // s is the figure's units per millimetre, so a world step of 100/s along z is chosen to come
    // out as exactly 1 in projected x in pane 0.
    const float s = static_cast<float>(figure.units_per_millimetre());
    mat4 deep = figure.pane_projection(0, false);
    vec3 along_z = transform_point(vec3(0, 0, 100.0f / s), deep);
    vec3 origin = transform_point(vec3(0, 0, 0), deep);
    EXPECT_NEAR(along_z.x - origin.x, 1.0f, 1e-5f);  // half the 200-pixel width
    EXPECT_NEAR(along_z.y - origin.y, 0.0f, 1e-5f);
    // In pane 0 world x is depth: a unit step leaves projected x where it was but changes z.
    vec3 along_x = transform_point(vec3(1, 0, 0), deep);
    EXPECT_NEAR(along_x.x - origin.x, 0.0f, 1e-5f);
    EXPECT_NE(along_x.z, origin.z);

    // With the flat flag set, z comes out 0 for any point, here (3, 4, 5).
    mat4 flat = figure.pane_projection(0, true);
    EXPECT_FLOAT_EQ(transform_point(vec3(3, 4, 5), flat).z, 0.0f);

    // Other panes put other axes across.
    const float across[3][3] = {{0, 0, 1}, {1, 0, 0}, {1, 0, 0}};
    for (int32_t pane = 0; pane < 3; ++pane) {
        SCOPED_TRACE(pane);
        mat4 m = figure.pane_projection(pane, false);
        vec3 o = transform_point(vec3(0, 0, 0), m);
        for (int32_t axis = 0; axis < 3; ++axis) {
            vec3 unit(axis == 0 ? 1.0f : 0.0f, axis == 1 ? 1.0f : 0.0f, axis == 2 ? 1.0f : 0.0f);
            const float moved = transform_point(unit, m).x - o.x;
            // Only whether x moved is compared, not by how much.
            EXPECT_EQ(moved != 0.0f, across[pane][axis] != 0.0f) << axis;
        }
    }
    // For a pane index past the panes, here 7, the test checks only that m[0][0] is 1.
    EXPECT_EQ(figure.pane_projection(7, false).m[0][0], 1.0f);
}

// pane_projection keeps returning the matrix it built until invalidate_pane_matrices changes
// pane_matrix_generation, so a scale change alone has no effect on it.
TEST_F(pane_projection_test, the_cache_holds_until_invalidated)
{
    mat4 first = figure.pane_projection(2, false);
    const uint32_t generation = figure.pane_matrix_generation;
    figure.panes.panes[2].scale[0] = 2.0f;
    EXPECT_EQ(figure.pane_projection(2, false).m[0][0], first.m[0][0]);
    figure.invalidate_pane_matrices();
    EXPECT_NE(figure.pane_matrix_generation, generation);
    // After invalidation, a doubled scale[0] doubles m[0][0].
    EXPECT_FLOAT_EQ(figure.pane_projection(2, false).m[0][0], 2.0f * first.m[0][0]);
}

// Pane rectangles count y from the top, and pane_viewport flips them against the height of pane
// 4's rectangle: 300 - 120 = 180 for top and 300 - 20 = 280 for bottom.
TEST_F(pane_projection_test, viewports_count_from_the_bottom)
{
    figure.pane_rects.panes[4].set(0, 0, 400, 300);
    figure.pane_rects.panes[1].set(10, 20, 110, 120);
    rectangle r = figure.pane_viewport(1);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.right, 110);
    EXPECT_EQ(r.top, 180);
    EXPECT_EQ(r.bottom, 280);
    EXPECT_EQ(figure.pane_view_matrix(3).m[3][0], 0.0f);
}

// set_edit_state keeps the point's handle kind but clears its selection; reset_edit_mode sets the
// handle kind to handle_kind_no_points; set_edit_state_at takes the anchor and sets
// handle_kind_none.
TEST_F(pane_projection_test, edit_state_takes_an_unselected_copy)
{
    control_point_class point(vec3(1, 2, 3));
    point.selected = 1;
    point.handle_kind = handle_kind_linked;
    figure.set_edit_state(point);
    EXPECT_EQ(figure.current_control_point.selected, 0);
    EXPECT_EQ(figure.current_control_point.handle_kind, handle_kind_linked);
    figure.reset_edit_mode();
    EXPECT_EQ(figure.current_control_point.handle_kind, handle_kind_no_points);
    figure.set_edit_state_at(vec3(4, 5, 6));
    EXPECT_EQ(figure.current_control_point.anchor_point.x, 4.0f);
    EXPECT_EQ(figure.current_control_point.handle_kind, handle_kind_none);
}

}  // namespace
