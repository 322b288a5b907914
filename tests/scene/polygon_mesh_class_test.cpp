/*
 * Checks how skin bindings, which are joints with weights, follow mesh vertices. Interpolation
 * merges two binding lists by joint, and a vertex made between two vertices takes both lists.
 * Unlinking a joint removes its bindings from a mesh in the same figure, and moving a vertex into
 * a growing list keeps its bindings and stored paths. It also checks that apply_transform moves
 * the vertices and that a mesh built from a grid shares the grid's picture by reference count.
 */
#include "scene/polygon_mesh_class.h"

#include <gtest/gtest.h>

#include "platform/offscreen_class.h"

#include "foundation/matrix_builders.h"
#include "foundation/shared_pointer_template.h"
#include "geometry/meshes_class.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/skin_binding_list.h"
#include "scene/stored_joint_paths.h"
#include "support/math_test_support.h"

// The first list is weighted by 1 - t and the second by t, so at t = 0.25 a gets 0.75 and b gets
// 0.25; out is replaced rather than appended to.
TEST(skin_binding_list, interpolation_merges_by_joint)
{
    part_class a(nullptr), b(nullptr), c(nullptr);
    skin_binding_list first, second, out;
    first.append(&a, 1.0f);
    second.append(&b, 1.0f);
    interpolate_skin_bindings(first, second, 0.25f, out);
    ASSERT_EQ(out.count(), 2);
    EXPECT_EQ(out.entry(0).joint(), &a);
    EXPECT_FLOAT_EQ(out.entry(0).weight, 0.75f);
    EXPECT_EQ(out.entry(1).joint(), &b);
    EXPECT_FLOAT_EQ(out.entry(1).weight, 0.25f);

    first.append(&c, 0.5f);
    second.append(&c, 1.0f);
    // Joint c is in both lists: 0.5 × 0.5 + 1 × 0.5 = 0.75. It sits at index 1, after the first
    // list's own a, with b from the second list last.
    interpolate_skin_bindings(first, second, 0.5f, out);
    ASSERT_EQ(out.count(), 3);
    EXPECT_EQ(out.entry(1).joint(), &c);
    EXPECT_FLOAT_EQ(out.entry(1).weight, 0.75f);
}

TEST(polygon_mesh_class, a_vertex_made_between_two_takes_both_bindings)
{
    part_class a(nullptr), b(nullptr);
    mesh_vertex from(vec3(0, 0, 0), 2.0f), to(vec3(4, 0, 0), 3.0f);
    from.skin_bindings.append(&a, 1.0f);
    to.skin_bindings.append(&b, 1.0f);
    // The position is blended, 0 to 4 at 0.25 giving 1, while the made vertex's weight is expected
    // to be 1, not a blend of 2 and 3.
    mesh_vertex made = interpolate_vertex(from, to, 0.25f);
    expect_near(made.position, vec3(1, 0, 0));
    EXPECT_EQ(made.weight, 1.0f);
    EXPECT_EQ(made.skin_bindings.count(), 2);
}

TEST(polygon_mesh_class, a_destroyed_joint_leaves_no_vertex_bound_to_it)
{
    figure_class figure;
    auto* joint = new part_class(&figure);
    joint->joint.type = 1;
    figure.root_part->insert_child(joint, -1);
    auto* mesh = new polygon_mesh_class(&figure);
    figure.root_part->insert_child(mesh, -1);
    mesh->mesh.add_vertex(mesh_vertex(vec3(0, 0, 0), 1.0f));
    mesh->mesh.vertices[0].skin_bindings.append(joint, 1.0f);
    // Unlinking the joint from the tree strips its binding from the mesh vertex in the same
    // figure.
    joint->unlink();
    EXPECT_EQ(mesh->mesh.vertices[0].skin_bindings.count(), 0);
}

TEST(polygon_mesh_class, moving_the_shape_moves_its_vertices)
{
    shared_pointer_template<polygon_mesh_class> mesh(new polygon_mesh_class(nullptr));
    mesh->mesh.add_vertex(mesh_vertex(vec3(1, 2, 3), 1.0f));
    // The translation adds 10 to x, from 1 to 11.
    mesh->apply_transform(translation_matrix(vec3(10, 0, 0)));
    expect_near(mesh->mesh.vertices[0].position, vec3(11, 2, 3));
}

TEST(polygon_mesh_class, a_mesh_from_a_grid_shares_the_grid_picture)
{
    shared_pointer_template<meshes_class> grid(new meshes_class);
    grid->set_size(2, 2);
    grid->image.assign(new offscreen_class(2, 2));
    // A 2 by 2 grid gives one face, and the mesh takes the grid's picture object, so its reference
    // count is 2, one for the grid and one for the mesh.
    shared_pointer_template<polygon_mesh_class> mesh(new polygon_mesh_class(nullptr, *grid));
    EXPECT_EQ(mesh->mesh.faces.count, 1);
    EXPECT_EQ(mesh->image.get(), grid->image.get());
    EXPECT_EQ(grid->image->reference_count, 2);
}

TEST(polygon_mesh_class, vertices_keep_bindings_and_paths_while_the_list_grows)
{
    part_class a(nullptr), b(nullptr), c(nullptr);
    polygon_mesh_data mesh;
    // Forty appends make the vertex list grow and move its elements; each moved vertex must keep
    // its three bindings and its stored paths.
    for (int i = 0; i < 40; ++i) {
        mesh_vertex vertex(vec3(float(i), 0, 0), 1.0f);
        vertex.skin_bindings.append(&a, 0.5f);
        vertex.skin_bindings.append(&b, 0.25f);
        vertex.skin_bindings.append(&c, 0.25f);  // the entries move to a block
        vertex.skin_bindings.set_stored_paths(new stored_joint_paths);
        mesh.vertices.append(std::move(vertex));
        // The moved-from vertex is left with no bindings.
        EXPECT_EQ(vertex.skin_bindings.count(), 0);
    }
    for (const mesh_vertex& vertex : mesh.vertices) {
        ASSERT_EQ(vertex.skin_bindings.count(), 3);
        EXPECT_EQ(vertex.skin_bindings.entry(2).joint(), &c);
        EXPECT_NE(vertex.skin_bindings.stored_paths(), nullptr);
    }
}
