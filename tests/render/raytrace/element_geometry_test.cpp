#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "geometry/meshes_class.h"
#include "render/raytrace/element_test_support.h"
#include "render/raytrace/hit_geometry.h"
#include "render/raytrace/hit_record.h"
#include "support/math_test_support.h"

// Normals of stretched and sheared elements go through the normal transform
// (the inverse matrix transposed), so they stay perpendicular to the surface.
TEST(element_geometry, normals_of_stretched_and_sheared_elements_stay_perpendicular)
{
    raytracing_element_store store(1);
    const mat4 stretched(2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);  // x doubled: an ellipse across
    sphere_element_class ellipsoid;
    ellipsoid.set_matrices(stretched);
    cylinder_element_class elliptic;
    elliptic.set_matrices(stretched);
    disk_element_class sheared;
    sheared.set_matrices(mat4(1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1));  // z leans into x
    struct row {
        const char* name;
        raytracing_element_class* element;
        vec3 origin, direction, normal;
    };
    // x^2 / 4 + y^2 = 1 at (sqrt 2, sqrt 1/2): the gradient (x / 4, y) turned outward.
    const vec3 across = vec3(0.3535534f, 0.7071068f, 0).normalized();
    const row rows[] = {
        {"ellipsoid", store.add(std::move(ellipsoid)), {1.4142135f, 5, 0}, {0, -1, 0}, across},
        {"elliptic cylinder", store.add(std::move(elliptic)), {1.4142135f, 5, 0.5f}, {0, -1, 0}, across},
        {"sheared disk", store.add(std::move(sheared)), {0.2f, 0.1f, 5}, {0, 0, -1}, {0, 0, 1}},
    };
    store.prepare_threads();
    tracer_state tracer = store.tracer(0);
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        hit_record hits[2];
        tracer.next_ray();
        ASSERT_GE(r.element->intersect(nullptr, false, tracer, r.origin, r.direction, 0, 100, hits), 1);
        vec3 point, normal;
        hit_point_and_normal(*r.element, hits[0], r.origin, r.direction, point, normal);
        expect_near(normal, r.normal, 1e-5f);
    }
}

// A quadrilateral grid facet takes its corners (r, c), (r, c + 1),
// (r + 1, c + 1), (r + 1, c): a ray near any corner of the cell meets it.
// Smooth, its normal there leans to that corner's.
TEST(element_geometry, a_quadrilateral_grid_facet_covers_its_whole_cell)
{
    raytracing_element_store store(1);
    shared_pointer_template<meshes_class> grid(new meshes_class);
    grid->set_size(2, 2);
    for (int32_t r = 0; r < 2; ++r)
        for (int32_t c = 0; c < 2; ++c)
            grid->node(r, c).position = vec3(static_cast<float>(c), static_cast<float>(r), 0);
    const vec3 leaning[4] = {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}};  // by corner, outward
    for (int32_t k = 0; k < 4; ++k)
        grid->node(k / 2, (k & 1) ^ (k / 2)).normal = leaning[k].normalized();
    mesh_element_class facet;
    facet.grid_index = store.add_mesh_grid(nullptr, grid.get(), nullptr);
    facet.plane[2] = 1.0;
    facet.vertex_count = 4;
    facet.facet_type = mesh_facet_quad;
    facet.smooth = 1;
    auto* quad = store.add(std::move(facet));
    store.prepare_threads();
    tracer_state tracer = store.tracer(0);
    for (const vec3& at : {vec3(0.1f, 0.1f, 1), vec3(0.9f, 0.1f, 1), vec3(0.9f, 0.9f, 1), vec3(0.1f, 0.9f, 1)}) {
        SCOPED_TRACE(testing::Message() << at.x << " " << at.y);
        hit_record hits[1];
        tracer.next_ray();
        ASSERT_EQ(quad->intersect(nullptr, false, tracer, at, {0, 0, -1}, 0, 10, hits), 1);
        vec3 point, normal;
        hit_point_and_normal(*quad, hits[0], at, {0, 0, -1}, point, normal);
        EXPECT_GT(normal.x * (at.x - 0.5f), 0.1f);
        EXPECT_GT(normal.y * (at.y - 0.5f), 0.1f);
    }
}

// A sphere that stays round in world space (turned, scaled alike on every
// axis, moved) is tested there; its answers are those of the test in its
// own space up to the last bits: from outside, from inside (only the far
// side), leaving its surface (skipped) and just past its rim. A stretched
// sphere is not round.
TEST(element_geometry, a_round_sphere_is_tested_in_world_space_as_in_its_own)
{
    const float c = 0.8f, s = 0.6f;  // a turn about z
    const mat4 turned(2.5f * c, 2.5f * s, 0, 0, -2.5f * s, 2.5f * c, 0, 0, 0, 0, 2.5f, 0, 100, -20, 3, 1);
    sphere_element_class stretched;
    stretched.set_matrices(mat4(2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
    EXPECT_EQ(stretched.round, 0);

    raytracing_element_store store(1);
    sphere_element_class plain = make_sphere({-300, 40, 7}, 50);
    sphere_element_class tilted;
    tilted.set_matrices(turned);
    ASSERT_EQ(plain.round, 1);
    ASSERT_EQ(tilted.round, 1);
    EXPECT_NEAR(tilted.centre[0], 100, 1e-4);
    EXPECT_NEAR(tilted.centre[1], -20, 1e-4);
    EXPECT_NEAR(tilted.centre[2], 3, 1e-4);
    EXPECT_NEAR(tilted.radius_squared, 6.25, 1e-5);
    // The same spheres tested in their own space.
    sphere_element_class plain_local = plain, tilted_local = tilted;
    plain_local.round = tilted_local.round = 0;
    sphere_element_class* round[2] = {store.add(std::move(plain)), store.add(std::move(tilted))};
    sphere_element_class* local[2] = {store.add(std::move(plain_local)), store.add(std::move(tilted_local))};
    store.prepare_threads();
    tracer_state tracer = store.tracer(0);

    struct row {
        const char* name;
        vec3 from;       // relative to the centre, in radii
        vec3 direction;
        bool skip, may_exit;
        int32_t hits;
    };
    const row rows[] = {
        {"from outside", {-3, 0.2f, 0.1f}, {1, 0, 0}, false, false, 2},
        {"from inside", {0.3f, -0.2f, 0.1f}, {0.2f, 1, -0.3f}, false, false, 1},
        {"from inside, leaving", {0.3f, -0.2f, 0.1f}, {0.2f, 1, -0.3f}, true, true, 1},
        {"leaving the surface", {0.6f, 0.8f, 0}, {0.6f, 0.8f, 0}, true, true, 0},
        {"past the rim", {-3, 1.001f, 0}, {1, 0, 0}, false, false, 0},
    };
    for (int k = 0; k < 2; ++k)
        for (const row& r : rows) {
            SCOPED_TRACE(std::string(r.name) + (k ? " (turned)" : " (plain)"));
            const double radius = std::sqrt(round[k]->radius_squared);
            const vec3 origin(float(round[k]->centre[0] + radius * r.from.x),
                              float(round[k]->centre[1] + radius * r.from.y),
                              float(round[k]->centre[2] + radius * r.from.z));
            hit_record world_hits[2], own_hits[2];
            tracer.next_ray();
            const int32_t n = round[k]->intersect(r.skip ? round[k] : nullptr, r.may_exit, tracer, origin,
                                                  r.direction, 1e-3, 1e3, world_hits);
            tracer.next_ray();
            const int32_t m = local[k]->intersect(r.skip ? local[k] : nullptr, r.may_exit, tracer, origin,
                                                  r.direction, 1e-3, 1e3, own_hits);
            EXPECT_EQ(n, r.hits);
            ASSERT_EQ(n, m);
            for (int32_t h = 0; h < n; ++h) {
                EXPECT_NEAR(world_hits[h].distance, own_hits[h].distance, 1e-5 * (1 + std::fabs(own_hits[h].distance)));
                EXPECT_EQ(world_hits[h].exit, own_hits[h].exit);
                expect_near(world_hits[h].local_origin, own_hits[h].local_origin, 0.0f);
                expect_near(world_hits[h].local_direction, own_hits[h].local_direction, 0.0f);
            }
        }
}
