// The acceleration grid: building it over 1,000 spheres and over a mesh of
// 200,000 triangles on 1, 2 and all threads, with and without converting the
// figure's shapes first, and walking it: cells a ray steps through per
// second. The walk may not allocate.

#include "allocation_counter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <thread>

#include "foundation/math_constants.h"
#include "geometry/polygon_mesh_data.h"
#include "render/build_raytracing_elements.h"
#include "render/raytrace/acceleration_grid_builder.h"
#include "render/raytrace/raytracing_element_store.h"
#include "render/raytrace/trace_in_grid.h"
#include "render/renderer_class.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/sphere_class.h"

namespace {

uint32_t lcg(uint32_t& seed)
{
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
}

float unit(uint32_t& seed)
{
    return float(lcg(seed)) / float(1 << 24);
}

void add_sphere(raytracing_element_store& store, const vec3& centre, float radius)
{
    sphere_element_class sphere;
    mat4 m(radius);
    m.m[3][0] = centre.x;
    m.m[3][1] = centre.y;
    m.m[3][2] = centre.z;
    sphere.set_matrices(m);
    sphere.box.include(centre - vec3(radius, radius, radius));
    sphere.box.include(centre + vec3(radius, radius, radius));
    store.add(std::move(sphere));
}

void add_triangle(raytracing_element_store& store, const vec3& a, const vec3& b, const vec3& c)
{
    triangle_element_class triangle;
    triangle.corners[0] = a;
    triangle.corners[1] = b;
    triangle.corners[2] = c;
    if (triangle.set_plane_from_corners())
        store.add(std::move(triangle));
}

// 1,000 spheres of radius 0.05 to 0.3 in a cube of 10.
std::unique_ptr<raytracing_element_store> sphere_scene()
{
    auto store = std::make_unique<raytracing_element_store>(8);
    uint32_t seed = 7;
    for (int32_t k = 0; k < 1000; ++k)
        add_sphere(*store, vec3(unit(seed) * 10, unit(seed) * 10, unit(seed) * 10), 0.05f + unit(seed) * 0.25f);
    return store;
}

// A point of a bumpy sphere divided into n x n quads.
constexpr int32_t mesh_quads = 316;  // two triangles each: 199,712
vec3 mesh_point(int32_t i, int32_t j)
{
    constexpr int32_t n = mesh_quads;
    const float u = 2 * pi_float * float(i) / float(n), v = pi_float * (float(j) / float(n) - 0.5f);
    const float r = 5 * (1 + 0.1f * std::sin(7 * u) * std::cos(5 * v));
    return vec3(r * std::cos(v) * std::cos(u), r * std::cos(v) * std::sin(u), r * std::sin(v));
}

std::unique_ptr<raytracing_element_store> mesh_scene()
{
    auto store = std::make_unique<raytracing_element_store>(8);
    constexpr int32_t n = mesh_quads;
    const auto point = mesh_point;
    for (int32_t i = 0; i < n; ++i)
        for (int32_t j = 0; j < n; ++j) {
            const vec3 a = point(i, j), b = point(i + 1, j), c = point(i + 1, j + 1), d = point(i, j + 1);
            add_triangle(*store, a, b, c);
            add_triangle(*store, a, c, d);
        }
    return store;
}

// The union of the element boxes grown by a thousandth of its size, as the
// pass fits it.
bounding_box scene_box_of(const raytracing_element_store& store)
{
    bounding_box box;
    for (const raytracing_element_class* e : store.elements())
        box.include_box(e->box);
    const vec3 e = box.extent();
    const float h = 0.001f * (e.x + e.y + e.z);
    box.minimum -= vec3(h, h, h);
    box.maximum += vec3(h, h, h);
    return box;
}

raytracing_element_store& scene(int64_t which)
{
    static std::unique_ptr<raytracing_element_store> spheres, mesh;
    auto& slot = which ? mesh : spheres;
    if (!slot)
        slot = which ? mesh_scene() : sphere_scene();
    return *slot;
}

int32_t all_threads()
{
    return std::clamp(int32_t(std::thread::hardware_concurrency()), 1, 8);
}

struct rendering {
    figure_class figure;
    renderer_class renderer{&figure};

    rendering(raytracing_element_store& store, int32_t threads)
    {
        figure.rendering_active.set();
        renderer.context.elements = &store;
        renderer.scene_box = scene_box_of(store);
        renderer.setting.number_of_threads = threads;
    }
    ~rendering() { renderer.context.elements = nullptr; }
};

int64_t cells_below(const rendering_object_class* node)
{
    if (!node || node->kind() != rendering_kind_grid)
        return 0;
    const auto* grid = static_cast<const raytracing_grid_class*>(node);
    int64_t n = grid->cell_count();
    for (int32_t s = 0; s < grid->cell_count(); ++s)
        n += cells_below(grid->cells[s]);
    return n;
}

// Arguments: scene (0 spheres, 1 mesh), threads (0: all).
void grid_build(benchmark::State& state)
{
    raytracing_element_store& store = scene(state.range(0));
    const int32_t threads = state.range(1) ? int32_t(state.range(1)) : all_threads();
    rendering r(store, threads);
    for (auto _ : state)
        build_acceleration_grid(r.renderer, &r.figure);
    state.counters["elements"] = double(store.elements().count);
    state.counters["threads"] = double(threads);
    state.counters["cells"] = double(cells_below(r.renderer.grid_root));
    state.SetLabel(state.range(0) ? "200k-triangle mesh" : "1,000 spheres");
}
BENCHMARK(grid_build)
    ->ArgsProduct({{0, 1}, {1, 2, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// The top grid alone: the part of a build no builder thread shares.
void top_grid_build(benchmark::State& state)
{
    raytracing_element_store& store = scene(state.range(0));
    rendering r(store, 1);
    acceleration_grid_builder builder(r.renderer, &r.figure);
    const raytracing_element_list& elements = store.elements();
    for (auto _ : state)
        raytracing_grid_class::release(
            builder.build_grid_over(r.renderer.scene_box, false, elements.count, elements.items, true));
    state.SetLabel(state.range(0) ? "200k-triangle mesh" : "1,000 spheres");
}
BENCHMARK(top_grid_build)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same scenes as shapes of a figure: 1,000 sphere shapes, or one polygon
// mesh of 199,712 triangles.
struct figure_scene {
    figure_class figure;
    renderer_class renderer{&figure};

    figure_scene(int64_t which, int32_t threads)
    {
        figure.rendering_active.set();
        figure.current_rendering_settings().number_of_threads = threads;
        renderer.setting.number_of_threads = threads;
        part_class& root = *figure.root_part;
        if (which == 0) {
            uint32_t seed = 7;
            for (int32_t k = 0; k < 1000; ++k) {
                auto* sphere = new sphere_class(&figure);
                const vec3 at(unit(seed) * 10, unit(seed) * 10, unit(seed) * 10);
                sphere->transformation = mat4(0.05f + unit(seed) * 0.25f);
                sphere->transformation.m[3][0] = at.x;
                sphere->transformation.m[3][1] = at.y;
                sphere->transformation.m[3][2] = at.z;
                root.insert_child(sphere, -1);
            }
            return;
        }
        constexpr int32_t n = mesh_quads;
        polygon_mesh_data data;
        for (int32_t i = 0; i <= n; ++i)
            for (int32_t j = 0; j <= n; ++j)
                data.add_vertex(mesh_vertex(mesh_point(i, j), 1.0f));
        auto vertex = [](int32_t i, int32_t j) { return i * (n + 1) + j; };
        for (int32_t i = 0; i < n; ++i)
            for (int32_t j = 0; j < n; ++j) {
                const int32_t triangles[2][3] = {{vertex(i, j), vertex(i + 1, j), vertex(i + 1, j + 1)},
                                                 {vertex(i, j), vertex(i + 1, j + 1), vertex(i, j + 1)}};
                for (const auto& corners : triangles) {
                    polygon_mesh_face face;
                    for (int32_t k = 0; k < 3; ++k)
                        face.vertex_number.push_back(corners[k]);
                    data.add_face(face);
                }
            }
        root.insert_child(new polygon_mesh_class(&figure, data), -1);
    }

    void convert()
    {
        build_raytracing_elements(renderer);
        renderer.scene_box = scene_box_of(*renderer.context.elements);
    }
};

// Arguments: scene (0 spheres, 1 mesh), threads (0: all); the shapes are
// converted into elements, then the grid is built.
void conversion_and_grid_build(benchmark::State& state)
{
    const int32_t threads = state.range(1) ? int32_t(state.range(1)) : all_threads();
    figure_scene s(state.range(0), threads);
    for (auto _ : state) {
        s.convert();
        build_acceleration_grid(s.renderer, &s.figure);
    }
    state.counters["elements"] = double(s.renderer.context.elements->elements().count);
    state.counters["threads"] = double(threads);
    state.SetLabel(state.range(0) ? "200k-triangle polygon mesh" : "1,000 sphere shapes");
}
BENCHMARK(conversion_and_grid_build)
    ->ArgsProduct({{0, 1}, {1, 2, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// The conversion alone.
void conversion(benchmark::State& state)
{
    figure_scene s(state.range(0), 1);
    for (auto _ : state)
        s.convert();
    state.counters["elements"] = double(s.renderer.context.elements->elements().count);
    state.SetLabel(state.range(0) ? "200k-triangle polygon mesh" : "1,000 sphere shapes");
}
BENCHMARK(conversion)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Counts the cells a ray is handed; never a hit, so rays cross the scene.
struct cell_counter {
    int64_t cells = 0;
    bool operator()(const raytracing_list_class&, const vec3&, const vec3&, double, double)
    {
        ++cells;
        return false;
    }
};

// Rays from a ring about the scene towards points inside it.
void cells_walked(benchmark::State& state)
{
    raytracing_element_store& store = scene(state.range(0));
    rendering r(store, all_threads());
    build_acceleration_grid(r.renderer, &r.figure);
    const grid_walk_limits limits = walk_limits_of(r.renderer);
    const bounding_box& box = r.renderer.scene_box;
    const vec3 centre = (box.minimum + box.maximum) * 0.5f, extent = box.extent();
    uint32_t seed = 99;
    grid_ray rays[256];
    for (grid_ray& ray : rays) {
        const float a = unit(seed) * 2 * pi_float;
        ray.origin = centre + vec3(std::cos(a) * extent.x, std::sin(a) * extent.y, (unit(seed) - 0.5f) * extent.z);
        const vec3 target = box.minimum + vec3(unit(seed) * extent.x, unit(seed) * extent.y, unit(seed) * extent.z);
        ray.direction = target - ray.origin;
    }
    cell_counter counter;
    int64_t walked = 0;
    const long long before = allocations.load();
    for (auto _ : state)
        for (const grid_ray& ray : rays)
            walked += trace_in_grid(limits, counter, ray, *r.renderer.grid_root, grid_cell_index{});
    state.counters["allocations"] = double(allocations.load() - before);
    state.counters["cells_per_ray"] = double(counter.cells) / double(state.iterations() * 256);
    state.SetItemsProcessed(counter.cells);
    state.SetLabel(state.range(0) ? "200k-triangle mesh" : "1,000 spheres");
    benchmark::DoNotOptimize(walked);
}
BENCHMARK(cells_walked)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
