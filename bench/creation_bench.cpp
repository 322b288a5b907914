// The creation drags at 1600 x 1000, headless: one step of a sphere drag and
// of a rectangle drag in the front pane (the move, the overlay scope, the
// shape erased, changed and drawn again, the panes presented), and one step
// of the pen's handle pull.

#include <benchmark/benchmark.h>

#include "bench/support/bench_figure.h"
#include "compat/input_focus.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "tools/line_dragging_class.h"
#include "tools/line_object_maker_class.h"
#include "tools/shape_creation_drags.h"

namespace {

struct shown_figure : bench_figure {
    shown_figure()
    {
        SetDoubleClickTime(2);
        show();
        const point middle = pane_middle(2);
        x = middle.x;
        y = middle.y;
    }
    template <typename Drag> void run(benchmark::State& state, Drag* drag)
    {
        drag->hold_ms = 0;
        active_tracker_holder::set(drag);
        drag_steps(state, drag, point{x, y});
    }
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
