// The settings interfaces as a plug-in calls them: a distant light getter, a
// light setter (window flag and modified mark), a distant-light file saved
// and loaded again with two plug-in data entries on its lights, and a
// progress dialog position when under 100 ms have passed since the last
// look at the clock; a camera getter and set_eye through the camera window's
// operation with the refresh it runs; a rendering light fetched and read and
// the rendering context's tick between checks. Yardstick: a million row vectors through one matrix.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <unistd.h>

#include "foundation/file_path_class.h"
#include "foundation/vec3.h"
#include "interfaces/camera_interface.h"
#include "interfaces/distant_light_interface.h"
#include "interfaces/interface_factories.h"
#include "interfaces/progress_dialog_interface.h"
#include "interfaces/rendering_context_interface.h"
#include "interfaces/scene_interface.h"
#include "interfaces/stream_interface.h"
#include "interfaces/zolve_interface.h"
#include "compat/tick_count.h"
#include "foundation/vec4.h"
#include "render/renderer_class.h"
#include "render/rendering_light_class.h"
#include "scene/figure_class.h"
#include "toolwindows/camera_window_operations.h"
#include "views/change_notifications.h"
#include "support/bench_yardstick.h"

namespace {

struct light_figure {
    light_figure()
    {
        scene = make_scene_interface(&figure);
        lights = scene->get_distant_light_interface();
    }
    ~light_figure()
    {
        lights->Release();
        scene->Release();
    }
    figure_class figure;
    scene_interface* scene;
    distant_light_interface* lights;
};

void light_getter(benchmark::State& state)
{
    light_figure scene;
    int32_t n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.lights->get_intensity(n));
        n = (n + 1) % 10;
    }
}
BENCHMARK(light_getter);

void light_setter(benchmark::State& state)
{
    light_figure scene;
    float value = 0.5f;
    for (auto _ : state) {
        scene.lights->set_intensity(3, value);
        value = value == 0.5f ? 0.25f : 0.5f;
    }
}
BENCHMARK(light_setter);

void distant_light_file_save_and_load(benchmark::State& state)
{
    light_figure scene;
    for (int32_t n = 0; n < 10; ++n) {
        scene.lights->set_intensity(n, 0.1f * float(n));
        scene.lights->set_use_shadow_map_bias(n, true);
    }
    const uint8_t data[64] = {1, 2, 3};
    for (int32_t n : {0, 3}) {
        stream_interface* stream = scene.lights->create_light_attribute_stream(n, 0x7a6f6c76);
        stream->write(sizeof data, data);
        stream->Release();
    }
    const std::string name = "/tmp/settings_interfaces_bench_" + std::to_string(getpid()) + ".dlt";
    const file_path_class path(name.c_str());
    for (auto _ : state) {
        scene.lights->save_distant_light(&path);
        scene.lights->load_distant_light(&path);
    }
    path.delete_file();
}
BENCHMARK(distant_light_file_save_and_load)->Unit(benchmark::kMicrosecond);

void progress_position_between_looks(benchmark::State& state)
{
    zolve_interface* root = new zolve_interface;
    root->AddRef();
    progress_dialog_interface* dialog = root->new_progress_dialog_interface();
    dialog->set_range(0, 1000000);
    int32_t position = 0;
    for (auto _ : state) {
        dialog->set_position(position);
        position = (position + 1) % 1000000;
    }
    dialog->Release();
    root->Release();
}
BENCHMARK(progress_position_between_looks);

struct camera_figure {
    camera_figure()
    {
        install_camera_window_operations();
        install_change_notifications();
        scene = make_scene_interface(&figure);
        camera = scene->get_camera_interface();
    }
    ~camera_figure()
    {
        camera->Release();
        scene->Release();
    }
    figure_class figure;
    scene_interface* scene;
    camera_interface* camera;
};

void camera_getter(benchmark::State& state)
{
    camera_figure scene;
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.camera->get_zoom(0));
}
BENCHMARK(camera_getter);

void camera_set_eye_with_refresh(benchmark::State& state)
{
    camera_figure scene;
    float x = 1000.0f;
    for (auto _ : state) {
        x = x > 3000.0f ? 1000.0f : x + 1.0f;
        scene.camera->set_eye(0, vec3(x, 2000.0f, 3000.0f));
    }
}
BENCHMARK(camera_set_eye_with_refresh)->Unit(benchmark::kMicrosecond);

// A context over a run state that is not started, with three lights.
struct context_run {
    context_run()
    {
        for (int i = 0; i < 3; ++i)
            run.lights.append(rendering_light_class());
        context = new rendering_context_interface(&run);
        context->AddRef();
    }
    ~context_run() { context->Release(); }
    figure_class figure;
    renderer_class run{&figure};
    rendering_context_interface* context = nullptr;
};

void rendering_light_get_position(benchmark::State& state)
{
    context_run scene;
    int32_t i = 0;
    vec4 p;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.context->get_light(i)->get_position(p));
        i = i == 2 ? 0 : i + 1;
    }
}
BENCHMARK(rendering_light_get_position);

void rendering_context_tick_between_checks(benchmark::State& state)
{
    context_run scene;
    // A rendering under way: the check that falls due every 100 ms passes and
    // restarts the interval, as in a real run; between checks a tick only
    // reads the clock.
    scene.figure.rendering_active.set();
    scene.run.last_check_time = GetTickCount();
    for (auto _ : state)
        scene.context->tick();
}
BENCHMARK(rendering_context_tick_between_checks);

BENCHMARK(yardstick_million_transforms)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
