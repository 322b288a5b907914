// The tile phase of a ray-traced frame on its own: workers claim 8 x 8 tiles
// through every pass and write them into the image, with a pixel routine of
// fixed cost (about a microsecond a sample, like a cheap ray). Run at 1, 2
// and all threads, and with the anti-aliasing pass; the parallel efficiency
// is t(1) / (n x t(n)).

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <thread>

#include "foundation/ray_sample.h"
#include "platform/offscreen_class.h"
#include "render/renderer_class.h"
#include "render/tiles/ray_tracer_class.h"
#include "scene/figure_class.h"

namespace {

int sample_cost = 150;  // square roots a sample

// Work that the compiler cannot drop, then a sample from the point.
void fixed_cost_sampler(ray_tracer_class& tracer, ray_sample* out, const ray_sample*, int32_t, const rectangle& tile, float,
                        float, bool)
{
    for (int32_t i = 0; i < tile.height(); ++i)
        for (int32_t j = 0; j < tile.width(); ++j) {
            tracer.check_tile_wanted();  // as the pass does before each primary ray
            float v = float(tile.left + j) * 0.001f + float(tile.top + i);
            for (int k = 0; k < sample_cost; ++k)
                v = std::sqrt(v * v + 1.0f) * 0.999f;
            ray_sample& s = out[i * tile_side + j];
            s.red = s.green = s.blue = v * 0.001f;
            s.alpha = 1.0f;
        }
}

void tile_phase(benchmark::State& state)
{
    const int32_t threads = static_cast<int32_t>(state.range(0));
    const int32_t width = static_cast<int32_t>(state.range(1)), height = width * 3 / 4;
    sample_cost = static_cast<int>(state.range(2));
    figure_class figure;
    figure.current_rendering_settings().number_of_threads = threads;
    figure.current_rendering_settings().width = width;
    figure.current_rendering_settings().height = height;
    // With anti-aliasing, pass 4 follows: each tile waits for its left and
    // upper neighbours and starts from the image's samples.
    figure.current_rendering_settings().antialiasing = state.range(3) != 0;
    renderer_class renderer(&figure);
    renderer.region = renderer.rendered_region = {0, 0, width, height};
    figure.rendered_image = new offscreen_class(width, height);
    for (auto _ : state) {
        figure.rendering_active.set();
        start_tiles(renderer, 0, 0);
        start_ray_tracers(renderer, nullptr, 0.0f, 0.0f, fixed_cost_sampler);
    }
    state.counters["threads"] = threads;
    state.SetLabel(std::string(sample_cost ? "about 1 us a sample" : "no work a sample") +
                   (state.range(3) ? ", anti-aliased" : ""));
}

void thread_counts(benchmark::internal::Benchmark* b)
{
    const int all = std::max(1, std::min(8, static_cast<int>(std::thread::hardware_concurrency())));
    b->ArgNames({"threads", "width", "cost", "aa"});
    for (int size : {640, 1600}) {
        b->Args({1, size, 150, 0});
        if (all >= 2)
            b->Args({2, size, 150, 0});
        if (all > 2)
            b->Args({all, size, 150, 0});
    }
    b->Args({1, 640, 150, 1});
    b->Args({all, 640, 150, 1});
    // The machinery alone: claiming, showing and writing tiles.
    b->Args({1, 640, 0, 0});
    b->Args({1, 1600, 0, 0});
    b->Args({1, 640, 0, 1});
}

}  // namespace

BENCHMARK(tile_phase)->Apply(thread_counts)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
