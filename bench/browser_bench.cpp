// The scene browser over 10,000 shapes (100 open parts of 100 spheres),
// headless: a whole layout, a repaint of the rows and the attribute boxes at
// 200 x 600, and one step of a drag of 100 selected rows.

#include <benchmark/benchmark.h>

#include "compat/automation.h"
#include "foundation/ktthread_class.h"
#include "foundation/string_table.h"
#include "platform/cursors.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/mouse_tracker_class.h"
#include "platform/tool_window_table.h"
#include "platform/toolkit_hooks.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"
#include "views/browser_window.h"

namespace {

// Builds the browser state every benchmark here starts from, and tears it down when the benchmark
// returns. The process set-up calls come first, and the window is created only after them. Every
// part and the root are disclosed, so all 10,000 spheres have rows to lay out and paint.
struct shown_browser {
    shown_browser()
    {
        adopt_main_thread();
        load_cursors();
        create_shared_fonts();
        create_pattern_brushes();
        install_toolkit_hooks();
        load_string_table();
        figure = new figure_class;
        figure->root_part->disclosed = 1;
        for (int32_t p = 0; p < 100; ++p) {
            auto* part = new part_class(figure);
            part->disclosed = 1;
            figure->root_part->insert_child(part, -1);
            for (int32_t s = 0; s < 100; ++s) {
                auto* sphere = new sphere_class(figure);
                part->insert_child(sphere, -1);
                // Only the hundred spheres of the fourth part go into the selection; the drag
                // benchmark moves these hundred rows.
                if (p == 3)
                    figure->selection.append(sphere);
            }
        }
        create_browser_window();
        browser = browser_window();
        // The client size adds fixed extras and the scroll bar's width to the 200 x 600 the
        // benchmarks measure.
        browser->set_client_size(200 + 32 + 75 + scroll_bar_size(true), 600 + 16, 0);
        browser->show();
        layout_browser();
        // Runs the queued work from showing and laying out, so the first timed pass does not
        // include the first paint.
        run_until_idle();
    }
    ~shown_browser()
    {
        // The drag benchmark leaves its tracker active, so it is cleared here before the windows
        // it refers to are deleted. The figure goes after the tool windows that show it.
        active_tracker_holder::set(nullptr);
        delete_tool_windows();
        delete figure;
        reset_automation();
    }
    figure_class* figure;
    browser_window_class* browser;
};

void layout_10000_shapes(benchmark::State& state)
{
    shown_browser shown;
    for (auto _ : state)
        layout_browser();
}
BENCHMARK(layout_10000_shapes)->Unit(benchmark::kMillisecond);

void repaint_rows_and_attributes(benchmark::State& state)
{
    shown_browser shown;
    for (auto _ : state) {
        // Both views are invalidated whole, and run_until_idle then carries out the repaint that
        // is timed.
        shown.browser->tree_view->invalidate_all();
        shown.browser->attributes->invalidate_all();
        run_until_idle();
    }
}
BENCHMARK(repaint_rows_and_attributes)->Unit(benchmark::kMillisecond);

void drag_step_100_selected(benchmark::State& state)
{
    shown_browser shown;
    shape_class* dragged = shown.figure->selection[0];
    const rectangle& r = dragged->browser_row;
    // The tracker starts 4 pixels right of and 2 below the top-left corner of the first selected
    // sphere's row.
    auto* drag = new browser_view_window_class::browser_tracker_class(shown.browser->tree_view,
                                                                       {r.left + 4, r.top + 2}, 0, dragged);
    active_tracker_holder::set(drag);
    int32_t step = 0;
    for (auto _ : state) {
        // The pointer cycles through a 8 x 16 box inside the row and repeats every 16 steps. For
        // example, step 9 moves it to left + 5, top + 11.
        drag->moved(r.left + 4 + (step & 7), r.top + 2 + (step & 15));
        ++step;
    }
}
BENCHMARK(drag_step_100_selected)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
