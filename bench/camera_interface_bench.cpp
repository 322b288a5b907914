// The camera interface as a plug-in calls it: a getter, and set_eye through
// the camera window's operation with the refresh it runs (the figure's pane
// transforms recomputed). Yardstick: a million row vectors through one matrix.

#include <benchmark/benchmark.h>

#include "foundation/vec3.h"
#include "interfaces/camera_interface.h"
#include "interfaces/interface_factories.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/scene_interface.h"
#include "scene/figure_class.h"
#include "support/bench_yardstick.h"
#include "toolwindows/camera_window_operations.h"
#include "views/change_notifications.h"

namespace {

struct camera_over_figure {
    camera_over_figure()
    {
        install_camera_window_operations();
        install_change_notifications();
        scene.assign(make_scene_interface(&figure));
        camera.assign(scene->get_camera_interface());
    }
    figure_class figure;
    interface_pointer_template<scene_interface> scene;
    interface_pointer_template<camera_interface> camera;
};

void camera_getter(benchmark::State& state)
{
    camera_over_figure scene;
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.camera->get_zoom(0));
}
BENCHMARK(camera_getter)->Unit(benchmark::kNanosecond);

void set_eye_with_refresh(benchmark::State& state)
{
    camera_over_figure scene;
    float x = 1000.0f;
    for (auto _ : state) {
        x = x > 3000.0f ? 1000.0f : x + 1.0f;
        scene.camera->set_eye(0, vec3(x, 2000.0f, 3000.0f));
    }
}
BENCHMARK(set_eye_with_refresh)->Unit(benchmark::kMicrosecond);

BENCHMARK(yardstick_million_transforms)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
