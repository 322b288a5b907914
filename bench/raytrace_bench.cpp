// The ray-tracing pass on the three measuring scenes (S1 spheres over a
// floor, S2 a 200k-triangle mesh, S3 glass spheres), from the shapes in
// memory to the image in memory, at 640 x 480 and 1600 x 1200, on 1, 2 and
// all threads, anti-aliasing off and on (over-sampling 1); each repetition
// one frame (run with --benchmark_repetitions=5 for the median of 5), with
// the rays traced by kind. The time is the wall time of the pass; cpu_s the
// CPU seconds all the process's threads spent over it (on a shared machine
// the one to compare), setup_s and setup_cpu_s the same of the set-up alone
// (lights, elements, grid), median of 3. Then rays against S2's triangles
// alone.
//
// With --write-pov=DIR it writes instead, for scripts/bench-vs-povray, the
// matching POV-Ray scenes DIR/S<n>_<width>.pov, the constant-colour ones
// DIR/S<n>_<width>_flat.pov and our images of both, DIR/S<n>_<width>.ppm and
// DIR/S<n>_<width>_flat.ppm (at 640 x 480 only, anti-aliasing off).
//
// With --write-images=DIR it writes the shaded images of every scene at
// 320 and 640 wide, on one and on all threads, anti-aliasing off and on, as
// DIR/S<n>_<width>_t<threads>_aa<0|1>.ppm, and their ray counts in
// DIR/counts.txt: what a change that must not alter the pictures is
// compared against (cmp).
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
    double cpu = 0.0;
    for (auto _ : state) {
        double seconds = 0.0;
        counts = rendering.render(seconds, &cpu);
        state.SetIterationTime(seconds);
    }
    state.counters["cpu_s"] = cpu;
    state.counters["threads"] = options.threads;
    state.counters["primary"] = double(counts.primary);
    state.counters["shadow"] = double(counts.shadow);
    state.counters["reflected"] = double(counts.reflected);
    state.counters["refracted"] = double(counts.refracted);
    state.counters["shadow_through"] = double(counts.shadow_through);
    state.counters["passed"] = double(counts.passed);
    // The set-up alone (median of 3), so that the tiles' share is known.
    double setups[3], setup_cpus[3];
    for (int32_t k = 0; k < 3; ++k)
        setups[k] = rendering.setup_seconds(&setup_cpus[k]);
    std::sort(setups, setups + 3);
    std::sort(setup_cpus, setup_cpus + 3);
    state.counters["setup_s"] = setups[1];
    state.counters["setup_cpu_s"] = setup_cpus[1];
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
    b->Args({3, 320, 1, 0});
}

// S2's camera rays at 640 x 480 walked to their nearest triangle, no
// shading, on one thread.
void triangle_rays(benchmark::State& state)
{
    static bench_triangle_rays* rays = new bench_triangle_rays(make_bench_scene(2), 640, 480);
    cast_rays_in_turn(state, rays->rays(), [](const bench_ray& ray) { return rays->nearest(ray); });
    state.counters["triangles"] = double(rays->triangle_count());
}

// The POV-Ray scenes and our images for the comparison.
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
                if (width == 640) {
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

// Every shaded image and its ray counts, for before/after comparisons.
int write_images(const std::string& directory)
{
    std::ofstream counts_file(directory + "/counts.txt");
    for (int32_t number : {1, 2, 3}) {
        const bench_scene scene = make_bench_scene(number);
        for (int32_t width : {320, 640})
            for (int32_t threads : {1, 0})
                for (int32_t aa : {0, 1}) {
                    const bench_render_options options = options_of(width, threads, aa);
                    bench_rendering rendering(scene, options);
                    double seconds = 0.0;
                    const ray_counts counts = rendering.render(seconds);
                    const std::string stem = directory + "/S" + std::to_string(number) + "_" +
                                             std::to_string(width) + "_t" + std::to_string(options.threads) +
                                             "_aa" + std::to_string(aa);
                    if (!rendering.write_ppm(stem + ".ppm")) {
                        std::fprintf(stderr, "cannot write %s.ppm\n", stem.c_str());
                        return 1;
                    }
                    // Ray counts of a threaded pass may differ by re-traced busy tiles.
                    if (threads == 1)
                        counts_file << stem.substr(directory.size() + 1) << " primary " << counts.primary
                                    << " shadow " << counts.shadow << " reflected " << counts.reflected
                                    << " refracted " << counts.refracted << " shadow_through "
                                    << counts.shadow_through << " passed " << counts.passed << "\n";
                }
    }
    return counts_file ? 0 : 1;
}

}  // namespace

BENCHMARK(scene_pass)->Apply(scene_matrix)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(triangle_rays);

int main(int argc, char** argv)
{
    const char* images = "--write-images=";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], images, std::strlen(images)) == 0)
            return write_images(argv[i] + std::strlen(images));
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
