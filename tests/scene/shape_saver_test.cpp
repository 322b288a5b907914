/*
 * Tests for savers that take a snapshot of a shape's state when made and put it back when
 * destroyed, unless release_shape is called first. Each test makes a shape, gets a saver from
 * make_saver or builds surface_saver_class directly, changes the shape inside a scope, reads the
 * snapshot through the saver's accessors, and then checks the shape after the scope ends. The
 * helpers place mesh vertices on the x axis and line points at y = 1, so saved values can be told
 * apart from changed ones. An accessor index outside the snapshot is expected to raise zolve error
 * 414, tagged with the saver's name and a code.
 */
#include <gtest/gtest.h>

#include "foundation/matrix_builders.h"
#include "foundation/shared_pointer_template.h"
#include "scene/disk_class.h"
#include "scene/disk_saver_class.h"
#include "scene/line_class.h"
#include "scene/line_saver_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/polygon_mesh_saver_class.h"
#include "scene/shape_modification_class.h"
#include "scene/sphere_class.h"
#include "scene/sphere_saver_class.h"
#include "scene/surface_saver_class.h"
#include "support/expect_zolve_error.h"
#include "support/math_test_support.h"

namespace {

// Vertex i sits at (i, 0, 0), so any saved position can be predicted; for n = 3, vertex 2 is at
// (2, 0, 0).
shared_pointer_template<polygon_mesh_class> mesh_of(int32_t n)
{
    shared_pointer_template<polygon_mesh_class> mesh(new polygon_mesh_class(nullptr));
    for (int32_t i = 0; i < n; ++i)
        mesh->mesh.add_vertex(mesh_vertex(vec3(float(i), 0, 0), 1.0f));
    return mesh;
}

// Control point i sits at (i, 1, 0), and the line has no figure by default. The caller owns the
// result, either by inserting it into a part or by wrapping it in a shared pointer.
line_class* line_of(int32_t n, figure_class* figure = nullptr)
{
    auto* line = new line_class(figure);
    for (int32_t i = 0; i < n; ++i)
        line->control_points.append(control_point_class(vec3(float(i), 1, 0)));
    return line;
}

// Adds 5 to each vertex's y, so a restored vertex, such as (1, 0, 0), can be told apart from a
// moved one, such as (1, 5, 0).
void move_every_vertex(polygon_mesh_class& mesh)
{
    for (mesh_vertex& vertex : mesh.mesh.vertices)
        vertex.position = vertex.position + vec3(0, 5, 0);
}

}  // namespace

TEST(polygon_mesh_saver, destroying_restores_releasing_keeps)
{
    auto mesh = mesh_of(3);
    {
        // The snapshot is taken here, and at the closing brace the saver's destructor puts the
        // vertices back on the x axis.
        auto saver = mesh->make_saver();
        move_every_vertex(*mesh);
        expect_near(saver->saved_position(2), vec3(2, 0, 0));
    }
    for (int32_t i = 0; i < 3; ++i)
        expect_near(mesh->mesh.vertices[i].position, vec3(float(i), 0, 0));

    {
        auto saver = mesh->make_saver();
        move_every_vertex(*mesh);
        // After release the destructor leaves the moved vertices in place, yet saved_position
        // still answers from the snapshot.
        saver->release_shape();
        expect_near(saver->saved_position(1), vec3(1, 0, 0));  // the snapshot stays readable
    }
    expect_near(mesh->mesh.vertices[1].position, vec3(1, 5, 0));
}

TEST(polygon_mesh_saver, a_mesh_that_lost_vertices_gets_back_only_those_it_has)
{
    auto mesh = mesh_of(4);
    {
        // Two of the four vertices are removed while the saver lives. Index 4 lies past the
        // snapshot and -1 lies before it, so both raise error 414 with code 19; the message is
        // checked only once.
        auto saver = mesh->make_saver();
        mesh->mesh.vertices.remove_at(3);
        mesh->mesh.vertices.remove_at(2);
        move_every_vertex(*mesh);
        expect_zolve_error(414, "polygon_mesh_saver_class", 19, [&] { saver->saved_position(4); },
                           "Index out of range.");
        expect_zolve_error(414, "polygon_mesh_saver_class", 19, [&] { saver->saved_position(-1); });
    }
    // Only the two vertices still present are restored: the count stays 2 and vertex 1 is back at
    // (1, 0, 0).
    ASSERT_EQ(mesh->mesh.vertices.size(), 2);
    expect_near(mesh->mesh.vertices[1].position, vec3(1, 0, 0));

    {
        auto saver = mesh->make_saver();
        mesh->mesh.vertices.clear();  // frees the block the saved positions would go to
    }
    EXPECT_EQ(mesh->mesh.vertices.size(), 0);
}

TEST(sphere_saver, keeps_the_transformation_and_reports_its_radii)
{
    shared_pointer_template<sphere_class> sphere(new sphere_class(nullptr));
    // The saver is expected to report the scale (1, 2, 3) as radii and the translation (4, 5, 6)
    // as centre.
    sphere->transformation = scaling_matrix(vec3(1, 2, 3)) * translation_matrix(vec3(4, 5, 6));
    mat4 before = sphere->transformation;
    {
        auto saver = sphere->make_saver();
        // With the live matrix reset to identity, the radii and centre can only come from the
        // snapshot.
        sphere->transformation = mat4_identity;
        expect_near(saver->saved_radii(), vec3(1, 2, 3));
        expect_near(saver->saved_center(), vec3(4, 5, 6));
    }
    expect_near(sphere->transformation, before);
}

TEST(disk_saver, a_disk_saved_without_sweep_ends_with_sweep_kind_0)
{
    shared_pointer_template<disk_class> disk(new disk_class(nullptr));
    disk->transformation = scaling_matrix(vec3(2, 3, 1));
    {
        auto saver = disk->make_saver();
        // The disk had no sweep record when saved, and one with kind 2 is added while the saver
        // lives.
        disk->sweep.assign(new shape_modification_class);
        disk->sweep->kind = 2;
        disk->sweep->start_angle = 1.0f;
        disk->from = 1.0f;
        disk->transformation = mat4_identity;
        float x = 0, y = 0;
        saver->saved_radii(x, y);
        EXPECT_FLOAT_EQ(x, 2.0f);
        EXPECT_FLOAT_EQ(y, 3.0f);
    }
    // After restore the disk still has a record, but with kind 0, start angle 0 and from back at
    // 0, and its matrix is the saved scaling again.
    ASSERT_TRUE(disk->sweep);
    EXPECT_EQ(disk->sweep->kind, 0);
    EXPECT_FLOAT_EQ(disk->sweep->start_angle, 0.0f);
    EXPECT_FLOAT_EQ(disk->from, 0.0f);
    expect_near(disk->transformation, scaling_matrix(vec3(2, 3, 1)));

    // A disk without a sweep record when restored gets none.
    {
        auto saver = disk->make_saver();
        // This time the saved record has kind 0 and is dropped before restore. The disk ends with
        // no record, so a kind-0 record is not recreated.
        disk->sweep.release();
    }
    EXPECT_FALSE(disk->sweep);
}

TEST(line_saver, restores_points_closed_flag_and_sweep)
{
    shared_pointer_template<line_class> line(line_of(3));
    // Point 1 gets an independent handle, so its in-handle (7, 7, 7) differs from its anchor,
    // while points 0 and 2 keep kind 0.
    line->control_points[1].set_handle_kind(handle_kind_independent);
    line->control_points[1].set_in_handle(vec3(7, 7, 7));
    {
        auto saver = line->make_saver();
        line->control_points.set_closed(true);
        line->control_points.append(control_point_class(vec3(9, 9, 9)));
        line->sweep.assign(new shape_modification_class);
        line->sweep->kind = 1;
        // The snapshot still counts 3 points, although a fourth was appended after saving.
        EXPECT_EQ(saver->saved_count(), 3);
        expect_near(saver->in_handle(0), vec3(0, 1, 0));  // kind 0 reads as the anchor
        expect_near(saver->in_handle(1), vec3(7, 7, 7));
        // Point 2 has kind 0, so its lateral out-handle reads as its anchor (2, 1, 0).
        expect_near(saver->lateral_out_handle(2), vec3(2, 1, 0));
        // Index 3 is one past the saved count, so it raises error 414 with code 19.
        expect_zolve_error(414, "line_saver_class", 19, [&] { saver->anchor(3); }, "Index out of range.");
    }
    // The appended point is gone and the closed flag is cleared again.
    EXPECT_EQ(line->control_points.count(), 3);
    EXPECT_FALSE(line->control_points.closed());
    EXPECT_FALSE(line->sweep);  // extruded after saving: no sweep once restored
}

TEST(line_saver, a_saved_sweep_comes_back_as_its_own_copy)
{
    shared_pointer_template<line_class> line(line_of(2));
    line->sweep.assign(new shape_modification_class);
    line->sweep->kind = 1;
    line->sweep->shape_block[0] = 4.0f;
    {
        auto saver = line->make_saver();
        // The line's record is changed to 8 while the saver lives.
        line->sweep->shape_block[0] = 8.0f;  // changing the line's record leaves the saved copy
    }
    ASSERT_TRUE(line->sweep);
    // The restored value is 4, so the saver kept its own copy of the record, not the line's
    // pointer to it.
    EXPECT_FLOAT_EQ(line->sweep->shape_block[0], 4.0f);
}

TEST(surface_saver, smallest_count_follows_the_rule)
{
    struct row {
        int32_t counts[3];
        int32_t smallest;
    };
    // The table fixes the expected results. A zero-point middle line does not lower the result in
    // the first row ({4, 0, 3} gives 3), while a zero-point last line does in the second ({4, 3,
    // 0} gives 0).
    const row rows[] = {{{4, 0, 3}, 3}, {{4, 3, 0}, 0}, {{0, 0, 0}, 0}, {{5, 2, 6}, 2}};
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.counts[0] << " " << r.counts[1] << " " << r.counts[2]);
        shared_pointer_template<part_class> part(new part_class(nullptr));
        part->part_type = 1;
        for (int32_t n : r.counts)
            part->insert_child(line_of(n), -1);
        // The saver is built directly on the part here, and release_shape at the end of each pass
        // keeps its destructor from writing the lines back.
        surface_saver_class saver(part.get());
        // All three children are lines, including the empty one, so all three are saved.
        EXPECT_EQ(saver.saved_line_count(), 3);
        EXPECT_EQ(saver.smallest_count(), r.smallest);
        saver.release_shape();
    }
}

TEST(surface_saver, saves_and_restores_child_lines_only)
{
    shared_pointer_template<part_class> part(new part_class(nullptr));
    part->part_type = 1;
    part->insert_child(line_of(2), -1);
    part->insert_child(new sphere_class(nullptr), -1);
    part->insert_child(line_of(3), -1);
    auto* first = static_cast<line_class*>(part->child_at(0));
    auto* second = static_cast<line_class*>(part->child_at(2));
    {
        auto saver = part->make_saver();
        EXPECT_EQ(saver->saved_line_count(), 2);
        expect_near(saver->anchor(1, 2), vec3(2, 1, 0));
        expect_zolve_error(414, "surface_saver_class", 33, [&] { saver->anchor(2, 0); });
        expect_zolve_error(414, "surface_saver_class", 33, [&] { saver->out_handle(0, 2); });
        first->control_points.remove(0);
        second->control_points.set_closed(true);
        part->insert_child(line_of(1), -1);  // a line added meanwhile is left as it is
    }
    // Restore puts back the removed point and clears the closed flag. The line added at child 3
    // after saving keeps its single point.
    EXPECT_EQ(first->control_points.count(), 2);
    EXPECT_FALSE(second->control_points.closed());
    EXPECT_EQ(static_cast<line_class*>(part->child_at(3))->control_points.count(), 1);
}
