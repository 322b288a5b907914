/*
 * Exercises the part interface over a fixture part that holds a four-point line followed by an
 * eight-vertex mesh, so running indices 0 to 3 name the line's control points and 4 to 11 name the
 * mesh's vertices. Each test changes the part, its joint or the figure directly, then checks what
 * the interface reports: positions and handles in local or world space, the selection cursor,
 * removal with face renumbering, type codes, camera operations, freezing and frame alignment.
 * Errors are matched by code 414 and by the location or detail they carry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <typeinfo>

#include "foundation/errors.h"
#include "foundation/mat4.h"
#include "foundation/matrix_builders.h"
#include "geometry/mesh_class.h"
#include "interfaces/mesh_interface.h"
#include "interfaces/part_interface.h"
#include "scene/joint_class.h"
#include "scene/keyframe_class.h"
#include "scene/motion_point_class.h"
#include "scene/world_matrices.h"
#include "support/expect_zolve_error.h"
#include "support/interface_fixture.h"

namespace {

// The order of the adds fixes the running numbering: the line comes first, so its 4 points take
// indices 0 to 3 before any mesh vertex.
struct part_interface_test : interface_test {
    part_class* part = add_part(root());
    line_class* line = add_line(part, 4);
    polygon_mesh_class* mesh = add_mesh(part, 8);
    interface_pointer_template<part_interface> face{get_part_interface(part)};
};

TEST_F(part_interface_test, the_running_index_counts_vertices_only_for_positions)
{
    // Index 5 passes the line's four points (0 to 3) and mesh vertex 0 (index 4), landing on mesh
    // vertex 1.
    const vec3 vertex = face->get_subtree_point_position(5);
    EXPECT_EQ(vertex, mesh->mesh.vertices[1].position);
}

TEST_F(part_interface_test, handles_past_the_lines_raise_414)
{
    // Index 5 is a mesh vertex and lies past the line points that handles are kept for, so the
    // call must raise 414 with a location beginning "Shapes ".
    try {
        face->get_subtree_in_handle(5);
        ADD_FAILURE() << "no error";
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, 414);
        EXPECT_EQ(std::string(error.location).rfind("Shapes ", 0), 0u);
    }
}

TEST_F(part_interface_test, selected_points_enumerate_through_the_cursor)
{
    // Two line points and one mesh vertex are selected; the cursor reports them as running indices
    // 1, 3 and 4, then -1 once exhausted.
    line->control_points[1].selected = 1;
    line->control_points[3].selected = 1;
    mesh->mesh.vertices[0].selected = true;
    EXPECT_EQ(face->number_of_selected_subtree_points(), 3);
    EXPECT_EQ(face->first_selected_subtree_point(), 1);
    EXPECT_EQ(face->next_selected_subtree_point(), 3);
    EXPECT_EQ(face->next_selected_subtree_point(), 4);
    EXPECT_EQ(face->next_selected_subtree_point(), -1);
}

TEST_F(part_interface_test, the_world_flag_and_its_exception_at_423)
{
    // With the part moved 10 along z, the pointer flag picks local or world space; the in handle
    // is expected in world space even when the flag is false, while the out handle follows the
    // flag.
    part->transformation = translation_matrix(vec3{0, 0, 10});
    const bool no = false;
    const bool yes = true;
    face->set_subtree_lateral_in_handle(0, vec3{1, 2, 3});
    face->set_subtree_lateral_out_handle(0, vec3{1, 2, 3});
    EXPECT_EQ(face->get_subtree_lateral_in_handle(0, &no), (vec3{1, 2, 13}));
    EXPECT_EQ(face->get_subtree_lateral_out_handle(0, &no), (vec3{1, 2, 3}));
    EXPECT_EQ(face->get_subtree_lateral_out_handle(0, &yes), (vec3{1, 2, 13}));
    // Line point 1 read with the world flag comes back shifted by the same 10 along z.
    EXPECT_EQ(face->get_subtree_point_position(1, &yes), (vec3{1, 0, 10}));
}

TEST_F(part_interface_test, removing_a_point_by_running_index)
{
    // Face "touching" uses vertex 1 and is dropped with it; face "after" uses 5 to 7, which must
    // shift down to 4 to 6, so its corner 2 becomes 6.
    polygon_mesh_face touching, after;
    for (int32_t v : {0, 1, 2})
        touching.vertex_number.push_back(v);
    for (int32_t v : {5, 6, 7})
        after.vertex_number.push_back(v);
    mesh->mesh.add_face(touching);
    mesh->mesh.add_face(after);
    face->remove_subtree_point(5);  // the mesh's vertex 1
    EXPECT_EQ(mesh->mesh.vertices.count, 7);
    // Faces follow the vertices: none is left naming one past the end.
    ASSERT_EQ(mesh->mesh.faces.count, 1);
    EXPECT_EQ(mesh->mesh.faces[0].corner(2), 6);
    EXPECT_EQ(line->number_of_control_points(), 4);
    // Index 99 lies beyond every running index, so the counts must stay as they were.
    face->remove_subtree_point(99);  // past the end: nothing, no error
    EXPECT_EQ(mesh->mesh.vertices.count, 7);
}

TEST_F(part_interface_test, part_type_codes)
{
    // Expected codes: 0 for a plain part, 10 with a ball joint, 1 when part_type is 1, 100 for a
    // part flagged as master surface; a camera joint gives 11 further down.
    EXPECT_EQ(face->get_part_type(), 0);
    part->joint.set_type(false, joint_ball);
    EXPECT_EQ(face->get_part_type(), 10);
    part->joint.set_type(false, joint_none);
    part->part_type = 1;
    EXPECT_EQ(face->get_part_type(), 1);
    auto* master = add_part(root());
    master->master_surface = 1;
    interface_pointer_template<part_interface> holder(get_part_interface(master));
    EXPECT_EQ(holder->get_part_type(), 100);
}

TEST_F(part_interface_test, camera_operations_need_a_camera_joint)
{
    // Without a camera joint each camera call raises 414 with its own location and number, and
    // trying to make the part the active camera leaves the figure with none.
    expect_zolve_error(414, "shapeinterface", 4040, [&] { face->look_through_camera(); });
    expect_zolve_error(414, "shapeinterface", 4080, [&] { face->get_camera_anchor_mode(); });
    expect_zolve_error(414, "shapeinterface", 4119, [&] { face->set_camera_anchor_mode(1); });
    EXPECT_THROW(face->make_active_camera_object(), zolve_error);
    EXPECT_EQ(figure.camera_joint, nullptr);
}

TEST_F(part_interface_test, freezing_keeps_world_points_and_leaves_the_identity)
{
    // Freezing moves the translation by 3 along x into the points: the transformation becomes
    // bytewise the identity, world positions stay put and local positions change.
    part->transformation = translation_matrix(vec3{3, 0, 0});
    const vec3 before = face->get_subtree_point_position(2, nullptr);
    const bool yes = true;
    const vec3 world_before = face->get_subtree_point_position(2, &yes);
    face->freeze_transformation(false);
    EXPECT_EQ(std::memcmp(&part->transformation, &mat4_identity, sizeof(mat4)), 0);
    EXPECT_EQ(face->get_subtree_point_position(2, &yes), world_before);
    EXPECT_NE(face->get_subtree_point_position(2, nullptr), before);
}

TEST_F(part_interface_test, point_selection_of_a_joint_and_its_key_frames)
{
    // With a selected rotator joint, index 0 answers its selection and index 1 is out of range,
    // checked through the detail text as well as the code.
    part->joint.set_type(false, joint_rotator);
    part->joint.selected = 1;
    EXPECT_TRUE(face->is_point_selected(0));
    try {
        face->is_point_selected(1);
        ADD_FAILURE() << "no error";
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, 414);
        ASSERT_NE(error.detail, nullptr);
        EXPECT_STREQ(error.detail, "Index out of range.");
    }
}

TEST_F(part_interface_test, line_tools_over_the_children_stop_at_another_kind)
{
    // The sphere among the lines makes clear_handles over all children (-1) throw std::bad_cast;
    // on the fixture part, where a mesh follows the line, smoothing raises zolve_error instead.
    auto* lines = add_part(root());
    add_line(lines, 3);
    add_line(lines, 3);
    add_sphere(lines);
    interface_pointer_template<part_interface> over(get_part_interface(lines));
    EXPECT_THROW(over->clear_handles(-1, nullptr), std::bad_cast);
    EXPECT_THROW(face->smooth_control_points(2, nullptr), zolve_error);
}

TEST_F(part_interface_test, the_aliases_agree)
{
    // Each alias pair must read the same flag, and get_switched must reflect the switched setting.
    face->set_surface_closed(true);
    face->set_surface_switched(true);
    EXPECT_EQ(face->is_surface_closed_2(), face->is_surface_closed());
    EXPECT_EQ(face->is_surface_switched_2(), face->is_surface_switched());
    EXPECT_TRUE(face->get_switched());
}

}  // namespace

namespace {

TEST_F(interface_test, the_control_net_of_a_surface_part_and_of_a_plain_part)
{
    // A surface part (part_type 1) with two 2-point lines yields a non-empty control grid; a plain
    // part still yields a grid object, only an empty one.
    auto* surface = add_part(root());
    surface->part_type = 1;
    add_line(surface, 2);
    add_line(surface, 2);
    interface_pointer_template<part_interface> face(get_part_interface(surface));
    interface_pointer_template<mesh_interface> net(face->get_control_net_interface());
    ASSERT_NE(net->grid(), nullptr);
    EXPECT_FALSE(net->grid()->empty());
    auto* plain = add_part(root());
    interface_pointer_template<part_interface> plain_face(get_part_interface(plain));
    interface_pointer_template<mesh_interface> empty(plain_face->get_control_net_interface());
    EXPECT_TRUE(empty->grid()->empty());
}

}  // namespace

namespace {

TEST_F(interface_test, a_camera_joint_becomes_the_figure_camera)
{
    // make_camera_joint turns the part into a camera; activating it must set figure.camera_joint
    // and ask the window to redraw, seen as a higher redraw count.
    auto* camera = add_part(root());
    camera->make_camera_joint();
    interface_pointer_template<part_interface> face(get_part_interface(camera));
    const int before = window->redraws;
    face->make_active_camera_object();
    EXPECT_EQ(figure.camera_joint, camera);
    EXPECT_GT(window->redraws, before);
    EXPECT_EQ(face->get_part_type(), 11);
    EXPECT_EQ(face->get_camera_anchor_mode(), 0);
}

TEST_F(interface_test, clearing_the_editable_switch_deselects_the_points_first)
{
    // Turning editing off is expected to clear the selection of the line's control point as well.
    line_class* line = add_line(root(), 3);
    line->control_points[1].selected = 1;
    interface_pointer_template<shape_interface> face(get_shape_interface(line));
    face->set_editable(false);
    EXPECT_FALSE(face->is_editable());
    EXPECT_EQ(line->control_points[1].selected, 0);
}

}  // namespace

namespace {

TEST_F(part_interface_test, aligning_the_frame_to_a_rotator_keeps_the_children_in_place)
{
    // The rotator's two points differ only in y, so its axis runs along y; aligning must turn the
    // part's z axis onto y and put its origin at the joint centre in y, while the world position
    // of point 2 stays within 1e-4.
    part->joint.set_type(false, joint_rotator);
    part->joint.points[0] = vec3{1, 2, 3};
    part->joint.points[1] = vec3{1, 7, 3};
    part->transformation = translation_matrix(vec3{0, 0, 4});
    const bool yes = true;
    const vec3 before = face->get_subtree_point_position(2, &yes);
    face->align_frame_to_joint();
    const vec3 after = face->get_subtree_point_position(2, &yes);
    EXPECT_NEAR(after.x, before.x, 1e-4f);
    EXPECT_NEAR(after.y, before.y, 1e-4f);
    EXPECT_NEAR(after.z, before.z, 1e-4f);
    // The origin sits at the joint centre; z runs along the axis.
    const vec3 origin = transform_point(vec3{0, 0, 0}, part->transformation);
    EXPECT_NEAR(origin.y, part->joint.center().y, 1e-4f);
    const vec3 z = transform_point(vec3{0, 0, 1}, part->transformation) - origin;
    EXPECT_NEAR(z.y, 1.0f, 1e-4f);
}

}  // namespace
