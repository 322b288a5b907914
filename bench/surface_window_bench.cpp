// The Surface window: the controls' refresh pass with nothing changed (no
// repaint), one step of a slider drag (store, refresh, repaint of what
// changed), passing a base colour to 10,000 shapes sharing one surface, and
// the Area Setting dialog's view repainting a 1024 x 1024 picture at "1".

#include <benchmark/benchmark.h>

#include "bench/support/bench_yardstick.h"
#include "compat/automation.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/modal_loop.h"
#include "foundation/ktthread_class.h"
#include "foundation/string_table.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/mouse_tracker_class.h"
#include "platform/offscreen_class.h"
#include "platform/slider_class.h"
#include "platform/tool_window_table.h"
#include "platform/toolkit_hooks.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/shape_edits.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"
#include "toolwindows/area_setting_dialog.h"
#include "toolwindows/surface_window.h"
#include "toolwindows/tool_window_creators.h"

namespace {

// A part of n spheres sharing the first one's surface, the first selected.
struct shared_surface_scene {
    figure_class figure;
    sphere_class* first = nullptr;
    texture_window_class* window = nullptr;

    explicit shared_surface_scene(int n, bool with_window)
    {
        adopt_main_thread();
        create_shared_fonts();
        create_pattern_brushes();
        install_toolkit_hooks();
        load_string_table();
        auto* part = new part_class(&figure);
        figure.root_part->insert_child(part, -1);
        for (int i = 0; i < n; ++i) {
            auto* sphere = new sphere_class(&figure);
            part->insert_child(sphere, -1);
            if (i == 0) {
                first = sphere;
                sphere->new_surface();
            } else {
                sphere->surface.assign(first->surface.get());
            }
        }
        figure.selection.assign_single(first);
        if (!with_window)
            return;
        create_surface_window();
        window = surface_window;
        window->move_client_to(50, 50);
        window->show();
        window->refresh();
        run_until_idle();
    }
    ~shared_surface_scene() { delete_tool_windows(); }
};

void surface_window_idle_refresh(benchmark::State& bench)
{
    shared_surface_scene scene(2, true);
    for (auto _ : bench)
        scene.window->window_class::refresh();
}
BENCHMARK(surface_window_idle_refresh)->Unit(benchmark::kMicrosecond);

void surface_window_slider_drag_step(benchmark::State& bench)
{
    shared_surface_scene scene(2, true);
    // A real drag: the thumb pressed, then each step moves the pointer, the
    // tracker paints the track and stores, and the window repaints what changed.
    slider_class* slider = scene.window->highlight_slider;
    const rectangle thumb = slider->thumb_rect();
    const int32_t y = (thumb.top + thumb.bottom) / 2;
    const int32_t x = (thumb.left + thumb.right) / 2;
    slider->mouse_down(0, x, y, 0, 0);
    mouse_tracker_class* tracker = active_tracker_holder::get();
    if (!tracker) {
        bench.SkipWithError("the slider started no drag");
        return;
    }
    tracker->hold_ms = 0;
    const texture_class* surface = scene.first->surface.get();
    bool right = false;
    int64_t stored = 0;
    for (auto _ : bench) {
        right = !right;
        const float before = surface->highlight;
        tracker->pointer_moved_to(x + (right ? 20 : 0), y);
        refresh_flagged_windows();
        run_until_idle();
        stored += surface->highlight != before;
    }
    mouse_tracker_class::finish();
    if (stored != static_cast<int64_t>(bench.iterations()))
        bench.SkipWithError("a step stored nothing");
}
BENCHMARK(surface_window_slider_drag_step)->Unit(benchmark::kMicrosecond);

void propagate_base_color_10000_sharers(benchmark::State& bench)
{
    shared_surface_scene scene(10000, false);
    set_shape_base_color(scene.first, rgb(1, 0, 0), 1.0f);
    for (auto _ : bench)
        propagate_base_color(scene.first);
}
BENCHMARK(propagate_base_color_10000_sharers)->Unit(benchmark::kMillisecond);

// One whole repaint of the view (the colour around the picture, the picture
// at its zoom, the inverted frame) through the window's paint, inside the
// running dialog.
void area_view_repaint_1024_at_1(benchmark::State& bench)
{
    shared_surface_scene scene(1, false);
    offscreen_class picture(1024, 1024, 32);
    picture.fill(rgb{0.2f, 0.4f, 0.9f});
    picture.scale = 16;  // "1"
    rectangle area{100, 100, 900, 700};
    bool ran = false;
    push_modal_step([&](HWND) {
        area_view_class* view = nullptr;
        for (ktwindow_class* window : window_list())
            if (auto* found = dynamic_cast<area_view_class*>(window))
                view = found;
        if (view) {
            run_until_idle();
            for (auto _ : bench) {
                view->invalidate_all();
                run_until_idle();
            }
            bench.counters["view_width"] = view->client_rect().right - view->client_rect().left;
            // Untimed: a repaint shows the picture's new colour, so the loop painted.
            picture.fill(rgb{1, 0, 0});
            view->invalidate_all();
            run_until_idle();
            const pixel_buffer shown = window_pixels(view->host_window());
            int32_t red = 0;
            for (uint32_t pixel : shown.pixels())
                red += (pixel & 0xffffffu) == 0xff0000u;
            ran = red * 2 > shown.width() * shown.height();
        }
        return IDCANCEL;
    });
    run_area_setting(&picture, rgb{0.5f, 0.5f, 0.5f}, area);
    clear_modal_script();
    if (!ran)
        bench.SkipWithError("the dialog showed no area view, or it did not repaint");
}
BENCHMARK(area_view_repaint_1024_at_1)->Unit(benchmark::kMicrosecond);

BENCHMARK(yardstick_million_transforms)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
