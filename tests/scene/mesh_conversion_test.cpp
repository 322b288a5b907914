/*
 * Tests turn shapes and parts into meshes through three conversions: make_mesh_grid returns a grid
 * of rows and columns, make_meshes returns a grid built at a level, and make_polygon_mesh returns
 * vertices and faces. The conversions return new objects, which the tests hand to shared pointers
 * through adopt so they are released at the end. A plain part gives null from all three, a closed
 * line gives null as a grid but an outline as a polygon mesh, and a level above 9 raises 414
 * before any work is done.
 */
#include <gtest/gtest.h>

#include "foundation/matrix_builders.h"
#include "foundation/shared_pointer_template.h"
#include "geometry/mesh_class.h"
#include "geometry/meshes_class.h"
#include "scene/disk_class.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/sphere_class.h"
#include "support/expect_zolve_error.h"
#include "support/line_through.h"
#include "support/math_test_support.h"
#include "support/model_seams_environment.h"

namespace {

// Uses adopt so that the shared pointer takes over the object the conversion just made, instead of
// the test having to release it.
template <typename T> shared_pointer_template<T> adopted(T* object)
{
    shared_pointer_template<T> held;
    held.adopt(object);
    return held;
}

// The four corners of the unit square in the z = 0 plane; closed decides whether the line encloses
// an area.
line_class* square_line(figure_class* figure, bool closed)
{
    return line_through({vec3(0, 0, 0), vec3(1, 0, 0), vec3(1, 1, 0), vec3(0, 1, 0)}, closed, figure);
}

// A surface part of three open 4-point lines across y = 0, 1, 2.
part_class* surface_part(figure_class* figure)
{
    auto* part = new part_class(figure);
    // Type 1 makes the part a surface part, so its lines become the rows of a grid: row i, column
    // j lies at (j, i, 0).
    part->part_type = 1;
    for (int i = 0; i < 3; ++i) {
        auto* line = new line_class(figure);
        for (int j = 0; j < 4; ++j)
            line->control_points.append(control_point_class(vec3(float(j), float(i), 0)));
        part->insert_child(line, -1);
    }
    return part;
}

}  // namespace

TEST(mesh_conversion, a_plain_part_gives_no_grid_meshes_or_polygon_mesh)
{
    figure_class figure;
    shared_pointer_template<part_class> part(new part_class(&figure));
    part->insert_child(new sphere_class(&figure), -1);
    // A part holding only a sphere is not a surface part, so all three conversions return null,
    // and a closed line gives no grid either.
    EXPECT_EQ(part->make_mesh_grid(4, 4), nullptr);
    EXPECT_EQ(part->make_meshes(1, false), nullptr);
    EXPECT_EQ(part->make_polygon_mesh(1, false), nullptr);
    EXPECT_EQ(shared_pointer_template<line_class>(square_line(&figure, true))->make_meshes(1, false), nullptr);
}

TEST(mesh_conversion, a_sphere_becomes_a_grid_and_a_closed_mesh)
{
    figure_class figure;
    shared_pointer_template<sphere_class> sphere(new sphere_class(&figure));
    // The scaling is carried into the mesh: every polygon vertex ends up at radius 2.
    sphere->transformation = scaling_matrix(vec3(2, 2, 2));
    auto grid = adopted(sphere->make_meshes(1, false));
    ASSERT_TRUE(grid);
    EXPECT_GT(grid->rows * grid->columns, 8);
    auto mesh = adopted(sphere->make_polygon_mesh(1, false));
    ASSERT_TRUE(mesh);
    EXPECT_GT(mesh->mesh.faces.size(), 8);
    for (const mesh_vertex& v : mesh->mesh.vertices)
        EXPECT_NEAR(vec3_length(v.position), 2.0f, 1e-4f);

    // A size of (1, 6) gives 2 rows and 6 columns.
    auto control = adopted(sphere->make_mesh_grid(1, 6));
    ASSERT_TRUE(control);
    EXPECT_EQ(control->rows, 2);
    EXPECT_EQ(control->columns, 6);
}

TEST(mesh_conversion, a_closed_line_becomes_its_divided_outline)
{
    figure_class figure;
    shared_pointer_template<line_class> line(square_line(&figure, true));
    auto mesh = adopted(line->make_polygon_mesh(1, false));
    ASSERT_TRUE(mesh);
    // The closed square keeps its 4 corners and is split into 2 triangles whose corners all index
    // those 4 vertices.
    EXPECT_EQ(mesh->mesh.vertices.size(), 4);
    EXPECT_EQ(mesh->mesh.faces.size(), 2);  // triangles
    for (const polygon_mesh_face& f : mesh->mesh.faces) {
        ASSERT_EQ(f.corner_count(), 3);
        for (int32_t k = 0; k < 3; ++k)
            EXPECT_LT(f.corner(k), 4);
    }
    // An open line has no area to convert.
    shared_pointer_template<line_class> open(square_line(&figure, false));
    auto none = adopted(open->make_polygon_mesh(1, false));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->mesh.faces.size(), 0);
}

TEST(mesh_conversion, a_disk_and_a_polygon_mesh_become_polygon_meshes)
{
    figure_class figure;
    shared_pointer_template<disk_class> disk(new disk_class(&figure));
    auto from_disk = adopted(disk->make_polygon_mesh(1, false));
    ASSERT_TRUE(from_disk);
    EXPECT_GE(from_disk->mesh.vertices.size(), 4);
    EXPECT_GT(from_disk->mesh.faces.size(), 0);

    shared_pointer_template<polygon_mesh_class> shape(new polygon_mesh_class(&figure));
    for (const vec3& p : {vec3(0, 0, 0), vec3(1, 0, 0), vec3(1, 1, 0)})
        shape->add_vertex(p);
    const int32_t corners[] = {0, 1, 2};
    shape->add_face(3, corners);
    // At level 0 the polygon mesh is copied into a new object with the same 1 face and 3 vertices.
    auto copy = adopted(shape->make_polygon_mesh(0, false));
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), shape.get());
    EXPECT_EQ(copy->mesh.faces.size(), 1);
    EXPECT_EQ(copy->mesh.vertices.size(), 3);
}

TEST(mesh_conversion, a_surface_part_becomes_a_grid_and_a_mesh)
{
    figure_class figure;
    shared_pointer_template<part_class> part(surface_part(&figure));
    auto grid = adopted(part->make_meshes(1, false));
    ASSERT_TRUE(grid);
    auto mesh = adopted(part->make_polygon_mesh(1, false));
    ASSERT_TRUE(mesh);
    EXPECT_GT(mesh->mesh.faces.size(), 0);
    // With 3 lines of 4 points the sampled grid has 3 rows and 4 columns, and its corners land on
    // the first point of the first line and the last point of the last line.
    auto sampled = adopted(part->make_mesh_grid(2, 3));
    ASSERT_TRUE(sampled);
    EXPECT_EQ(sampled->rows, 3);
    EXPECT_EQ(sampled->columns, 4);
    expect_near(sampled->at(0, 0), vec3(0, 0, 0), 1e-4f);
    expect_near(sampled->at(2, 3), vec3(3, 2, 0), 1e-3f);
}

TEST(mesh_conversion, a_level_above_9_is_refused_before_any_shift)
{
    figure_class figure;
    shared_pointer_template<sphere_class> sphere(new sphere_class(&figure));
    // Levels 10, 40 and 31 all raise from the same place; 40 and 31 would be too large to shift a
    // 32-bit value by, so the check has to come before any shift.
    expect_zolve_error(414, "PATCH", 1306, [&] { sphere->make_meshes(10, false); });
    expect_zolve_error(414, "PATCH", 1306, [&] { sphere->make_polygon_mesh(40, false); });
    shared_pointer_template<line_class> line(square_line(&figure, true));
    expect_zolve_error(414, "PATCH", 1306, [&] { line->make_polygon_mesh(31, false); });
}
