/*
 * Checks the part-level entry points that gather a part's line children into a surface and
 * tessellate it, and the helpers that walk children and morph chains. add_lines inserts line
 * children laid out as rows of points at y = i. new_surface_part wraps such lines in a heap part
 * with part_type 1, which every part tessellated here carries. The later tests put parts into a
 * figure so that selection, drag preview, part transformations and skin bindings on control points
 * all take part in the tessellation. Grid sizes follow 2^level + 1 nodes per patch side, with no
 * nodes shared between patches.
 */
#include "geometry/surface_part.h"

#include "foundation/mat4.h"
#include "geometry/mesh_class.h"
#include "geometry/meshes_class.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"

#include <gtest/gtest.h>

#include <string>

#include <cmath>

namespace {

// Adds lines of points across y = 0, 1, ... at height z; closed lines are rings.
void add_lines(part_class& part, int line_count, int point_count, bool closed, float z = 0)
{
    for (int i = 0; i < line_count; ++i) {
        // Each line starts with a null owner and is added at the end of the part's children
        // through insert_child with -1.
        auto* line = new line_class(nullptr);
        for (int j = 0; j < point_count; ++j) {
            vec3 p = closed ? vec3(std::cos(j * 6.2831853f / point_count), static_cast<float>(i),
                                   std::sin(j * 6.2831853f / point_count) + z)
                            : vec3(static_cast<float>(j), static_cast<float>(i), z);
            line->control_points.append(control_point_class(p));
        }
        line->control_points.set_closed(closed);
        part.insert_child(line, -1);
    }
}

part_class* new_surface_part(int line_count, int point_count, bool closed, float z = 0)
{
    auto* part = new part_class(nullptr);
    part->part_type = 1;
    add_lines(*part, line_count, point_count, closed, z);
    return part;
}

}  // namespace

TEST(surface_part, two_open_lines_give_one_patch)
{
    part_class part(nullptr);
    part.add_reference();
    part.part_type = 1;
    add_lines(part, 2, 2, false);
    mesh_class net;
    surface_part_control_net(&part, net);
    EXPECT_EQ(net.rows, 4);
    EXPECT_EQ(net.columns, 4);
    meshes_class grid;
    // Two lines of two points make one patch: a 4 x 4 net, and a 5 x 5 grid at level 2.
    tessellate_surface_part(2, &part, nullptr, -1, grid, false);
    EXPECT_EQ(grid.rows, 5);
    EXPECT_EQ(grid.columns, 5);
}

TEST(surface_part, closed_across_and_along)
{
    part_class part(nullptr);
    part.add_reference();
    part.part_type = 1;
    // surface_closed closes the surface across the lines, and closure along comes from the rings.
    // That gives 3 x 3 net rows and 4 x 3 columns.
    part.surface_closed = 1;
    add_lines(part, 3, 4, true);
    mesh_class net;
    surface_part_control_net(&part, net);
    EXPECT_EQ(net.rows, 9);
    EXPECT_EQ(net.columns, 12);
    meshes_class grid;
    tessellate_surface_part(1, &part, nullptr, -1, grid, false);
    EXPECT_EQ(grid.rows, 9);
    EXPECT_EQ(grid.columns, 12);
}

TEST(surface_part, other_children_are_skipped_and_switched_grids_transposed)
{
    part_class part(nullptr);
    part.add_reference();
    part.part_type = 1;
    add_lines(part, 2, 3, false);
    // A non-line child inserted between the lines is skipped, so the grid still holds one patch
    // across and two along. switched then exchanges rows and columns, turning 3 x 6 into 6 x 3.
    part.insert_child(new part_class(nullptr), 1);
    part.switched = 1;
    meshes_class grid;
    tessellate_surface_part(1, &part, nullptr, -1, grid, false);
    EXPECT_EQ(grid.rows, 6);
    EXPECT_EQ(grid.columns, 3);
}

TEST(surface_part, child_helpers)
{
    part_class part(nullptr);
    part.add_reference();
    add_lines(part, 3, 1, false);
    // child_count and child_at accept null and out-of-range indices, answering 0 or null rather
    // than failing.
    EXPECT_EQ(child_count(&part), 3);
    EXPECT_EQ(child_count(nullptr), 0);
    shape_class* second = child_at(&part, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(child_index(second), 1);
    EXPECT_EQ(child_at(&part, 3), nullptr);
    EXPECT_EQ(child_at(&part, -1), nullptr);
    EXPECT_EQ(child_at(nullptr, 0), nullptr);
}

TEST(surface_part, morph_targets)
{
    part_class morph(nullptr);
    morph.add_reference();
    // With joint_morph, the parent's children form a chain of targets. Each target's next is the
    // following sibling, and the last one has none.
    morph.joint.type = joint_morph;
    part_class* targets[3];
    for (int k = 0; k < 3; ++k) {
        targets[k] = new_surface_part(2, 3, false, static_cast<float>(2 * k));
        morph.insert_child(targets[k], -1);
    }
    EXPECT_EQ(morph_target_count(targets[0]), 3);
    EXPECT_EQ(next_morph_target(targets[0]), targets[1]);
    EXPECT_EQ(next_morph_target(targets[2]), nullptr);
    shape_class* line = child_at(targets[0], 1);
    // For a line inside a target, the next target is the line at the same index in the following
    // target.
    EXPECT_EQ(next_morph_target(line), child_at(targets[1], 1));

    struct {
        float blend, z;
    } cases[] = {{0.5f, 2}, {0.25f, 1}, {0.0f, 0}, {1.0f, 4}, {0.75f, 3}, {-1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("row " + std::to_string(&c - cases));
        meshes_class grid;
        tessellate_surface_part(2, targets[0], nullptr, c.blend, grid, false);
        ASSERT_EQ(grid.rows, 5);
        // Two lines of three points at level 2 give 5 rows, and two patches of 5 columns each.
        ASSERT_EQ(grid.columns, 10);
        for (int i = 0; i < grid.rows; ++i)
            for (int j = 0; j < grid.columns; ++j)
                EXPECT_NEAR(grid.node(i, j).position.z, c.z, 1e-4f) << c.blend;
    }
}

TEST(surface_part, morph_to_a_transposed_target)
{
    part_class morph(nullptr);
    morph.add_reference();
    morph.joint.type = joint_morph;
    part_class* source = new_surface_part(2, 3, false, 0);
    part_class* target = new part_class(nullptr);
    target->part_type = 1;
    // Three lines of two points: the source's points and lines exchanged, raised by 2.
    for (int j = 0; j < 3; ++j) {
        auto* line = new line_class(nullptr);
        for (int i = 0; i < 2; ++i)
            line->control_points.append(
                control_point_class(vec3(static_cast<float>(j), static_cast<float>(i), 2)));
        target->insert_child(line, -1);
    }
    morph.insert_child(source, -1);
    morph.insert_child(target, -1);
    meshes_class grid;
    // Points are matched by place rather than by line order. The source's last node, at (2,1),
    // meets the target's point (2,1,2), so halfway gives z 1.
    tessellate_surface_part(1, source, nullptr, 0.5f, grid, false);
    ASSERT_EQ(grid.rows, 3);
    ASSERT_EQ(grid.columns, 6);
    EXPECT_NEAR(grid.node(2, 5).position.x, 2, 1e-4f);
    EXPECT_NEAR(grid.node(2, 5).position.y, 1, 1e-4f);
    EXPECT_NEAR(grid.node(2, 5).position.z, 1, 1e-4f);
}

TEST(surface_part, resampling)
{
    part_class part(nullptr);
    part.add_reference();
    part.part_type = 1;
    add_lines(part, 3, 3, false);
    meshes_class grid;
    // 4 and 2 set the intervals, giving 5 rows and 3 columns spread evenly over the surface. With
    // parameters requested, node (2,1) gets 2/4 and 1/2, both 0.5.
    resample_surface_part(&part, grid, 4, 2, true);
    ASSERT_EQ(grid.rows, 5);
    ASSERT_EQ(grid.columns, 3);
    ASSERT_TRUE(grid.has_parameters());
    EXPECT_NEAR(grid.node(4, 2).position.x, 2, 1e-4f);
    EXPECT_NEAR(grid.node(4, 2).position.y, 2, 1e-4f);
    EXPECT_NEAR(grid.parameter(2, 1).x, 0.5f, 1e-5f);
    EXPECT_NEAR(grid.parameter(2, 1).y, 0.5f, 1e-5f);
}

TEST(surface_part, drag_preview_moves_the_selected_lines)
{
    figure_class figure;
    auto* part = new part_class(&figure);
    part->part_type = 1;
    figure.add_shape(part, nullptr);
    for (int i = 0; i < 2; ++i) {
        auto* line = new line_class(&figure);
        for (int j = 0; j < 2; ++j)
            line->control_points.append(
                control_point_class(vec3(static_cast<float>(j), static_cast<float>(i), 0)));
        part->insert_child(line, -1);
    }
    figure.selection.clear();
    // Only the first line is selected, so the preview's z + 1 raises row 0 and leaves row 2, which
    // comes from the second line, at 0.
    figure.selection.append(child_at(part, 0));
    figure.drag_preview = 1;
    figure.drag_preview_matrix = mat4(vec3(0, 0, 1));
    meshes_class grid;
    // The last argument lets the preview apply; with false the same grid comes back unmoved.
    tessellate_surface_part(1, part, nullptr, -1, grid, true);
    ASSERT_EQ(grid.rows, 3);
    EXPECT_NEAR(grid.node(0, 0).position.z, 1, 1e-4f);
    EXPECT_NEAR(grid.node(2, 2).position.z, 0, 1e-4f);
    tessellate_surface_part(1, part, nullptr, -1, grid, false);
    EXPECT_NEAR(grid.node(0, 0).position.z, 0, 1e-4f);
    // Clears the preview flag again before the figure goes out of scope.
    figure.drag_preview = 0;
}

TEST(surface_part, placed_part_tessellates_in_its_own_space)
{
    figure_class figure;
    auto* part = new part_class(&figure);
    part->part_type = 1;
    part->transformation = mat4(vec3(5, 0, 0));
    figure.add_shape(part, nullptr);
    add_lines(*part, 2, 3, false);
    meshes_class grid;
    // The part's own translation by 5 does not appear in the grid, so node (2,5) stays at x 2. A
    // matrix passed in is applied, raising z to 3.
    tessellate_surface_part(1, part, nullptr, -1, grid, false);
    ASSERT_EQ(grid.rows, 3);
    EXPECT_NEAR(grid.node(2, 5).position.x, 2, 1e-4f);
    mat4 output(vec3(0, 0, 3));
    tessellate_surface_part(1, part, &output, -1, grid, false);
    EXPECT_NEAR(grid.node(2, 5).position.z, 3, 1e-4f);
}

TEST(surface_part, skin_bound_points_follow_their_joint)
{
    figure_class figure;
    auto* joint = new part_class(&figure);
    joint->transformation = mat4(vec3(0, 0, 1));
    figure.add_shape(joint, nullptr);
    auto* part = new part_class(&figure);
    part->part_type = 1;
    figure.selection.clear();
    figure.add_shape(part, nullptr);
    add_lines(*part, 2, 2, false);
    auto* first = static_cast<line_class*>(child_at(part, 0));
    // The line's first point is bound with 1 to a joint raised by 1 in z. Node (0,0) rises above
    // 0.5, while the unbound corner (2,2) stays at 0.
    first->control_points[0].skin_bindings.append(joint, 1);
    meshes_class grid;
    tessellate_surface_part(1, part, nullptr, -1, grid, false);
    EXPECT_GT(grid.node(0, 0).position.z, 0.5f);
    EXPECT_NEAR(grid.node(2, 2).position.z, 0, 1e-5f);
    // With the line's extra word set to 1, the binding no longer moves the point, so node (0,0)
    // returns to 0.
    first->control_points.set_extra_word(1);
    tessellate_surface_part(1, part, nullptr, -1, grid, false);
    EXPECT_NEAR(grid.node(0, 0).position.z, 0, 1e-5f);
}

TEST(surface_part, skin_bound_points_of_a_later_target_stay_in_place)
{
    figure_class figure;
    auto* joint = new part_class(&figure);
    figure.add_shape(joint, nullptr);
    auto* morph = new part_class(&figure);
    morph->joint.type = joint_morph;
    figure.add_shape(morph, nullptr);
    part_class* surfaces[3];
    for (int k = 0; k < 3; ++k) {
        // Each target is a group placed 5 further along x that holds the surface.
        auto* target = new part_class(&figure);
        target->transformation = mat4(vec3(5.0f * k, 0, 0));
        morph->insert_child(target, -1);
        surfaces[k] = new part_class(&figure);
        surfaces[k]->part_type = 1;
        add_lines(*surfaces[k], 2, 2, false);
        target->insert_child(surfaces[k], -1);
    }
    // A point bound to a joint at rest keeps its world position, x = 0 here,
    // wherever the target that holds it is placed.
    auto* line = static_cast<line_class*>(child_at(surfaces[1], 0));
    line->control_points[0].skin_bindings.append(joint, 1);
    meshes_class grid;
    // Just past the second target: it is the source, blended by almost nothing.
    tessellate_surface_part(1, surfaces[0], nullptr, 0.5f + 1e-6f, grid, false);
    ASSERT_EQ(grid.rows, 3);
    // Into the first surface's space: a plain point of the second target moves by 5.
    EXPECT_NEAR(grid.node(0, 2).position.x, 6, 1e-3f);
    // The bound point stays at the world origin, which is also x 0 in the first surface's space,
    // so it does not take the shift of 5.
    EXPECT_NEAR(grid.node(0, 0).position.x, 0, 1e-3f);
}

// A bound point goes back through its line's world matrix, which holds the
// surface part's own transformation: the joint at rest leaves it at its
// stored place in the world, 5 behind the part's lines.
TEST(surface_part, skin_bound_points_of_a_translated_part_go_back_through_the_lines_world)
{
    figure_class figure;
    auto* joint = new part_class(&figure);
    figure.add_shape(joint, nullptr);
    auto* part = new part_class(&figure);
    part->part_type = 1;
    part->transformation = mat4(vec3(5, 0, 0));
    figure.selection.clear();
    figure.add_shape(part, nullptr);
    add_lines(*part, 2, 2, false);
    auto* first = static_cast<line_class*>(child_at(part, 0));
    first->control_points[0].skin_bindings.append(joint, 1);
    meshes_class grid;
    tessellate_surface_part(1, part, nullptr, -1, grid, false);
    ASSERT_EQ(grid.rows, 3);
    // The bound point keeps its stored world place, x 0, which is -5 in the part's own space. The
    // plain point at x 1 in the lines stays at 1.
    EXPECT_NEAR(grid.node(0, 0).position.x, -5, 1e-4f);
    EXPECT_NEAR(grid.node(0, 2).position.x, 1, 1e-4f);
}
