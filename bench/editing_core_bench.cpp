// The editing core at 1600 x 1000, headless: one drag step of a 200-segment
// line in the XOR overlay (the move, the scope, the line drawn twice, the
// panes presented), recording one action into a full history, and undoing
// and redoing ten actions.

#include <benchmark/benchmark.h>

#include "compat/automation.h"
#include "compat/input_focus.h"
#include "foundation/ktthread_class.h"
#include "foundation/preference_values.h"
#include "scene/figure_class.h"
#include "scene/undo/undo_action_class.h"
#include "shell/install_model_seams.h"
#include "support/xor_line_tool.h"
#include "views/figure_window_class.h"

namespace {

struct shown_figure {
    shown_figure()
    {
        adopt_main_thread();
        install_model_seams();
        figure = new figure_class;
        window = new figure_window_class(figure);
        figure->figure_window.owned_pointer_reset(window);
        window->set_client_size(1600, 1000, 0);
        window->show();
        run_until_idle();
    }
    ~shown_figure()
    {
        active_tracker_holder::set(nullptr);
        delete figure;
        reset_automation();
        preference_values = preference_values_record{};
    }
    figure_class* figure;
    figure_window_class* window;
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
    const rectangle front = shown.figure->pane_rect(2);
    const int32_t x = (front.left + front.right) / 2;
    const int32_t y = (front.top + front.bottom) / 2;
    auto* drag = new xor_line_drag(shown.window, point{x, y}, 0, 2, vec3(0, 0, 0), nullptr);
    drag->hold_ms = 0;
    active_tracker_holder::set(drag);
    int32_t step = 0;
    for (auto _ : state) {
        step = (step + 1) % 40;
        drag->moved(x + 20 + step * 5, y - 10 - step * 5);
    }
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
