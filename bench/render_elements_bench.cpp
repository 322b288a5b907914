// Render elements: intersections per second of each kind, for a new ray and
// for the same ray met again in a later cell (answered from the thread's
// cache); and the polygon clip test of the grid builder per second. None may
// allocate.

#include "allocation_counter.h"

#include <benchmark/benchmark.h>

#include <cstring>

#include "foundation/mat4.h"
#include "geometry/meshes_class.h"
#include "interfaces/attribute_interface.h"
#include "render/raytrace/cell_overlap_tests.h"
#include "render/raytrace/hit_record.h"
#include "render/raytrace/raytracing_element_store.h"

namespace {

// A component whose element is the plane z = 0 seen from above.
class floor_component : public attribute_interface {
public:
    // Intersects the ray with the plane z = 0 by solving origin.z + t * direction.z = 0 and
    // reports at most one hit.
    int32_t intersect_element(unknown_interface*, unknown_interface*, const mat4&, const mat4&, const vec3& origin,
                              const vec3& direction, int32_t capacity, attribute_hit* hits, void*) override
    {
        // With no room for a hit, or a ray parallel to the plane (no solution for t), it reports
        // none.
        if (capacity < 1 || direction.z == 0.0f)
            return 0;
        // For the benchmark's ray from (0.1, 0.2, 5) along (0, 0, -1): t = -5 / -1 = 5, so p =
        // (0.1, 0.2, 0).
        const float t = -origin.z / direction.z;
        vec3 p = origin + direction * t;
        hits[0].distance = t;
        std::memcpy(hits[0].point, &p, sizeof hits[0].point);
        // The normal is always (0, 0, 1), facing the ray as it comes from above.
        hits[0].normal[0] = hits[0].normal[1] = 0;
        hits[0].normal[2] = 1;
        hits[0].value_count = 0;
        return 1;
    }
};

// Scales x and y by scale_xy and z by scale_z, with at filling the entries that carry the
// translation.
mat4 placed(float scale_xy, float scale_z, const vec3& at)
{
    return mat4(scale_xy, 0, 0, 0, 0, scale_xy, 0, 0, 0, 0, scale_z, 0, at.x, at.y, at.z, 1);
}

// One element of every kind, each met by a ray from (0.1, 0.2, 5) straight down.
struct element_scene {
    raytracing_element_store store{1};
    // A member, so that the raw pointer handed to add_mesh_grid points at a live grid while the
    // scene is measured.
    shared_pointer_template<meshes_class> grid{new meshes_class};
    // The custom element keeps this component's address, so the component lives as long as the
    // scene.
    floor_component component;
    // Indexed by rendering kind; slots 0 and 1 (grid, list) stay null and are never measured.
    raytracing_element_class* by_kind[10] = {};

    element_scene()
    {
        // A 2 x 2 square in z = 0 around the origin, so the ray's foot (0.1, 0.2) lies inside it.
        const vec3 square[4] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        polygon_element_class polygon;
        polygon.add_contour(4, square);
        polygon.set_plane_from_first_contour();
        by_kind[rendering_kind_polygon] = store.add(std::move(polygon));

        triangle_element_class triangle;
        triangle.corners[0] = square[0];
        triangle.corners[1] = square[1];
        triangle.corners[2] = square[2];
        triangle.corners[3] = square[3];
        triangle.corner_index[0] = 1;  // 1, 2, 3 holds the point
        triangle.corner_index[1] = 2;
        triangle.corner_index[2] = 3;
        triangle.set_plane_from_corners();
        by_kind[rendering_kind_triangle] = store.add(std::move(triangle));

        disk_element_class disk;
        disk.set_matrices(placed(1, 1, {0, 0, 0}));
        by_kind[rendering_kind_disk] = store.add(std::move(disk));

        sphere_element_class sphere;
        // The unit sphere gives two hits for the ray: it enters at z ≈ 0.975 (t ≈ 4.03) and leaves
        // at z ≈ -0.975 (t ≈ 5.97).
        sphere.set_matrices(placed(1, 1, {0, 0, 0}));
        by_kind[rendering_kind_sphere] = store.add(std::move(sphere));

        // Four nodes at the square's corners make a single quad; column picks x and row picks y.
        grid->set_size(2, 2);
        for (int32_t r = 0; r < 2; ++r)
            for (int32_t c = 0; c < 2; ++c)
                grid->node(r, c).position = vec3(c ? 1.0f : -1.0f, r ? 1.0f : -1.0f, 0);
        mesh_element_class facet;
        facet.grid_index = store.add_mesh_grid(nullptr, grid.get(), nullptr);
        facet.facet_type = mesh_facet_quad;
        facet.vertex_count = 4;
        facet.plane[2] = 1;
        by_kind[rendering_kind_mesh] = store.add(std::move(facet));

        polygonmesh_element_class face;
        face.vertex_count = 4;
        face.plane[2] = 1;
        for (int32_t k = 0; k < 4; ++k)
            face.vertices[k].position = square[k];
        by_kind[rendering_kind_polygonmesh] = store.add(std::move(face));

        // Lying on its side: the ray crosses its wall twice.
        cylinder_element_class cylinder;
        cylinder.set_matrices(mat4(0, 0, 1, 0, 0, 1, 0, 0, 2, 0, 0, 0, -1, 0, 0, 1));
        by_kind[rendering_kind_cylinder] = store.add(std::move(cylinder));

        custom_element_class custom;
        custom.plugin = &component;
        custom.plugin_build = attribute_hits_build;
        // Matches the one hit floor_component returns.
        custom.most_hits = 1;
        by_kind[rendering_kind_custom] = store.add(std::move(custom));
        // Runs after every element has been added and before intersect asks the store for tracer
        // 0.
        store.prepare_threads();
    }
};

// Indexed by rendering kind; the benchmarks register only kinds 2 to 9.
const char* kind_name(int64_t kind)
{
    static const char* names[] = {"grid", "list", "polygon", "triangle", "disk", "sphere", "mesh facet",
                                  "polygon-mesh facet", "cylinder", "custom"};
    return names[kind];
}

void intersect(benchmark::State& state, bool new_ray)
{
    element_scene scene;
    const raytracing_element_class* element = scene.by_kind[state.range(0)];
    // next_ray runs once before the loop, so that in the cached variant every call after the first
    // meets the same ray again and is answered from the thread's cache.
    tracer_state tracer = scene.store.tracer(0);
    tracer.next_ray();
    const vec3 origin(0.1f, 0.2f, 5), direction(0, 0, -1);
    // Room for two hits, as the sphere and the lying cylinder each produce.
    hit_record hits[2];
    int64_t found = 0;
    // Only the loop's allocations are counted; the scene's set-up is left out.
    const long long before = allocations.load();
    for (auto _ : state) {
        if (new_ray)
            tracer.next_ray();
        // The distance range 0 to 100 takes in every hit of every element here.
        found += element->intersect(nullptr, false, tracer, origin, direction, 0.0, 100.0, hits);
    }
    state.counters["allocations"] = static_cast<double>(allocations.load() - before);
    state.counters["hits_per_call"] = static_cast<double>(found) / static_cast<double>(state.iterations());
    state.SetLabel(kind_name(state.range(0)));
    // One item per call, so items per second reads as intersections per second.
    state.SetItemsProcessed(state.iterations());
}

void intersect_new_ray(benchmark::State& state)
{
    intersect(state, true);
}
void intersect_cached_ray(benchmark::State& state)
{
    intersect(state, false);
}

// One run for each kind from polygon (2) to custom (9).
BENCHMARK(intersect_new_ray)->DenseRange(2, 9);
BENCHMARK(intersect_cached_ray)->DenseRange(2, 9);

// A triangle through the cell (kept) and one whose plane cuts the cell while
// its area passes beside it (clipped away).
void clip_test(benchmark::State& state)
{
    // The unit cube from (0, 0, 0) to (1, 1, 1).
    bounding_box cell;
    cell.include({0, 0, 0});
    cell.include({1, 1, 1});
    // Its x + y ≤ 2 region covers the cell's square, and its z runs from 0.4 to 0.6, inside the
    // cell.
    const vec3 through[3] = {{-1, -1, 0.5f}, {3, -1, 0.6f}, {-1, 3, 0.4f}};
    // At z = 0.5 its plane cuts the cell, but with x and y at 1.5 or more its area stays outside.
    const vec3 beside[3] = {{1.5f, 1.5f, 0.5f}, {3, 1.5f, 0.5f}, {1.5f, 3, 0.5f}};
    const vec3* triangle = state.range(0) ? through : beside;
    const long long before = allocations.load();
    for (auto _ : state)
        benchmark::DoNotOptimize(clip_test_polygon(cell, 3, triangle));
    state.counters["allocations"] = static_cast<double>(allocations.load() - before);
    state.SetLabel(state.range(0) ? "kept" : "clipped away");
    state.SetItemsProcessed(state.iterations());
}
// Runs the kept triangle first, then the one clipped away.
BENCHMARK(clip_test)->Arg(1)->Arg(0);

}  // namespace

BENCHMARK_MAIN();
