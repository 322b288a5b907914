// The scene interface's file operations and the rendering interface: the
// text export of 10,000 spheres, the import of their native export, a
// 64 x 48 scan-line rendering of 10 spheres waited for by render() beside
// the same rendering watched closely, and one setting getter. Yardstick:
// a million row vectors through one matrix, in the same run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/support/bench_yardstick.h"
#include "foundation/file_path_class.h"
#include "foundation/ktthread_class.h"
#include "foundation/string_table.h"
#include "interfaces/interface_factories.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/rendering_interface.h"
#include "interfaces/root_host_interface.h"
#include "interfaces/root_service_hooks.h"
#include "interfaces/scene_interface.h"
#include "render/start_rendering.h"
#include "scene/child_range.h"
#include "scene/figure_class.h"
#include "shell/install_model_seams.h"
#include "support/starter_scene.h"

namespace {

// Runs its steps only on the first call in the process, so every benchmark can call it first.
void set_up()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    adopt_main_thread();
    install_model_seams();
    load_string_table();
    make_root_host_interface();
    // Copies the installed hooks and reinstalls them with only pump_messages replaced by a call
    // that does nothing; the other hooks stay as installed.
    root_service_hooks hooks = installed_root_service_hooks();
    hooks.pump_messages = [] {};
    install_root_service_hooks(hooks);
}

void add_spheres(scene_interface& scene, int count)
{
    scene.begin_creating();
    for (int i = 0; i < count; ++i)
        scene.create_sphere("Ball", vec3{float(i % 100) * 30.0f, float(i / 100) * 30.0f, 0.0f}, 10.0f);
    scene.end_creating();
}

void select_children(figure_class& figure)
{
    // Clearing first leaves the selection holding exactly the root part's children, in the order
    // children() gives them.
    figure.selection.clear();
    for (shape_class* shape : children(figure.root_part.get()))
        figure.selection.append(shape);
}

void export_text_10000(benchmark::State& state)
{
    set_up();
    figure_class figure;
    interface_pointer_template<scene_interface> scene(make_scene_interface(&figure));
    add_spheres(*scene.get(), 10000);
    select_children(figure);
    // Each iteration writes to the same fixed path, and the file is removed once timing ends.
    const std::string path = "/tmp/scene_files_bench.txt";
    const file_path_class file(path.c_str());
    for (auto _ : state)
        scene->export_text(&file);
    std::remove(path.c_str());
}
BENCHMARK(export_text_10000)->Unit(benchmark::kMillisecond);

void import_shapes_10000(benchmark::State& state)
{
    set_up();
    const std::string path = "/tmp/scene_files_bench.zlv";
    const file_path_class file(path.c_str());
    {
        figure_class figure;
        interface_pointer_template<scene_interface> scene(make_scene_interface(&figure));
        add_spheres(*scene.get(), 10000);
        select_children(figure);
        scene->export_shapes(&file);
    }
    for (auto _ : state) {
        // Timing is paused while a fresh, empty figure and its interface are built and torn down,
        // so each sample times only import_shapes into an empty figure.
        state.PauseTiming();
        auto figure = std::make_unique<figure_class>();
        interface_pointer_template<scene_interface> scene(make_scene_interface(figure.get()));
        state.ResumeTiming();
        scene->import_shapes(&file);
        state.PauseTiming();
        // The interface was made from a raw pointer to the figure, so it is released before the
        // figure is destroyed.
        scene.release();
        figure.reset();
        state.ResumeTiming();
    }
    std::remove(path.c_str());
}
BENCHMARK(import_shapes_10000)->Unit(benchmark::kMillisecond);

// Ten grey spheres in a 64 x 48 scan-line image.
struct ten_spheres : starter_scene {
    ten_spheres()
    {
        set_up();
        for (int i = 0; i < 10; ++i)
            add_grey_sphere();
        light_from(eye - target);
        setting.width = 64;
        setting.height = 48;
        setting.method = 2;
        // Copying into the figure's current settings comes after all edits, so the renderer sees
        // 64 x 48 and method 2.
        figure.current_rendering_settings() = setting;
    }
};

// render(): waits in 30 ms steps.
void render_64x48(benchmark::State& state)
{
    ten_spheres scene;
    interface_pointer_template<scene_interface> host(make_scene_interface(&scene.figure));
    interface_pointer_template<rendering_interface> rendering(host->get_rendering_interface());
    // Real time is used because render() waits, and the CPU time of the calling thread would leave
    // out the rendering itself.
    for (auto _ : state)
        rendering->render();
}
BENCHMARK(render_64x48)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same rendering watched every 0.2 ms: the renderer's own time.
void render_64x48_watched(benchmark::State& state)
{
    ten_spheres scene;
    for (auto _ : state) {
        start_rendering(&scene.figure, false, rectangle{1, 1, -1, -1}, false, default_rendering_parameters(), true);
        // Polls with sleep_ms(0) until the figure stops rendering, so each sample ends as soon as
        // the rendering does.
        while (scene.figure.is_rendering())
            sleep_ms(0);
    }
}
BENCHMARK(render_64x48_watched)->Unit(benchmark::kMillisecond)->UseRealTime();

void setting_getter(benchmark::State& state)
{
    set_up();
    figure_class figure;
    interface_pointer_template<scene_interface> host(make_scene_interface(&figure));
    interface_pointer_template<rendering_interface> rendering(host->get_rendering_interface());
    // The raw pointer is fetched once, so the loop times only the getter call.
    rendering_interface* r = rendering.get();
    for (auto _ : state)
        benchmark::DoNotOptimize(r->get_antialiasing());
}
BENCHMARK(setting_getter);

BENCHMARK(yardstick_million_transforms)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
