/*
 * Tests the routines that decide whether a ray-tracing element reaches a box-shaped cell. They
 * check the plane-straddle test, element_meets_cell for triangles, polygons, spheres, grid-mesh
 * facets and polygon-mesh faces, and the staged polygon clipper's buffer and argument limits. A
 * seeded pseudo-random run then checks that the quick triangle test, whenever it gives a definite
 * answer, agrees with clip_test_polygon. The tests share only the unit_cell helper and the
 * overlap_cases generator; each store is local to its test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/geometry.h"
#include "geometry/meshes_class.h"
#include "render/raytrace/cell_overlap_tests.h"
#include "render/raytrace/element_test_support.h"

namespace {

// Builds a fresh box from (0, 0, 0) to (1, 1, 1) on each call, so no test can change another's
// cell.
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
    // Each plane is a, b, c, d with value a x + b y + c z + d; a corner counts as positive only
    // when that value is above zero. For {0, 0, 1, -1} the corners give -1 or 0, so none is
    // positive and the answer is 0. For {1, 1, 1, -2.9} only (1, 1, 1) gives 0.1, so the box
    // straddles.
    const row rows[] = {
        {"through the middle", {0, 0, 1, -0.5}, 1},
        {"beside it", {0, 0, 1, -2}, 0},
        {"on its top face: corners there count as negative", {0, 0, 1, -1}, 0},
        {"on its bottom face: the other corners are positive", {0, 0, 1, 0}, 1},
        {"slanted through one corner only", {1, 1, 1, -2.9}, 1},
    };
    for (const row& r : rows) {
        // Names the failing row in the gtest output, since all rows share one EXPECT.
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
        // Every row adds its own triangle to the one store, and the returned pointer is what
        // element_meets_cell reads.
        auto* triangle = store.add(make_triangle(r.a, r.b, r.c));
        EXPECT_EQ(element_meets_cell(*triangle, unit_cell(), 0.0f), r.meets);
    }
    // A margin brings the touching vertex's neighbourhood in.
    auto* near = store.add(make_triangle({1.01f, 0.2f, 0.5f}, {2, 0.2f, 0.5f}, {1.5f, 0.8f, 0.5f}));
    // The nearest vertex lies 0.01 beyond the face x = 1, so a zero margin misses it and a margin
    // of 0.1 takes it in.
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
    // All five points lie at x and y of 2 or more, outside the cell, yet the answer is true
    // because the plane z = 0.5 cuts the cell.
    EXPECT_TRUE(element_meets_cell(*five, unit_cell(), 0.0f));

    polygon_element_class quad;
    quad.add_contour(4, points);
    ASSERT_TRUE(quad.set_plane_from_first_contour());
    auto* four = store.add(std::move(quad));
    // The first four of the same points, as a quadrilateral, are tested by their area and found
    // beside the cell.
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
    // Only the copy gets a grid pointer, so corner_positions can read the node positions; the
    // stored facet carries just the grid index.
    mesh_element_class probe = facet;
    probe.grid = &store.mesh_grid(index);
    probe.corner_positions(corners);
    double plane[4];
    // The facet's plane comes from its first three corners: (5, 5, 5), (6, 5, 5) and the wrapped
    // (0.8, 0.2, 0.5).
    ASSERT_TRUE(polygon_plane(3, corners, plane));
    for (int32_t i = 0; i < 4; ++i)
        facet.plane[i] = plane[i];
    auto* stored = store.add(std::move(facet));
    // The third corner is node (0, 1), reached because row 2 wraps to row 0 in a grid of two rows.
    EXPECT_EQ(corners[2], vec3(0.8f, 0.2f, 0.5f));
    EXPECT_TRUE(element_meets_cell(*stored, unit_cell(), 0.0f));
    // Built from two included points, so it spans (10, 10, 10) to (11, 11, 11), away from all
    // three corners.
    bounding_box far_cell;
    far_cell.include({10, 10, 10});
    far_cell.include({11, 11, 11});
    EXPECT_FALSE(element_meets_cell(*stored, far_cell, 0.0f));

    polygonmesh_element_class face;
    face.vertex_count = 3;
    face.vertices[0].position = {0.2f, 0.2f, 0.5f};
    face.vertices[1].position = {0.8f, 0.2f, 0.5f};
    face.vertices[2].position = {0.5f, 0.8f, 0.5f};
    // The plane is z = 0.5, written as 0 x + 0 y + 1 z - 0.5; plane[0] and plane[1] keep their
    // defaults.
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
    // Both buffers hold 32 vertices, well above the twelve the clipping reaches here.
    vec3 a[32], b[32];
    int32_t n = 4, most = 4;
    for (int32_t i = 0; i < 4; ++i)
        a[i] = quad[i];
    // Even stages read a and write b, odd stages the reverse. Stage 0 keeps x of -1 or more, as
    // the last test shows, so the six stages clip to the same cube as box. The loop stops once
    // fewer than three vertices remain.
    for (int32_t plane = 0; plane < 6 && n > 2; ++plane) {
        n = clip_polygon_stage(plane, plane & 1 ? b : a, n, plane & 1 ? a : b, 32);
        most = std::max(most, n);
    }
    EXPECT_GT(most, 10);
    // clip_test_polygon must answer true exactly when the hand-run stages left a polygon of three
    // or more vertices.
    EXPECT_EQ(clip_test_polygon(box, 4, quad), n > 2);
}

TEST(cell_overlap_tests, limits_of_the_clip_test)
{
    const vec3 points[5] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
    vec3 out[8];
    // Plane index 6 lies past the six stages and must raise the error.
    expect_error_at_file(414, "cell_overlap_tests", [&] { clip_polygon_stage(6, points, 3, out, 8); });
    // A polygon of five vertices is refused by clip_test_polygon with the same error.
    expect_error_at_file(414, "cell_overlap_tests", [&] { clip_test_polygon(unit_cell(), 5, points); });
    // A stage keeps the part on the plane's side, crossings set exactly onto it.
    const vec3 across[3] = {{-2, 0, 0}, {0, 0, 0}, {0, 0.5f, 0}};
    // Edge (-2, 0, 0) to (0, 0, 0) crosses x = -1 at (-1, 0, 0), and the closing edge from (0,
    // 0.5, 0) crosses it at (-1, 0.25, 0). With the two kept vertices that gives four, the
    // crossings first and last.
    ASSERT_EQ(clip_polygon_stage(0, across, 3, out, 8), 4);
    EXPECT_EQ(out[0].x, -1.0f);
    EXPECT_EQ(out[3].x, -1.0f);
}

namespace {

// The straddle test as eight corners each compared.
int32_t straddles_by_every_corner(const bounding_box& box, const double plane[4])
{
    // Corner bits 1, 2 and 4 choose maximum or minimum in x, y and z, so the loop visits all eight
    // corners. A value of exactly zero counts with the negative ones.
    int32_t positive = 0;
    for (int32_t corner = 0; corner < 8; ++corner) {
        const double x = (corner & 1) ? box.maximum.x : box.minimum.x;
        const double y = (corner & 2) ? box.maximum.y : box.minimum.y;
        const double z = (corner & 4) ? box.maximum.z : box.minimum.z;
        if (plane[0] * x + plane[1] * y + plane[2] * z + plane[3] > 0.0)
            ++positive;
    }
    // Only a mix of positive and non-positive corners is a straddle; none positive or all eight
    // positive gives 0.
    return positive != 0 && positive != 8 ? 1 : 0;
}

struct overlap_cases {
    // A fixed seed makes every run produce the same 200000 cases.
    uint32_t state = 12345;
    float uniform(float low, float high)
    {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits over 2^24 give a fraction in [0, 1), which is scaled into low to high.
        return low + (high - low) * float(state >> 8) / float(1u << 24);
    }
    vec3 point(float low, float high) { return {uniform(low, high), uniform(low, high), uniform(low, high)}; }
    // A corner, an edge point or a face point of the box.
    vec3 on_border(const bounding_box& box)
    {
        vec3 p = point(0, 1);
        // uniform(1, 4) truncates to 1, 2 or 3; the same axis may be drawn twice, leaving fewer
        // coordinates on the border.
        const int32_t fixed = int32_t(uniform(1, 4));  // 1..3 coordinates on the border
        for (int32_t k = 0; k < fixed; ++k) {
            // The % 3 keeps the axis below 3 should float rounding give exactly 3.
            const int32_t axis = int32_t(uniform(0, 3)) % 3;
            p[axis] = uniform(0, 1) < 0.5f ? 0.0f : 1.0f;
        }
        // Maps the unit-cube point onto the box, so a coordinate of 0 or 1 lands on a face of the
        // box.
        return box.minimum + vec3(p.x * (box.maximum.x - box.minimum.x), p.y * (box.maximum.y - box.minimum.y),
                                  p.z * (box.maximum.z - box.minimum.z));
    }
};

}  // namespace

// The quick test answers only where the clip test would answer the same; it
// leaves touching and grazing triangles to the clip test.
TEST(cell_overlap_tests, the_quick_triangle_test_agrees_with_clipping)
{
    overlap_cases cases;
    int32_t answered[3] = {0, 0, 0};
    for (int32_t n = 0; n < 200000; ++n) {
        bounding_box box;
        const vec3 low = cases.point(-2, 2);
        box.include(low);
        // Each side of the box is at least 0.01 long, so the box is never flat.
        box.include(low + cases.point(0.01f, 3));
        vec3 t[3];
        // Kind 0 keeps the wide random triangle built below; kinds 1 to 5 replace some or all of
        // its vertices.
        const int32_t kind = n % 6;
        const vec3 middle = (box.minimum + box.maximum) * 0.5f;
        const vec3 size = box.maximum - box.minimum;
        const float reach = std::max({size.x, size.y, size.z});
        for (int32_t i = 0; i < 3; ++i)
            t[i] = middle + cases.point(-2, 2) * reach;
        if (kind == 1) {
            // A vertex on the border, the others anywhere.
            t[0] = cases.on_border(box);
        } else if (kind == 2) {
            // An edge through a border point, the third vertex anywhere.
            const vec3 p = cases.on_border(box);
            const vec3 along = cases.point(-1, 1);
            t[0] = p + along * cases.uniform(0, 2) * reach;
            t[1] = p - along * cases.uniform(0, 2) * reach;
        } else if (kind == 3) {
            // As 2, nudged off the border by a tiny amount.
            const vec3 p = cases.on_border(box) + cases.point(-1, 1) * (reach * std::pow(10.0f, cases.uniform(-9, -2)));
            const vec3 along = cases.point(-1, 1);
            t[0] = p + along * reach;
            t[1] = p - along * reach;
        } else if (kind == 4) {
            // Small, inside or near the box.
            for (int32_t i = 0; i < 3; ++i)
                t[i] = middle + cases.point(-0.6f, 0.6f) * reach + cases.point(-0.05f, 0.05f) * reach;
        } else if (kind == 5) {
            // In the plane of a box face.
            const int32_t axis = n / 6 % 3;
            const float face = (n / 18) % 2 ? box.maximum[axis] : box.minimum[axis];
            for (vec3& v : t)
                v[axis] = face;
        }
        double plane[4];
        // Degenerate triangles have no plane and skip this check; the straddle test must match the
        // eight-corner count exactly.
        if (polygon_plane(3, t, plane)) {
            SCOPED_TRACE(n);
            ASSERT_EQ(box_straddles_plane(box, plane), straddles_by_every_corner(box, plane));
        }
        const triangle_box_answer quick = triangle_meets_box(box, t);
        // The enum's integer value indexes the tally of apart, meets and unsure answers.
        ++answered[int(quick)];
        if (quick == triangle_box_answer::unsure)
            continue;
        SCOPED_TRACE(n);
        // A definite quick answer must equal the clip test; unsure cases were skipped above.
        ASSERT_EQ(quick == triangle_box_answer::meets, clip_test_polygon(box, 3, t));
    }
    // The quick test decides most cases by itself.
    EXPECT_GT(answered[int(triangle_box_answer::apart)], 30000);
    EXPECT_GT(answered[int(triangle_box_answer::meets)], 80000);
    EXPECT_LT(answered[int(triangle_box_answer::unsure)], 60000);
}

TEST(cell_overlap_tests, the_quick_triangle_test_leaves_touching_to_clipping)
{
    const bounding_box cell = unit_cell();
    struct row {
        const char* name;
        vec3 a, b, c;
        triangle_box_answer answer;
    };
    const row rows[] = {
        {"inside", {0.2f, 0.2f, 0.5f}, {0.8f, 0.2f, 0.5f}, {0.5f, 0.8f, 0.5f}, triangle_box_answer::meets},
        {"crossing", {-1, -1, 0.5f}, {3, -1, 0.5f}, {-1, 3, 0.5f}, triangle_box_answer::meets},
        {"its plane cuts the cell, its area beside", {1.5f, 1.5f, 0.5f}, {3, 1.5f, 0.5f}, {1.5f, 3, 0.5f},
         triangle_box_answer::apart},
        {"one vertex touching a corner", {1, 1, 1}, {3, 1, 0}, {1, 3, 0}, triangle_box_answer::unsure},
        {"one edge along a face edge", {0, 0, 1}, {1, 0, 1}, {0.5f, -1, 0}, triangle_box_answer::unsure},
        {"in the plane of the top face", {0.2f, 0.2f, 1}, {0.8f, 0.2f, 1}, {0.5f, 0.8f, 1},
         triangle_box_answer::unsure},
        {"needle-thin", {0.2f, 0.5f, 0.5f}, {0.8f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, triangle_box_answer::unsure},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        const vec3 t[3] = {r.a, r.b, r.c};
        EXPECT_EQ(triangle_meets_box(cell, t), r.answer);
    }
}
