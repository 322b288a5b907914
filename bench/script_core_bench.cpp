// The script interface's common execute wrapper and the scene interface's
// searches, selection and Repeat on large trees: a script command with
// 1,000 shapes selected, a name search over 100,000 shapes, 1,000 shapes
// made the selection in a 100,000-shape tree, and ten rounds of a repeated
// copy of 100 spheres. Yardstick: a million points through one matrix.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_yardstick.h"
#include "foundation/ktthread_class.h"
#include "foundation/mat4.h"
#include "foundation/matrix_builders.h"
#include "interfaces/interface_factories.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/scene_interface.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/repeat_class.h"
#include "scene/sphere_class.h"
#include "script/script_interface.h"
#include "shell/install_model_seams.h"

namespace {

// A figure (the active one) with count spheres under its root part, named
// "s0", "s1" ...
struct sphere_figure {
    std::unique_ptr<figure_class> figure = std::make_unique<figure_class>();
    std::vector<shape_class*> spheres;

    explicit sphere_figure(int32_t count)
    {
        spheres.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            auto* sphere = new sphere_class(figure.get());
            sphere->rename(("s" + std::to_string(i)).c_str());
            figure->root_part->insert_child(sphere, -1);
            spheres.push_back(sphere);
        }
    }
    void select_first(int32_t count)
    {
        figure->selection.clear();
        for (int32_t i = 0; i < count; ++i)
            figure->selection.append(spheres[static_cast<size_t>(i)]);
    }
};

void start()
{
    static bool started = false;
    if (!started) {
        adopt_main_thread();
        install_model_seams();
        started = true;
    }
}

void script_command_with_1000_selected(benchmark::State& state)
{
    start();
    sphere_figure scene(1000);
    scene.select_first(1000);
    interface_pointer_template<script_interface> script(make_script_interface());
    script->set_script_mode(script_mode_execute);
    // A tree move by 0 places: the wrapper's whole work (the scene
    // interface, the selection kept for undo, the release) and no move.
    for (auto _ : state)
        script->move_shape_up(0);
    state.SetLabel("move_shape_up(0)");
}
BENCHMARK(script_command_with_1000_selected)->Unit(benchmark::kMicrosecond);

void find_shape_by_name_in_100000(benchmark::State& state)
{
    start();
    sphere_figure scene(100000);
    interface_pointer_template<scene_interface> interface(make_scene_interface(scene.figure.get()));
    for (auto _ : state)
        benchmark::DoNotOptimize(interface->find_shape_by_name("s99999"));
}
BENCHMARK(find_shape_by_name_in_100000)->Unit(benchmark::kMillisecond);

void select_1000_shapes_in_100000(benchmark::State& state)
{
    start();
    sphere_figure scene(100000);
    interface_pointer_template<scene_interface> interface(make_scene_interface(scene.figure.get()));
    std::vector<shape_class*> chosen;
    for (size_t i = 0; i < 1000; ++i)
        chosen.push_back(scene.spheres[i * 97]);
    for (auto _ : state) {
        interface->select_shapes(1000, chosen.data());
        state.PauseTiming();
        scene.figure->selection.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(select_1000_shapes_in_100000)->Unit(benchmark::kMillisecond);

void repeat_copy_of_100_spheres_10_times(benchmark::State& state)
{
    start();
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<sphere_figure>(100);
        scene->select_first(100);
        scene->figure->repeat.transformation = translation_matrix(vec3(10, 0, 0));
        scene->figure->repeat.set_kind(repeat_class::copied);
        interface_pointer_template<scene_interface> interface(make_scene_interface(scene->figure.get()));
        state.ResumeTiming();
        interface->repeat_transformation(10);
        state.PauseTiming();
        interface.release();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(repeat_copy_of_100_spheres_10_times)->Unit(benchmark::kMillisecond);

BENCHMARK(yardstick_million_transforms)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
