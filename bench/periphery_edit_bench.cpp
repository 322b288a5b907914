// Editing at the edges of the modelling tools, at 1600 x 1000, headless: one
// step of a mapping-handle drag among 1,000 spheres, the four panes repainted.

#include <benchmark/benchmark.h>

#include "bench/support/bench_figure.h"
#include "compat/input_focus.h"
#include "scene/mapping_class.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"
#include "tools/mapping_drags.h"
#include "tools/normal_click_handler_class.h"

namespace {

void mapping_drag_step(benchmark::State& state)
{
    bench_figure shown;
    SetDoubleClickTime(2);
    auto* tool = new normal_click_handler_class(shown.figure);
    tool->mapping_mode = true;
    sphere_class* first = nullptr;
    for (int32_t i = 0; i < 1000; ++i) {
        auto* sphere = new sphere_class(shown.figure);
        sphere->set_sphere_geometry(vec3(float(i % 100) * 10, float(i / 100) * 10, 0), 4);
        shown.figure->root_part->insert_child(sphere, -1);
        if (!first)
            first = sphere;
    }
    first->surface.assign(new texture_class);
    mapping_class& layer = *first->surface->layers.at(0);
    layer.pattern_kind = pattern_kind_check;
    layer.projections[pattern_kind_check] = mapping_projection_sphere;
    shown.figure->selection.append(first);
    shown.show();
    const point middle = shown.pane_middle(2);
    auto* drag = new mapping_handle_dragging_class(shown.window, first, 6, middle, 0, 2, vec3(0, 0, 0), nullptr);
    drag->hold_ms = 0;
    active_tracker_holder::set(drag);
    bench_figure::drag_steps(state, drag, middle, true);
}
BENCHMARK(mapping_drag_step)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
