#pragma once
// A new figure with its modelling window, headless, for the benchmarks that
// measure in the window: made unshown so that a benchmark can set the figure
// up first, shown at a client size, and torn down with the automation and
// preference state a benchmark may have changed.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "compat/automation.h"
#include "foundation/ktthread_class.h"
#include "foundation/preference_values.h"
#include "platform/mouse_tracker_class.h"
#include "scene/figure_class.h"
#include "shell/install_model_seams.h"
#include "views/figure_window_class.h"

class bench_figure {
public:
    bench_figure()
    {
        adopt_main_thread();
        install_model_seams();
        figure = new figure_class;
        window = new figure_window_class(figure);
        figure->figure_window.owned_pointer_reset(window);
    }
    ~bench_figure()
    {
        active_tracker_holder::set(nullptr);
        delete figure;
        reset_automation();
        preference_values = preference_values_record{};
    }
    bench_figure(const bench_figure&) = delete;
    bench_figure& operator=(const bench_figure&) = delete;

    void show(int32_t width = 1600, int32_t height = 1000)
    {
        window->set_client_size(width, height, 0);
        window->show();
        run_until_idle();
    }
    // The middle of a pane, where the drags start.
    point pane_middle(int32_t pane) const
    {
        const rectangle r = figure->pane_rect(pane);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // Steps a drag back and forth over 40 positions from start, each a
    // different snapped point; with repaint each step also paints the panes it
    // invalidated.
    static void drag_steps(benchmark::State& state, mouse_tracker_class* drag, point start, bool repaint = false)
    {
        int32_t step = 0;
        for (auto _ : state) {
            step = (step + 1) % 40;
            drag->moved(start.x + 20 + step * 5, start.y - 10 - step * 5);
            if (repaint)
                run_until_idle();
        }
    }

    figure_class* figure;
    figure_window_class* window;
};
