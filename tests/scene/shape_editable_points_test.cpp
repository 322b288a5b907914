/*
 * Tests how shapes expose editable points through a running index, and how several per-kind
 * queries answer. The fixture owns a figure and sets it as the builder's owner, so the add_
 * helpers and line_of hang new shapes under that figure's root part. Most tests read and write
 * points through get_point/set_point or the get_point_position family, then check counts,
 * positions, handle kinds and the errors raised for bad indices. The rest cover flipping,
 * segment/handle/rigid-motion answers, closing lines, mesh vertex removal, sphere and disk
 * geometry, camera lines, the area-light marker and collecting shapes bound to a joint.
 */
#include "foundation/matrix_builders.h"
#include "geometry/polygon_mesh_data.h"
#include "scene/control_point_class.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/sphere_class.h"
#include "support/expect_zolve_error.h"
#include "support/math_test_support.h"
#include "support/part_tree.h"

#include <gtest/gtest.h>

namespace {

struct shape_editable_points_test : ::testing::Test, part_tree_builder {
    figure_class figure;
    // The owner is set in the constructor, before any test body calls an add_ helper.
    shape_editable_points_test() { owner = &figure; }
    part_class* root() { return figure.root_part.get(); }
    // Builds a line whose point i sits at (i, y, 0), so a position also shows its index. For
    // example, n = 3 and y = 1 give (0,1,0), (1,1,0) and (2,1,0).
    line_class* line_of(part_class* parent, int32_t n, float y = 0)
    {
        line_class* line = add_line(parent, {});
        for (int32_t i = 0; i < n; ++i)
            line->control_points.append(control_point_class({static_cast<float>(i), y, 0}));
        return line;
    }
};

// A bare point counts 1. Independent handles add an in and an out point (3), and a linked lateral
// pair adds two more (5).
TEST_F(shape_editable_points_test, a_one_point_line_has_one_three_or_five_editable_points)
{
    line_class* line = line_of(root(), 1);
    control_point_class& p = line->control_points[0];
    EXPECT_EQ(line->point_count(), 1);
    p.handle_kind = handle_kind_independent;
    EXPECT_EQ(line->point_count(), 3);
    p.lateral_kind = handle_kind_linked;
    EXPECT_EQ(line->point_count(), 5);
    p.handle_kind = handle_kind_none;  // then 1 and 2 address the lateral pair
    p.lateral_in_handle_point = {0, 7, 0};
    vec3 out;
    // With handles off and the lateral pair on, the count is 3, so index 1 is the lateral in point
    // and index 3 is past the end.
    ASSERT_TRUE(line->get_point(1, out));
    EXPECT_EQ(out, (vec3{0, 7, 0}));
    EXPECT_FALSE(line->get_point(3, out));
    EXPECT_FALSE(line->get_point(-1, out));
}

TEST_F(shape_editable_points_test, writing_a_point_of_a_linked_pair_unlinks_it)
{
    line_class* line = line_of(root(), 1);
    control_point_class& p = line->control_points[0];
    p.handle_kind = handle_kind_linked;
    p.in_handle_point = {-1, 0, 0};
    p.out_handle_point = {1, 0, 0};
    // Every index from 0 to 2 is written from the linked state, so each one shows the unlink on
    // its own.
    for (int32_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // Reset on each pass, because the previous set_point left the point independent.
        p.handle_kind = handle_kind_linked;
        ASSERT_TRUE(line->set_point(k, {5, 5, static_cast<float>(k)}));
        EXPECT_EQ(p.handle_kind, handle_kind_independent);
        EXPECT_EQ(p.point_at(k), (vec3{5, 5, static_cast<float>(k)}));
    }
}

// A part counts the points of the lines below it. Here the first line gives indices 0 to 3, the
// sphere adds none, and the inner line gives 4 and 5.
TEST_F(shape_editable_points_test, a_part_counts_and_places_its_childrens_points)
{
    part_class* empty = add_part(root());
    EXPECT_EQ(empty->point_count(), 0);
    part_class* part = add_part(root());
    line_of(part, 4);
    add_sphere(part);
    EXPECT_EQ(part->point_count(), 4);
    part_class* inner = add_part(part);
    inner->transformation = translation_matrix({0, 10, 0});
    line_of(inner, 2);
    part->transformation = translation_matrix({100, 0, 0});
    vec3 out;
    // Index 5 is the inner line's point (1,0,0). Moved by inner's (0,10,0) and part's (100,0,0),
    // it reads (101,10,0).
    ASSERT_TRUE(part->get_point(5, out));
    EXPECT_EQ(out, (vec3{101, 10, 0}));  // in the coordinates the part is placed in
    ASSERT_TRUE(part->set_point(5, {100, 0, 0}));
    ASSERT_TRUE(part->get_point(5, out));
    // Near, not exact, because the written value went back through both translations before being
    // read out again.
    expect_near(out, {100, 0, 0});
    EXPECT_FALSE(part->get_point(6, out));
}

// The first line holds running indices 0 to 3 and the second holds 4 to 6, so index 4 is the
// second line's point 0 at (0,1,0).
TEST_F(shape_editable_points_test, the_running_index_walks_the_control_points_of_the_subtree)
{
    part_class* part = add_part(root());
    line_of(part, 4, 0);
    line_class* second = line_of(part, 3, 1);
    vec3 out;
    part->get_point_position(4, out, false);
    EXPECT_EQ(out, (vec3{0, 1, 0}));
    // Index 7 is one past the last point and -1 is below the first. Each method raises its own
    // error, whose three values the helper checks.
    expect_zolve_error(414, "Shapes", 619, [&] { part->get_point_position(7, out, false); });
    expect_zolve_error(414, "Shapes", 581, [&] { part->set_point_position(-1, out, false); });
    expect_zolve_error(414, "Shapes", 1189, [&] { part->point_is_lateral_linked(7); });
    // Index 5 is the second line's point 1, so the new out handle lands there.
    part->set_point_out_handle(5, {9, 9, 9}, false);
    EXPECT_TRUE(part->point_has_out_handle(5));
    EXPECT_EQ(second->control_points[1].out_handle_point, (vec3{9, 9, 9}));
    // With the world flag the vector goes through the line's world matrix.
    part->transformation = translation_matrix({0, 0, 5});
    part->get_point_position(4, out, true);
    EXPECT_EQ(out, (vec3{0, 1, 5}));
    // Writing (3,3,5) in world coordinates undoes the part's (0,0,5), leaving the local point at
    // (3,3,0).
    part->set_point_position(4, {3, 3, 5}, true);
    EXPECT_EQ(second->control_points[0].position(), (vec3{3, 3, 0}));
}

// flip reverses the order of the control points and toggles the flipped byte, so a second flip
// restores both. On a part, flip also sets the byte of the line below it.
TEST_F(shape_editable_points_test, flipping_twice_restores_order_and_byte)
{
    line_class* line = line_of(root(), 3);
    line->flip();
    EXPECT_EQ(line->control_points[0].position(), (vec3{2, 0, 0}));
    EXPECT_EQ(line->flipped, 1);
    line->flip();
    EXPECT_EQ(line->control_points[0].position(), (vec3{0, 0, 0}));
    EXPECT_EQ(line->flipped, 0);
    part_class* part = add_part(root());
    line_class* child = line_of(part, 2);
    part->flip();
    EXPECT_EQ(part->flipped, 1);
    EXPECT_EQ(child->flipped, 1);
}

// One point gives no segment, and a second point gives one. A part with part_type 1 does not move
// rigidly and answers for segments and handles from its lines, while a sphere and a plain part
// move rigidly.
TEST_F(shape_editable_points_test, kinds_answer_segments_handles_and_rigid_motion)
{
    line_class* line = line_of(root(), 1);
    EXPECT_FALSE(line->has_segments());
    EXPECT_FALSE(line->has_handles());
    EXPECT_FALSE(line->moves_rigidly());
    line->control_points.append(control_point_class({1, 1, 1}));
    EXPECT_TRUE(line->has_segments());
    part_class* surface = add_part(root());
    surface->part_type = 1;
    EXPECT_FALSE(surface->moves_rigidly());
    line_class* in_surface = line_of(surface, 2);
    EXPECT_TRUE(surface->has_segments());
    in_surface->control_points[0].handle_kind = handle_kind_independent;
    EXPECT_TRUE(surface->has_handles());
    EXPECT_TRUE(add_sphere(root())->moves_rigidly());
    EXPECT_TRUE(add_part(root())->moves_rigidly());
    // A nonzero area_light_intensity is what makes has_line_parameter true, and line_parameter
    // returns that value.
    line->area_light_intensity = 2.5f;
    EXPECT_TRUE(line->has_line_parameter());
    EXPECT_EQ(line->line_parameter(), 2.5f);
}

// An empty part answers true, since it has no line to be open. Open lines, including one in a
// nested part, make it false, and set_lines_closed reaches the nested one too.
TEST_F(shape_editable_points_test, lines_closed_below_a_part)
{
    part_class* part = add_part(root());
    EXPECT_TRUE(part->all_lines_closed());
    line_of(part, 2);
    line_of(add_part(part), 2);
    add_sphere(part);
    EXPECT_FALSE(part->all_lines_closed());
    part->set_lines_closed(true);
    EXPECT_TRUE(part->all_lines_closed());
}

// The point count is the vertex count. Index 2 of two vertices fails to write, an index past the
// end removes nothing, and removing face 0 leaves the vertices in place.
TEST_F(shape_editable_points_test, mesh_points_and_removals)
{
    auto* mesh = new polygon_mesh_class(&figure);
    mesh->mesh.add_vertex(mesh_vertex({1, 2, 3}, 1.0f));
    mesh->mesh.add_vertex(mesh_vertex({4, 5, 6}, 1.0f));
    root()->insert_child(mesh, -1);
    EXPECT_EQ(mesh->point_count(), 2);
    vec3 out;
    ASSERT_TRUE(mesh->get_point(1, out));
    EXPECT_EQ(out, (vec3{4, 5, 6}));
    EXPECT_FALSE(mesh->set_point(2, out));
    mesh->remove_vertex(5);  // outside: nothing
    mesh->remove_face(0);
    EXPECT_EQ(mesh->point_count(), 2);
    mesh->remove_vertex(0);
    EXPECT_EQ(mesh->point_count(), 1);
}

// Only reading needs an open figure: a mesh point is written without one.
TEST(shape_editable_points, a_mesh_point_is_written_with_no_figure_open)
{
    shared_pointer_template<polygon_mesh_class> mesh(new polygon_mesh_class(nullptr));
    mesh->mesh.add_vertex(mesh_vertex({1, 2, 3}, 1.0f));
    // Guards the premise of the test: no figure may be active here.
    ASSERT_EQ(active_figure(), nullptr);
    vec3 out;
    EXPECT_FALSE(mesh->get_point(0, out));
    EXPECT_TRUE(mesh->set_point(0, {4, 5, 6}));
    EXPECT_EQ(mesh->mesh.vertices[0].position, (vec3{4, 5, 6}));
}

}  // namespace

#include "scene/camera_class.h"
#include "scene/disk_class.h"
#include "scene/shape_list.h"
#include "scene/skin_binding_list.h"

namespace {

// set_sphere_geometry gives equal radii from one value. For the disk, orientation 0, 1 and 2 turn
// its third axis to x, y and z, scaled by the radius 2; orientation 1, for example, gives (0,2,0).
TEST_F(shape_editable_points_test, sphere_and_disk_geometry)
{
    sphere_class* sphere = add_sphere(root());
    sphere->set_sphere_geometry({1, 2, 3}, 4);
    EXPECT_EQ(sphere->radii(), (vec3{4, 4, 4}));
    EXPECT_EQ(sphere->center(), (vec3{1, 2, 3}));
    disk_class disk(&figure);
    struct row {
        int32_t orientation;
        vec3 normal;  // where the disk's third axis (its facing) goes
    };
    const row rows[] = {{0, {1, 0, 0}}, {1, {0, 1, 0}}, {2, {0, 0, 1}}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.orientation);
        disk.set_geometry({5, 0, 0}, 2, r.orientation);
        EXPECT_EQ(disk.center(), (vec3{5, 0, 0}));
        // The expected vectors hold no trace of the (5,0,0) centre, only the radius scaling.
        expect_near(transform_vector({0, 0, 1}, disk.transformation), r.normal * 2.0f);
    }
}

// from_camera replaces the line with two points, the eye and then the target.
TEST_F(shape_editable_points_test, a_line_from_a_camera_and_the_area_light_marker)
{
    line_class* line = add_line(root(), {});
    camera_class camera;
    camera.set_defaults();
    line->from_camera(camera);
    ASSERT_EQ(line->control_points.count(), 2);
    EXPECT_EQ(line->control_points[0].position(), camera.eye_point());
    EXPECT_EQ(line->control_points[1].position(), camera.target_point());

    line_class* square = add_line(root(), {});
    const vec3 corners[] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    vec3 first, second;
    // With area_light_intensity still zero, no marker is produced.
    EXPECT_FALSE(square->direction_marker(corners, 4, mat4_identity, first, second));
    square->area_light_intensity = 3;
    ASSERT_TRUE(square->direction_marker(corners, 4, mat4_identity, first, second));
    // first is the centre of the four corners. second lies 3 (the intensity) along the normal from
    // it.
    expect_near(first, {1, 1, 0});
    // Counter-clockwise: Newell's normal is +z, reversed for an even flip count.
    expect_near(second, {1, 1, -3});
    square->flipped = 1;
    ASSERT_TRUE(square->direction_marker(corners, 4, translation_matrix({0, 0, 10}), first, second));
    expect_near(second, {1, 1, 3});
}

// collect_bound_to_joint skips the sphere inside the joint. It lists the plain line once per bound
// point (twice here), and lists the part_type 1 part once, even though two of its lines carry
// bound points.
TEST_F(shape_editable_points_test, shapes_bound_to_a_joint)
{
    part_class* joint = add_part(root());
    sphere_class* inside_joint = add_sphere(joint);
    inside_joint->skin_bindings.append(joint, 1);
    line_class* line = line_of(root(), 3);
    line->control_points[0].skin_bindings.append(joint, 1);
    line->control_points[2].skin_bindings.append(joint, 1);
    part_class* surface = add_part(root());
    surface->part_type = 1;
    line_class* a = line_of(surface, 2);
    line_class* b = line_of(surface, 2);
    a->control_points[1].skin_bindings.append(joint, 1);
    b->control_points[0].skin_bindings.append(joint, 1);
    shape_list list;
    list.collect_bound_to_joint(root(), joint);
    ASSERT_EQ(list.count, 3);
    EXPECT_EQ(list[0], line);  // once per bound point
    EXPECT_EQ(list[1], line);
    EXPECT_EQ(list[2], surface);  // once: the part's other lines are left out
}

}  // namespace
