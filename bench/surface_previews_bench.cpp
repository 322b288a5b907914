// The Surface window's previews: one layer preview of each pattern on the
// preview thread (a request and the picture handed over), a request alone, a
// cancel of a rendering in progress, the preview sphere, and the sphere box's
// refresh with nothing changed; the modelling window's four panes painted
// with and without the layer's size cube (the difference is the cube's draw).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/support/bench_yardstick.h"
#include "compat/automation.h"
#include "compat/gl/gl.h"
#include "foundation/ktthread_class.h"
#include "foundation/string_table.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/offscreen_class.h"
#include "platform/opengl_scope_class.h"
#include "platform/tool_window_table.h"
#include "platform/toolkit_hooks.h"
#include "scene/figure_class.h"
#include "scene/mapping_class.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"
#include "support/bench_figure.h"
#include "toolwindows/layer_preview.h"
#include "toolwindows/mapping_layers.h"
#include "toolwindows/preview_sphere.h"
#include "toolwindows/preview_sphere_table.h"
#include "toolwindows/surface_window.h"
#include "toolwindows/tool_window_creators.h"

namespace {

// A sphere with a new surface, selected, and the window with its thread.
struct preview_scene {
    figure_class figure;
    sphere_class* ball = nullptr;
    texture_window_class* window = nullptr;

    preview_scene()
    {
        adopt_main_thread();
        load_string_table();
        create_shared_fonts();
        create_pattern_brushes();
        install_toolkit_hooks();
        build_preview_sphere_table();
        ball = new sphere_class(&figure);
        figure.root_part->insert_child(ball, -1);
        ball->new_surface();
        figure.selection.assign_single(ball);
        create_surface_window();
        window = surface_window;
        window->move_client_to(50, 50);
        window->show();
        window->refresh();
        run_until_idle();
    }
    ~preview_scene() { delete_tool_windows(); }

    // Until the thread handed over a picture after `before`.
    void wait_for_picture(int32_t before)
    {
        while (window->preview_thread->handed_over.load() <= before)
            window->run_actions();
    }
};

void layer_preview_of_each_pattern(benchmark::State& bench)
{
    preview_scene scene;
    mapping_class& layer = scene.ball->surface->layers[0];
    layer.set_kind(static_cast<int32_t>(bench.range(0)));
    layer.turbulence = 0.5f;
    for (auto _ : bench) {
        const int32_t before = scene.window->preview_thread->handed_over.load();
        request_layer_preview();
        scene.wait_for_picture(before);
    }
}
BENCHMARK(layer_preview_of_each_pattern)
    ->ArgName("pattern")
    ->DenseRange(2, 7)
    ->DenseRange(10, 12)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A request returns once the thread has copied the layer; a cancel once the
// rendering has stopped at a row boundary.
void layer_preview_request_then_cancel(benchmark::State& bench)
{
    preview_scene scene;
    scene.ball->surface->layers[0].set_kind(pattern_kind_ocean);
    const bool cancel = bench.range(0) != 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        if (!cancel)
            scene.window->preview_thread->cancel();
        bench.ResumeTiming();
        if (cancel)
            scene.window->preview_thread->cancel();
        else
            request_layer_preview();
        bench.PauseTiming();
        if (cancel)
            request_layer_preview();
        bench.ResumeTiming();
    }
    scene.window->preview_thread->cancel();
}
BENCHMARK(layer_preview_request_then_cancel)
    ->ArgName("cancel")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

void render_preview_sphere_74(benchmark::State& bench)
{
    preview_scene scene;
    texture_class& s = *scene.ball->surface.get();
    s.transparency = 0.5f;
    s.refraction = 1.5f;
    s.glow = 0.3f;
    s.soft_glow = 0.5f;
    s.metallic = 0.2f;
    s.reflection = 0.3f;
    const preview_parameters p = preview_parameters::of(*scene.ball, s);
    offscreen_class picture(74, 74, 32);
    preview_behind_buffer behind;
    for (auto _ : bench)
        render_preview_sphere(p, picture, behind);
}
BENCHMARK(render_preview_sphere_74)->Unit(benchmark::kMillisecond);

void preview_sphere_unchanged_refresh(benchmark::State& bench)
{
    preview_scene scene;
    for (auto _ : bench)
        benchmark::DoNotOptimize(scene.window->preview_box->refresh());
}
BENCHMARK(preview_sphere_unchanged_refresh)->Unit(benchmark::kMicrosecond);

// A modelling window of 800 x 600 with a selected sphere that has a surface.
struct cube_scene : bench_figure {
    sphere_class* ball;

    cube_scene() : ball(new sphere_class(figure))
    {
        figure->root_part->insert_child(ball, -1);
        ball->new_surface();
        figure->selection.assign_single(ball);
        show(800, 600);
    }
    mapping_class* layer() { return &ball->surface->layers[0]; }
};

void four_panes_with_the_size_cube(benchmark::State& bench)
{
    cube_scene scene;
    std::unique_ptr<mapping_overlay_scope> overlay;
    if (bench.range(0) != 0)
        overlay = std::make_unique<mapping_overlay_scope>(scene.figure, scene.layer());
    for (auto _ : bench) {
        scene.window->dirty_pane_mask = -1;
        scene.window->paint(true);
    }
    // Saved when ZOLVE_PNG_DIR names a folder, to see the cube was drawn.
    if (const char* folder = std::getenv("ZOLVE_PNG_DIR"))
        save_png((std::string(folder) + "/size_cube_overlay_" + std::to_string(bench.range(0)) + ".png").c_str(),
                 window_pixels(scene.window->host_window()));
}
BENCHMARK(four_panes_with_the_size_cube)->ArgName("overlay")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The drawable alone as the window calls it after the panes: the list made
// once, then called in the four panes; glFinish takes in Mesa's drawing.
void size_cube_draw_in_four_panes(benchmark::State& bench)
{
    cube_scene scene;
    scene.window->paint(true);
    mapping_drawable_class cube(scene.figure, scene.layer());
    opengl_scope_class gl(scene.window->back_buffer.get(), *scene.window, GL_NONE, true, false);
    for (auto _ : bench) {
        cube.draw(15);
        glFinish();
    }
}
BENCHMARK(size_cube_draw_in_four_panes)->Unit(benchmark::kMillisecond);

BENCHMARK(yardstick_million_transforms)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
