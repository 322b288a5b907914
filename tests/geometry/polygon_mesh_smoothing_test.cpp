/*
 * Tests creases, per-corner normals, edge adjacency queries, orientation repair and subdivision of
 * polygon_mesh_data. Meshes get rebuild_edges and compute_face_planes before compute_normals, in
 * that order, which two_quads already does. Adjacency queries run inside a mesh_adjacency_scope.
 * Orientation is checked inside an orientation_scope and again after it ends, to see that the
 * faces are restored. Subdivision is exercised both directly through subdivide_into and through
 * polygon_mesh_class::subdivided, whose result the caller owns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "geometry/mesh_adjacency.h"
#include "geometry/orientation_scope.h"
#include "geometry/polygon_mesh_data.h"
#include "mesh_test_support.h"
#include "scene/polygon_mesh_class.h"
#include "support/expect_zolve_error.h"
#include "support/math_test_support.h"

namespace {

// Two unit squares side by side over the edge 1-2; the second runs that edge
// as given.
polygon_mesh_data two_quads(bool second_agrees, float bend = 0.0f)
{
    polygon_mesh_data mesh;
    for (vec3 p :
         {vec3(0, 0, 0), vec3(1, 0, 0), vec3(1, 1, 0), vec3(0, 1, 0), vec3(2, 0, bend), vec3(2, 1, bend)})
        mesh.add_vertex(mesh_vertex(p, 1.0f));
    mesh.add_face(make_face({0, 1, 2, 3}));
    // Face 0 runs the shared edge 1 to 2. (1, 4, 5, 2) runs it 2 to 1, the opposite way, while (2,
    // 5, 4, 1) runs it 1 to 2, the same way as face 0.
    mesh.add_face(second_agrees ? make_face({1, 4, 5, 2}) : make_face({2, 5, 4, 1}));
    mesh.rebuild_edges();
    mesh.compute_face_planes();
    return mesh;
}

int32_t edge_index(const polygon_mesh_data& mesh, int32_t a, int32_t b)
{
    // Returns the first edge that joins a and b, or -1 when there is none.
    for (int32_t e = 0; e < mesh.edges.count; ++e)
        if (mesh.edges[e].joins(a, b))
            return e;
    return -1;
}

}  // namespace

TEST(polygon_mesh_smoothing, a_cube_at_thirty_degrees_creases_every_edge)
{
    polygon_mesh_data cube = make_cube();
    // Cube faces meet at 90 degrees, past the default 30, so every edge creases, each vertex lies
    // on three creases, and each corner normal equals its face normal.
    cube.compute_normals();
    for (const mesh_edge& edge : cube.edges)
        EXPECT_EQ(edge.crease, 1);
    for (const mesh_vertex& vertex : cube.vertices)
        EXPECT_EQ(vertex.crease_count, 3);
    for (const polygon_mesh_face& face : cube.faces)
        for (const vec3& n : face.corner_normals)
            expect_near(n, face.plane_normal());
}

TEST(polygon_mesh_smoothing, a_cube_at_a_hundred_degrees_is_smooth)
{
    polygon_mesh_data cube = make_cube();
    // At 100 degrees the 90-degree folds stay smooth. A vertex normal then averages (1, 0, 0), (0,
    // 1, 0) and (0, 0, 1), which normalizes to (k, k, k) with k = 1/sqrt(3).
    cube.set_threshold(100);
    cube.compute_normals();
    for (const mesh_edge& edge : cube.edges)
        EXPECT_EQ(edge.crease, 0);
    const float k = 1.0f / std::sqrt(3.0f);
    // Vertex 7 is the corner (1, 1, 1).
    expect_near(cube.vertices[7].normal, vec3(k, k, k));
    const polygon_mesh_face& top = cube.faces[1];
    expect_near(top.corner_normals[2], vec3(k, k, k));
}

TEST(polygon_mesh_smoothing, creases_follow_face_count_direction_and_angle)
{
    struct row {
        const char* name;
        bool agrees;
        float bend;
        int32_t expected;
    };
    const row rows[] = {
        {"flat neighbours", true, 0.0f, 0},
        {"same direction on the shared edge", false, 0.0f, 1},
        {"folded past the threshold", true, 1.0f, 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        polygon_mesh_data mesh = two_quads(r.agrees, r.bend);
        mesh.compute_normals();
        EXPECT_EQ(mesh.edges[edge_index(mesh, 1, 2)].crease, r.expected);
        // Edge 0-1 belongs to face 0 alone, so it never creases.
        EXPECT_EQ(mesh.edges[edge_index(mesh, 0, 1)].crease, 0);  // one face
    }
    polygon_mesh_data three = two_quads(true);
    three.add_vertex(mesh_vertex(vec3(1, 0.5f, -1), 1.0f));
    three.add_face(make_face({1, 2, 6}));
    three.rebuild_edges();
    three.compute_face_planes();
    // A third face on edge 1-2 creases it, although the first two faces agree and lie flat.
    three.compute_normals();
    EXPECT_EQ(three.edges[edge_index(three, 1, 2)].crease, 1);
}

TEST(polygon_mesh_smoothing, corner_normals_stop_at_creases)
{
    // Three quads folded up at the second edge: the middle face's corners on
    // the flat side share the first face's normal, those at the fold do not.
    polygon_mesh_data mesh = two_quads(true);
    mesh.add_vertex(mesh_vertex(vec3(2, 0, 1), 1.0f));
    mesh.add_vertex(mesh_vertex(vec3(2, 1, 1), 1.0f));
    mesh.add_face(make_face({4, 6, 7, 5}));
    mesh.rebuild_edges();
    mesh.compute_face_planes();
    // The wall stands at 90 degrees to the middle face, past the 30-degree threshold, so edge 4-5
    // creases and the wall's corners take its own plane normal.
    mesh.compute_normals();
    const polygon_mesh_face& middle = mesh.faces[1];
    expect_near(middle.corner_normals[0], vec3(0, 0, 1));  // vertex 1, smooth
    expect_near(middle.corner_normals[1], vec3(0, 0, 1));  // vertex 4, at the crease
    const polygon_mesh_face& wall = mesh.faces[2];
    expect_near(wall.corner_normals[0], wall.plane_normal());
}

TEST(polygon_mesh_smoothing, walks_end_on_repeated_corners_and_shared_edges)
{
    // A face that holds a vertex twice and an edge with three faces would lead
    // the fan walks round for ever.
    polygon_mesh_data mesh = two_quads(true);
    mesh.add_vertex(mesh_vertex(vec3(1, 0.5f, -1), 1.0f));
    mesh.add_face(make_face({1, 2, 6, 2}));
    mesh.add_face(make_face({2, 1, 6}));
    mesh.rebuild_edges();
    mesh.compute_face_planes();
    mesh.compute_normals();
    mesh.round = 0.5f;
    polygon_mesh_data target;
    // The check only asks that subdivision returns with more faces than it started with; reaching
    // the check is what proves the walks end.
    mesh.subdivide_into(target, false);
    EXPECT_GT(target.faces.count, mesh.faces.count);
}

TEST(polygon_mesh_smoothing, adjacency_queries_follow_the_directed_edges)
{
    polygon_mesh_data mesh = two_quads(true);
    // The queries below are made while the scope is alive.
    mesh_adjacency_scope scope(mesh);
    const int32_t shared = edge_index(mesh, 1, 2);
    // In face 0 the edge leaving vertex 1 is 1 to 2. In face 1, (1, 4, 5, 2), the edge arriving at
    // vertex 1 is 2 to 1. Both name the shared edge.
    EXPECT_EQ(mesh.edge_after_corner(0, 1, true), shared);
    EXPECT_EQ(mesh.edge_before_corner(1, 1, true), shared);
    EXPECT_EQ(mesh.face_with_edge_from(shared, 1, true), 0);
    EXPECT_EQ(mesh.face_with_edge_to(shared, 1, true), 1);
    EXPECT_EQ(mesh.edge_before_corner(-1, 1, true), -1);
    EXPECT_EQ(mesh.face_with_edge_from(edge_index(mesh, 1, 4), 1, true), 1);
    // Only face 1 uses edge 1-4, and it leaves vertex 1 along it, so no face arrives at 1 that
    // way.
    EXPECT_EQ(mesh.face_with_edge_to(edge_index(mesh, 1, 4), 1, true), -1);
}

TEST(polygon_mesh_smoothing, an_edge_in_the_wrong_chain_is_an_inconsistency)
{
    polygon_mesh_data mesh = two_quads(true);
    mesh_adjacency_scope scope(mesh);
    // Overwriting the shared edge with 3-4 breaks the edge chain around vertex 1. With false as
    // the last argument, each query raises an error at its own position.
    mesh.edges[edge_index(mesh, 1, 2)] = mesh_edge(3, 4);
    expect_zolve_error(414, "polygonmesh.cpp", 838, [&] { mesh.edge_before_corner(0, 1, false); });
    expect_zolve_error(414, "polygonmesh.cpp", 873, [&] { mesh.edge_after_corner(0, 1, false); });
}

TEST(polygon_mesh_orientation, repair_reverses_the_disagreeing_faces_and_the_scope_undoes_it)
{
    polygon_mesh_data mesh = make_cube();
    mesh.faces[1].reverse();
    mesh.faces[3].reverse();
    const polygon_mesh_data before = mesh;
    {
        orientation_scope scope(mesh);
        bool same = false;
        for (int32_t f = 0; f < mesh.faces.count; ++f)
            for (int32_t g = 0; g < mesh.faces.count; ++g)
                if (f != g && mesh.faces_share_edge(f, g, same)) {
                    // Inside the scope, every pair of faces that share an edge runs it in opposite
                    // directions.
                    EXPECT_FALSE(same) << f << " " << g;
                }
        int flipped = 0;
        for (const polygon_mesh_face& face : mesh.faces)
            flipped += face.flip;
        // Flipping either the two reversed faces or the other four makes the cube consistent, so
        // either count is accepted.
        EXPECT_TRUE(flipped == 2 || flipped == 4);
    }
    // Once the scope ends, every face has its original corner order again.
    for (int32_t f = 0; f < mesh.faces.count; ++f)
        EXPECT_EQ(corners_of(mesh.faces[f]), corners_of(before.faces[f]));
}

TEST(polygon_mesh_orientation, a_consistent_mesh_flips_nothing)
{
    polygon_mesh_data mesh = make_cube();
    mesh.faces[2].flip = true;
    // The cube is already consistent, so the flip set on face 2 beforehand is cleared rather than
    // kept.
    mesh.make_orientation_consistent();
    for (const polygon_mesh_face& face : mesh.faces)
        EXPECT_FALSE(face.flip);
}

TEST(polygon_mesh_subdivision, one_pass_over_a_cube)
{
    polygon_mesh_data cube = make_cube();
    polygon_mesh_data target;
    cube.subdivide_into(target, true);
    // Each cube face yields a shrunken quad of its own four points, giving 6 * 4 = 24 vertices.
    // There are 8 corner triangles and 12 edge quads. Their sides, 24 + 24 + 48 = 96, pair up into
    // 48 edges.
    EXPECT_EQ(target.vertices.count, 24);
    ASSERT_EQ(target.faces.count, 6 + 8 + 12);
    for (int32_t f = 0; f < 6; ++f)
        EXPECT_EQ(target.faces[f].corner_count(), 4);
    for (int32_t f = 6; f < 14; ++f)
        EXPECT_EQ(target.faces[f].corner_count(), 3);
    for (int32_t f = 14; f < 26; ++f)
        EXPECT_EQ(target.faces[f].corner_count(), 4);
    EXPECT_EQ(target.edges.count, 48);
    // With R = 1 a face point is the mean of its corner, the two edge
    // midpoints and the centroid: (0, 0, 0) of the bottom face goes to 0.25.
    expect_near(target.vertices[0].position, vec3(0.25f, 0.25f, 0));
    // The result is closed and agrees in orientation: every edge has two faces.
    target.compute_face_planes();
    target.set_threshold(180);
    // At 180 degrees no fold can crease, so a crease left here could only come from an edge with
    // the wrong face count or direction.
    target.compute_normals();
    for (const mesh_edge& edge : target.edges)
        EXPECT_EQ(edge.crease, 0);
}

TEST(polygon_mesh_subdivision, an_open_quad_keeps_one_face)
{
    polygon_mesh_data mesh;
    for (vec3 p : {vec3(0, 0, 0), vec3(1, 0, 0), vec3(1, 1, 0), vec3(0, 1, 0)})
        mesh.add_vertex(mesh_vertex(p, 1.0f));
    polygon_mesh_face quad = make_face({0, 1, 2, 3});
    for (vec2 uv : {vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 1)})
        quad.uv.push_back(uv);
    mesh.add_face(quad);
    mesh.rebuild_edges();
    mesh.round = 1;
    polygon_mesh_data target;
    mesh.subdivide_into(target, false);
    EXPECT_EQ(target.vertices.count, 4);
    ASSERT_EQ(target.faces.count, 1);
    EXPECT_EQ(target.edges.count, 4);
    // The uv is the mean of the corner (0, 0), the midpoints (0.5, 0) and (0, 0.5), and the
    // centroid (0.5, 0.5), which gives (0.25, 0.25).
    expect_near(vec3(target.faces[0].uv[0].x, target.faces[0].uv[0].y, 0), vec3(0.25f, 0.25f, 0));
    EXPECT_EQ(target.round, 1.0f);
}

TEST(polygon_mesh_subdivision, subdivided_needs_a_round_amount_and_passes)
{
    polygon_mesh_class shape(nullptr, make_cube());
    // subdivided returns nullptr when round is 0 or when zero passes are asked for.
    EXPECT_EQ(shape.subdivided(2), nullptr);  // round 0
    shape.mesh.round = 0.5f;
    EXPECT_EQ(shape.subdivided(0), nullptr);
    std::unique_ptr<polygon_mesh_data> once(shape.subdivided(1));
    std::unique_ptr<polygon_mesh_data> twice(shape.subdivided(2));
    ASSERT_TRUE(once && twice);
    EXPECT_EQ(once->faces.count, 26);
    EXPECT_EQ(twice->vertices.count, 4 * 26 - 8 * 1);  // corners of 18 quads and 8 triangles
}

TEST(polygon_mesh_subdivision, the_shape_keeps_its_own_orientation)
{
    polygon_mesh_class shape(nullptr, make_cube());
    shape.mesh.faces[0].reverse();
    shape.mesh.faces[4].reverse();
    shape.mesh.round = 1;
    const polygon_mesh_data before = shape.mesh;
    std::unique_ptr<polygon_mesh_data> result(shape.subdivided(1));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->faces.count, 26);
    for (int32_t f = 0; f < 6; ++f)
        EXPECT_EQ(corners_of(shape.mesh.faces[f]), corners_of(before.faces[f]));
}
