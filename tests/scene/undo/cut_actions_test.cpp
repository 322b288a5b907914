/*
 * Tests undo and redo of cuts: cutting one segment of a curved line, cutting every line of a
 * surface part, splitting a mesh edge, appending a mesh vertex, replacing a mesh's faces and
 * edges, and bevelling an edge of a surface part. Line cuts run with a step already open and no
 * record call in the test: undo and redo still work, and redo does not add a step. Mesh and bevel
 * changes are made first and recorded right after, with copies of the old data passed in where the
 * record needs them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "geometry/bevel_edge.h"
#include "scene/child_range.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/line_cuts.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/undo/undo_manager_class.h"
#include "support/math_test_support.h"
#include "support/part_tree.h"

namespace {

// Lists a face's vertex indices in corner order, so a whole face compares with one EXPECT_EQ.
std::vector<int32_t> corners(const polygon_mesh_face& face)
{
    std::vector<int32_t> out;
    for (int32_t i = 0; i < face.corner_count(); ++i)
        out.push_back(face.corner(i));
    return out;
}

// Scans every edge of the mesh; false when no edge joins a and b.
bool has_edge(const polygon_mesh_class* mesh, int32_t a, int32_t b)
{
    for (const mesh_edge& edge : mesh->mesh.edges)
        if (edge.joins(a, b))
            return true;
    return false;
}

struct cut_test : ::testing::Test, part_tree_builder {
    figure_class figure;
    undo_manager_class& undo = figure.undo_manager;
    cut_test() { owner = &figure; }

    // From (0,0,0) to (3,0,0), handles at one and two thirds.
    line_class* straight(part_class* parent, float y = 0.0f)
    {
        // With handles at x=1 and x=2 the cubic is x(t)=3t, so cutting at t=0.5 lands at
        // (1.5,0,0). Halving each handle leg gives 0.5 and 1 on one side and 2 and 2.5 on the
        // other.
        line_class* line = add_line(parent, {{0, y, 0}, {3, y, 0}});
        line->control_points[0].set_handle_kind(handle_kind_independent);
        line->control_points[0].out_handle_point = vec3(1, y, 0);
        line->control_points[1].set_handle_kind(handle_kind_independent);
        line->control_points[1].in_handle_point = vec3(2, y, 0);
        return line;
    }

    // A square 0-1-2-3 with the triangle 1-4-2 beside it.
    polygon_mesh_class* square_and_triangle()
    {
        auto* mesh = new polygon_mesh_class(&figure);
        figure.root_part->insert_child(mesh, -1);
        // Indices 0 to 3 are the square's corners and index 4, at (2,0,0), is the triangle's far
        // tip.
        for (const vec3& p : {vec3(0, 0, 0), vec3(1, 0, 0), vec3(1, 1, 0), vec3(0, 1, 0), vec3(2, 0, 0)})
            mesh->add_vertex(p);
        const int32_t quad[] = {0, 1, 2, 3};
        const int32_t triangle[] = {1, 4, 2};
        mesh->add_face(4, quad);
        mesh->add_face(3, triangle);
        // Builds the edge list from both faces; edge 1-2 is shared by the square and the triangle.
        mesh->rebuild_edges();
        return mesh;
    }
};

TEST_F(cut_test, a_cut_line_gets_its_points_and_handles_back_and_is_cut_again)
{
    line_class* line = straight(figure.root_part.get());
    undo.start_new_step(true);
    // Cuts segment 0 at parameter 0.5 inside the open step; the counts after undo and redo show
    // the cut landed in that step.
    cut_line(line, 0, 0.5f);
    const control_point_list& points = line->control_points;
    ASSERT_EQ(points.count(), 3);
    // The drawn line stays: the new point halves the segment, the neighbours' handles halve.
    expect_near(points[1].anchor_point, vec3(1.5f, 0, 0));
    expect_near(points[1].in_handle_point, vec3(1, 0, 0));
    expect_near(points[1].out_handle_point, vec3(2, 0, 0));
    expect_near(points[0].out_handle_point, vec3(0.5f, 0, 0));
    expect_near(points[2].in_handle_point, vec3(2.5f, 0, 0));

    undo.undo();
    ASSERT_EQ(points.count(), 2);
    expect_near(points[0].out_handle_point, vec3(1, 0, 0));
    expect_near(points[1].in_handle_point, vec3(2, 0, 0));

    undo.redo();
    ASSERT_EQ(points.count(), 3);
    expect_near(points[1].anchor_point, vec3(1.5f, 0, 0));
    // Redo cut without recording: one step still.
    EXPECT_EQ(undo.step_count(), 1);
}

TEST_F(cut_test, a_cut_surface_part_is_undone_in_every_line)
{
    part_class* part = add_part(figure.root_part.get());
    part->part_type = 1;
    line_class* first = straight(part, 0.0f);
    line_class* second = straight(part, 1.0f);
    undo.start_new_step(true);
    // The cut at t=0.25 on the first line also cuts the second line at the same parameter:
    // x=3*0.25=0.75 at y=1.
    cut_surface_part(first, 0, 0.25f);
    ASSERT_EQ(first->control_points.count(), 3);
    ASSERT_EQ(second->control_points.count(), 3);
    expect_near(second->control_points[1].anchor_point, vec3(0.75f, 1, 0));

    undo.undo();
    EXPECT_EQ(first->control_points.count(), 2);
    EXPECT_EQ(second->control_points.count(), 2);
    expect_near(second->control_points[0].out_handle_point, vec3(1, 1, 0));
    undo.redo();
    EXPECT_EQ(second->control_points.count(), 3);
    expect_near(second->control_points[1].anchor_point, vec3(0.75f, 1, 0));
}

TEST_F(cut_test, undoing_a_mesh_cut_takes_the_new_vertex_out_of_every_face_and_edge)
{
    polygon_mesh_class* mesh = square_and_triangle();
    const int32_t edges_before = mesh->mesh.edges.count;
    // Splits edge 1-2 at 0.5, adding vertex 5 at the midpoint (1,0.5,0) of (1,0,0) and (1,1,0). It
    // goes between 1 and 2 in the square and after 2 in the triangle, since there 2 wraps back to
    // 1.
    split_mesh_edge(mesh, 1, 2, 0.5f);
    undo.start_new_step(true).record_scissors_polygonmesh(mesh, 1, 2, 0.5f);
    ASSERT_EQ(mesh->mesh.vertices.count, 6);
    EXPECT_EQ(corners(mesh->mesh.faces[0]), (std::vector<int32_t>{0, 1, 5, 2, 3}));
    EXPECT_EQ(corners(mesh->mesh.faces[1]), (std::vector<int32_t>{1, 4, 2, 5}));
    EXPECT_FALSE(has_edge(mesh, 1, 2));

    undo.undo();
    EXPECT_EQ(mesh->mesh.vertices.count, 5);
    EXPECT_EQ(corners(mesh->mesh.faces[0]), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(corners(mesh->mesh.faces[1]), (std::vector<int32_t>{1, 4, 2}));
    EXPECT_TRUE(has_edge(mesh, 1, 2));
    // Undo keeps the edge count equal to edges_before and leaves no edge that still names vertex
    // 5.
    EXPECT_EQ(mesh->mesh.edges.count, edges_before);
    for (const mesh_edge& edge : mesh->mesh.edges)
        EXPECT_FALSE(edge.touches(5));

    undo.redo();
    EXPECT_EQ(mesh->mesh.vertices.count, 6);
    expect_near(mesh->mesh.vertices[5].position, vec3(1, 0.5f, 0));
    EXPECT_EQ(corners(mesh->mesh.faces[1]), (std::vector<int32_t>{1, 4, 2, 5}));
}

TEST_F(cut_test, an_appended_vertex_and_split_faces_are_undone_and_redone)
{
    polygon_mesh_class* mesh = square_and_triangle();
    // The vertex and its edge are added before the record; undo removes both, and redo restores
    // vertex 5 at (3,3,0) and edge 4-5.
    mesh->add_vertex(vec3(3, 3, 0));
    mesh->add_edge(4, 5);
    undo.start_new_step(true).record_append_vertex(mesh);
    undo.undo();
    EXPECT_EQ(mesh->mesh.vertices.count, 5);
    EXPECT_FALSE(has_edge(mesh, 4, 5));
    undo.redo();
    ASSERT_EQ(mesh->mesh.vertices.count, 6);
    expect_near(mesh->mesh.vertices[5].position, vec3(3, 3, 0));
    EXPECT_TRUE(has_edge(mesh, 4, 5));

    // Copies made before the new face is added, so the record holds the old faces and edges while
    // the mesh holds the new ones.
    const list_template<polygon_mesh_face> old_faces(mesh->mesh.faces);
    const list_template<mesh_edge> old_edges(mesh->mesh.edges);
    const int32_t triangle[] = {2, 4, 5};
    mesh->add_face(3, triangle);
    mesh->rebuild_edges();
    const int32_t new_edges = mesh->mesh.edges.count;
    undo.start_new_step(true).record_replace_faces_edges(old_faces, old_edges, mesh);
    undo.undo();
    EXPECT_EQ(mesh->mesh.faces.count, 2);
    EXPECT_EQ(mesh->mesh.edges.count, old_edges.count);
    undo.redo();
    EXPECT_EQ(mesh->mesh.faces.count, 3);
    EXPECT_EQ(corners(mesh->mesh.faces[2]), (std::vector<int32_t>{2, 4, 5}));
    EXPECT_EQ(mesh->mesh.edges.count, new_edges);
}

TEST_F(cut_test, a_bevelled_edge_gets_its_lines_back_and_is_bevelled_again)
{
    part_class* part = add_part(figure.root_part.get());
    part->part_type = 1;
    line_class* previous = add_line(part, {{0, 0, 0}, {1, 0, 0}});
    line_class* corner = add_line(part, {{0, 1, 0}, {1, 1, 0}});
    line_class* next = add_line(part, {{0, 1, 1}, {1, 1, 1}});
    // Copies of all three lines' points taken before the bevel, passed to the record together with
    // the corner line.
    const control_point_list a(previous->control_points), b(corner->control_points), c(next->control_points);
    auto lines = [&] {
        std::vector<std::vector<vec3>> out;
        for (shape_class* child : children(part)) {
            out.emplace_back();
            for (const control_point_class& p : static_cast<line_class*>(child)->control_points)
                out.back().push_back(p.anchor_point);
        }
        return out;
    };
    const auto before = lines();
    // The bevel returns whether it succeeded. Here it turns the part's three lines into four.
    ASSERT_TRUE(bevel_line_edge(corner, false, 0.25f));
    undo.start_new_step(true).record_do_bevel(false, 0.25f, a, b, c, corner);
    const auto bevelled = lines();
    ASSERT_EQ(bevelled.size(), 4u);

    undo.undo();
    EXPECT_EQ(lines(), before);
    undo.redo();
    EXPECT_EQ(lines(), bevelled);
}

}  // namespace
