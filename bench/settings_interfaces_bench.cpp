// The settings interfaces as a plug-in calls them: a distant light getter, a
// light setter (window flag and modified mark), a distant-light file saved
// and loaded again with two plug-in data entries on its lights, and a
// progress dialog position when under 100 ms have passed since the last
// look at the clock. Yardstick: a million row vectors through one matrix.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <unistd.h>

#include "foundation/file_path_class.h"
#include "foundation/vec3.h"
#include "interfaces/distant_light_interface.h"
#include "interfaces/interface_factories.h"
#include "interfaces/progress_dialog_interface.h"
#include "interfaces/scene_interface.h"
#include "interfaces/stream_interface.h"
#include "interfaces/zolve_interface.h"
#include "scene/figure_class.h"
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

BENCHMARK(yardstick_million_transforms)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
