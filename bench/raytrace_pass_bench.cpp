// Primary rays of the measuring scenes (S1 spheres over a floor, S2 the
// 200k-triangle mesh, S3 glass spheres) traced one by one on the calling
// thread, each with its reflections, refractions and shadow rays, and the
// allocations they make: none may be made per ray. The whole pass by
// threads is raytrace_bench's.

#include "allocation_counter.h"

#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/support/bench_rendering.h"
#include "bench/support/bench_scenes.h"
#include "foundation/ray_sample.h"
#include "render/light_list.h"
#include "render/pass/ray_trace_frame.h"
#include "render/pass/ray_trace_pass.h"
#include "render/pass/ray_tracing_thread.h"
#include "render/pass/tile_samples.h"
#include "render/renderer_class.h"
#include "render/tiles/ray_tracer_class.h"

namespace {

double per(int64_t a, int64_t b)
{
    return double(a) / double(std::max<int64_t>(b, 1));
}

// Argument: the scene's number.
void primary_rays(benchmark::State& state)
{
    bench_render_options options;
    options.width = 320;
    options.height = 240;
    bench_rendering rendering(make_bench_scene(int32_t(state.range(0))), options);
    renderer_class& renderer = rendering.prepare();
    renderer.rendered_region = renderer.region;
    build_light_list(renderer);
    ray_trace_pass(renderer, true);
    const float size_factor = float(std::max(options.width, options.height) - 1);
    ray_tracer_class tracer(&renderer, &renderer.states, 1.0f, size_factor, true, 0, false, render_tile_samples);
    ray_tracing_thread thread(tracer);
    const int32_t width = options.width, height = options.height;
    ray_sample sample;
    // The pool of boolean-state copies and the buffers take their room here.
    for (int32_t i = 0; i < 4000; ++i)
        sample_image_point(thread, sample, float(i % width), float(i / width % height), 1.0f, size_factor);
    const ray_counts before = thread.scratch.counts;
    int64_t rays = 0;
    long long allocated = 0;
    int32_t x = 0, y = 0;
    for (auto _ : state) {
        const long long start = allocations.load();
        sample_image_point(thread, sample, float(x), float(y), 1.0f, size_factor);
        allocated += allocations.load() - start;
        benchmark::DoNotOptimize(sample);
        if (++x == width) {
            x = 0;
            y = (y + 1) % height;
        }
        ++rays;
    }
    const ray_counts& after = thread.scratch.counts;
    const int64_t primary = after.primary - before.primary;
    state.counters["rays"] = benchmark::Counter(double(rays), benchmark::Counter::kIsRate);
    state.counters["allocations/ray"] = per(allocated, rays);
    state.counters["shadow/primary"] = per(after.shadow - before.shadow, primary);
    state.counters["reflected/primary"] = per(after.reflected - before.reflected, primary);
    state.counters["refracted/primary"] = per(after.refracted - before.refracted, primary);
}

}  // namespace

BENCHMARK(primary_rays)->Arg(1)->Arg(2)->Arg(3);

BENCHMARK_MAIN();
