#include <gtest/gtest.h>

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
