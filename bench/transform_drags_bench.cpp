// The drags that move points and shapes, at 1600 x 1000, headless: one update
// of a point drag (1,000 selected points on 10 lines), of a Multi-handle drag
// over 100 lines, and of a translate drag of 1,000 selected spheres through
// the preview matrix (the move and the four panes repainted); undo and
// redo of a move of 10,000 selected shapes, and transform_selection of them.

#include <benchmark/benchmark.h>

#include "bench/support/bench_figure.h"
#include "bench/support/bench_yardstick.h"
#include "compat/gl/gl_context.h"
#include "compat/input_focus.h"
#include "foundation/matrix_builders.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"
#include "scene/wireframe_drawing.h"
#include "tools/handle_drags.h"
#include "tools/mover_class.h"
#include "tools/point_drags.h"
#include "tools/trans_drags.h"
#include "tools/transform_selection.h"

namespace {

struct shown_figure : bench_figure {
    shown_figure()
    {
        SetDoubleClickTime(2);
        // A new figure selects its root part; the rows select what they add
        // alone (the handle drag takes the first selected shape as its line).
        figure->selection.clear();
        show();
        const point middle = pane_middle(2);
        x = middle.x;
        y = middle.y;
    }
    template <typename Shape> Shape* add(Shape* shape)
    {
        figure->root_part->insert_child(shape, -1);
        figure->selection.append(shape);
        return shape;
    }
    // lines x points, every point selected, with linked handles.
    void add_lines(int32_t lines, int32_t points)
    {
        for (int32_t i = 0; i < lines; ++i) {
            auto* line = add(new line_class(figure));
            for (int32_t k = 0; k < points; ++k) {
                control_point_class p(vec3(float(k * 10), float(i * 20), 0));
                p.handle_kind = handle_kind_linked;
                p.in_handle_point = p.anchor_point - vec3(3, 0, 0);
                p.out_handle_point = p.anchor_point + vec3(3, 0, 0);
                p.selected = 1;
                line->control_points.append(p);
            }
        }
    }
    void add_spheres(int32_t n)
    {
        for (int32_t i = 0; i < n; ++i)
            add(new sphere_class(figure))->set_sphere_geometry(vec3(float(i % 100) * 10, float(i / 100) * 10, 0), 4);
    }
    // With repaint, each step is a pointer move as the tracker takes it, and
    // the paint of the panes it invalidated. Without, each step is the
    // drag's update alone (its overlay drawn and presented): in a pointer
    // move the overlay waits for the paint that the move's redraw asks for.
    void run(benchmark::State& state, dragging_tracker_class* drag, bool repaint = false)
    {
        drag->hold_ms = 0;
        drag->begin();
        active_tracker_holder::set(drag);
        const gl_swap_counts before = gl_swap_counters();
        if (repaint) {
            drag_steps(state, drag, point{x, y}, true);
        } else {
            const float w = figure->world_per_pixel();
            int32_t step = 0;
            for (auto _ : state) {
                step = (step + 1) % 40;
                const vec3 p = drag->start_point + vec3(float(20 + step * 5) * w, float(10 + step * 5) * w, 0);
                drag->current_point = p;
                drag->update(p, x + 20 + step * 5, y - 10 - step * 5);
            }
        }
        // What reaches the window per step: swaps, and pixels read back for them.
        const double steps = static_cast<double>(state.iterations());
        state.counters["swaps"] = static_cast<double>(gl_swap_counters().swaps - before.swaps) / steps;
        state.counters["read_back_px"] =
            static_cast<double>(gl_swap_counters().pixels_read_back - before.pixels_read_back) / steps;
        figure->drag_preview = 0;
    }
    int32_t x = 0, y = 0;
};

void point_drag_update(benchmark::State& state)
{
    // Argument 1: the overlay batched (the program's way), 0 shape by shape.
    batched_wireframes = state.range(0) != 0;
    shown_figure shown;
    shown.add_lines(10, 100);
    auto* line = static_cast<shape_class*>(shown.figure->selection.unchecked(0));
    shown.run(state, new control_point_dragging_class(shown.window, line, 0, point{shown.x, shown.y}, 0, 2,
                                                      vec3(0, 0, 0), nullptr));
    batched_wireframes = true;
}
BENCHMARK(point_drag_update)->ArgName("batched")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The step as the program runs it: the overlay, then the paint its redraw asks for.
void point_drag_step_with_repaint(benchmark::State& state)
{
    shown_figure shown;
    shown.add_lines(10, 100);
    auto* line = static_cast<shape_class*>(shown.figure->selection.unchecked(0));
    shown.run(state,
              new control_point_dragging_class(shown.window, line, 0, point{shown.x, shown.y}, 0, 2, vec3(0, 0, 0),
                                               nullptr),
              true);
}
BENCHMARK(point_drag_step_with_repaint)->Unit(benchmark::kMillisecond);

void multi_handle_drag_update(benchmark::State& state)
{
    shown_figure shown;
    shown.add_lines(100, 10);
    auto* line = static_cast<line_class*>(shown.figure->selection.unchecked(0));
    if (line->kind() != shape_kind_line) {
        state.SkipWithError("the first selected shape is not a line");
        return;
    }
    shown.run(state, new handle_dragging_class(shown.window, line, 0, 2, false, false, true,
                                               point{shown.x, shown.y}, 0, 2, vec3(3, 0, 0), nullptr));
}
BENCHMARK(multi_handle_drag_update)->Unit(benchmark::kMillisecond);

void translate_drag_step_of_1000_spheres(benchmark::State& state)
{
    // Argument 1: repeated segments left out of the flat panes (the
    // program's way), 0 drawn again.
    drop_repeated_wireframe_segments = state.range(0) != 0;
    shown_figure shown;
    shown.add_spheres(1000);
    shown.run(state, new translate_dragging_class(nullptr, shown.window, point{shown.x, shown.y}, 0, 2,
                                                  vec3(0, 0, 0), nullptr),
              true);
    drop_repeated_wireframe_segments = true;
}
BENCHMARK(translate_drag_step_of_1000_spheres)
    ->ArgName("repeats_left_out")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

void undo_redo_of_a_move_of_10000_shapes(benchmark::State& state)
{
    shown_figure shown;
    shown.add_spheres(10000);
    shown.figure->undo_manager.start_new_step(true);
    transform_selection(shown.figure, move_translate, translation_matrix(vec3(5, 0, 0)));
    bool undone = false;
    for (auto _ : state) {
        if (undone)
            shown.figure->undo_manager.redo();
        else
            shown.figure->undo_manager.undo();
        undone = !undone;
    }
}
BENCHMARK(undo_redo_of_a_move_of_10000_shapes)->Unit(benchmark::kMillisecond);

void transform_selection_of_10000_shapes(benchmark::State& state)
{
    shown_figure shown;
    shown.add_spheres(10000);
    for (auto _ : state) {
        shown.figure->undo_manager.start_new_step(true);
        transform_selection(shown.figure, move_translate, translation_matrix(vec3(1, 0, 0)));
    }
}
BENCHMARK(transform_selection_of_10000_shapes)->Unit(benchmark::kMillisecond);

BENCHMARK(yardstick_million_transforms)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
