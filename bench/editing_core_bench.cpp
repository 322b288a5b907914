// The editing core at 1600 x 1000, headless: one drag step of a 200-segment
// line in the XOR overlay (the move, the scope, the line drawn twice, the
// panes presented), recording one action into a full history, and undoing
// and redoing ten actions.

#include <benchmark/benchmark.h>

#include "bench/support/bench_figure.h"
#include "compat/input_focus.h"
#include "scene/figure_class.h"
#include "scene/undo/undo_action_class.h"
#include "support/xor_line_tool.h"

namespace {

struct shown_figure : bench_figure {
    shown_figure() { show(); }
};

class empty_action : public undo_action_class {
public:
    void redo() override {}
    void undo() override {}
};

void drag_step(benchmark::State& state)
{
    shown_figure shown;
    xor_line_segments = 200;
    SetDoubleClickTime(2);
    const point middle = shown.pane_middle(2);
    auto* drag = new xor_line_drag(shown.window, middle, 0, 2, vec3(0, 0, 0), nullptr);
    drag->hold_ms = 0;
    active_tracker_holder::set(drag);
    // As the message loop runs a step: the move, then the paint it asks for.
    bench_figure::drag_steps(state, drag, middle, true);
    xor_line_log.clear();
}
BENCHMARK(drag_step)->Unit(benchmark::kMillisecond);

void record_at_the_limit(benchmark::State& state)
{
    undo_manager_class manager(nullptr);
    for (int i = 0; i < undo_manager_class::max_steps; ++i)
        manager.start_new_step(true).record_action([] { return new empty_action; });
    for (auto _ : state)
        manager.start_new_step(true).record_action([] { return new empty_action; });
}
BENCHMARK(record_at_the_limit)->Unit(benchmark::kMicrosecond);

void undo_and_redo_ten(benchmark::State& state)
{
    undo_manager_class manager(nullptr);
    manager.start_new_step(true);
    for (int i = 0; i < 10; ++i)
        manager.record_action([] { return new empty_action; });
    for (auto _ : state) {
        manager.undo();
        manager.redo();
    }
}
BENCHMARK(undo_and_redo_ten)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
