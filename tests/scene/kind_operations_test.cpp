/*
 * Tests shape operations kind by kind. Light defaults and setters are checked, and disk and sphere
 * radius and centre are checked through the transformation matrix. For polygon meshes the tests
 * cover subdivided copies, removal and update batches, texture coordinates, corner queries and
 * index checks. Mesh fixtures come from square_and_triangle, and mesh errors are expected as
 * zolve_error code 414, some with a fixed detail text. The last tests cover is_point_selected for
 * several kinds and the checked vertex and control point accessors.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "foundation/matrix_builders.h"
#include "foundation/shared_pointer_template.h"
#include "scene/disk_class.h"
#include "scene/figure_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/sphere_class.h"
#include "support/expect_zolve_error.h"
#include "support/math_test_support.h"

namespace {

// A square 0-1-2-3 with the triangle 1-4-2 beside it; edges rebuilt.
shared_pointer_template<polygon_mesh_class> square_and_triangle()
{
    // The square uses vertices 0 to 3, and the triangle shares its edge 1-2 and adds vertex 4. The
    // rebuilt edges come to 4 + 2 = 6, the count checked later.
    shared_pointer_template<polygon_mesh_class> shape(new polygon_mesh_class(nullptr));
    const vec3 points[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}};
    for (const vec3& p : points)
        shape->add_vertex(p);
    const int32_t quad[] = {0, 1, 2, 3};
    const int32_t triangle[] = {1, 4, 2};
    shape->add_face(4, quad);
    shape->add_face(3, triangle);
    shape->rebuild_edges();
    return shape;
}

// 414 from the mesh's own checks (the location is where the check stands).
void expect_mesh_error(const std::function<void()>& call, const char* detail = nullptr)
{
    // The call must throw. Only zolve_error is caught, so any other exception leaves the test, and
    // the detail text is compared only when one is given.
    try {
        call();
        ADD_FAILURE() << "no error";
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, 414);
        if (detail) {
            ASSERT_NE(error.detail, nullptr);
            EXPECT_STREQ(error.detail, detail);
        }
    }
}

}  // namespace

TEST(light_operations, a_new_light_and_its_setters)
{
    shared_pointer_template<light_class> light(new light_class(nullptr));
    EXPECT_FLOAT_EQ(light->get_intensity(), 1.0f);
    vec3 direction;
    light->get_direction(direction);
    expect_near(direction, vec3(0, -1, 0));
    EXPECT_FLOAT_EQ(light->get_angle(), 60.0f);
    EXPECT_FLOAT_EQ(light->get_shadow(), 1.0f);
    EXPECT_FLOAT_EQ(light->get_specular(), 1.0f);
    EXPECT_FLOAT_EQ(light->get_diffuse(), 1.0f);
    EXPECT_FALSE(light->is_spotlight() || light->is_square() || light->lumen || light->point_selected);

    // set_angle stores half the given angle in angle, so 90 gives 45, while get_angle returns the
    // full 90.
    light->set_angle(90.0f);
    EXPECT_FLOAT_EQ(light->angle, 45.0f);
    EXPECT_FLOAT_EQ(light->get_angle(), 90.0f);

    // The direction is normalised, so (0, 0, 5) becomes (0, 0, 1). A zero vector stays zero.
    light->set_direction(vec3(0, 0, 5));
    expect_near(light->direction, vec3(0, 0, 1));
    light->set_direction(vec3(0, 0, 0));
    expect_near(light->direction, vec3(0, 0, 0));
}

TEST(disk_operations, set_radius_rescales_only_rows_above_0)
{
    shared_pointer_template<disk_class> disk(new disk_class(nullptr));
    // The disk starts with scales 3, 4 and 5 on its three rows.
    disk->transformation = scaling_matrix(vec3(3, 4, 5));
    // x becomes 2, and y's 0 leaves the row at 4. The third row stays 5 even though 9 is given.
    disk->set_radius(vec3(2, 0, 9));
    float x = 0, y = 0;
    disk->get_radius(x, y);
    EXPECT_FLOAT_EQ(x, 2.0f);
    EXPECT_FLOAT_EQ(y, 4.0f);
    EXPECT_FLOAT_EQ(disk->transformation.m[2][2], 5.0f);

    // Setting the centre leaves the scale rows alone, so m[0][0] keeps the radius 2.
    disk->set_center(vec3(1, 2, 3));
    vec3 centre;
    disk->get_center(centre);
    expect_near(centre, vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(disk->transformation.m[0][0], 2.0f);
}

TEST(sphere_operations, set_radius_rescales_each_row)
{
    shared_pointer_template<sphere_class> sphere(new sphere_class(nullptr));
    // The rotation mixes the rows. Each row is rescaled to the given length, and -1 reads back as
    // 1.
    sphere->transformation = rotation_matrix(vec3(0, 0, 1), 0.5f);
    sphere->set_radius(vec3(2, -1, 3));
    vec3 radii;
    sphere->get_radius(radii);
    expect_near(radii, vec3(2, 1, 3));
}

TEST(polygon_mesh_operations, a_subdivided_copy_answers_edges_and_faces_but_not_selection)
{
    auto shape = square_and_triangle();
    // One level of subdivision is built. Face and edge counts then come from the copy, and a
    // second build while a copy exists throws.
    shape->set_round(1.0f);
    shape->make_subdivided_copy(1);
    ASSERT_TRUE(shape->subdivided_copy);
    EXPECT_GT(shape->number_of_faces(), 2);
    EXPECT_EQ(shape->number_of_faces(), shape->subdivided_copy->faces.size());
    EXPECT_EQ(shape->number_of_edges(), shape->subdivided_copy->edges.size());
    expect_mesh_error([&] { shape->make_subdivided_copy(1); });
    // Selection still addresses the base mesh. Vertex 4 of its five can be selected, but 5 is out
    // of range even though the copy has more vertices.
    shape->select_vertex(4);
    EXPECT_TRUE(shape->is_vertex_selected(4));
    expect_mesh_error([&] { shape->select_vertex(5); }, "Index out of range.");
    // Dropping the copy brings the face count back to the base mesh's 2.
    shape->drop_subdivided_copy();
    EXPECT_EQ(shape->number_of_faces(), 2);
}

// Plug-ins give the count, and each step makes about four faces of one: a
// count past the finest level is refused as the mesh converters refuse it.
TEST(polygon_mesh_operations, a_subdivided_copy_past_the_finest_level_is_refused)
{
    auto shape = square_and_triangle();
    shape->set_round(1.0f);
    // Ten levels are refused with the error shown, and no copy is left behind.
    expect_zolve_error(414, "PATCH", 1306, [&] { shape->make_subdivided_copy(10); });
    EXPECT_FALSE(shape->subdivided_copy);
    shape->make_subdivided_copy(0);  // none, as asked
    EXPECT_FALSE(shape->subdivided_copy);
}

TEST(polygon_mesh_operations, a_removal_batch_changes_nothing_until_it_ends)
{
    auto shape = square_and_triangle();
    // Starting a batch returns false. Removals are only recorded, so the counts stay at 5 vertices
    // and 2 faces.
    EXPECT_FALSE(shape->begin_removing_vertices());
    shape->remove_vertex(1);
    shape->remove_vertex(3);
    EXPECT_EQ(shape->mesh.vertices.size(), 5);
    EXPECT_EQ(shape->number_of_faces(), 2);
    // Inside the batch an out-of-range index still throws, and so does a second begin.
    expect_mesh_error([&] { shape->remove_vertex(5); });
    expect_mesh_error([&] { shape->begin_removing_vertices(); });
    // Ending the batch removes vertices 1 and 3, leaving 3. Each remaining corner is renumbered
    // below 3, and a second end with no open batch throws.
    shape->end_removing_vertices();
    EXPECT_EQ(shape->mesh.vertices.size(), 3);
    for (const polygon_mesh_face& face : shape->mesh.faces)
        for (int32_t k = 0; k < face.corner_count(); ++k)
            EXPECT_LT(face.corner(k), 3);
    expect_mesh_error([&] { shape->end_removing_vertices(); });

    // Without a batch an index outside the list removes nothing.
    shape->remove_vertex(7);
    // Outside a batch, bad indices are ignored rather than thrown.
    shape->remove_face(-1);
    EXPECT_EQ(shape->mesh.vertices.size(), 3);
}

TEST(polygon_mesh_operations, batches_of_faces_edges_and_updates)
{
    auto shape = square_and_triangle();
    int32_t edges = shape->number_of_edges();
    // Face and edge batches can be open together. Each removal takes effect at its own end: face 0
    // goes, leaving 1 face, and one edge goes.
    shape->begin_removing_faces();
    shape->begin_removing_edges();
    shape->remove_face(0);
    shape->remove_edge(0);
    EXPECT_EQ(shape->number_of_faces(), 2);
    shape->end_removing_faces();
    shape->end_removing_edges();
    EXPECT_EQ(shape->number_of_faces(), 1);
    EXPECT_EQ(shape->number_of_edges(), edges - 1);

    // begin_update returns false when it starts an update. A nested begin throws, and so do a
    // second end and ending a face batch already ended.
    EXPECT_FALSE(shape->begin_update());
    shape->select_vertex(0);
    EXPECT_ANY_THROW(shape->begin_update());
    shape->end_update();
    EXPECT_ANY_THROW(shape->end_update());
    EXPECT_ANY_THROW(shape->end_removing_faces());
}

TEST(polygon_mesh_operations, texture_coordinates_of_a_face)
{
    auto shape = square_and_triangle();
    // Face 1 is the triangle. Setting one corner's uv gives it three uvs, one per corner, and
    // corner 0 reads back as zero.
    EXPECT_FALSE(shape->has_uv(1));
    shape->set_uv(1, 1, vec2(0.5f, 0.25f));
    ASSERT_EQ(shape->mesh.faces[1].uv.count, 3);
    vec2 uv;
    shape->get_uv(1, 0, uv);
    EXPECT_EQ(uv.x, 0.0f);
    EXPECT_EQ(uv.y, 0.0f);
    shape->get_uv(1, 1, uv);
    EXPECT_EQ(uv.x, 0.5f);
    // Corner 3 is past the triangle's three corners, and face 0, which has no uvs, cannot be read.
    EXPECT_ANY_THROW(shape->set_uv(1, 3, vec2(0, 0)));
    EXPECT_ANY_THROW(shape->get_uv(0, 0, uv));
    shape->clear_uv(1);
    EXPECT_FALSE(shape->has_uv(1));
}

TEST(polygon_mesh_operations, corner_queries)
{
    auto shape = square_and_triangle();
    int32_t four[4];
    // The four slots are filled, with -1 in the slot past the triangle's three corners.
    shape->get_face_corners4(1, four);
    EXPECT_EQ(four[0], 1);
    EXPECT_EQ(four[2], 2);
    EXPECT_EQ(four[3], -1);
    int32_t all[4] = {};
    // With null output only the count is returned. Face 2 does not exist and throws.
    EXPECT_EQ(shape->get_face_corners(0, nullptr), 4);
    EXPECT_EQ(shape->get_face_corners(0, all), 4);
    EXPECT_EQ(all[3], 3);
    EXPECT_ANY_THROW(shape->get_face_corners(2, all));
}

TEST(polygon_mesh_operations, plug_in_corners_outside_the_vertices_change_nothing)
{
    auto shape = square_and_triangle();
    // 5 equals the vertex count and is just out of range, and -1 is negative.
    const int32_t at_count[] = {0, 1, 5};
    const int32_t negative[] = {0, -1, 2};
    struct row {
        const char* name;
        std::function<void()> call;
    };
    const row rows[] = {
        {"corner equal to the vertex count", [&] { shape->add_face(3, at_count); }},
        {"negative corner", [&] { shape->add_face(3, negative); }},
        {"null corners with a count", [&] { shape->add_face(2, nullptr); }},
        {"negative count", [&] { shape->add_face(-1, negative); }},
        {"edge to a missing vertex", [&] { shape->add_edge(0, 5); }},
        {"connecting a missing vertex", [&] { shape->connect_vertices(0, 9); }},
    };
    // Each bad call must throw 414 "Index out of range.", and the mesh must stay at 2 faces, 5
    // vertices and 6 edges.
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        try {
            r.call();
            ADD_FAILURE() << "no error";
        } catch (const zolve_error& error) {
            EXPECT_EQ(error.code, 414);
            ASSERT_NE(error.detail, nullptr);
            EXPECT_STREQ(error.detail, "Index out of range.");
        }
        EXPECT_EQ(shape->mesh.faces.size(), 2);
        EXPECT_EQ(shape->mesh.vertices.size(), 5);
        EXPECT_EQ(shape->number_of_edges(), 6);
    }
}

TEST(point_selection, is_point_selected_per_kind)
{
    // For a line, an index equal to the control point count (2) asks about the line itself, and 3
    // is past it.
    shared_pointer_template<line_class> line(new line_class(nullptr));
    line->control_points.append(control_point_class(vec3(0, 0, 0)));
    line->control_points.append(control_point_class(vec3(1, 0, 0)));
    line->control_points[1].selected = 1;
    line->line_selected = 1;
    EXPECT_FALSE(line->is_point_selected(0));
    EXPECT_TRUE(line->is_point_selected(1));
    EXPECT_TRUE(line->is_point_selected(2));  // the count: the line itself
    EXPECT_FALSE(line->is_point_selected(3));

    auto mesh = square_and_triangle();
    // For a mesh the index is a vertex, and 5, past the five vertices, gives false rather than
    // throwing.
    mesh->select_vertex(2);
    EXPECT_TRUE(mesh->is_point_selected(2));
    EXPECT_FALSE(mesh->is_point_selected(5));

    shared_pointer_template<disk_class> disk(new disk_class(nullptr));
    disk->point_selected = 1;
    EXPECT_TRUE(disk->is_point_selected(7));  // any index

    shared_pointer_template<part_class> part(new part_class(nullptr));
    part->joint.selected = 1;
    EXPECT_TRUE(part->is_point_selected(0));
    EXPECT_FALSE(part->is_point_selected(1));  // no motion point
}

TEST(point_access, vertex_positions_through_the_checked_points)
{
    // The bad-index accessors throw, but set_point_checked reports a bad index by returning false.
    figure_class figure;
    shared_pointer_template<polygon_mesh_class> shape(new polygon_mesh_class(&figure));
    shape->add_vertex(vec3(1, 2, 3));
    shape->set_vertex_position(0, vec3(4, 5, 6));
    vec3 out;
    shape->get_vertex_position(0, out);
    expect_near(out, vec3(4, 5, 6));
    expect_mesh_error([&] { shape->set_vertex_position(1, vec3(0, 0, 0)); }, "Index out of range.");
    expect_mesh_error([&] { shape->get_vertex_position(-1, out); }, "Index out of range.");
    EXPECT_FALSE(shape->set_point_checked(1, vec3(0, 0, 0)));

    // For a line, the checked accessors return true on a valid index and move the control point.
    shared_pointer_template<line_class> line(new line_class(&figure));
    line->control_points.append(control_point_class(vec3(1, 1, 1)));
    EXPECT_TRUE(line->set_point_checked(0, vec3(2, 2, 2)));
    EXPECT_TRUE(line->get_point_checked(0, out));
    expect_near(out, vec3(2, 2, 2));
}
