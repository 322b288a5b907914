/*
 * Tests conversions: a polygon mesh to one closed line per face, and analytic sphere, disk,
 * extruded and revolved shapes to parts of lines. Also covered are closed lines to four-sided
 * surface parts, resampling of surface parts, and surface parts back to meshes. Inputs come from
 * the helpers cube and surface_part. lines_of lists a part's children in order and puts nullptr in
 * place of any child that is not a line, so each test can index lines by position and catch a
 * stray child. Most results are owned pointers, and surface parts are held in
 * shared_pointer_template.
 */
#include "geometry/shape_conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/mat4.h"
#include "foundation/matrix_builders.h"
#include "geometry/polygon_mesh_data.h"
#include "scene/child_range.h"
#include "scene/control_point_list.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "support/math_test_support.h"

namespace {

std::vector<line_class*> lines_of(shape_class* part)
{
    std::vector<line_class*> out;
    for (shape_class* child : children(part))
        out.push_back(child->is_line() ? static_cast<line_class*>(child) : nullptr);
    return out;
}

polygon_mesh_data cube()
{
    polygon_mesh_data mesh;
    for (int i = 0; i < 8; ++i)
        mesh.add_vertex(mesh_vertex(vec3(float(i & 1), float((i >> 1) & 1), float((i >> 2) & 1)), 1.0f));
    const int32_t faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        polygon_mesh_face face;
        for (int32_t v : f)
            face.vertex_number.push_back(v);
        mesh.add_face(face);
    }
    return mesh;
}

// A surface part of line_count lines of point_count points across y.
part_class* surface_part(int line_count, int point_count, bool closed_across, bool closed_lines)
{
    auto* part = new part_class(nullptr);
    part->part_type = 1;
    part->surface_closed = closed_across ? 1 : 0;
    for (int i = 0; i < line_count; ++i) {
        auto* line = new line_class(nullptr);
        for (int j = 0; j < point_count; ++j) {
            float angle = 6.2831853f * j / point_count;
            // Closed lines are unit circles in the xz plane at height y = i, while open lines run
            // along x.
            vec3 p = closed_lines ? vec3(std::cos(angle), float(i), std::sin(angle)) : vec3(float(j), float(i), 0);
            line->control_points.append(control_point_class(p));
        }
        line->control_points.set_closed(closed_lines);
        part->insert_child(line, -1);
    }
    return part;
}

}  // namespace

TEST(shape_conversions, a_cube_becomes_six_closed_lines_in_reverse_order)
{
    polygon_mesh_data mesh = cube();
    auto part = polygon_mesh_to_lines(nullptr, mesh);
    auto lines = lines_of(part.get());
    ASSERT_EQ(lines.size(), 6u);
    for (int f = 0; f < 6; ++f) {
        SCOPED_TRACE(f);
        line_class* line = lines[5 - f];
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->control_points.closed());
        ASSERT_EQ(line->control_points.count(), 4);
        for (int k = 0; k < 4; ++k)
            expect_near(line->control_points[k].anchor_point,
                        mesh.vertices[mesh.faces[f].corner(3 - k)].position);
        EXPECT_EQ(line->control_points[0].handle_kind, handle_kind_none);
    }
}

TEST(shape_conversions, a_sphere_becomes_four_meridians)
{
    // The result is a closed surface part of four meridians, each with three points.
    auto part = sphere_to_surface_part(nullptr, mat4_identity);
    EXPECT_EQ(part->part_type, 1);
    EXPECT_TRUE(part->surface_closed);
    auto lines = lines_of(part.get());
    ASSERT_EQ(lines.size(), 4u);
    for (line_class* line : lines) {
        ASSERT_EQ(line->control_points.count(), 3);
        EXPECT_FALSE(line->control_points.closed());
    }
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(lines[1]->control_points[k].anchor_point.x, 0.0f, 1e-6f);
    // The middle point of the first meridian has a lateral handle kappa away along -z, so the
    // meridians curve around the sphere.
    expect_near(lines[0]->control_points[1].lateral_out_handle_point, vec3(1, 0, -kappa));

    auto scaled = sphere_to_surface_part(nullptr, scaling_matrix(vec3(2, 2, 2)));
    // Scaling by 2 moves the first anchor of the third meridian to (0, 2, 0).
    expect_near(lines_of(scaled.get())[2]->control_points[0].anchor_point, vec3(0, 2, 0));
}

TEST(shape_conversions, the_unit_circle_and_the_disk)
{
    control_point_list circle;
    append_unit_circle(circle);
    ASSERT_EQ(circle.count(), 4);
    EXPECT_TRUE(circle.closed());
    expect_near(circle[0].anchor_point, vec3(0, -1, 0));
    expect_near(circle[1].out_handle_point, vec3(-1, kappa, 0));
    EXPECT_EQ(circle[3].handle_kind, handle_kind_linked);

    // Scaling by 3 in x and y moves the third anchor out to (0, 3, 0).
    auto line = disk_to_line(nullptr, scaling_matrix(vec3(3, 3, 1)));
    expect_near(line->control_points[2].anchor_point, vec3(0, 3, 0));
    EXPECT_TRUE(line->control_points.closed());
}

TEST(shape_conversions, swept_disks_and_lines)
{
    // Children come in this order: the side surface part, the bottom line and the top line. The
    // side part and the bottom line are flipped, and the top line is moved by the vector (0, 0,
    // 5).
    auto extruded = extruded_disk_to_part(nullptr, vec3(0, 0, 5), mat4_identity);
    std::vector<shape_class*> order;
    for (shape_class* child : children(extruded.get()))
        order.push_back(child);
    ASSERT_EQ(order.size(), 3u);
    auto* side = as_part(order[0]);
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->part_type, 1);
    EXPECT_TRUE(side->flipped);
    EXPECT_TRUE(order[1]->flipped);
    expect_near(static_cast<line_class*>(order[1])->control_points[0].anchor_point, vec3(0, -1, 0));
    expect_near(static_cast<line_class*>(order[2])->control_points[0].anchor_point, vec3(0, -1, 5));
    auto side_lines = lines_of(side);
    ASSERT_EQ(side_lines.size(), 2u);
    EXPECT_NEAR(side_lines[0]->control_points[0].anchor_point.z, 0.0f, 1e-6f);
    EXPECT_NEAR(side_lines[1]->control_points[0].anchor_point.z, 5.0f, 1e-6f);

    control_point_list profile;
    profile.append(control_point_class(vec3(1, 0, 0)));
    profile.append(control_point_class(vec3(1, 0, 1)));
    auto revolved = revolved_line_to_part(nullptr, mat4_identity, mat4_identity, profile, false);
    auto meridians = lines_of(revolved.get());
    ASSERT_EQ(meridians.size(), 4u);
    EXPECT_TRUE(revolved->surface_closed);
    // Listed 270, 180, 90, 0 degrees.
    expect_near(meridians[0]->control_points[0].anchor_point, vec3(0, -1, 0), 1e-5f);
    expect_near(meridians[3]->control_points[0].anchor_point, vec3(1, 0, 0), 1e-5f);
    expect_near(meridians[3]->control_points[0].lateral_in_handle_point, vec3(1, kappa, 0), 1e-5f);

    // Extruding the two-point profile yields a part of three lines.
    auto walls = extruded_line_to_part(nullptr, vec3(0, 0, 2), profile, false);
    EXPECT_EQ(lines_of(walls.get()).size(), 3u);
}

TEST(shape_conversions, closed_lines_with_four_corners)
{
    auto line_of = [](int n, std::initializer_list<int> selected) {
        control_point_list points;
        for (int i = 0; i < n; ++i)
            points.append(control_point_class(vec3(std::cos(6.2831853f * i / n), std::sin(6.2831853f * i / n), 0)));
        for (int i : selected)
            points[i].selected = 1;
        points.set_closed(true);
        return points;
    };
    struct row {
        int points;
        std::initializer_list<int> selected;
        int lines;
        int per_line;
    };
    // With 8 points and corners 0, 2, 4, 6, the sides are 2 steps each, giving 3 lines of 3
    // points. Corners 0, 2, 5, 6 make sides of 2, 3, 1 and 2 steps, and that row is expected to
    // fail. Three points, or only three selected corners, also give no part.
    const row rows[] = {{4, {}, 2, 2}, {8, {0, 2, 4, 6}, 3, 3}, {8, {0, 2, 5, 6}, 0, 0}, {3, {}, 0, 0},
                        {8, {0, 2, 4}, 0, 0}};
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.points << " points, " << r.selected.size() << " selected");
        control_point_list points = line_of(r.points, r.selected);
        conversion_query query;
        // With a query the call fills query.feasible and builds no part.
        EXPECT_FALSE(closed_line_to_surface_part(nullptr, &query, points));
        EXPECT_EQ(query.feasible, r.lines > 0);
        auto part = closed_line_to_surface_part(nullptr, nullptr, points);
        if (r.lines == 0) {
            EXPECT_FALSE(part);
            continue;
        }
        ASSERT_TRUE(part);
        EXPECT_FALSE(part->surface_closed);
        auto lines = lines_of(part.get());
        ASSERT_EQ(int(lines.size()), r.lines);
        for (line_class* line : lines) {
            EXPECT_EQ(line->control_points.count(), r.per_line);
            EXPECT_FALSE(line->control_points.closed());
        }
        // The last row comes first; the first row holds corner 0 to corner 1.
        expect_near(lines.back()->control_points[0].anchor_point, points[0].anchor_point);
    }
}

TEST(shape_conversions, resampling_a_surface_part)
{
    struct row {
        bool closed;
        int lines;
        int points;
    };
    for (const row& r : {row{false, 3, 4}, row{true, 2, 3}}) {
        SCOPED_TRACE(r.closed);
        shared_pointer_template<part_class> source(surface_part(3, 4, r.closed, r.closed));
        source->switched = 1;
        // Open input gives 3 lines of 4 points and closed input 2 lines of 3 points, so open
        // results have one more of each than the arguments 2 and 3. The name is set to "@", and
        // switched is copied from the source.
        auto result = resample_surface_part_lines(source.get(), 2, 3);
        EXPECT_STREQ(result->name.text, "@");
        EXPECT_TRUE(result->switched);
        EXPECT_EQ(result->surface_closed, r.closed ? 1 : 0);
        auto lines = lines_of(result.get());
        ASSERT_EQ(int(lines.size()), r.lines);
        for (line_class* line : lines) {
            EXPECT_EQ(line->control_points.count(), r.points);
            EXPECT_EQ(line->control_points.closed(), r.closed);
        }
    }
}

TEST(shape_conversions, a_closed_surface_part_becomes_a_mesh_welded_at_its_seam)
{
    shared_pointer_template<part_class> source(surface_part(3, 4, false, true));
    source->transformation = translation_matrix(vec3(0, 0, 10));
    // Each closed line meets itself at a seam, and no two vertices lie within 1e-3 of each other.
    // The 2 by 4 grid gives 8 quads, each with four uv entries.
    auto mesh = surface_part_to_polygon_mesh(source.get(), 2, 4, false);
    const auto& vertices = mesh->mesh.vertices;
    for (int32_t i = 0; i < vertices.size(); ++i)
        for (int32_t j = i + 1; j < vertices.size(); ++j)
            EXPECT_GT(vec3_length(vertices[i].position - vertices[j].position), 1e-3f) << i << " " << j;
    EXPECT_EQ(mesh->mesh.faces.size(), 8);
    EXPECT_EQ(mesh->mesh.faces[0].uv.count, 4);
    for (const mesh_vertex& v : vertices)
        EXPECT_GT(v.position.z, 8.0f);  // moved by the part's transformation

    auto flipped = surface_part_to_polygon_mesh(source.get(), 2, 4, true);
    // Flipping reverses each face, so corner 0 of a flipped face equals corner 3 of the unflipped
    // one.
    EXPECT_EQ(flipped->mesh.faces[0].corner(0), mesh->mesh.faces[0].corner(3));
}
