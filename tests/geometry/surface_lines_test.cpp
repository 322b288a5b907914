/*
 * Checks how stacks of control-point lines become a control net and a tessellated grid of patches.
 * test_surface builds the lines, points surface_line entries at them, and fills in the surface
 * through read_surface_line_stats, which must run again whenever a list changes. Going by the
 * sizes checked here, the net holds three entries per span, plus one more where the lines are
 * open. Each patch in the grid stores 2^level + 1 nodes per side and shares no edge nodes with its
 * neighbours. So two open lines of two points at level 2 give 5 x 5, and three closed rings of
 * four points at level 1 give 9 x 12.
 */
#include "geometry/surface_lines.h"

#include "foundation/errors.h"
#include "geometry/mesh_class.h"
#include "scene/control_point_list.h"
#include "support/math_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Lines across y = 0, 1, 2 ..., points along x; closed lines are rings around the y axis.
struct test_surface {
    // Owns the points. lines holds pointers into these lists, so the vector is sized once in the
    // constructor and never grown.
    std::vector<control_point_list> lists;
    std::vector<surface_line> lines;
    surface_lines surface;

    test_surface(int line_count, int point_count, bool closed, bool closed_across, float height = 0)
        : lists(line_count)
    {
        for (int i = 0; i < line_count; ++i) {
            for (int j = 0; j < point_count; ++j) {
                // A closed line puts point j at angle j 2 pi / point_count on a unit ring at y =
                // i. An open line puts it at x = j, y = i, with z set by height.
                vec3 p = closed ? vec3(std::cos(j * 6.2831853f / point_count), static_cast<float>(i),
                                       std::sin(j * 6.2831853f / point_count))
                                : vec3(static_cast<float>(j), static_cast<float>(i), height);
                lists[i].append(control_point_class(p));
            }
            lists[i].set_closed(closed);
        }
        finish(closed_across);
    }

    // Rebuilds lines and the surface's pointer into them, then rereads counts and closure. Call it
    // again after changing a list, as the longer-lines test does.
    void finish(bool closed_across)
    {
        lines.clear();
        for (auto& list : lists)
            lines.push_back({&list, nullptr});
        surface.lines = lines.data();
        surface.line_count = static_cast<int32_t>(lines.size());
        surface.closed_across = closed_across;
        read_surface_line_stats(surface);
    }
};

}  // namespace

TEST(surface_lines, one_patch)
{
    test_surface t(2, 2, false, false);
    mesh_class net;
    build_control_net(t.surface, net);
    EXPECT_EQ(net.rows, 4);
    EXPECT_EQ(net.columns, 4);
    expect_near(net.at(0, 0), vec3(0, 0, 0), 1e-4f);
    expect_near(net.at(0, 3), vec3(1, 0, 0), 1e-4f);
    expect_near(net.at(3, 3), vec3(1, 1, 0), 1e-4f);
    expect_near(net.at(1, 1), vec3(0, 0, 0), 1e-4f);  // handles on the points

    meshes_class grid;
    tessellate_surface_lines(2, t.surface, nullptr, -1, nullptr, mat4(), grid);
    // One patch at level 2 gives 2^2 + 1 = 5 nodes each way. Node (2,2) is the middle one, at
    // (0.5, 0.5, 0).
    EXPECT_EQ(grid.rows, 5);
    EXPECT_EQ(grid.columns, 5);
    EXPECT_EQ(grid.tessellated, 1);
    EXPECT_EQ(grid.subdivided, 1);
    EXPECT_EQ(grid.node(0, 0).flags & node_starts_patch, node_starts_patch);
    EXPECT_EQ(cell_header_rows(grid.node(0, 0).cell_header), 5);
    expect_near(grid.node(4, 4).position, vec3(1, 1, 0), 1e-4f);
    expect_near(grid.node(2, 2).position, vec3(0.5f, 0.5f, 0), 1e-4f);
}

TEST(surface_lines, closed_both_ways)
{
    test_surface t(3, 4, true, true);
    // closed_along comes from the rings themselves through read_surface_line_stats. Only
    // closed_across is passed in.
    EXPECT_TRUE(t.surface.closed_along);
    mesh_class net;
    build_control_net(t.surface, net);
    EXPECT_EQ(net.rows, 9);
    EXPECT_EQ(net.columns, 12);
    EXPECT_EQ(net.closed_across, 1);
    EXPECT_EQ(net.closed_along, 1);
    meshes_class grid;
    tessellate_surface_lines(1, t.surface, nullptr, -1, nullptr, mat4(), grid);
    EXPECT_EQ(grid.rows, 9);
    EXPECT_EQ(grid.columns, 12);
    int starts = 0;
    for (int i = 0; i < grid.rows; ++i)
        for (int j = 0; j < grid.columns; ++j)
            starts += grid.node(i, j).flags & node_starts_patch;
    // The expected 12 matches 3 spans across, closed, times 4 spans along, closed.
    EXPECT_EQ(starts, 12);
}

TEST(surface_lines, too_few_lines_or_points_change_nothing)
{
    test_surface one(1, 4, false, false);
    test_surface flat(3, 1, false, false);
    for (auto* t : {&one, &flat}) {
        mesh_class net;
        build_control_net(t->surface, net);
        // A single line, or lines of one point, leave no span to fill, so both the net and the
        // grid stay empty.
        EXPECT_TRUE(net.empty());
        meshes_class grid;
        tessellate_surface_lines(2, t->surface, nullptr, -1, nullptr, mat4(), grid);
        EXPECT_EQ(grid.rows, 0);
    }
}

TEST(surface_lines, level_zero_ignores_handles)
{
    test_surface t(2, 2, false, false);
    // The handles reach 5 out of the plane. Level 0 keeps only patch corners, which lie on the
    // points, so every z stays 0. At level 2 there are interior nodes, and the handles pull them
    // upwards.
    t.lists[0][0].set_out_handle(vec3(0.3f, 0, 5));
    t.lists[0][0].set_lateral_out_handle(vec3(0, 0.3f, 5));
    meshes_class grid;
    tessellate_surface_lines(0, t.surface, nullptr, -1, nullptr, mat4(), grid);
    ASSERT_EQ(grid.rows, 2);
    ASSERT_EQ(grid.columns, 2);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            EXPECT_NEAR(grid.node(i, j).position.z, 0, 1e-6f);
    tessellate_surface_lines(2, t.surface, nullptr, -1, nullptr, mat4(), grid);
    EXPECT_GT(grid.node(1, 1).position.z, 0.01f);
}

TEST(surface_lines, longer_lines_contribute_their_first_points)
{
    test_surface t(2, 4, false, false);
    t.lists[1].append(control_point_class(vec3(9, 9, 9)));
    t.finish(false);
    // point_count takes the shorter line's 4, so the extra point (9,9,9) is left out. Columns are
    // (4 - 1) x 3 + 1 = 10, and net entry (3,9) is the second line's fourth point, (3,1,0).
    EXPECT_EQ(t.surface.point_count, 4);
    mesh_class net;
    build_control_net(t.surface, net);
    EXPECT_EQ(net.columns, 10);
    expect_near(net.at(3, 9), vec3(3, 1, 0), 1e-4f);
}

TEST(surface_lines, blend_with_a_target)
{
    test_surface source(2, 3, false, false, 0);
    test_surface target(2, 3, false, false, 2);
    // With one target the blend is linear: z goes from the source's 0 to 2 x blend, reaching the
    // target's 2 at blend 1.
    for (float blend : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(blend);
        meshes_class grid;
        tessellate_surface_lines(2, source.surface, &target.surface, blend, nullptr, mat4(), grid);
        // Three points make two spans; at level 2 each patch stores 5 columns, hence 10.
        ASSERT_EQ(grid.columns, 10);
        for (int i = 0; i < grid.rows; ++i)
            for (int j = 0; j < grid.columns; ++j)
                EXPECT_NEAR(grid.node(i, j).position.z, 2 * blend, 1e-5f);
    }
}

TEST(surface_lines, matrix_and_placement_move_the_points)
{
    test_surface t(2, 2, false, false);
    // The placement moves x by 1 and the matrix argument moves z by 1. The corner that started at
    // the origin shows both were applied.
    mat4 up(vec3(0, 0, 1)), right(vec3(1, 0, 0));
    t.surface.placement = &right;
    meshes_class grid;
    tessellate_surface_lines(1, t.surface, nullptr, -1, &up, mat4(), grid);
    expect_near(grid.node(0, 0).position, vec3(1, 0, 1), 1e-4f);
}

TEST(surface_lines, evaluate_control_net)
{
    test_surface t(3, 3, false, false);
    mesh_class net;
    build_control_net(t.surface, net);
    // Parameters span the whole net from 0 to 1. The first runs across the lines (y) and the
    // second along the points (x), as (0,1) landing on (2,0,0) shows.
    expect_near(evaluate_control_net(0, 0, net), vec3(0, 0, 0), 1e-4f);
    expect_near(evaluate_control_net(1, 1, net), vec3(2, 2, 0), 1e-4f);
    expect_near(evaluate_control_net(0.5f, 0.5f, net), vec3(1, 1, 0), 1e-4f);
    expect_near(evaluate_control_net(0, 1, net), vec3(2, 0, 0), 1e-4f);
}

TEST(surface_lines, levels_beyond_the_largest_are_refused)
{
    test_surface t(2, 2, false, false);
    meshes_class grid;
    // Out-of-range levels above and below throw rather than being clamped.
    EXPECT_THROW(tessellate_surface_lines(10, t.surface, nullptr, -1, nullptr, mat4(), grid), zolve_error);
    EXPECT_THROW(tessellate_surface_lines(-1, t.surface, nullptr, -1, nullptr, mat4(), grid), zolve_error);
}
