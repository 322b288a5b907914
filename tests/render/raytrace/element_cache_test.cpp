#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "geometry/meshes_class.h"
#include "render/raytrace/element_intersection_steps.h"
#include "render/raytrace/element_test_support.h"
#include "render/raytrace/hit_record.h"

namespace {

// The planar cache rule as it stood with one 16-byte record an element.
struct whole_planar_record {
    int32_t ray_id = 0;
    uint8_t pending = 0;
    double distance = 0;
};

bool reference_planar_distance(const double plane[4], double parallel_tolerance, whole_planar_record& record,
                               int32_t ray_id, const vec3& origin, const vec3& direction, double tmin, double tmax,
                               double& t)
{
    if (record.ray_id != ray_id) {
        record.ray_id = ray_id;
        record.pending = 0;
        double e = plane[0] * direction.x + plane[1] * direction.y + plane[2] * direction.z;
        if (parallel_tolerance == 0.0 ? e == 0.0 : (-parallel_tolerance < e && e < parallel_tolerance))
            return false;
        record.distance = (-plane[3] - (plane[0] * origin.x + plane[1] * origin.y + plane[2] * origin.z)) / e;
    } else if (!record.pending) {
        return false;
    }
    t = record.distance;
    if (t <= tmin) {
        record.pending = 0;
        return false;
    }
    if (t > tmax) {
        record.pending = 1;
        return false;
    }
    record.pending = 0;
    return true;
}

// The distances one thread collects for one ray walking eight cells of
// length 1 from t = -0.5 (no hit on a cell's border); between the first cell and the others the element is
// moved, which only a test made afresh would see.
std::vector<double> walk_eight_cells(const raytracing_element_class& element, tracer_state& tracer,
                                     const vec3& origin, const vec3& direction,
                                     const std::function<void()>& after_first_cell)
{
    std::vector<double> found;
    hit_record hits[2];
    for (int32_t cell = 0; cell < 8; ++cell) {
        const int32_t n = element.intersect(nullptr, false, tracer, origin, direction, cell - 0.5, cell + 0.5, hits);
        for (int32_t k = 0; k < n; ++k)
            found.push_back(hits[k].distance);
        if (cell == 0)
            after_first_cell();
    }
    return found;
}

// Moves a plane n.p + d = 0 with a unit normal along z by one.
void lift_plane(double plane[4])
{
    plane[3] -= plane[2];
}

// One element of each kind: the planar ones within 2 of the z axis, a unit
// sphere and a disk of radius 2 at the origin, a unit cylinder from z = -1 to 1.
struct every_kind : planar_kinds {
    explicit every_kind(int32_t threads) : planar_kinds(threads, 2.0f)
    {
        sphere = store.add(make_sphere({0, 0, 0}, 1));
        cylinder = store.add(make_cylinder(1, 2, {0, 0, -1}));
        disk = store.add(make_disk(2, {0, 0, 0}));
        store.prepare_threads();
    }

    sphere_element_class* sphere;
    cylinder_element_class* cylinder;
    disk_element_class* disk;
};

}  // namespace

// An element lying in eight cells is tested once per ray on each thread: the
// later cells answer from the first test, and a second thread tracing its own
// ray (with the same id) keeps its own answer beside the first's.
TEST(element_cache, an_element_in_eight_cells_is_tested_once_per_ray_and_thread)
{
    every_kind kinds(2);
    auto* triangle = kinds.triangle;
    auto* polygon = kinds.polygon;
    auto* mesh = kinds.mesh;
    auto* polygonmesh = kinds.polygonmesh;
    auto* sphere = kinds.sphere;
    auto* cylinder = kinds.cylinder;
    auto* disk = kinds.disk;

    const vec3 down(0, 0, -1), above(0, 0, 5);
    struct row {
        const char* name;
        raytracing_element_class* element;
        vec3 origin, direction;
        std::function<void()> move;
        std::vector<double> before, after;
    };
    const row rows[] = {
        {"triangle", triangle, above, down, [&] { lift_plane(triangle->plane); }, {5}, {4}},
        {"polygon", polygon, above, down, [&] { lift_plane(polygon->plane); }, {5}, {4}},
        {"mesh facet", mesh, above, down, [&] { lift_plane(mesh->plane); }, {5}, {4}},
        {"polygon-mesh facet", polygonmesh, above, down,
         [&] {
             lift_plane(polygonmesh->plane);
             kinds.store.take_facet_records();
         },
         {5}, {4}},
        {"sphere", sphere, above, down, [&] { sphere->set_matrices(scaled_at(1, {0, 0, 1})); }, {4, 6}, {3, 5}},
        {"cylinder", cylinder, {5, 0, 0}, {-1, 0, 0},
         [&] { cylinder->set_matrices(mat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, 0, 1, 0, -1, 1)); }, {4, 6}, {3, 5}},
        {"disk", disk, above, down, [&] { disk->set_matrices(scaled_at(2, {0, 0, 1})); }, {5}, {4}},
    };
    tracer_state first = kinds.store.tracer(0), second = kinds.store.tracer(1);
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        first.next_ray();
        second.next_ray();
        std::vector<double> second_found;
        const std::vector<double> first_found = walk_eight_cells(*r.element, first, r.origin, r.direction, [&] {
            r.move();
            // The other thread's ray, with the same id, meets the moved element.
            second_found = walk_eight_cells(*r.element, second, r.origin, r.direction, [] {});
        });
        EXPECT_EQ(first_found, r.before);
        EXPECT_EQ(second_found, r.after);
    }
}

// A ray leaving an element does not meet it again: the planar kinds and the
// disk answer nothing to the element they are told to skip; a cylinder gives
// only its far side, and that only when the ray may exit.
TEST(element_cache, the_element_a_ray_leaves_is_skipped)
{
    every_kind kinds(1);
    struct row {
        const char* name;
        raytracing_element_class* element;
        vec3 origin;
        int32_t when_skipped, when_skipped_may_exit;
    };
    const vec3 above(0, 0, 5);
    const row rows[] = {
        {"triangle", kinds.triangle, above, 0, 0},
        {"polygon", kinds.polygon, above, 0, 0},
        {"mesh facet", kinds.mesh, above, 0, 0},
        {"polygon-mesh facet", kinds.polygonmesh, above, 0, 0},
        {"disk", kinds.disk, above, 0, 0},
        {"cylinder", kinds.cylinder, {0, 0, 0}, 0, 1},
    };
    tracer_state tracer = kinds.store.tracer(0);
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // The cylinder's ray runs across it from its axis.
        const vec3 direction = r.origin == above ? vec3(0, 0, -1) : vec3(1, 0, 0);
        hit_record hits[2];
        tracer.next_ray();
        EXPECT_EQ(r.element->intersect(r.element, false, tracer, r.origin, direction, -10, 10, hits),
                  r.when_skipped);
        tracer.next_ray();
        EXPECT_EQ(r.element->intersect(r.element, true, tracer, r.origin, direction, -10, 10, hits),
                  r.when_skipped_may_exit);
        tracer.next_ray();
        EXPECT_GE(r.element->intersect(nullptr, false, tracer, r.origin, direction, -10, 10, hits), 1);
    }
}

// The record split into a mark (id and pending flag) and a distance read only
// while pending follows the whole record's rule: the same answers, distances
// and pending flags over runs of cells, windows out of order (near past far)
// included, rays along the plane and ids coming back.
TEST(element_cache, the_split_planar_record_keeps_the_rule)
{
    uint32_t seed = 99;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1 << 24);
    };
    const double plane[4] = {0, 0.6, 0.8, -1.5};
    whole_planar_record whole;
    uint32_t mark = 0;
    double distance = 0;
    for (int32_t step = 0; step < 200000; ++step) {
        SCOPED_TRACE(step);
        const int32_t ray_id = 1 + int32_t(next() * 8);  // ids come back
        const vec3 origin(next() * 10 - 5, next() * 10 - 5, next() * 10 - 5);
        vec3 direction(next() * 2 - 1, next() * 2 - 1, next() * 2 - 1);
        if (next() < 0.05f)
            direction = vec3(1, 0.8f, -0.6f) * 0.5f + vec3(0, 0, next() * 0.0004f);  // about parallel
        const double tolerance = next() < 0.5f ? 0.0 : facet_parallel_tolerance;
        const double tmin = next() * 20 - 10, tmax = next() < 0.1f ? tmin - next() : tmin + next() * 10;
        double expected_t = -1, t = -1;
        const bool expected =
            reference_planar_distance(plane, tolerance, whole, ray_id, origin, direction, tmin, tmax, expected_t);
        ASSERT_EQ(planar_distance(plane, tolerance, {mark, distance}, ray_id, origin, direction, tmin, tmax, t),
                  expected);
        if (expected) {
            EXPECT_EQ(t, expected_t);
        }
        EXPECT_EQ(int32_t(mark & ~planar_pending), whole.ray_id);
        EXPECT_EQ((mark & planar_pending) != 0, whole.pending != 0);
        if (whole.pending) {
            EXPECT_EQ(distance, whole.distance);
        }
    }
}

TEST(element_cache, planar_elements_other_than_polygon_mesh_facets_keep_empty_test_records)
{
    every_kind kinds(2);
    const facet_test_record* records = kinds.store.tracer(1).cache->facets;
    const facet_test_record empty;
    for (const raytracing_element_class* element :
         {static_cast<const raytracing_element_class*>(kinds.triangle),
          static_cast<const raytracing_element_class*>(kinds.polygon),
          static_cast<const raytracing_element_class*>(kinds.mesh)}) {
        const facet_test_record& record = records[element->cache_index];
        EXPECT_EQ(record.count, empty.count);
        EXPECT_EQ(record.first, empty.first);
        EXPECT_EQ(record.second, empty.second);
        for (int32_t i = 0; i < 4; ++i)
            EXPECT_EQ(record.plane[i], 0.0f);
    }
    EXPECT_GT(records[kinds.polygonmesh->cache_index].count, 0);
}
