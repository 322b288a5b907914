// The scan-line pass on the shared scenes S1 (spheres over a floor) and S2
// (a 200k-triangle mesh) at 640 x 480 and 1600 x 1200: flat, smooth, and
// smooth with anti-aliasing, in rows a second, with the share of the doubled
// grid's new samples that the anti-aliasing computes; the ray tracer's whole
// pass on the same scene and size beside it (one thread and all).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>

#include "bench/support/bench_scenes.h"
#include "render/pass/ray_trace_frame.h"
#include "render/renderer_class.h"
#include "scene/figure_class.h"
#include "scene/rendering_settings_record.h"
#include "scene/texture_class.h"

namespace {

enum : int32_t { mode_flat = 0, mode_smooth = 1, mode_antialiased = 2 };

// Scene 0 is S1, 1 is S2.
std::string bench_scene_name(int32_t scene)
{
    return "S" + std::to_string(scene + 1);
}

struct bench_rendering {
    bench_rendering(int32_t scene, int32_t width)
    {
        surface_start_up();
        fill_bench_figure(figure, make_bench_scene(scene + 1), false);
        bench_render_options options;
        options.width = width;
        options.height = width * 3 / 4;
        rendering_settings_record& setting = figure.current_rendering_settings();
        apply_bench_setting(setting, options);
        setting.reflect_background = true;
    }
    // One whole frame: the frame steps, the light list and the pass.
    int64_t render()
    {
        figure.stop_flag.clear();
        renderer_class renderer(&figure);
        renderer.prepare_image();
        renderer.prepare_frame();
        renderer.run_pass();
        figure.rendering_active.clear();
        return renderer.doubled_samples_computed;
    }

    figure_class figure;
};

void scan_line(benchmark::State& state)
{
    const auto scene = static_cast<int32_t>(state.range(0));
    const int32_t width = static_cast<int32_t>(state.range(1));
    const int32_t mode = static_cast<int32_t>(state.range(2));
    bench_rendering rendering(scene, width);
    rendering_settings_record& setting = rendering.figure.current_rendering_settings();
    setting.method = 2;
    setting.show_texture = mode != mode_flat;
    setting.antialiasing = mode == mode_antialiased;
    const int32_t height = setting.height;
    int64_t computed = 0;
    for (auto _ : state)
        computed = rendering.render();
    state.SetLabel(bench_scene_name(scene) + (mode == mode_flat     ? " flat"
                                              : mode == mode_smooth ? " smooth"
                                                                    : " smooth anti-aliased"));
    state.counters["rows"] = benchmark::Counter(double(height) * double(state.iterations()),
                                                benchmark::Counter::kIsRate);
    if (mode == mode_antialiased) {
        // The image has the extra border: (w + 1) x (h + 1) pixels, a doubled
        // grid of (2w + 1) x (2h + 1) samples, the first pass's among them.
        const double doubled = double(2 * width + 1) * double(2 * height + 1);
        const double first = double(width + 1) * double(height + 1);
        state.counters["computed share"] = double(computed) / (doubled - first);
    }
}

void ray_tracing(benchmark::State& state)
{
    const auto scene = static_cast<int32_t>(state.range(0));
    const int32_t width = static_cast<int32_t>(state.range(1));
    const int32_t threads = static_cast<int32_t>(state.range(2));
    bench_rendering rendering(scene, width);
    rendering_settings_record& setting = rendering.figure.current_rendering_settings();
    setting.method = 0;
    setting.number_of_threads = threads;
    for (auto _ : state)
        rendering.render();
    state.SetLabel(bench_scene_name(scene));
    state.counters["rows"] = benchmark::Counter(double(setting.height) * double(state.iterations()),
                                                benchmark::Counter::kIsRate);
}

void scan_line_cases(benchmark::internal::Benchmark* b)
{
    for (int32_t scene : {0, 1})
        for (int32_t width : {640, 1600})
            for (int32_t mode : {mode_flat, mode_smooth, mode_antialiased})
                b->Args({scene, width, mode});
}

void ray_tracing_cases(benchmark::internal::Benchmark* b)
{
    const int32_t all = std::max(1, std::min(8, static_cast<int32_t>(std::thread::hardware_concurrency())));
    for (int32_t scene : {0, 1})
        for (int32_t width : {640, 1600}) {
            b->Args({scene, width, 1});
            if (all > 1)
                b->Args({scene, width, all});
        }
}

}  // namespace

BENCHMARK(scan_line)->Apply(scan_line_cases)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ray_tracing)->Apply(ray_tracing_cases)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
