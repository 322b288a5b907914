/*
 * Exercises the intersection routines of raytracing elements: planar kinds (triangles, polygons,
 * mesh and polygon-mesh facets), quadrics (spheres, cylinders, disks) and the helpers for sector
 * angles, facet normals and point-in-facet tests. Each test adds elements to a
 * raytracing_element_store and calls prepare_threads before taking a tracer_state per thread
 * index, because the store refuses tracers before preparation or after a later add. intersect gets
 * the element being left, whether leaving it is allowed, the tracer, the ray and a [tmin, tmax]
 * window, fills a hit array and returns the hit count. Within one ray an element is handed out
 * once, so independent queries begin with next_ray.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "geometry/meshes_class.h"
#include "render/raytrace/element_test_support.h"
#include "render/raytrace/facet_geometry.h"
#include "render/raytrace/hit_geometry.h"
#include "render/raytrace/hit_record.h"
#include "render/raytrace/sector_angle.h"

namespace {

// Float pi for the sector tables and the half cylinder; results built from it are compared with
// EXPECT_FLOAT_EQ, which allows for its rounding.
constexpr float pi = 3.14159265f;

// Elements in the plane z = 0 reaching 1e5 each way.
struct wide_planar_kinds : planar_kinds {
    // prepare_threads runs in the constructor so that tracer(0) can be taken at once; the store
    // refuses tracers before it.
    wide_planar_kinds() : planar_kinds(2, 1e5f) { store.prepare_threads(); }
};

}  // namespace

TEST(render_elements, parallel_rays_miss_planes_exactly_and_facets_within_a_tolerance)
{
    // A ray from height 1 whose direction falls by slope per unit of x meets z = 0 at t = 1 /
    // slope: 0.00015 gives about 6667 and 0.00025 gives 4000, both inside the 1e5 reach, so a miss
    // can only come from the parallel test. Triangles and polygons refuse only an exact 0, while
    // both facet kinds also refuse 0.00015 and take 0.00025, so their tolerance lies between the
    // two.
    wide_planar_kinds kinds;
    tracer_state tracer = kinds.store.tracer(0);
    struct row {
        const char* name;
        raytracing_element_class* element;
        float slope;  // n . direction
        int32_t hits;
    };
    const row rows[] = {
        {"triangle, exactly parallel", kinds.triangle, 0.0f, 0},
        {"triangle, nearly parallel", kinds.triangle, 0.00015f, 1},
        {"polygon, exactly parallel", kinds.polygon, 0.0f, 0},
        {"polygon, nearly parallel", kinds.polygon, 0.00015f, 1},
        {"mesh facet, within the tolerance", kinds.mesh, 0.00015f, 0},
        {"mesh facet, beyond it", kinds.mesh, 0.00025f, 1},
        {"polygon-mesh facet, within the tolerance", kinds.polygonmesh, 0.00015f, 0},
        {"polygon-mesh facet, beyond it", kinds.polygonmesh, 0.00025f, 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row begins a new ray, so an element asked in an earlier row is asked again.
        tracer.next_ray();
        hit_record hits[1];
        const vec3 origin(0, 0, 1), direction(1, 0, -r.slope);
        ASSERT_EQ(r.element->intersect(nullptr, false, tracer, origin, direction, 0.0, 1e9, hits), r.hits);
        if (r.hits) {
            // A tolerance of one unit on distances in the thousands allows for float error in the
            // near-parallel division.
            EXPECT_NEAR(hits[0].distance, 1.0 / r.slope, 1.0);
        }
    }
}

TEST(render_elements, a_grazing_ray_misses_a_sphere_and_hits_a_cylinder)
{
    // Both rays touch a surface at a single point: the sphere ray runs along z at x = 1, tangent
    // at (1, 0, 0), and the cylinder ray runs along y at x = 1, z = 0.5, touching the side at y =
    // 0 after 5 units. The sphere counts its touch as a miss, the cylinder as at least one hit.
    raytracing_element_store store(1);
    auto* sphere = store.add(make_sphere({0, 0, 0}, 1));
    auto* cylinder = store.add(make_cylinder(1, 1, {0, 0, 0}));
    store.prepare_threads();
    tracer_state tracer = store.tracer(0);
    hit_record hits[2];
    tracer.next_ray();
    EXPECT_EQ(sphere->intersect(nullptr, false, tracer, {1, 0, -5}, {0, 0, 1}, 0, 100, hits), 0);
    tracer.next_ray();
    ASSERT_GE(cylinder->intersect(nullptr, false, tracer, {1, -5, 0.5f}, {0, 1, 0}, 0, 100, hits), 1);
    EXPECT_DOUBLE_EQ(hits[0].distance, 5.0);
}

// Every element below is met at t = 1 exactly.
TEST(render_elements, a_hit_at_tmin_is_refused_by_planar_kinds_only_and_one_at_tmax_taken_by_all)
{
    // Each element is placed so the ray meets it at t = 1: the unit sphere centred at z = -1 at
    // its top z = 0 from z = 1, the cylinder side at x = 1 from x = 2, and the triangle and disk
    // in z = 0 from z = 1. Every kind takes a hit at tmax = 1; only the triangle refuses one at
    // tmin = 1.
    raytracing_element_store store(1);
    struct row {
        const char* name;
        raytracing_element_class* element;
        vec3 origin, direction;
        bool taken_at_tmin;
    };
    const row rows[] = {
        {"triangle", store.add(make_triangle({-2, -2, 0}, {2, -2, 0}, {0, 2, 0})), {0, 0, 1}, {0, 0, -1}, false},
        {"sphere", store.add(make_sphere({0, 0, -1}, 1)), {0, 0, 1}, {0, 0, -1}, true},
        {"cylinder", store.add(make_cylinder(1, 2, {0, 0, -1})), {2, 0, 0}, {-1, 0, 0}, true},
        {"disk", store.add(make_disk(2, {0, 0, 0})), {0, 0, 1}, {0, 0, -1}, true},
    };
    store.prepare_threads();
    tracer_state tracer = store.tracer(0);
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        hit_record hits[2];
        tracer.next_ray();
        int32_t n = r.element->intersect(nullptr, false, tracer, r.origin, r.direction, 1.0, 10.0, hits);
        // A hit counts as taken at tmin only if one was returned and it lies at exactly 1.
        EXPECT_EQ(n > 0 && hits[0].distance == 1.0, r.taken_at_tmin);
        tracer.next_ray();
        // The window now ends at the hit, and every kind must return it as its one hit.
        n = r.element->intersect(nullptr, false, tracer, r.origin, r.direction, 0.0, 1.0, hits);
        ASSERT_EQ(n, 1);
        EXPECT_EQ(hits[0].distance, 1.0);
    }
}

TEST(render_elements, a_ray_leaving_a_sphere_finds_its_far_side_only_when_allowed_to_exit)
{
    raytracing_element_store store(1);
    auto* sphere = store.add(make_sphere({0, 0, 0}, 1));
    store.prepare_threads();
    tracer_state tracer = store.tracer(0);
    hit_record hits[2];
    tracer.next_ray();
    // The ray starts on the sphere's top and leaves this same sphere with exit allowed: the touch
    // at t = 0 is skipped and the far side at z = -1, 2 units on, comes back marked as an exit.
    ASSERT_EQ(sphere->intersect(sphere, true, tracer, {0, 0, 1}, {0, 0, -1}, 0, 100, hits), 1);
    EXPECT_DOUBLE_EQ(hits[0].distance, 2.0);
    EXPECT_EQ(hits[0].exit, 1);
    tracer.next_ray();
    // Without leave to exit, the element being left yields nothing, not even its far side.
    EXPECT_EQ(sphere->intersect(sphere, false, tracer, {0, 0, 1}, {0, 0, -1}, 0, 100, hits), 0);
    // Another element is entered and left.
    tracer.next_ray();
    // From z = 5 the unit sphere is met at t = 4 on entry and t = 6 on exit, in that order.
    ASSERT_EQ(sphere->intersect(nullptr, false, tracer, {0, 0, 5}, {0, 0, -1}, 0, 100, hits), 2);
    EXPECT_EQ(hits[0].exit, 0);
    EXPECT_EQ(hits[1].exit, 1);
}

TEST(render_elements, a_point_on_a_triangle_edge_is_inside_in_either_winding)
{
    // The two triangles are the same points wound opposite ways; (0.5, 0.5) lies on the edge x + y
    // = 1 and must be inside for both, while (0.6, 0.5) lies just past it.
    raytracing_element_store store(1);
    auto* forward = store.add(make_triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}));
    auto* backward = store.add(make_triangle({0, 1, 0}, {1, 0, 0}, {0, 0, 0}));
    store.prepare_threads();
    tracer_state tracer = store.tracer(0);
    hit_record hits[1];
    for (auto* triangle : {forward, backward}) {
        tracer.next_ray();
        EXPECT_EQ(triangle->intersect(nullptr, false, tracer, {0.5f, 0.5f, 1}, {0, 0, -1}, 0, 10, hits), 1);
        tracer.next_ray();
        EXPECT_EQ(triangle->intersect(nullptr, false, tracer, {0.6f, 0.5f, 1}, {0, 0, -1}, 0, 10, hits), 0);
    }
}

TEST(render_elements, a_point_in_a_polygon_hole_misses)
{
    // A 4 by 4 square with a 2 by 2 hole wound the other way; set_plane_from_first_contour must
    // succeed before the polygon is stored.
    raytracing_element_store store(1);
    polygon_element_class ring;
    const vec3 outer[4] = {{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}};
    const vec3 hole[4] = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    ring.add_contour(4, outer);
    ring.add_contour(4, hole);
    ASSERT_TRUE(ring.set_plane_from_first_contour());
    auto* polygon = store.add(std::move(ring));
    store.prepare_threads();
    tracer_state tracer = store.tracer(0);
    hit_record hits[1];
    tracer.next_ray();
    // (0, 0) is inside the hole and misses; (1.5, 0.2) lies between the two squares and is
    // entered.
    EXPECT_EQ(polygon->intersect(nullptr, false, tracer, {0, 0, 1}, {0, 0, -1}, 0, 10, hits), 0);
    tracer.next_ray();
    ASSERT_EQ(polygon->intersect(nullptr, false, tracer, {1.5f, 0.2f, 1}, {0, 0, -1}, 0, 10, hits), 1);
    EXPECT_EQ(hits[0].exit, 0);

    // A projection axis other than 0, 1 or 2 is refused.
    polygon->axis = 3;
    tracer.next_ray();
    // With the projection axis out of range, the intersection raises the error whose code and
    // location the helper checks.
    expect_error_at_file(414, "source/SHAPE", [&] {
        polygon->intersect(nullptr, false, tracer, {1.5f, 0.2f, 1}, {0, 0, -1}, 0, 10, hits);
    });
}

// A point level with a vertex (in the kept coordinate that the crossing test
// sorts edges by) counts the two edges that meet there once, not twice or
// never: the intervals are half open.
TEST(render_elements, a_polygon_point_level_with_its_vertices_crosses_once)
{
    // Corners at (1, 0), (2, 1), (1, 2) and (0, 1): the inside rows share x = 1 with the top and
    // bottom vertices or y = 1 with the side vertices, so level points are tried in both
    // coordinates, and the outside rows lie on the same lines beyond the corners.
    raytracing_element_store store(1);
    polygon_element_class diamond;
    const vec3 corners[4] = {{1, 0, 0}, {2, 1, 0}, {1, 2, 0}, {0, 1, 0}};
    diamond.add_contour(4, corners);
    ASSERT_TRUE(diamond.set_plane_from_first_contour());
    auto* polygon = store.add(std::move(diamond));
    store.prepare_threads();
    tracer_state tracer = store.tracer(0);
    struct row {
        float x, y;
        bool hit;
    };
    const row rows[] = {
        {1, 1, true}, {1, 0.5f, true}, {1, 1.5f, true}, {1.5f, 1, true}, {0.5f, 1, true},
        {1, 2.5f, false}, {1, -0.5f, false}, {2.5f, 1, false}, {-0.5f, 1, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.x << " " << r.y);
        hit_record hits[1];
        tracer.next_ray();
        EXPECT_EQ(polygon->intersect(nullptr, false, tracer, {r.x, r.y, 1}, {0, 0, -1}, 0, 10, hits), r.hit ? 1 : 0);
    }
}

TEST(render_elements, sectors_take_angles_moved_by_whole_turns)
{
    struct row {
        float start, angle, end;
        bool in;
    };
    // Each row asks whether angle, moved by whole turns, lies from start to end. For example, π/8
    // plus one turn is 17π/8, between 3π/2 and 9π/4; π/2 + 4π comes back to π/2 inside [0, π]; 0
    // tried against π to 3π/2 moves up only to 2π, past the end; 3π/2 is outside [0, π].
    const row rows[] = {
        {0, 3 * pi / 2, pi, false},
        {3 * pi / 2, pi / 8, 2 * pi + pi / 4, true},
        {0, pi / 2, pi, true},
        {0, pi / 2 + 4 * pi, pi, true},
        {pi, 0, 3 * pi / 2, false},
        // Angles from files: huge or not finite ones fail at once.
        {1e30f, 0, 2e30f, false},
        {0, 1e30f, 1, false},
        {0, NAN, 1, false},
        {-INFINITY, 0, 1, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.start << " " << r.angle << " " << r.end);
        EXPECT_EQ(angle_in_sector(r.start, r.angle, r.end), r.in);
    }
    // sector_angle_of takes x then y and returns atan2 moved up a turn when negative: (0, -1)
    // gives -π/2 + 2π = 3π/2, (1, -0.5) likewise gains a turn, and the origin gives 0.
    EXPECT_FLOAT_EQ(sector_angle_of(0, -1), 3 * pi / 2);
    EXPECT_FLOAT_EQ(sector_angle_of(-1, 0), pi);
    EXPECT_FLOAT_EQ(sector_angle_of(1, -0.5f), 2 * pi + std::atan2(-0.5f, 1.0f));
    EXPECT_EQ(sector_angle_of(0, 0), 0.0f);
}

TEST(render_elements, a_cylinder_sector_passes_only_its_angles)
{
    raytracing_element_store store(1);
    // Setting full to 0 turns on the angle test, keeping the sector from 0 to π, the half at
    // positive y of a radius-1 cylinder.
    cylinder_element_class half = make_cylinder(1, 1, {0, 0, 0});
    half.full = 0;
    half.start_angle = 0;
    half.end_angle = pi;
    auto* cylinder = store.add(std::move(half));
    store.prepare_threads();
    tracer_state tracer = store.tracer(0);
    hit_record hits[2];
    // Along x at y = -0.5: both hits lie at angles past pi.
    tracer.next_ray();
    // At y = -0.5 both hits lie at negative y, angles past π, so both are cut away.
    EXPECT_EQ(cylinder->intersect(nullptr, false, tracer, {-5, -0.5f, 0.5f}, {1, 0, 0}, 0, 100, hits), 0);
    tracer.next_ray();
    // At y = 0.5 the hits at x = -√0.75 and x = √0.75 have angles inside [0, π] and come back
    // nearest first.
    ASSERT_EQ(cylinder->intersect(nullptr, false, tracer, {-5, 0.5f, 0.5f}, {1, 0, 0}, 0, 100, hits), 2);
    EXPECT_LT(hits[0].distance, hits[1].distance);
    EXPECT_NEAR(hits[0].point.y, 0.5f, 1e-6f);
}

// An element that lies in several cells is asked once per ray; a hit beyond
// the current cell waits for the cell that holds it.
TEST(render_elements, a_hit_beyond_the_cell_waits_and_is_taken_once)
{
    // The triangle lies in z = 0 and the ray from z = 5 meets it at t = 5; each call asks one unit
    // window [cell, cell + 1] of the same ray. Windows 0 to 3 end before 5, so the hit waits;
    // window 4 ends at 5 and takes it; no later window returns it again.
    raytracing_element_store store(1);
    auto* triangle = store.add(make_triangle({-2, -2, 0}, {2, -2, 0}, {0, 2, 0}));
    store.prepare_threads();
    tracer_state tracer = store.tracer(0);
    tracer.next_ray();
    hit_record hits[1];
    int32_t taken = 0;
    for (int32_t cell = 0; cell < 8; ++cell) {
        int32_t n = triangle->intersect(nullptr, false, tracer, {0, 0, 5}, {0, 0, -1}, cell, cell + 1, hits);
        if (n) {
            EXPECT_EQ(cell, 4);
            EXPECT_EQ(hits[0].distance, 5.0);
        }
        taken += n;
    }
    EXPECT_EQ(taken, 1);
}

TEST(render_elements, each_thread_keeps_its_own_ray)
{
    raytracing_element_store store(2);
    auto* sphere = store.add(make_sphere({0, 0, 0}, 1));
    store.prepare_threads();
    tracer_state first = store.tracer(0), second = store.tracer(1);
    first.next_ray();
    second.next_ray();  // the same id, another ray
    hit_record hits[2];
    // The first thread's hit lies beyond its first cell and waits.
    EXPECT_EQ(sphere->intersect(nullptr, false, first, {0, 0, 5}, {0, 0, -1}, 0, 2, hits), 0);
    // The second thread's ray, at x = y = 5, misses; asking with it must not disturb what the
    // first thread holds.
    EXPECT_EQ(sphere->intersect(nullptr, false, second, {5, 5, 5}, {0, 0, -1}, 0, 100, hits), 0);
    // The first thread resumes at [2, 100] and gets both hits, the nearest at 4.
    ASSERT_EQ(sphere->intersect(nullptr, false, first, {0, 0, 5}, {0, 0, -1}, 2, 100, hits), 2);
    EXPECT_DOUBLE_EQ(hits[0].distance, 4.0);
}

TEST(render_elements, hit_points_and_normals_by_kind)
{
    // Each row's expected point and normal follow from its shape: the radius-2 sphere at (1, 2, 3)
    // is met at its top z = 5 with normal +z, the radius-2 cylinder from x = -10 at x = -2 with
    // normal -x, and the triangle in z = 0 and the radius-3 disk at z = 1 from above with normal
    // +z.
    raytracing_element_store store(1);
    auto* sphere = store.add(make_sphere({1, 2, 3}, 2));
    auto* cylinder = store.add(make_cylinder(2, 4, {0, 0, 0}));
    auto* triangle = store.add(make_triangle({0, 0, 0}, {4, 0, 0}, {0, 4, 0}));
    auto* disk = store.add(make_disk(3, {0, 0, 1}));
    store.prepare_threads();
    tracer_state tracer = store.tracer(0);
    struct row {
        const char* name;
        raytracing_element_class* element;
        vec3 origin, direction, point, normal;
    };
    const row rows[] = {
        {"sphere", sphere, {1, 2, 10}, {0, 0, -1}, {1, 2, 5}, {0, 0, 1}},
        {"cylinder", cylinder, {-10, 0, 1}, {1, 0, 0}, {-2, 0, 1}, {-1, 0, 0}},
        {"triangle", triangle, {1, 1, 3}, {0, 0, -1}, {1, 1, 0}, {0, 0, 1}},
        {"disk", disk, {1, 1, 3}, {0, 0, -1}, {1, 1, 1}, {0, 0, 1}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        tracer.next_ray();
        hit_record hits[2];
        ASSERT_GE(r.element->intersect(nullptr, false, tracer, r.origin, r.direction, 0, 100, hits), 1);
        vec3 point, normal;
        // The point and normal are rebuilt from the hit record together with the ray's origin and
        // direction.
        hit_point_and_normal(*r.element, hits[0], r.origin, r.direction, point, normal);
        EXPECT_NEAR(vec3_distance(point, r.point), 0.0f, 1e-5f);
        EXPECT_NEAR(vec3_distance(normal, r.normal), 0.0f, 1e-5f);
    }
}

TEST(render_elements, smooth_facets_blend_their_corner_normals)
{
    // A hand-built smooth polygon-mesh facet whose corner normals point along x, y and z in turn.
    raytracing_element_store store(1);
    polygonmesh_element_class face;
    // Only the plane's z component is set here.
    face.plane[2] = 1.0;
    face.smooth = 1;
    const vec3 corners[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const vec3 normals[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int32_t k = 0; k < 3; ++k) {
        face.vertices[k].position = corners[k];
        face.vertices[k].normal = normals[k];
    }
    auto* facet = store.add(std::move(face));
    store.prepare_threads();
    tracer_state tracer = store.tracer(0);
    tracer.next_ray();
    hit_record hits[1];
    const vec3 origin(0.25f, 0.25f, 1), direction(0, 0, -1);
    ASSERT_EQ(facet->intersect(nullptr, false, tracer, origin, direction, 0, 10, hits), 1);
    // The edge products: opposite the first corner 0.5, then 0.25 and 0.25.
    EXPECT_FLOAT_EQ(hits[0].weights[0], 0.5f);
    EXPECT_FLOAT_EQ(hits[0].weights[1], 0.25f);
    EXPECT_FLOAT_EQ(hits[0].weights[2], 0.25f);
    vec3 point, normal;
    hit_point_and_normal(*facet, hits[0], origin, direction, point, normal);
    // The blended normal is 0.5·(1, 0, 0) + 0.25·(0, 1, 0) + 0.25·(0, 0, 1) = (0.5, 0.25, 0.25),
    // which normalises to the direction of (2, 1, 1).
    EXPECT_NEAR(vec3_distance(normal, vec3(2, 1, 1).normalized()), 0.0f, 1e-6f);
}

TEST(render_elements, facet_normals_interpolate_by_weights_or_by_the_point)
{
    // Triangles blend their corner normals by the weights: 1, 1 and 2 give the direction of (1, 1,
    // 2).
    facet_corners triangle;
    triangle.count = 3;
    triangle.normal[0] = {1, 0, 0};
    triangle.normal[1] = {0, 1, 0};
    triangle.normal[2] = {0, 0, 1};
    const float weights[4] = {1, 1, 2, 0};
    EXPECT_NEAR(vec3_distance(interpolate_facet_normal(triangle, weights, {}, 2), vec3(1, 1, 2).normalized()), 0,
                1e-6f);
    const float undefined[4] = {0, 0, 0, 0};  // 0 / 0: every corner a third
    EXPECT_NEAR(vec3_distance(interpolate_facet_normal(triangle, undefined, {}, 2), vec3(1, 1, 1).normalized()),
                0, 1e-6f);

    // A unit square whose first corner's normal is +z and the others +x, with tangents (0, 2, 0)
    // and (0, 0, 3) at every corner; the quad blends by the point's place in the square, since the
    // same weights give the first corner alone here.
    facet_corners quad;
    quad.count = 4;
    const vec3 positions[4] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    for (int32_t k = 0; k < 4; ++k) {
        quad.position[k] = positions[k];
        quad.normal[k] = k == 0 ? vec3(0, 0, 1) : vec3(1, 0, 0);
        quad.tangent[k][0] = vec3(0, 2, 0);
        quad.tangent[k][1] = vec3(0, 0, 3);
    }
    // At the first corner only its normal counts.
    vec3 tangents[2];
    // The tangents come back normalised: (0, 2, 0) becomes (0, 1, 0) and (0, 0, 3) becomes (0, 0,
    // 1).
    vec3 n = interpolate_facet_normal(quad, weights, {0, 0, 0}, 2, tangents);
    EXPECT_NEAR(vec3_distance(n, vec3(0, 0, 1)), 0, 1e-6f);
    EXPECT_NEAR(vec3_distance(tangents[0], vec3(0, 1, 0)), 0, 1e-6f);
    EXPECT_NEAR(vec3_distance(tangents[1], vec3(0, 0, 1)), 0, 1e-6f);
    // A quadrilateral fallen to a point has no parameters: both count as 0.5,
    // every corner a quarter.
    facet_corners collapsed = quad;
    for (vec3& p : collapsed.position)
        p = vec3(1, 1, 0);
    n = interpolate_facet_normal(collapsed, weights, {1, 1, 0}, 2);
    // Each corner a quarter: (0, 0, 1) + 3·(1, 0, 0) = (3, 0, 1) before normalising.
    EXPECT_NEAR(vec3_distance(n, vec3(3, 0, 1).normalized()), 0, 1e-6f);

    facet_corners five;
    five.count = 5;
    // Five corners raise the error whose code and location the helper checks.
    expect_error_at_file(414, "source/renderingobject",
                         [&] { interpolate_facet_normal(five, weights, {0, 0, 0}, 2); });
}

TEST(render_elements, point_in_facet_takes_three_or_four_corners_only)
{
    // The first argument names the coordinate dropped before the flat test, 2 dropping z here; the
    // fifth point repeats the first, yet counts of 5 and 2 are refused.
    const vec3 square[5] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
    EXPECT_TRUE(point_in_facet(2, 4, square, {0.5f, 0.5f, 0}));
    EXPECT_FALSE(point_in_facet(2, 5, square, {0.5f, 0.5f, 0}));
    EXPECT_FALSE(point_in_facet(2, 2, square, {0.5f, 0.5f, 0}));
    // Dropping x: the square seen from the side is a segment; a point off it is outside.
    EXPECT_FALSE(point_in_facet(0, 4, square, {0.5f, 0.5f, 1}));
}

TEST(render_elements, the_store_hands_out_tracers_only_for_what_it_prepared)
{
    // Two threads; tracer indexes 0 and 1 exist only after prepare_threads.
    raytracing_element_store store(2);
    store.add(make_sphere({0, 0, 0}, 1));
    expect_error_at_file(414, "raytracing_element_store", [&] { store.tracer(0); });
    store.prepare_threads();
    // Each thread gets its own cache.
    EXPECT_NE(store.tracer(1).cache, store.tracer(0).cache);
    expect_error_at_file(414, "raytracing_element_store", [&] { store.tracer(2); });
    // Adding after preparation undoes it, so tracer(0) is refused until prepare_threads runs
    // again.
    store.add(make_sphere({0, 0, 0}, 1));
    expect_error_at_file(414, "raytracing_element_store", [&] { store.tracer(0); });
    mesh_element_class facet;
    facet.grid_index = 0;
    // The facet is refused, and the count of 2 shows it was not stored.
    expect_error_at_file(414, "raytracing_element_store", [&] { store.add(std::move(facet)); });
    EXPECT_EQ(store.elements().count, 2);
}
