// Shapes through the clipboard: a copy and a paste of 1,000 spheres, and the
// undo of such a paste in a tree of 10,000 shapes; the tool box's refresh
// pass, which runs whenever a tool changes.

#include <benchmark/benchmark.h>

#include "compat/clipboard/clipboard.h"
#include "foundation/ktthread_class.h"
#include "foundation/string_table.h"
#include "platform/tool_window_table.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/shape_list.h"
#include "scene/sphere_class.h"
#include "shell/install_model_seams.h"
#include "shell/shape_clipboard.h"
#include "tools/tool_box_window.h"

namespace {

struct sphere_scene {
    explicit sphere_scene(int32_t count)
    {
        adopt_main_thread();
        install_model_seams();
        load_string_table();
        reset_clipboard();
        figure = new figure_class;
        for (int32_t i = 0; i < count; ++i) {
            auto* sphere = new sphere_class(figure);
            sphere->set_sphere_geometry(vec3(static_cast<float>(i % 100), static_cast<float>(i / 100), 0), 0.4f);
            figure->root_part->insert_child(sphere, -1);
        }
    }
    ~sphere_scene()
    {
        delete figure;
        reset_clipboard();
    }
    // The first n spheres.
    shape_list first(int32_t n) const
    {
        shape_list list;
        shape_class* shape = figure->root_part->first_child();
        for (int32_t i = 0; i < n; ++i, shape = shape->next_sibling())
            list.append(shape);
        return list;
    }
    figure_class* figure;
};

void copy_and_paste_of_1000_spheres(benchmark::State& state)
{
    sphere_scene scene(1000);
    figure_class* figure = scene.figure;
    const shape_list spheres = scene.first(1000);
    shape_class* last = spheres[spheres.count - 1];
    for (auto _ : state) {
        copy_shapes_to_clipboard(figure, spheres, false);
        paste_shapes_from_clipboard(figure, last);
        state.PauseTiming();
        figure->undo_manager.undo();
        state.ResumeTiming();
    }
    state.SetLabel("copy, then paste after the last");
}
BENCHMARK(copy_and_paste_of_1000_spheres)->Unit(benchmark::kMillisecond);

// The browser's scene of 10,000 shapes: 100 parts of 100 spheres. The
// spheres of the first ten parts are pasted after the middle of part 50.
void undo_of_a_1000_sphere_paste_in_10000_shapes(benchmark::State& state)
{
    sphere_scene scene(0);
    figure_class* figure = scene.figure;
    shape_list spheres;
    for (int32_t p = 0; p < 100; ++p) {
        auto* part = new part_class(figure);
        figure->root_part->insert_child(part, -1);
        for (int32_t i = 0; i < 100; ++i) {
            auto* sphere = new sphere_class(figure);
            sphere->set_sphere_geometry(vec3(static_cast<float>(i), static_cast<float>(p), 0), 0.4f);
            part->insert_child(sphere, -1);
            if (p < 10)
                spheres.append(sphere);
        }
    }
    copy_shapes_to_clipboard(figure, spheres, false);
    shape_class* middle = as_part(figure->root_part->child_at(50))->child_at(50);
    for (auto _ : state) {
        state.PauseTiming();
        paste_shapes_from_clipboard(figure, middle);
        state.ResumeTiming();
        figure->undo_manager.undo();
    }
}
BENCHMARK(undo_of_a_1000_sphere_paste_in_10000_shapes)->Unit(benchmark::kMillisecond);

// The worst case for paths: all 10,000 in the root part, the paste in the middle.
void undo_of_a_1000_sphere_paste_among_10000_siblings(benchmark::State& state)
{
    sphere_scene scene(10000);
    figure_class* figure = scene.figure;
    copy_shapes_to_clipboard(figure, scene.first(1000), false);
    shape_class* middle = figure->root_part->child_at(5000);
    for (auto _ : state) {
        state.PauseTiming();
        paste_shapes_from_clipboard(figure, middle);
        state.ResumeTiming();
        figure->undo_manager.undo();
    }
}
BENCHMARK(undo_of_a_1000_sphere_paste_among_10000_siblings)->Unit(benchmark::kMillisecond);

void tool_box_refresh_pass(benchmark::State& state)
{
    sphere_scene scene(10);
    create_tool_box();
    for (auto _ : state) {
        mark_tool_box_for_refresh();
        refresh_flagged_windows();
    }
    tool_window_table[tool_box_entry] = nullptr;
}
BENCHMARK(tool_box_refresh_pass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
