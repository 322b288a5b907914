/*
 * Unit tests for polygon_mesh_data and polygon_mesh_face. Each test builds a small mesh from added
 * vertices and faces, runs one operation, and checks the vertex, face and edge lists by their
 * exact index order. The operations are grid conversion, welding, vertex removal, face splitting,
 * orientation, appending and transforms. The local helper edge_pairs turns the edge list into
 * directed index pairs for comparison. The helper strip supplies a shared three-triangle fixture
 * whose edges have already been rebuilt. Failure cases expect a zolve_error and compare its code
 * and detail, and calls that fail are checked to leave the counts unchanged.
 */
#include "geometry/polygon_mesh_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "foundation/errors.h"
#include "foundation/mat4.h"
#include "foundation/matrix_builders.h"
#include "geometry/meshes_class.h"
#include "mesh_test_support.h"
#include "scene/stored_joint_paths.h"
#include "support/expect_zolve_error.h"
#include "support/math_test_support.h"

#include <functional>

namespace {

// Keeps each edge's stored direction and list order, so a comparison checks both which edges
// survive and which end is written first.
std::vector<std::pair<int32_t, int32_t>> edge_pairs(const polygon_mesh_data& mesh)
{
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (const mesh_edge& edge : mesh.edges)
        pairs.emplace_back(edge.vertex0, edge.vertex1);
    return pairs;
}

// Three triangles in a row: (0, 1, 2), (1, 3, 2), (2, 3, 4).
polygon_mesh_data strip()
{
    polygon_mesh_data mesh;
    for (int i = 0; i < 5; ++i)
        mesh.add_vertex(mesh_vertex(vec3(float(i), float(i % 2), 0), 1.0f));
    mesh.add_face(make_face({0, 1, 2}));
    mesh.add_face(make_face({1, 3, 2}));
    mesh.add_face(make_face({2, 3, 4}));
    // Derives the seven edges 0-1, 1-2, 0-2, 1-3, 2-3, 3-4 and 2-4 from the faces. The removal
    // tests below count and renumber these edges.
    mesh.rebuild_edges();
    return mesh;
}

}  // namespace

TEST(polygon_mesh_data, new_mesh_has_the_initial_settings)
{
    polygon_mesh_data mesh;
    EXPECT_EQ(mesh.round, 0.0f);
    EXPECT_EQ(mesh.threshold, 30.0f);
    // The default threshold of 30 degrees has the cosine sqrt(3)/2, about 0.8660254.
    EXPECT_NEAR(mesh.threshold_cosine, 0.8660254f, 1e-6f);
    EXPECT_TRUE(mesh.show_edges);
    EXPECT_FALSE(mesh.nurbs.is_nurbs);
    // Summing the three counts checks that all lists start empty with a single comparison.
    EXPECT_EQ(mesh.vertices.count + mesh.edges.count + mesh.faces.count, 0);
}

TEST(polygon_mesh_data, a_three_by_three_block_gives_four_quads_and_twelve_edges)
{
    meshes_class grid;
    grid.set_size(3, 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            grid.node(r, c).position = vec3(float(c), float(r), 0);
    // Nodes become vertices in row-major order, index 3r + c, so node (1, 1) is vertex 4. The 2 by
    // 2 cells become quads, and the edge count is 2*3 horizontal plus 3*2 vertical, 12 in all.
    polygon_mesh_data mesh(grid);
    ASSERT_EQ(mesh.vertices.count, 9);
    ASSERT_EQ(mesh.faces.count, 4);
    EXPECT_EQ(mesh.edges.count, 12);
    int parameters = 0;
    for (const polygon_mesh_face& face : mesh.faces) {
        EXPECT_EQ(face.corner_count(), 4);
        parameters += face.corner_parameters.count;
    }
    // Each quad holds one parameter pair per corner: 4 faces times 4 corners gives 16.
    EXPECT_EQ(parameters, 16);
    EXPECT_EQ(corners_of(mesh.faces[3]), (std::vector<int32_t>{4, 5, 8, 7}));
    const polygon_mesh_face& last = mesh.faces[3];
    // Parameters run from 0 to 1 across the grid. The last cell's first corner, node (1, 1), maps
    // to (0.5, 0.5), and its third corner, node (2, 2), maps to (1, 1).
    EXPECT_EQ(last.corner_parameters[0], vec2(0.5f, 0.5f));
    EXPECT_EQ(last.corner_parameters[2], vec2(1.0f, 1.0f));
}

TEST(meshes_class, parameters_count_a_repeated_cell_boundary_once)
{
    meshes_class grid;
    grid.set_size(8, 1);  // two cells of four rows; rows 3 and 4 repeat one boundary
    grid.node(0, 0).cell_header = make_cell_header(4, 1);
    grid.node(4, 0).cell_header = make_cell_header(4, 1);
    EXPECT_EQ(grid.row_parameter(0), 0.0f);
    // Rows 0 to 3 and rows 4 to 7 each span 3 steps, so the shared boundary gives 6 steps in all.
    // Row 3 is then 3/6 = 0.5, and row 4 takes the same value.
    EXPECT_FLOAT_EQ(grid.row_parameter(3), 0.5f);
    EXPECT_FLOAT_EQ(grid.row_parameter(4), 0.5f);
    EXPECT_FLOAT_EQ(grid.row_parameter(7), 1.0f);
    EXPECT_EQ(grid.column_parameter(0), 0.0f);  // a single column
}

TEST(polygon_mesh_data, welding_keeps_the_lower_index_and_drops_what_collapses)
{
    polygon_mesh_data mesh;
    for (vec3 p : {vec3(0, 0, 0), vec3(1, 0, 0), vec3(0, 1, 0), vec3(1, 0, 0), vec3(1, 1, 0)})
        mesh.add_vertex(mesh_vertex(p, 1.0f));
    mesh.add_face(make_face({0, 1, 3}));     // collapses to two corners
    mesh.add_face(make_face({0, 3, 4, 2}));  // becomes (0, 1, 3, 2)
    mesh.add_edge_between(1, 3);
    mesh.add_edge_between(3, 4);
    // Vertices 1 and 3 coincide, so vertex 3 merges into vertex 1 and vertex 4 moves down to index
    // 3. Face (0, 1, 3) becomes (0, 1, 1) and is dropped. Edge 1-3 collapses onto itself and goes,
    // while edge 3-4 becomes 1-3.
    mesh.merge_coincident_vertices();
    ASSERT_EQ(mesh.vertices.count, 4);
    ASSERT_EQ(mesh.faces.count, 1);
    EXPECT_EQ(corners_of(mesh.faces[0]), (std::vector<int32_t>{0, 1, 3, 2}));
    EXPECT_EQ(edge_pairs(mesh), (std::vector<std::pair<int32_t, int32_t>>{{1, 3}}));
    EXPECT_EQ(mesh.vertices.capacity(), 4);  // blocks shrink to their counts
}

TEST(polygon_mesh_data, welding_a_flat_mesh_uses_scale_one_across_it)
{
    polygon_mesh_data mesh;
    for (int i = 0; i < 4; ++i)
        mesh.add_vertex(mesh_vertex(vec3(float(i), 0, 0), 1.0f));
    // A fifth vertex repeats (3, 0, 0). All points lie on the x axis, so the mesh has no extent in
    // y or z, and the duplicate is still found.
    mesh.add_vertex(mesh_vertex(vec3(3, 0, 0), 1.0f));
    mesh.merge_coincident_vertices();
    EXPECT_EQ(mesh.vertices.count, 4);
}

TEST(polygon_mesh_data, welding_leaves_vertices_that_are_not_finite_alone)
{
    const float infinite = std::numeric_limits<float>::infinity();
    polygon_mesh_data mesh;
    for (vec3 p :
         {vec3(0, 0, 0), vec3(infinite, 0, 0), vec3(0, std::nanf(""), 0), vec3(2, 2, 2), vec3(0, 0, 0)})
        mesh.add_vertex(mesh_vertex(p, 1.0f));
    // Vertices 0 and 4 weld. The infinite and NaN points stay as they are, so four vertices
    // remain, with (2, 2, 2) still at index 3.
    mesh.merge_coincident_vertices();
    ASSERT_EQ(mesh.vertices.count, 4);
    EXPECT_EQ(mesh.vertices[1].position.x, infinite);
    EXPECT_EQ(mesh.vertices[3].position, vec3(2, 2, 2));
}

TEST(polygon_mesh_data, duplicate_edges_go_whichever_way_they_run)
{
    polygon_mesh_data mesh;
    for (int i = 0; i < 4; ++i)
        mesh.add_vertex(mesh_vertex(vec3(float(i), 0, 0), 1.0f));
    mesh.add_edge(mesh_edge(2, 1));
    mesh.add_edge(mesh_edge(1, 2));
    mesh.add_edge(mesh_edge(3, 1));
    // Edges 2-1 and 1-2 join the same pair and keep one entry. The survivors are written lower
    // index first, so 3-1 comes out as 1-3.
    mesh.remove_duplicate_edges();
    EXPECT_EQ(edge_pairs(mesh), (std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {1, 3}}));
}

TEST(polygon_mesh_face, repeated_corners_keep_their_first_place)
{
    struct row {
        std::initializer_list<int32_t> corners;
        std::vector<int32_t> expected;
    };
    const row rows[] = {
        {{1, 2, 2, 3}, {1, 2, 3}},
        {{1, 2, 1, 2}, {1, 2}},  // a removal does not skip the next comparison
        {{4, 4, 4}, {4}},
        {{5, 6, 7}, {5, 6, 7}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::PrintToString(r.expected));
        polygon_mesh_face face = make_face(r.corners);
        for (int32_t i = 0; i < face.corner_count(); ++i)
            face.uv.push_back(vec2(float(i), 0));
        // Repeats are removed wherever they occur, not only next to each other; each value keeps
        // the position where it first appeared.
        face.remove_repeated_vertices();
        EXPECT_EQ(corners_of(face), r.expected);
        // The uv list stays whole when no corner was removed and is emptied when any corner was,
        // so no uv entry can outlive its corner.
        EXPECT_EQ(face.uv.count, face.corner_count() == int32_t(r.corners.size()) ? face.corner_count() : 0);
    }
}

TEST(polygon_mesh_face, a_vertex_on_an_edge_takes_interpolated_texture_coordinates)
{
    polygon_mesh_data mesh;
    for (vec3 p : {vec3(0, 0, 0), vec3(4, 0, 0), vec3(4, 4, 0), vec3(1, 0, 0)})
        mesh.add_vertex(mesh_vertex(p, 1.0f));
    polygon_mesh_face face = make_face({0, 1, 2});
    face.uv.push_back(vec2(0, 0));
    face.uv.push_back(vec2(1, 0));
    face.uv.push_back(vec2(1, 1));
    // Vertex 3 at (1, 0, 0) lies a quarter of the way along the edge from (0, 0, 0) to (4, 0, 0).
    // Its uv is therefore a quarter of the way from (0, 0) to (1, 0), which is (0.25, 0).
    face.insert_vertex_on_edge(mesh, 1, 3, 0);
    EXPECT_EQ(corners_of(face), (std::vector<int32_t>{0, 3, 1, 2}));
    expect_near(vec3(face.uv[1].x, face.uv[1].y, 0), vec3(0.25f, 0, 0));
}

TEST(polygon_mesh_face, a_vertex_equal_to_an_end_of_the_edge_is_inserted_once)
{
    polygon_mesh_data mesh;
    for (vec3 p : {vec3(0, 0, 0), vec3(4, 0, 0), vec3(4, 4, 0)})
        mesh.add_vertex(mesh_vertex(p, 1.0f));
    polygon_mesh_face face = make_face({0, 1, 2});
    // The inserted vertex equals the edge's first end, so the face gets corner 0 twice, but vertex
    // 0 is still added only once.
    face.insert_vertex_on_edge(mesh, 0, 0, 1);
    EXPECT_EQ(corners_of(face), (std::vector<int32_t>{0, 0, 1, 2}));
}

TEST(polygon_mesh_data, removing_a_vertex_takes_its_faces_and_edges_and_renumbers)
{
    polygon_mesh_data mesh = strip();
    // Both faces that use vertex 0 stay while face (0, 1, 2) goes. Every remaining index drops by
    // one, so (1, 3, 2) becomes (0, 2, 1) and the edges 1-2, 1-3, 2-3, 3-4 and 2-4 become the five
    // pairs listed below.
    mesh.remove_vertex(0);
    EXPECT_EQ(mesh.vertices.count, 4);
    ASSERT_EQ(mesh.faces.count, 2);
    EXPECT_EQ(corners_of(mesh.faces[0]), (std::vector<int32_t>{0, 2, 1}));
    EXPECT_EQ(edge_pairs(mesh),
              (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {0, 2}, {1, 2}, {1, 3}, {2, 3}}));
}

TEST(polygon_mesh_data, removing_marked_vertices_renumbers_what_stays)
{
    polygon_mesh_data mesh = strip();
    mesh.vertices[1].deleted = true;
    // Faces (0, 1, 2) and (1, 3, 2) touch vertex 1 and go. Face (2, 3, 4) is renumbered to (1, 2,
    // 3), and of the edges only 0-2, 2-3, 3-4 and 2-4 remain, renumbered.
    mesh.remove_marked_vertices();
    EXPECT_EQ(mesh.vertices.count, 4);
    ASSERT_EQ(mesh.faces.count, 1);
    EXPECT_EQ(corners_of(mesh.faces[0]), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(edge_pairs(mesh), (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {1, 2}, {1, 3}, {2, 3}}));
}

TEST(polygon_mesh_data, connecting_opposite_corners_of_a_quad_splits_it)
{
    polygon_mesh_data mesh;
    for (vec3 p : {vec3(0, 0, 0), vec3(1, 0, 0), vec3(1, 1, 0), vec3(0, 1, 0)})
        mesh.add_vertex(mesh_vertex(p, 1.0f));
    polygon_mesh_face quad = make_face({0, 1, 2, 3});
    for (int i = 0; i < 4; ++i)
        quad.uv.push_back(vec2(float(i), 0));
    mesh.add_face(quad);
    mesh.rebuild_edges();
    // The cut splits the quad into (0, 1, 2) and (2, 3, 0). Each corner keeps its own uv, so
    // vertex 3 still carries (3, 0).
    mesh.split_faces_between(0, 2);
    ASSERT_EQ(mesh.faces.count, 2);
    EXPECT_EQ(corners_of(mesh.faces[0]), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(corners_of(mesh.faces[1]), (std::vector<int32_t>{2, 3, 0}));
    EXPECT_EQ(mesh.faces[1].uv[1], vec2(3, 0));
    EXPECT_TRUE(mesh.has_edge(2, 0));
    // Corners that already share an edge are not cut into a face of two.
    mesh.split_faces_between(0, 1);
    EXPECT_EQ(mesh.faces.count, 2);
}

TEST(polygon_mesh_data, connecting_through_a_common_neighbour_adds_a_triangle)
{
    polygon_mesh_data mesh;
    for (vec3 p : {vec3(0, 0, 0), vec3(1, 1, 0), vec3(2, 0, 0), vec3(1, 3, 0)})
        mesh.add_vertex(mesh_vertex(p, 1.0f));
    mesh.add_face(make_face({0, 3, 1}));  // beside the new triangle, sharing the edge 0-1
    mesh.rebuild_edges();
    mesh.add_edge_between(1, 2);
    // No face holds both 0 and 2, but vertex 1 is joined to each of them by an edge, so a triangle
    // 0, 1, 2 is added rather than a face being cut.
    mesh.split_faces_between(0, 2);
    ASSERT_EQ(mesh.faces.count, 2);
    // Edge 0-1 runs 1 to 0 in the old face, so the new one runs 0 to 1.
    EXPECT_EQ(corners_of(mesh.faces[1]), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_TRUE(mesh.has_edge(0, 2));
}

TEST(polygon_mesh_data, a_new_face_turns_to_fit_its_neighbours)
{
    polygon_mesh_data mesh = strip();
    polygon_mesh_face clash = make_face({3, 4, 5});  // runs 3-4 as face 2 does
    // Face 2 (2, 3, 4) runs 3 to 4, the same way as the new face, so the new face is reversed and
    // the call reports true.
    EXPECT_TRUE(mesh.orient_like_neighbours(clash));
    EXPECT_EQ(corners_of(clash), (std::vector<int32_t>{5, 4, 3}));
    polygon_mesh_face both = make_face({2, 3, 1});  // 2-3 clashes, 3-1 matches
    EXPECT_FALSE(mesh.orient_like_neighbours(both));
}

TEST(polygon_mesh_data, errors_carry_their_locations)
{
    polygon_mesh_data mesh = strip();
    // Each call must raise a zolve_error with the given code and a matching source file and
    // position. The calls ask an edge for the far end of a vertex it lacks, an edge from a vertex
    // to itself, and a split between a vertex and itself.
    expect_zolve_error(414, "polygonmesh.cpp", 45, [] { mesh_edge(1, 2).other_end(3); });
    expect_zolve_error(414, "polygonmesh.cpp", 1353, [&] { mesh.add_edge_between(2, 2); });
    expect_zolve_error(414, "polygonmesh.cpp", 1247, [&] { mesh.split_faces_between(4, 4); });
}

TEST(polygon_mesh_data, vertex_indices_outside_the_list_change_nothing)
{
    polygon_mesh_data mesh = strip();
    const int32_t edges = mesh.edges.count, faces = mesh.faces.count;
    // The strip has vertices 0 to 4, so indices 5, 7, 9 and -1 all lie outside the list.
    const std::function<void()> calls[] = {
        [&] { mesh.add_face(make_face({0, 1, 5})); }, [&] { mesh.add_face(make_face({-1, 1, 2})); },
        [&] { mesh.add_edge(mesh_edge(0, 9)); },      [&] { mesh.add_edge_between(0, 5); },
        [&] { mesh.split_faces_between(0, 7); },      [&] { mesh.remove_vertex(5); },
    };
    for (size_t i = 0; i < std::size(calls); ++i) {
        SCOPED_TRACE(i);
        try {
            calls[i]();
            ADD_FAILURE() << "no error";
        } catch (const zolve_error& error) {
            EXPECT_EQ(error.code, 414);
            EXPECT_STREQ(error.detail, "Index out of range.");
        }
        // The counts are unchanged after each failure, so the range check comes before anything is
        // added or removed.
        EXPECT_EQ(mesh.vertices.count, 5);
        EXPECT_EQ(mesh.edges.count, edges);
        EXPECT_EQ(mesh.faces.count, faces);
    }
    // The intact strip passes check_indices. Once a face corner points at vertex 12, past the five
    // vertices, the check throws.
    mesh.check_indices();
    mesh.faces[2].vertex_number[1] = 12;
    EXPECT_THROW(mesh.check_indices(), zolve_error);
}

TEST(polygon_mesh_data, appending_raises_the_indices_and_moves_joint_paths)
{
    polygon_mesh_data mesh = strip();
    polygon_mesh_data other = strip();
    other.vertices[0].skin_bindings.set_stored_paths(new stored_joint_paths);
    // Indices from other are raised by 5, the vertex count of mesh, so its face (2, 3, 4) arrives
    // as face 5, (7, 8, 9).
    mesh.append_mesh(other);
    EXPECT_EQ(mesh.vertices.count, 10);
    EXPECT_EQ(corners_of(mesh.faces[5]), (std::vector<int32_t>{7, 8, 9}));
    EXPECT_EQ(mesh.edges.last().vertex1, 9);
    EXPECT_NE(mesh.vertices[5].skin_bindings.stored_paths(), nullptr);
    // The stored paths are moved to the appended vertex 5 and cleared on the source, so only one
    // mesh holds them afterwards.
    EXPECT_EQ(other.vertices[0].skin_bindings.stored_paths(), nullptr);
}

TEST(polygon_mesh_data, transforms_move_points_and_carry_normals)
{
    polygon_mesh_data mesh = make_cube();
    mesh.faces[0].corner_normals.append(vec3(0, 0, -1));
    // The translation acts first, then the scaling. Vertex 7 at (1, 1, 1) moves to (1, 1, 6) and
    // then to (2, 1, 6). The normal (0, 0, -1) is untouched because z is not scaled.
    mat4 m = scaling_matrix(vec3(2, 1, 1)) * translation_matrix(vec3(0, 0, 5));
    mesh.transform_vertices(m);
    mesh.transform_corner_normals(m);
    expect_near(mesh.vertices[7].position, vec3(2, 1, 6));
    expect_near(mesh.faces[0].corner_normals[0], vec3(0, 0, -1));
}
