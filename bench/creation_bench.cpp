// The creation drags at 1600 x 1000, headless: one step of a sphere drag and
// of a rectangle drag in the front pane (the move, the overlay scope, the
// shape erased, changed and drawn again, the panes presented), and one step
// of the pen's handle pull.

#include <benchmark/benchmark.h>

#include "compat/automation.h"
#include "compat/input_focus.h"
#include "foundation/ktthread_class.h"
#include "foundation/preference_values.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "shell/install_model_seams.h"
#include "tools/line_dragging_class.h"
#include "tools/line_object_maker_class.h"
#include "tools/shape_creation_drags.h"
#include "views/figure_window_class.h"

namespace {

struct shown_figure {
    shown_figure()
    {
        adopt_main_thread();
        install_model_seams();
        SetDoubleClickTime(2);
        figure = new figure_class;
        window = new figure_window_class(figure);
        figure->figure_window.owned_pointer_reset(window);
        window->set_client_size(1600, 1000, 0);
        window->show();
        run_until_idle();
        const rectangle front = figure->pane_rect(2);
        x = (front.left + front.right) / 2;
        y = (front.top + front.bottom) / 2;
    }
    ~shown_figure()
    {
        active_tracker_holder::set(nullptr);
        delete figure;
        reset_automation();
        preference_values = preference_values_record{};
    }
    // Steps back and forth over 40 positions, each a different snapped point.
    template <typename Drag> void run(benchmark::State& state, Drag* drag)
    {
        drag->hold_ms = 0;
        active_tracker_holder::set(drag);
        int32_t step = 0;
        for (auto _ : state) {
            step = (step + 1) % 40;
            drag->moved(x + 20 + step * 5, y - 10 - step * 5);
        }
    }
    figure_class* figure;
    figure_window_class* window;
    int32_t x = 0, y = 0;
};

void sphere_drag_step(benchmark::State& state)
{
    shown_figure shown;
    shown.run(state, new sphere_dragging_class(shown.window, point{shown.x, shown.y}, 0, 2, vec3(0, 0, 0), nullptr));
}
BENCHMARK(sphere_drag_step)->Unit(benchmark::kMillisecond);

void rectangle_drag_step(benchmark::State& state)
{
    shown_figure shown;
    shown.run(state,
              new rectangle_dragging_class(shown.window, point{shown.x, shown.y}, 0, 2, vec3(0, 0, 0), nullptr));
}
BENCHMARK(rectangle_drag_step)->Unit(benchmark::kMillisecond);

void pen_handle_pull_step(benchmark::State& state)
{
    shown_figure shown;
    auto* maker = new line_object_maker_class(shown.figure, false, false);
    auto* line = new line_class(shown.figure);
    shown.figure->line_being_made.assign(line);
    line->control_points.append(control_point_class(vec3(-500, 0, 0)));
    line->control_points.append(control_point_class(vec3(0, 0, 0)));
    shown.run(state, new line_dragging_class(maker, line, 1, point{shown.x, shown.y}, 0, 2, vec3(0, 0, 0), nullptr));
}
BENCHMARK(pen_handle_pull_step)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
