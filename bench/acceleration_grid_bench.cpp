// The acceleration grid over the measuring scenes S1 (1,000 spheres and a
// floor) and S2 (a mesh of about 200k triangles): converting the shapes and
// building the grid on 1, 2 and all threads, the grid alone, its top level
// alone, and the walk: cells a ray is handed per second. The walk may not
// allocate.

#include "allocation_counter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <unordered_map>

#include "bench/support/bench_scenes.h"
#include "foundation/math_constants.h"
#include "render/build_raytracing_elements.h"
#include "render/pass/ray_trace_frame.h"
#include "render/raytrace/acceleration_grid_builder.h"
#include "render/raytrace/raytracing_element_store.h"
#include "render/raytrace/raytracing_grid_class.h"
#include "render/raytrace/raytracing_list_class.h"
#include "render/raytrace/trace_in_grid.h"
#include "render/renderer_class.h"
#include "scene/figure_class.h"
#include "scene/texture_class.h"

namespace {

float unit(uint32_t& seed)
{
    seed = seed * 1664525u + 1013904223u;
    return float(seed >> 8) / float(1 << 24);
}

int32_t all_threads()
{
    return std::clamp(int32_t(std::thread::hardware_concurrency()), 1, 8);
}

const char* scene_label(int64_t number)
{
    return number == 1 ? "S1: 1,000 spheres" : "S2: 200k-triangle mesh";
}

// A bench scene as shapes of a figure, rendering, with its renderer.
struct figure_scene {
    figure_class figure;
    renderer_class renderer{&figure};

    figure_scene(int64_t number, int32_t threads)
    {
        surface_start_up();
        fill_bench_figure(figure, make_bench_scene(int32_t(number)), false);
        figure.rendering_active.set();
        set_threads(threads);
    }
    void set_threads(int32_t threads) { renderer.setting.number_of_threads = threads; }

    void convert()
    {
        build_raytracing_elements(renderer);
        // As the pass fits it: the element boxes grow too.
        double epsilon = 0.0;
        renderer.scene_box = fit_scene_box(renderer.context.elements, renderer.setting, epsilon);
    }
};

// Each scene converted once for the benchmarks of the grid alone. Kept to the
// end: a figure must not go after the thread's own storage at exit.
figure_scene& converted(int64_t number)
{
    static figure_scene* scenes[2] = {};
    figure_scene*& slot = scenes[number == 1 ? 0 : 1];
    if (!slot) {
        slot = new figure_scene(number, 1);
        slot->convert();
    }
    return *slot;
}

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

// A checksum of the grid's shape and lists (elements by their place in the
// pass's list, in list order): equal grids give equal sums.
struct grid_checksum {
    std::unordered_map<const raytracing_element_class*, uint64_t> index;
    uint64_t sum = 1469598103934665603ull;

    explicit grid_checksum(const raytracing_element_list& elements)
    {
        for (int32_t i = 0; i < elements.count; ++i)
            index.emplace(elements.items[i], uint64_t(i));
    }
    void add(uint64_t value) { sum = (sum ^ value) * 1099511628211ull; }
    void walk(const rendering_object_class* node)
    {
        if (!node) {
            add(0);
        } else if (node->kind() == rendering_kind_list) {
            const auto* list = static_cast<const raytracing_list_class*>(node);
            add(1000 + uint64_t(list->count));
            for (const raytracing_element_class* e : *list)
                add(index.at(e));
        } else {
            const auto* grid = static_cast<const raytracing_grid_class*>(node);
            add(2000 + uint64_t(grid->nx) * 65536 + uint64_t(grid->ny) * 256 + uint64_t(grid->nz));
            for (int32_t s = 0; s < grid->cell_count(); ++s)
                walk(grid->cells[s]);
        }
    }
};

// Arguments: scene (1, 2), threads (0: all). The shapes are converted into
// elements, then the grid is built.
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
    state.SetLabel(scene_label(state.range(0)));
}
BENCHMARK(conversion_and_grid_build)
    ->ArgsProduct({{1, 2}, {1, 2, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// Arguments: scene (1, 2), threads (0: all). The conversion alone: a large
// mesh's facets are made on the threads.
void conversion(benchmark::State& state)
{
    const int32_t threads = state.range(1) ? int32_t(state.range(1)) : all_threads();
    figure_scene s(state.range(0), threads);
    for (auto _ : state)
        s.convert();
    state.counters["elements"] = double(s.renderer.context.elements->elements().count);
    state.counters["threads"] = double(threads);
    state.SetLabel(scene_label(state.range(0)));
}
BENCHMARK(conversion)->ArgsProduct({{1, 2}, {1, 2, 0}})->Unit(benchmark::kMillisecond)->UseRealTime();

// Arguments: scene (1, 2), threads (0: all). The grid alone.
void grid_build(benchmark::State& state)
{
    figure_scene& s = converted(state.range(0));
    const int32_t threads = state.range(1) ? int32_t(state.range(1)) : all_threads();
    s.set_threads(threads);
    for (auto _ : state)
        build_acceleration_grid(s.renderer, &s.figure);
    state.counters["elements"] = double(s.renderer.context.elements->elements().count);
    state.counters["threads"] = double(threads);
    state.counters["cells"] = double(cells_below(s.renderer.grid_root));
    grid_checksum checksum(s.renderer.context.elements->elements());
    checksum.walk(s.renderer.grid_root);
    // 48 bits: what a counter's double keeps exactly.
    state.counters["checksum"] = double(checksum.sum >> 16);
    state.SetLabel(scene_label(state.range(0)));
}
BENCHMARK(grid_build)
    ->ArgsProduct({{1, 2}, {1, 2, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// Arguments: scene (1, 2), threads (0: all). The top grid alone, before any
// refinement.
void top_grid_build(benchmark::State& state)
{
    figure_scene& s = converted(state.range(0));
    const int32_t threads = state.range(1) ? int32_t(state.range(1)) : all_threads();
    acceleration_grid_builder builder(s.renderer, &s.figure);
    const raytracing_element_list& elements = s.renderer.context.elements->elements();
    for (auto _ : state)
        raytracing_grid_class::release(
            builder.build_top_grid(s.renderer.scene_box, elements.count, elements.items, threads));
    state.counters["threads"] = double(threads);
    state.SetLabel(scene_label(state.range(0)));
}
BENCHMARK(top_grid_build)
    ->ArgsProduct({{1, 2}, {1, 2, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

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
    figure_scene& s = converted(state.range(0));
    s.set_threads(all_threads());
    build_acceleration_grid(s.renderer, &s.figure);
    const grid_walk_limits limits = walk_limits_of(s.renderer);
    const bounding_box& box = s.renderer.scene_box;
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
    int64_t hits = 0;
    const long long before = allocations.load();
    for (auto _ : state)
        for (const grid_ray& ray : rays)
            hits += trace_in_grid(limits, counter, ray, *s.renderer.grid_root, grid_cell_index{});
    state.counters["allocations"] = double(allocations.load() - before);
    state.counters["cells_per_ray"] = double(counter.cells) / double(state.iterations() * 256);
    state.counters["rays_per_second"] = benchmark::Counter(double(state.iterations() * 256), benchmark::Counter::kIsRate);
    state.SetItemsProcessed(counter.cells);
    state.SetLabel(scene_label(state.range(0)));
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(cells_walked)->Arg(1)->Arg(2);

}  // namespace

BENCHMARK_MAIN();
