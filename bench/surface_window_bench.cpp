// The Surface window: the controls' refresh pass with nothing changed (no
// repaint), one step of a slider drag (store, refresh, repaint of what
// changed), and passing a base colour to 10,000 shapes sharing one surface.

#include <benchmark/benchmark.h>

#include "bench/support/bench_yardstick.h"
#include "compat/automation.h"
#include "foundation/ktthread_class.h"
#include "foundation/string_table.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/tool_window_table.h"
#include "platform/toolkit_hooks.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/shape_edits.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"
#include "toolwindows/surface_window.h"
#include "toolwindows/tool_window_creators.h"

namespace {

// A part of n spheres sharing the first one's surface, the first selected.
struct shared_surface_scene {
    figure_class figure;
    sphere_class* first = nullptr;
    texture_window_class* window = nullptr;

    explicit shared_surface_scene(int n, bool with_window)
    {
        adopt_main_thread();
        create_shared_fonts();
        create_pattern_brushes();
        install_toolkit_hooks();
        load_string_table();
        auto* part = new part_class(&figure);
        figure.root_part->insert_child(part, -1);
        for (int i = 0; i < n; ++i) {
            auto* sphere = new sphere_class(&figure);
            part->insert_child(sphere, -1);
            if (i == 0) {
                first = sphere;
                sphere->new_surface();
            } else {
                sphere->surface.assign(first->surface.get());
            }
        }
        figure.selection.assign_single(first);
        if (!with_window)
            return;
        create_surface_window();
        window = surface_window;
        window->move_client_to(50, 50);
        window->show();
        window->refresh();
        run_until_idle();
    }
    ~shared_surface_scene() { delete_tool_windows(); }
};

void surface_window_idle_refresh(benchmark::State& bench)
{
    shared_surface_scene scene(2, true);
    for (auto _ : bench)
        scene.window->window_class::refresh();
}
BENCHMARK(surface_window_idle_refresh)->Unit(benchmark::kMicrosecond);

void surface_window_slider_drag_step(benchmark::State& bench)
{
    shared_surface_scene scene(2, true);
    float value = 0.25f;
    for (auto _ : bench) {
        scene.window->highlight_slider->value_changing(value);
        refresh_flagged_windows();
        run_until_idle();
        value = value == 0.25f ? 0.75f : 0.25f;
    }
}
BENCHMARK(surface_window_slider_drag_step)->Unit(benchmark::kMillisecond);

void propagate_base_color_10000_sharers(benchmark::State& bench)
{
    shared_surface_scene scene(10000, false);
    set_shape_base_color(scene.first, rgb(1, 0, 0), 1.0f);
    for (auto _ : bench)
        propagate_base_color(scene.first);
}
BENCHMARK(propagate_base_color_10000_sharers)->Unit(benchmark::kMillisecond);

BENCHMARK(yardstick_million_transforms)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
