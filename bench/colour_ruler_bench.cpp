// The Color and Ruler windows, shown headless: one step of a drag in the
// Color window's saturation-value field (the colour box and the six slider
// repaints it makes), and one paint of the Ruler window 1600 pixels long
// (ticks every 5 pixels and a label every 100). Read beside the yardstick
// row of the same run.

#include <benchmark/benchmark.h>

#include "compat/automation.h"
#include "foundation/ktthread_class.h"
#include "foundation/preference_values.h"
#include "foundation/string_table.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/tool_window_table.h"
#include "platform/toolkit_hooks.h"
#include "scene/figure_class.h"
#include "support/bench_yardstick.h"
#include "toolwindows/color_window/color_window.h"
#include "toolwindows/ruler_window/ruler_window.h"
#include "toolwindows/tool_window_creators.h"

namespace {

BENCHMARK(yardstick_million_transforms)->Unit(benchmark::kMillisecond);

struct shown_windows {
    shown_windows()
    {
        adopt_main_thread();
        load_string_table();
        create_shared_fonts();
        create_pattern_brushes();
        install_toolkit_hooks();
    }
    ~shown_windows()
    {
        active_tracker_holder::set(nullptr);
        delete_tool_windows();
        reset_automation();
        preference_values = preference_values_record{};
    }
};

void sv_field_drag_step(benchmark::State& state)
{
    shown_windows windows;
    create_color_window();
    color_window->show();
    run_until_idle();
    sv_pattern_class* field = color_window->sv_field;
    auto* drag = new sv_pattern_class::sv_tracker_class(field, field->left + 10, field->top + 10, 0);
    active_tracker_holder::set(drag);
    int32_t step = 0;
    for (auto _ : state) {
        step = (step + 1) % 90;
        drag->moved(field->left + 3 + step, field->top + 93 - step);
    }
}
BENCHMARK(sv_field_drag_step)->Unit(benchmark::kMicrosecond);

void ruler_paint_1600(benchmark::State& state)
{
    shown_windows windows;
    figure_class figure;
    create_ruler_window();
    ruler_window->set_client_size(1600, 23, 0);
    ruler_window->show();
    run_until_idle();
    const rectangle client = ruler_window->client_rect();
    for (auto _ : state) {
        ktgraphic_context_class context(*ruler_window);
        ruler_window->draw(&context, client);
    }
}
BENCHMARK(ruler_paint_1600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
