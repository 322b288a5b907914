// Looking around the modelling window at 1600 x 1000, headless: a band pick
// over 1,000 spheres, one step of a Space-drag scroll (the saved pane
// pictures drawn shifted and presented), one step of a Space+Shift rotation
// with the four panes repainted, one step of the rubber band, and Fit To
// Window over 1,000 spheres.

#include <benchmark/benchmark.h>

#include "bench/support/bench_figure.h"
#include "foundation/matrix_builders.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"
#include "tools/normal_click_handler_class.h"
#include "views/selection_tracker_class.h"
#include "views/view_trackers.h"

namespace {

// Fixture shared by every benchmark: a shown figure holding 1,000 spheres, fitted, redrawn and run
// until idle, so timing starts with no pending window work.
struct shown_figure : bench_figure {
    shown_figure()
    {
        // Starts with an empty selection.
        figure->selection.count = 0;
        // The handler is made before the window is shown, and its pointer is not kept here.
        new normal_click_handler_class(figure);
        show();
        for (int32_t i = 0; i < 1000; ++i) {
            auto* sphere = new sphere_class(figure);
            // The spheres form a 40 x 25 grid 120 units apart, each scaled by 50 on every axis;
            // for example i = 41 lands at x = 1 * 120 - 2400 = -2280 and z = 1 * 120 - 1500 =
            // -1380, and the grid spans x -2400..2280 and z -1500..1380.
            sphere->transformation = scaling_matrix({50, 50, 50}) *
                                     translation_matrix({static_cast<float>(i % 40) * 120.0f - 2400.0f, 0,
                                                         static_cast<float>(i / 40) * 120.0f - 1500.0f});
            figure->root_part->insert_child(sphere, -1);
        }
        // Brings the whole grid into view before the window is first drawn.
        figure->fit_to_window(false);
        window->redraw();
        run_until_idle();
    }
    // Every pick and drag below starts at the middle of pane 1.
    point top_middle() const { return pane_middle(1); }
};

void band_pick_1000_spheres(benchmark::State& state)
{
    shown_figure shown;
    const point m = shown.top_middle();
    for (auto _ : state) {
        // Clearing the selection makes every iteration pick into an empty selection instead of one
        // left by the previous pick.
        shown.figure->selection.count = 0;
        // A 400 x 300 rectangle centred on the pane middle.
        pick_in_rectangle(shown.window, m.x - 200, m.y - 150, m.x + 200, m.y + 150, 1, 0);
    }
}
BENCHMARK(band_pick_1000_spheres)->Unit(benchmark::kMillisecond);

void scroll_drag_step(benchmark::State& state)
{
    shown_figure shown;
    const point m = shown.top_middle();
    // The tracker is made active as a live drag would make it, then fed moves directly.
    auto* tracker = new figure_window_class::scroll_tracker_class(shown.window, 1, m.x, m.y, 0, true, true);
    active_tracker_holder::set(tracker);
    int32_t step = 0;
    for (auto _ : state)
        tracker->moved(m.x + 10 + (++step % 20), m.y + 5);
}
BENCHMARK(scroll_drag_step)->Unit(benchmark::kMillisecond);

void rotate_drag_step_1000_spheres(benchmark::State& state)
{
    shown_figure shown;
    const point m = shown.top_middle();
    auto* tracker = new top_tracker_class(shown.window, m.x, m.y, 0);
    active_tracker_holder::set(tracker);
    int32_t step = 0;
    for (auto _ : state) {
        tracker->moved(m.x + 10 + (++step % 20), m.y + 5);
        // The rotation step is timed together with a full repaint.
        shown.window->paint(true);
    }
}
BENCHMARK(rotate_drag_step_1000_spheres)->Unit(benchmark::kMillisecond);

void band_step(benchmark::State& state)
{
    shown_figure shown;
    const point m = shown.top_middle();
    auto* tracker = new selection_tracker_class(shown.window, m.x, m.y, 0, 0);
    active_tracker_holder::set(tracker);
    int32_t step = 0;
    for (auto _ : state)
        tracker->moved(m.x + 100 + (++step % 20), m.y + 80);
}
BENCHMARK(band_step)->Unit(benchmark::kMillisecond);

void fit_to_window_1000_spheres(benchmark::State& state)
{
    shown_figure shown;
    for (auto _ : state)
        benchmark::DoNotOptimize(shown.figure->fit_to_window(false));
}
BENCHMARK(fit_to_window_1000_spheres)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
