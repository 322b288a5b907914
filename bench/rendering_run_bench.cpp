// A rendering as the program starts it: S1 (1,000 spheres) at 640 x 480 on
// every thread. The Render command dispatched to the first tile shown in the
// image window, and a whole run through start_rendering against the test
// support's starter, which renders the same frame on the calling thread
// without the thread, its set-up and its end.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "bench/support/bench_scenes.h"
#include "foundation/ktthread_class.h"
#include "render/rendering_window_notice.h"
#include "render/start_rendering.h"
#include "render/tiles/tile_display_sink.h"
#include "scene/figure_class.h"
#include "scene/rendered_image_notice.h"
#include "scene/texture_class.h"
#include "shell/dispatch_command.h"
#include "support/render_starter.h"

namespace {

using bench_clock = std::chrono::steady_clock;

// An image window that notes when the first tile shows.
class timing_window : public rendered_image_notice, public rendering_window_notice, public tile_display_sink {
public:
    void partial_rendering_dropped() override {}
    tile_display_sink* tile_display() override { return this; }
    void tile_started(const rectangle&, const rgb&) override
    {
        bool expected = false;
        if (shown.compare_exchange_strong(expected, true))
            first_tile = bench_clock::now();
    }
    void update(const rectangle&) override {}

    std::atomic<bool> shown{false};
    bench_clock::time_point first_tile;
};

struct s1_figure {
    s1_figure()
    {
        adopt_main_thread();
        surface_start_up();
        figure = std::make_unique<figure_class>();
        fill_bench_figure(*figure, make_bench_scene(1), false);
        bench_render_options options;
        options.threads = std::clamp(int32_t(std::thread::hardware_concurrency()), 1, 8);
        apply_bench_setting(figure->current_rendering_settings(), options);
        window = new timing_window;
        figure->image_window.owned_pointer_reset(window);
        install_rendering_commands();
    }
    void wait_for_the_end() const
    {
        while (figure->is_rendering())
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }

    std::unique_ptr<figure_class> figure;
    timing_window* window;
};

void command_to_first_tile(benchmark::State& state)
{
    s1_figure s1;
    for (auto _ : state) {
        s1.window->shown = false;
        const bench_clock::time_point start = bench_clock::now();
        dispatch_command(183, 0);
        while (!s1.window->shown && s1.figure->is_rendering())
            std::this_thread::yield();
        const bench_clock::time_point shown = s1.window->shown ? s1.window->first_tile : bench_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
        s1.figure->abort_rendering();
        s1.wait_for_the_end();
    }
}
BENCHMARK(command_to_first_tile)->UseManualTime()->Unit(benchmark::kMillisecond);

void whole_run_through_start_rendering(benchmark::State& state)
{
    s1_figure s1;
    for (auto _ : state) {
        start_rendering(s1.figure.get(), false, {}, true, default_rendering_parameters(), false);
        s1.wait_for_the_end();
    }
}
BENCHMARK(whole_run_through_start_rendering)->Unit(benchmark::kMillisecond)->UseRealTime();

void whole_run_through_the_starter(benchmark::State& state)
{
    s1_figure s1;
    const rendering_settings_record setting = s1.figure->current_rendering_settings();
    for (auto _ : state)
        benchmark::DoNotOptimize(render_figure(*s1.figure, setting).image.get());
}
BENCHMARK(whole_run_through_the_starter)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
