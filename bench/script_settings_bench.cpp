// Script operations that dress and light the scene, through the common
// execute wrapper on a figure with one selected sphere: a surface value, the
// camera's eye (with the camera's own update of the view), a distant light's
// intensity, and the mapping origin read through the shape's frame.
// Yardstick: a million points through one matrix.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/bench_yardstick.h"
#include "foundation/ktthread_class.h"
#include "foundation/matrix_builders.h"
#include "interfaces/interface_pointer_template.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"
#include "script/script_interface.h"
#include "shell/install_model_seams.h"
#include "shell/install_root_services.h"

namespace {

// The active figure in centimetres, with one selected sphere inside a moved
// part; the sphere has a surface of its own.
struct dressed_figure {
    std::unique_ptr<figure_class> figure = std::make_unique<figure_class>();
    interface_pointer_template<script_interface> script{make_script_interface()};

    dressed_figure()
    {
        static bool started = false;
        if (!started) {
            adopt_main_thread();
            install_model_seams();
            install_root_services();
            started = true;
        }
        figure->settings.units[0].unit = 1;
        auto* holder = new part_class(figure.get());
        holder->transformation = translation_matrix(vec3(100, 0, 0));
        figure->root_part->insert_child(holder, -1);
        auto* ball = new sphere_class(figure.get());
        holder->insert_child(ball, -1);
        figure->selection = shape_list::from_shape(ball);
        script->set_script_mode(script_mode_execute);
        script->set_has_surface(true);
        script->set_current_mapping_layer(1);
    }
};

void surface_setter_one_selected(benchmark::State& state)
{
    dressed_figure scene;
    float value = 0.0f;
    for (auto _ : state) {
        scene.script->set_highlight(value);
        value = value < 1.0f ? value + 0.001f : 0.0f;
    }
    state.SetLabel("set_highlight");
}
BENCHMARK(surface_setter_one_selected)->Unit(benchmark::kMicrosecond);

void camera_set_eye_with_refresh(benchmark::State& state)
{
    dressed_figure scene;
    float x = 10.0f;
    for (auto _ : state) {
        scene.script->camera_set_eye(vec3(x, 5, 20));
        x = x < 20.0f ? x + 0.01f : 10.0f;
    }
}
BENCHMARK(camera_set_eye_with_refresh)->Unit(benchmark::kMicrosecond);

void light_set_intensity(benchmark::State& state)
{
    dressed_figure scene;
    scene.script->set_distant_light(2);
    float value = 0.0f;
    for (auto _ : state) {
        scene.script->light_set_intensity(value);
        value = value < 1.0f ? value + 0.001f : 0.0f;
    }
}
BENCHMARK(light_set_intensity)->Unit(benchmark::kMicrosecond);

void get_mapping_origin_with_texture_transformation(benchmark::State& state)
{
    dressed_figure scene;
    scene.script->set_texture_transformation(true);
    scene.script->set_mapping_origin(vec3(1, 2, 3));
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.script->get_mapping_origin());
}
BENCHMARK(get_mapping_origin_with_texture_transformation)->Unit(benchmark::kMicrosecond);

BENCHMARK(yardstick_million_transforms)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
