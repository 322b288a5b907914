#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/geometry.h"
#include "geometry/meshes_class.h"
#include "render/raytrace/cell_overlap_tests.h"
#include "render/raytrace/element_test_support.h"

namespace {

bounding_box unit_cell()
{
    return box_of({0, 0, 0}, {1, 1, 1});
}

}  // namespace

TEST(cell_overlap_tests, a_box_straddles_a_plane_only_with_corners_on_both_sides)
{
    const bounding_box cell = unit_cell();
    struct row {
        const char* name;
        double plane[4];
        int32_t straddles;
    };
    const row rows[] = {
        {"through the middle", {0, 0, 1, -0.5}, 1},
        {"beside it", {0, 0, 1, -2}, 0},
        {"on its top face: corners there count as negative", {0, 0, 1, -1}, 0},
        {"on its bottom face: the other corners are positive", {0, 0, 1, 0}, 1},
        {"slanted through one corner only", {1, 1, 1, -2.9}, 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(box_straddles_plane(cell, r.plane), r.straddles);
    }
}

// "What must hold": inside: true; its plane cuts the cell but its area passes
// beside: false; one touching vertex: false.
TEST(cell_overlap_tests, triangles_meet_a_cell_only_with_some_area)
{
    raytracing_element_store store(1);
    struct row {
        const char* name;
        vec3 a, b, c;
        bool meets;
    };
    const row rows[] = {
        {"inside the cell", {0.2f, 0.2f, 0.5f}, {0.8f, 0.2f, 0.5f}, {0.5f, 0.8f, 0.5f}, true},
        {"inside, its first vertex on a face", {0, 0.2f, 0.5f}, {0.8f, 0.2f, 0.5f}, {0.5f, 0.8f, 0.5f}, true},
        {"crossing the cell", {-1, -1, 0.5f}, {3, -1, 0.5f}, {-1, 3, 0.5f}, true},
        {"its plane cuts the cell, its area passes beside", {1.5f, 1.5f, 0.5f}, {3, 1.5f, 0.5f}, {1.5f, 3, 0.5f},
         false},
        {"one vertex touching a corner", {1, 1, 1}, {3, 1, 0}, {1, 3, 0}, false},
        {"one edge lying along a face edge", {0, 0, 1}, {1, 0, 1}, {0.5f, -1, 0}, false},
        {"wholly above the cell", {0, 0, 2}, {1, 0, 2}, {0, 1, 2}, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        auto* triangle = store.add(make_triangle(r.a, r.b, r.c));
        EXPECT_EQ(element_meets_cell(*triangle, unit_cell(), 0.0f), r.meets);
    }
    // A margin brings the touching vertex's neighbourhood in.
    auto* near = store.add(make_triangle({1.01f, 0.2f, 0.5f}, {2, 0.2f, 0.5f}, {1.5f, 0.8f, 0.5f}));
    EXPECT_FALSE(element_meets_cell(*near, unit_cell(), 0.0f));
    EXPECT_TRUE(element_meets_cell(*near, unit_cell(), 0.1f));
}

TEST(cell_overlap_tests, a_polygon_of_five_vertices_is_decided_by_its_plane)
{
    raytracing_element_store store(1);
    polygon_element_class pentagon;
    // Beside the cell, in a plane that cuts it.
    const vec3 points[5] = {{2, 2, 0.5f}, {3, 2, 0.5f}, {3.5f, 2.5f, 0.5f}, {3, 3, 0.5f}, {2, 3, 0.5f}};
    pentagon.add_contour(5, points);
    ASSERT_TRUE(pentagon.set_plane_from_first_contour());
    auto* five = store.add(std::move(pentagon));
    EXPECT_TRUE(element_meets_cell(*five, unit_cell(), 0.0f));

    polygon_element_class quad;
    quad.add_contour(4, points);
    ASSERT_TRUE(quad.set_plane_from_first_contour());
    auto* four = store.add(std::move(quad));
    EXPECT_FALSE(element_meets_cell(*four, unit_cell(), 0.0f));

    // Kinds without a polygon meet every cell their box reaches.
    auto* sphere = store.add(make_sphere({5, 5, 5}, 1));
    EXPECT_TRUE(element_meets_cell(*sphere, unit_cell(), 0.0f));
}

TEST(cell_overlap_tests, facets_test_their_corners_with_wrapped_grid_indices)
{
    raytracing_element_store store(1);
    shared_pointer_template<meshes_class> grid(new meshes_class);
    grid->set_size(2, 2);
    // Row 1 wraps back to row 0 when r + 1 = 2.
    grid->node(0, 0).position = {0.2f, 0.2f, 0.5f};
    grid->node(0, 1).position = {0.8f, 0.2f, 0.5f};
    grid->node(1, 0).position = {5, 5, 5};
    grid->node(1, 1).position = {6, 5, 5};
    const int32_t index = store.add_mesh_grid(nullptr, grid.get(), nullptr);
    mesh_element_class facet;
    facet.grid_index = index;
    facet.row = 1;  // corners (1, 0), (1, 1) far away, and (2, 1): (0, 1) in the cell
    facet.facet_type = mesh_facet_upper;
    vec3 corners[4];
    mesh_element_class probe = facet;
    probe.grid = &store.mesh_grid(index);
    probe.corner_positions(corners);
    double plane[4];
    ASSERT_TRUE(polygon_plane(3, corners, plane));
    for (int32_t i = 0; i < 4; ++i)
        facet.plane[i] = plane[i];
    auto* stored = store.add(std::move(facet));
    EXPECT_EQ(corners[2], vec3(0.8f, 0.2f, 0.5f));
    EXPECT_TRUE(element_meets_cell(*stored, unit_cell(), 0.0f));
    bounding_box far_cell;
    far_cell.include({10, 10, 10});
    far_cell.include({11, 11, 11});
    EXPECT_FALSE(element_meets_cell(*stored, far_cell, 0.0f));

    polygonmesh_element_class face;
    face.vertex_count = 3;
    face.vertices[0].position = {0.2f, 0.2f, 0.5f};
    face.vertices[1].position = {0.8f, 0.2f, 0.5f};
    face.vertices[2].position = {0.5f, 0.8f, 0.5f};
    face.plane[2] = 1;
    face.plane[3] = -0.5;
    EXPECT_TRUE(element_meets_cell(*store.add(std::move(face)), unit_cell(), 0.0f));
    // Corners all outside, the face across the cell.
    polygonmesh_element_class across;
    across.vertex_count = 3;
    across.vertices[0].position = {-1, -1, 0.5f};
    across.vertices[1].position = {3, -1, 0.5f};
    across.vertices[2].position = {-1, 3, 0.5f};
    across.plane[2] = 1;
    across.plane[3] = -0.5;
    EXPECT_TRUE(element_meets_cell(*store.add(std::move(across)), unit_cell(), 0.0f));
}

// A concave quadrilateral gains several vertices at one plane: clipping must
// not run past its buffers (twelve vertices after four planes here).
TEST(cell_overlap_tests, a_concave_quadrilateral_clips_within_its_buffers)
{
    bounding_box box;
    box.include({-1, -1, -1});
    box.include({1, 1, 1});
    const vec3 quad[4] = {{0.7377859f, 2.2279191f, 0.8337460f},
                          {1.1281367f, -1.6788702f, -1.7033080f},
                          {-2.1746212f, 0.0822258f, 2.3601253f},
                          {1.1609952f, -1.7243812f, -0.2922134f}};
    vec3 a[32], b[32];
    int32_t n = 4, most = 4;
    for (int32_t i = 0; i < 4; ++i)
        a[i] = quad[i];
    for (int32_t plane = 0; plane < 6 && n > 2; ++plane) {
        n = clip_polygon_stage(plane, plane & 1 ? b : a, n, plane & 1 ? a : b, 32);
        most = std::max(most, n);
    }
    EXPECT_GT(most, 10);
    EXPECT_EQ(clip_test_polygon(box, 4, quad), n > 2);
}

TEST(cell_overlap_tests, limits_of_the_clip_test)
{
    const vec3 points[5] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
    vec3 out[8];
    expect_error_at_file(414, "cell_overlap_tests", [&] { clip_polygon_stage(6, points, 3, out, 8); });
    expect_error_at_file(414, "cell_overlap_tests", [&] { clip_test_polygon(unit_cell(), 5, points); });
    // A stage keeps the part on the plane's side, crossings set exactly onto it.
    const vec3 across[3] = {{-2, 0, 0}, {0, 0, 0}, {0, 0.5f, 0}};
    ASSERT_EQ(clip_polygon_stage(0, across, 3, out, 8), 4);
    EXPECT_EQ(out[0].x, -1.0f);
    EXPECT_EQ(out[3].x, -1.0f);
}
