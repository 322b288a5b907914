// The ray-tracing pass on the three measuring scenes (S1 spheres over a
// floor, S2 a 200k-triangle mesh, S3 glass spheres), from the shapes in
// memory to the image in memory, at 640 x 480 and 1600 x 1200, on 1, 2 and
// all threads, anti-aliasing off and over-sampling 1; each repetition one
// frame (run with --benchmark_repetitions=5 for the median of 5), with the
// rays traced by kind. Then rays against S2's triangles alone.
//
// With --write-pov=DIR it writes instead, for scripts/bench-vs-povray, the
// matching POV-Ray scenes DIR/S<n>_<width>.pov, the constant-colour ones
// DIR/S<n>_<width>_flat.pov and our constant-colour images
// DIR/S<n>_<width>_flat.ppm (at 640 x 480 only).
//
// ZOLVE_GRID_THRESHOLD, ZOLVE_GRID_MIN and ZOLVE_GRID_MAX in the environment
// set the grid's crowding threshold and its least and most cells on the
// longest axis, to see what other defaults would give.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "bench/support/bench_rendering.h"
#include "bench/support/bench_scenes.h"
#include "bench/support/bench_triangle_rays.h"
#include "bench/support/cast_rays_in_turn.h"
#include "render/raytrace/grid_tunables.h"
#include <cstdlib>

namespace {

int32_t all_threads()
{
    return std::clamp(int32_t(std::thread::hardware_concurrency()), 1, 8);
}

bench_render_options options_of(int64_t width, int64_t threads, int64_t antialiasing)
{
    bench_render_options options;
    options.width = int32_t(width);
    options.height = int32_t(width * 3 / 4);
    options.threads = threads ? int32_t(threads) : all_threads();
    options.antialiasing = antialiasing != 0;
    return options;
}

// Arguments: scene, width, threads (0: all), anti-aliasing.
void scene_pass(benchmark::State& state)
{
    const bench_render_options options = options_of(state.range(1), state.range(2), state.range(3));
    bench_rendering rendering(make_bench_scene(int32_t(state.range(0))), options);
    ray_counts counts;
    for (auto _ : state) {
        double seconds = 0.0;
        counts = rendering.render(seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["threads"] = options.threads;
    state.counters["primary"] = double(counts.primary);
    state.counters["shadow"] = double(counts.shadow);
    state.counters["reflected"] = double(counts.reflected);
    state.counters["refracted"] = double(counts.refracted);
    state.counters["shadow_through"] = double(counts.shadow_through);
    state.counters["passed"] = double(counts.passed);
}

void scene_matrix(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"scene", "width", "threads", "aa"});
    for (int64_t scene : {1, 2, 3})
        for (int64_t width : {640, 1600})
            for (int64_t aa : {0, 1})
                for (int64_t threads : {1, 2, 0})
                    b->Args({scene, width, threads, aa});
    // Small enough to run under callgrind.
    b->Args({1, 320, 1, 0});
}

// S2's camera rays at 640 x 480 walked to their nearest triangle, no
// shading, on one thread.
void triangle_rays(benchmark::State& state)
{
    static bench_triangle_rays* rays = new bench_triangle_rays(make_bench_scene(2), 640, 480);
    cast_rays_in_turn(state, rays->rays(), [](const bench_ray& ray) { return rays->nearest(ray); });
    state.counters["triangles"] = double(rays->triangle_count());
}

// The POV-Ray scenes and our constant-colour images for the comparison.
int write_pov_files(const std::string& directory)
{
    for (int32_t number : {1, 2, 3}) {
        const bench_scene scene = make_bench_scene(number);
        for (int32_t width : {640, 1600}) {
            for (bool flat : {false, true}) {
                bench_render_options options = options_of(width, 1, 0);
                options.constant_color = flat;
                bench_rendering rendering(scene, options);
                const std::string stem =
                    directory + "/S" + std::to_string(number) + "_" + std::to_string(width) + (flat ? "_flat" : "");
                std::ofstream(stem + ".pov") << bench_scene_pov(scene, options, rendering.prepare());
                if (flat && width == 640) {
                    options.threads = all_threads();
                    bench_rendering ours(scene, options);
                    double seconds = 0.0;
                    ours.render(seconds);
                    if (!ours.write_ppm(stem + ".ppm")) {
                        std::fprintf(stderr, "cannot write %s.ppm\n", stem.c_str());
                        return 1;
                    }
                }
            }
        }
    }
    return 0;
}

}  // namespace

BENCHMARK(scene_pass)->Apply(scene_matrix)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(triangle_rays);

int main(int argc, char** argv)
{
    const char* flag = "--write-pov=";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0)
            return write_pov_files(argv[i] + std::strlen(flag));
    if (const char* t = std::getenv("ZOLVE_GRID_THRESHOLD"))
        set_grid_tunable(grid_initial_threshold, std::atoi(t));
    if (const char* t = std::getenv("ZOLVE_GRID_MAX"))
        set_grid_tunable(grid_maximum_cells, std::atoi(t));
    if (const char* t = std::getenv("ZOLVE_GRID_MIN"))
        set_grid_tunable(grid_minimum_cells, std::atoi(t));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
