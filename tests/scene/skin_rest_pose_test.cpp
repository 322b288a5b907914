#include "scene/skin_rest_pose_scope.h"

#include "foundation/matrix_builders.h"
#include "geometry/polygon_mesh_data.h"
#include "scene/control_point_class.h"
#include "scene/figure_class.h"
#include "scene/joint_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/skin_binding_list.h"
#include "scene/sphere_class.h"
#include "scene/tree_links.h"
#include "scene/world_matrices.h"
#include "support/expect_zolve_error.h"
#include "support/math_test_support.h"
#include "support/part_tree.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

// 414 "Index out of range." from the point slots (their lines are no data).
void expect_index_error(const std::function<void()>& call)
{
    try {
        call();
        ADD_FAILURE() << "no error";
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, 414);
        EXPECT_EQ(std::string(error.location).rfind("shape_point_slots ", 0), 0u) << error.location;
        ASSERT_NE(error.detail, nullptr);
        EXPECT_STREQ(error.detail, "Index out of range.");
    }
}

// A quarter-turn rotator about the vertical line through (1, 0, 0), and a
// sphere at (2, 0, 0) bound to it beside it: deformed, the sphere is at (1, 1, 0).
struct skin_rest_pose_test : loose_tree_test {
    skin_rest_pose_test()
    {
        joint = add_part(root(), "joint");
        joint->joint.set_type(false, joint_rotator);
        joint->joint.points[0] = {1, 0, 0};
        joint->joint.points[1] = {1, 0, 1};
        joint->joint.set_scalar(0.5f);
        sphere = add_sphere(root(), "sphere");
        sphere->transformation = translation_matrix({2, 0, 0});
        sphere->skin_bindings.append(joint, 1.0f);
    }
    vec3 sphere_place() const { return sphere->transformation.translation_row(); }

    part_class* joint;
    sphere_class* sphere;
};

TEST_F(skin_rest_pose_test, nested_scopes_undeform_once_and_redeform_when_the_outer_ends)
{
    {
        skin_rest_pose_scope outer(sphere, true, false);
        expect_near(sphere_place(), {1, 1, 0}, 1e-5f);
        {
            skin_rest_pose_scope inner(sphere, true, false);
            expect_near(sphere_place(), {1, 1, 0}, 1e-5f);
            EXPECT_EQ(sphere->rest_pose_depth, 2);
        }
        expect_near(sphere_place(), {1, 1, 0}, 1e-5f);
        EXPECT_EQ(sphere->rest_pose_depth, 1);
    }
    expect_near(sphere_place(), {2, 0, 0}, 1e-5f);
    EXPECT_EQ(sphere->rest_pose_depth, 0);
}

TEST_F(skin_rest_pose_test, edits_inside_the_scope_are_carried_into_the_deformed_form)
{
    {
        skin_rest_pose_scope scope(sphere, true, false);
        sphere->apply_transform(translation_matrix({0, 1, 0}));  // (1, 2, 0) as seen
    }
    // Back in the joint's frame: the quarter turn undone about (1, 0, 0).
    expect_near(sphere_place(), {3, 0, 0}, 1e-5f);
}

TEST_F(skin_rest_pose_test, a_disabled_scope_does_nothing_and_a_throw_still_leaves)
{
    {
        skin_rest_pose_scope scope(sphere, false, false);
        expect_near(sphere_place(), {2, 0, 0}, 1e-5f);
    }
    EXPECT_THROW(
        {
            skin_rest_pose_scope scope(sphere, true, false);
            throw std::runtime_error("edit failed");
        },
        std::runtime_error);
    expect_near(sphere_place(), {2, 0, 0}, 1e-5f);
    EXPECT_EQ(sphere->rest_pose_depth, 0);
}

TEST_F(skin_rest_pose_test, a_restricted_scope_over_joint_and_shape_leaves_the_geometry)
{
    {
        skin_rest_pose_scope scope(root(), true, true);
        expect_near(sphere_place(), {2, 0, 0}, 1e-5f);
    }
    {
        // Unrestricted, the same scope takes the deformation off.
        skin_rest_pose_scope scope(root(), true, false);
        expect_near(sphere_place(), {1, 1, 0}, 1e-5f);
    }
    expect_near(sphere_place(), {2, 0, 0}, 1e-5f);
    // A list scope restricted to the sphere alone still sees the joint outside.
    shape_list list = shape_list::from_shape(sphere);
    {
        skin_rest_pose_scope scope = skin_rest_pose_scope::from_list(list, true, true);
        expect_near(sphere_place(), {1, 1, 0}, 1e-5f);
    }
    expect_near(sphere_place(), {2, 0, 0}, 1e-5f);
}

TEST_F(skin_rest_pose_test, an_unbound_point_counts_but_never_moves)
{
    line_class* line = add_line(root(), {{2, 0, 0}, {3, 0, 0}});
    line->control_points[0].skin_bindings.append(joint, 1.0f);
    {
        skin_rest_pose_scope scope(line, true, false);
        expect_near(line->control_points[0].position(), {1, 1, 0}, 1e-5f);
        expect_near(line->control_points[1].position(), {3, 0, 0}, 1e-5f);
        EXPECT_EQ(line->control_points[0].rest_pose_depth, 1);
        EXPECT_EQ(line->control_points[1].rest_pose_depth, 1);
        EXPECT_EQ(line->rest_pose_depth, 1);
        skin_rest_pose_scope inner(line, true, false);
        EXPECT_EQ(line->rest_pose_depth, 2);
        EXPECT_EQ(line->control_points[1].rest_pose_depth, 1);  // the line's count decided
    }
    expect_near(line->control_points[0].position(), {2, 0, 0}, 1e-5f);
    EXPECT_EQ(line->control_points[1].rest_pose_depth, 0);
    EXPECT_EQ(line->rest_pose_depth, 0);
}

TEST_F(skin_rest_pose_test, mesh_vertices_and_a_part_subtree)
{
    part_class* holder = add_part(root());
    auto* mesh = new polygon_mesh_class(nullptr);
    mesh->mesh.add_vertex(mesh_vertex({2, 0, 0}, 1.0f));
    mesh->mesh.add_vertex(mesh_vertex({2, 0, 0}, 1.0f));
    mesh->mesh.vertices[1].skin_bindings.append(joint, 1.0f);
    holder->insert_child(mesh, -1);
    {
        skin_rest_pose_scope scope(holder, true, false);
        expect_near(mesh->mesh.vertices[0].position, {2, 0, 0}, 1e-5f);
        expect_near(mesh->mesh.vertices[1].position, {1, 1, 0}, 1e-5f);
        EXPECT_EQ(mesh->rest_pose_depth, 1);
    }
    expect_near(mesh->mesh.vertices[1].position, {2, 0, 0}, 1e-5f);
    EXPECT_EQ(mesh->rest_pose_depth, 0);
}

TEST_F(skin_rest_pose_test, forced_calls_transform_whatever_the_counts)
{
    sphere->rest_pose_depth = 3;  // as a copy inherits from its source
    skin_enter_rest_pose(sphere, true, nullptr);
    expect_near(sphere_place(), {1, 1, 0}, 1e-5f);
    EXPECT_EQ(sphere->rest_pose_depth, 3);
    skin_leave_rest_pose(sphere, true, nullptr);
    expect_near(sphere_place(), {2, 0, 0}, 1e-5f);
    EXPECT_EQ(sphere->rest_pose_depth, 3);
    // Not forced, a count above 0 only counts.
    skin_enter_rest_pose(sphere, false, nullptr);
    expect_near(sphere_place(), {2, 0, 0}, 1e-5f);
    EXPECT_EQ(sphere->rest_pose_depth, 4);
}

TEST_F(skin_rest_pose_test, a_leave_without_an_enter_changes_nothing)
{
    skin_leave_rest_pose(sphere, false, nullptr);
    expect_near(sphere_place(), {2, 0, 0}, 1e-5f);
    EXPECT_EQ(sphere->rest_pose_depth, 0);
}

TEST_F(skin_rest_pose_test, binding_and_unbinding_selected_points_keeps_the_look)
{
    line_class* line = add_line(root(), {{1, 1, 0}, {3, 0, 0}});
    line->control_points[0].selected = 1;
    bind_selected_points(root(), joint, 1.0f);
    ASSERT_EQ(line->control_points[0].skin_bindings.count(), 1);
    EXPECT_EQ(line->control_points[1].skin_bindings.count(), 0);
    // Bound inside the rest pose: the stored point is in the joint's frame,
    // and drawn through the blend it stays where it was.
    const control_point_class& p = line->control_points[0];
    expect_near(transform_point(p.position(), p.skin_bindings.blend_transform(mat4_identity)), {1, 1, 0}, 1e-5f);
    unbind_points(root(), true);
    EXPECT_EQ(line->control_points[0].skin_bindings.count(), 0);
    EXPECT_EQ(sphere->skin_bindings.count(), 0);
    expect_near(line->control_points[0].position(), {1, 1, 0}, 1e-5f);
}

// A weight-1 binding moves a point exactly as a child of the joint part does.
TEST_F(skin_rest_pose_test, one_weight_one_binding_is_the_frame_of_the_joints_children)
{
    part_class* outer = add_part(root());
    outer->transformation = translation_matrix({0, 3, 0}) * scaling_matrix({2, 2, 2});
    part_class* j = add_part(outer);
    j->transformation = translation_matrix({1, 0, 0});
    j->joint.set_type(false, joint_rotator);
    j->joint.points[0] = {0, 0, 0};
    j->joint.points[1] = {0, 1, 0};
    j->joint.set_scalar(0.25f);
    sphere_class* child = add_sphere(j);
    skin_binding_list list;
    list.append(j, 1.0f);
    expect_near(skin_world_matrix(list, sphere), shape_world_matrix(child, true), 1e-5f);
    // A list whose joints are all gone binds nothing and gives the fallback.
    skin_binding_list empty;
    empty.append(nullptr, 1.0f);
    EXPECT_FALSE(empty.binds_outside());
    expect_near(empty.blend_transform(translation_matrix({7, 0, 0})), translation_matrix({7, 0, 0}));
}

// A part bound into its own subtree, and two parts bound into each other's:
// their matrices count the binding met again as none instead of recursing
// (a camera joint's transform asks for its part's world matrix with skin).
TEST_F(skin_rest_pose_test, binding_loops_end)
{
    part_class* a = add_part(root());
    part_class* b = add_part(root());
    part_class* ja = add_part(a);
    part_class* jb = add_part(b);
    for (part_class* j : {ja, jb}) {
        j->make_camera_joint();
        j->camera.master_mode = 1;
    }
    sphere_class* leaf = add_sphere(a);
    a->skin_bindings.append(ja, 1.0f);
    EXPECT_TRUE(mat4_is_defined(shape_world_matrix(leaf, true)));
    a->skin_bindings.clear();
    a->skin_bindings.append(jb, 1.0f);
    b->skin_bindings.append(ja, 1.0f);
    EXPECT_TRUE(mat4_is_defined(shape_world_matrix(leaf, true)));
}

// The chain applies a rigid part's binding after its joint, as the walker does.
TEST_F(skin_rest_pose_test, a_bound_joint_part_applies_joint_then_binding)
{
    part_class* moved = add_part(root());
    moved->transformation = translation_matrix({0, 0, 4});
    moved->joint.set_type(false, joint_slider);
    moved->joint.points[0] = {0, 0, 0};
    moved->joint.points[1] = {1, 0, 0};
    moved->joint.set_scalar(1.0f);
    moved->skin_bindings.append(joint, 1.0f);
    sphere_class* leaf = add_sphere(moved);
    // T then J (one along x) then the quarter turn about (1, 0, z); binding
    // before joint would give (2, -1, 4).
    skin_binding_list to_joint;
    to_joint.append(joint, 1.0f);
    const mat4 t_j_s = moved->transformation * part_joint_matrix(moved) * to_joint.blend_transform(mat4_identity);
    expect_near(transform_point({0, 0, 0}, shape_world_matrix(leaf, true)), transform_point({0, 0, 0}, t_j_s),
                1e-5f);
    expect_near(transform_point({0, 0, 0}, t_j_s), {1, 0, 4}, 1e-5f);
}

// Bindings kept outside the tree (an undo step, the clipboard) outlive their
// joint: they then name no joint (AddressSanitizer reports a use after free
// otherwise).
TEST_F(skin_rest_pose_test, a_destroyed_joint_leaves_no_binding_to_it)
{
    shared_pointer_template<sphere_class> kept(new sphere_class(nullptr));
    kept->skin_bindings.append(joint, 1.0f);
    shared_pointer_template<sphere_class> copy(static_cast<sphere_class*>(kept->clone()));
    joint->unlink();
    ASSERT_EQ(kept->skin_bindings.count(), 1);
    EXPECT_EQ(kept->skin_bindings.entry(0).joint(), nullptr);
    EXPECT_EQ(copy->skin_bindings.entry(0).joint(), nullptr);
    EXPECT_FALSE(kept->skin_bindings.binds_outside());
    expect_near(kept->skin_bindings.blend_transform(mat4_identity), mat4_identity);
}

// Where the sphere's centre is drawn: through its blend while it binds, else
// through its world matrix.
vec3 drawn_centre(const sphere_class* s)
{
    return transform_point(s->transformation.translation_row(), skin_world_matrix(s->skin_bindings, s));
}

TEST_F(skin_rest_pose_test, removing_bindings_to_a_joint_keeps_the_look)
{
    part_class* second = add_part(root());
    second->joint.set_type(false, joint_slider);
    second->joint.points[0] = {0, 0, 0};
    second->joint.points[1] = {0, 0, 3};
    second->joint.set_scalar(1.0f);
    sphere->skin_bindings.append(second, 0.5f);
    const vec3 seen = drawn_centre(sphere);
    sphere->remove_joint_bindings(second);
    ASSERT_EQ(sphere->skin_bindings.count(), 1);
    expect_near(drawn_centre(sphere), seen, 1e-4f);
    sphere->remove_joint_bindings(joint);
    EXPECT_EQ(sphere->skin_bindings.count(), 0);
    expect_near(drawn_centre(sphere), seen, 1e-4f);

    line_class* line = add_line(root(), {{2, 0, 0}});
    line->control_points[0].skin_bindings.append(joint, 1.0f);
    line->remove_joint_bindings(joint);
    expect_near(line->control_points[0].position(), {1, 1, 0}, 1e-5f);
}

// Moving and copying run in the rest pose: the bound sphere keeps its look.
TEST_F(skin_rest_pose_test, a_bound_shape_moved_or_copied_keeps_its_look)
{
    part_class* target = add_part(root());
    target->transformation = translation_matrix({0, 0, 5});
    sphere_class* marker = add_sphere(target);
    const vec3 seen = drawn_centre(sphere);
    move_shape_before(sphere, marker);
    ASSERT_EQ(sphere->parent(), target);
    expect_near(drawn_centre(sphere), seen, 1e-4f);
    EXPECT_EQ(sphere->rest_pose_depth, 0);

    shape_list list = shape_list::from_shape(sphere);
    list.duplicate(true, nullptr);
    ASSERT_EQ(list.count, 1);
    auto* copy = static_cast<sphere_class*>(list[0]);
    ASSERT_NE(copy, sphere);
    expect_near(drawn_centre(copy), seen, 1e-4f);
    EXPECT_EQ(copy->rest_pose_depth, 0);
    EXPECT_EQ(copy->skin_bindings.entry(0).joint(), joint);
}

// Plug-ins read and write a bound line's points as they look.
TEST_F(skin_rest_pose_test, checked_point_access_runs_in_the_rest_pose)
{
    figure_class open;  // point access needs an open figure
    line_class* line = add_line(root(), {{2, 0, 0}});
    line->control_points[0].skin_bindings.append(joint, 1.0f);
    vec3 out;
    ASSERT_TRUE(line->get_point_checked(0, out));
    expect_near(out, {1, 1, 0}, 1e-5f);
    ASSERT_TRUE(line->set_point_checked(0, {1, 2, 0}));
    expect_near(line->control_points[0].position(), {3, 0, 0}, 1e-5f);
    EXPECT_EQ(line->control_points[0].rest_pose_depth, 0);
}

TEST_F(skin_rest_pose_test, point_indices_outside_the_kind_raise_414_and_write_nothing)
{
    line_class* line = add_line(root(), {{0, 0, 0}, {1, 0, 0}});
    line->select_point(2, true);  // the line as a whole
    EXPECT_EQ(line->line_selected, 1);
    expect_index_error([&] { line->select_point(3, true); });
    expect_index_error([&] { line->select_point(-1, true); });
    expect_index_error([&] { line->point_skin_bindings(3); });
    auto* mesh = new polygon_mesh_class(nullptr);
    mesh->mesh.add_vertex(mesh_vertex({0, 0, 0}, 1.0f));
    root()->insert_child(mesh, -1);
    expect_index_error([&] { mesh->select_point(1, true); });
    expect_index_error([&] { mesh->point_skin_bindings(1); });
    joint->select_point(0, true);
    EXPECT_EQ(joint->joint.selected, 1);
    expect_index_error([&] { joint->select_point(1, true); });  // no motion points
    EXPECT_EQ(line->control_points[0].selected + line->control_points[1].selected, 0);
}

}  // namespace
