// The ray-tracing pass on a lattice of spheres over a floor (30% reflective,
// two distant lights with shadows): primary rays a second on one thread with
// the allocations they make (none may be made per ray), and the whole pass
// from the shapes to the image at 1, 2 and all threads.

#include "allocation_counter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <thread>

#include "foundation/ray_sample.h"
#include "platform/offscreen_class.h"
#include "render/light_list.h"
#include "render/pass/ray_trace_frame.h"
#include "render/pass/ray_trace_pass.h"
#include "render/pass/ray_tracing_thread.h"
#include "render/pass/tile_samples.h"
#include "render/renderer_class.h"
#include "render/tiles/ray_tracer_class.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/shape_edits.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"

namespace {

struct lattice_scene {
    lattice_scene(int32_t side, int32_t width, int32_t threads)
    {
        surface_start_up();
        rendering_settings_record& setting = figure.current_rendering_settings();
        setting.width = width;
        setting.height = width * 3 / 4;
        setting.number_of_threads = threads;
        setting.show_shadow = true;
        setting.reflect_background = true;

        auto* shiny = new texture_class();
        shiny->highlight = 0.5f;
        shiny->reflection = 0.3f;
        const float spacing = 1800.0f / float(std::max(side - 1, 1));
        for (int32_t i = 0; i < side; ++i)
            for (int32_t j = 0; j < side; ++j)
                for (int32_t k = 0; k < side; ++k) {
                    auto* sphere = new sphere_class(&figure);
                    const vec3 at{float(i) * spacing - 900.0f, float(j) * 120.0f, float(k) * spacing - 900.0f};
                    sphere->transformation = mat4(50.0f) * mat4(at);
                    sphere->surface = shiny;
                    set_shape_base_color(sphere, rgb(0.8f, 0.5f, 0.3f), 1.0f);
                    figure.root_part->insert_child(sphere, -1);
                }
        auto* floor = new line_class(&figure);
        for (const vec3& p : {vec3(-2000, -50, -2000), vec3(2000, -50, -2000), vec3(2000, -50, 2000),
                              vec3(-2000, -50, 2000)})
            floor->control_points.append(control_point_class(p));
        floor->control_points.set_closed(true);
        set_shape_base_color(floor, rgb(0.7f, 0.7f, 0.7f), 1.0f);
        figure.root_part->insert_child(floor, -1);

        distant_light_record& sun = figure.distant_lights[0];
        sun.direction = vec3(0.3f, 1.0f, 0.5f).normalized();
        sun.intensity = 0.8f;
        sun.ambient = 0.2f;
        sun.shadow = 1.0f;
        distant_light_record& fill = figure.distant_lights[1];
        fill.direction = vec3(-0.6f, 0.8f, 0.2f).normalized();
        fill.intensity = 0.4f;
        fill.shadow = 1.0f;
    }

    // Frame steps and the lights; the pass follows.
    void prepare()
    {
        figure.rendering_active.set();
        renderer.emplace(&figure);
        renderer->prepare_image();
        renderer->prepare_frame();
        renderer->rendered_region = renderer->region;
        build_light_list(*renderer);
    }

    figure_class figure;
    std::optional<renderer_class> renderer;
};

void primary_rays(benchmark::State& state)
{
    lattice_scene scene(10, 320, 1);
    scene.prepare();
    ray_trace_pass(*scene.renderer, true);
    ray_tracer_class tracer(&*scene.renderer, &scene.renderer->states, 1.0f, 319.0f, true, 0, false,
                            render_tile_samples);
    ray_tracing_thread thread(tracer);
    const camera_rays& camera = thread.frame.camera;
    const int32_t width = camera.width, height = camera.height;
    int64_t rays = 0;
    long long allocated = 0;
    ray_sample sample;
    int32_t x = 0, y = 0;
    // The pool of boolean-state copies and the buffers take their room here.
    for (int32_t i = 0; i < 1000; ++i)
        sample_image_point(thread, sample, float(i % width), float(i / width % height), 1.0f, 319.0f);
    for (auto _ : state) {
        const long long before = allocations.load();
        sample_image_point(thread, sample, float(x), float(y), 1.0f, 319.0f);
        allocated += allocations.load() - before;
        benchmark::DoNotOptimize(sample);
        if (++x == width) {
            x = 0;
            y = (y + 1) % height;
        }
        ++rays;
    }
    const ray_counts& counts = thread.scratch.counts;
    state.counters["rays"] = benchmark::Counter(double(rays), benchmark::Counter::kIsRate);
    state.counters["allocations/ray"] = double(allocated) / double(std::max<int64_t>(rays, 1));
    state.counters["shadow/primary"] = double(counts.shadow) / double(std::max<int64_t>(counts.primary, 1));
    state.counters["reflected/primary"] = double(counts.reflected) / double(std::max<int64_t>(counts.primary, 1));
    scene.renderer->context.frame.reset();
    release_ray_trace_state(*scene.renderer);
}

void whole_pass(benchmark::State& state)
{
    const int32_t threads = static_cast<int32_t>(state.range(0));
    const int32_t width = static_cast<int32_t>(state.range(1));
    lattice_scene scene(10, width, threads);
    ray_counts counts;
    for (auto _ : state) {
        scene.prepare();
        counts = ray_trace_pass(*scene.renderer, false);
    }
    state.counters["threads"] = threads;
    state.counters["primary"] = double(counts.primary);
    state.counters["shadow"] = double(counts.shadow);
    state.counters["reflected"] = double(counts.reflected);
}

void thread_counts(benchmark::internal::Benchmark* b)
{
    const int all = std::max(1, std::min(8, static_cast<int>(std::thread::hardware_concurrency())));
    for (int size : {320, 640}) {
        b->Args({1, size});
        if (all >= 2)
            b->Args({2, size});
        if (all > 2)
            b->Args({all, size});
    }
}

}  // namespace

BENCHMARK(primary_rays);
BENCHMARK(whole_pass)->Apply(thread_counts)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
