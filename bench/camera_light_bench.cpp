// The camera and distant-light windows: one step of a camera drag in the
// perspective pane of the modelling window (800 x 600, 1,000 spheres) with
// its paint, the lighting preview lit by ten lights, and a refresh of the
// Distant Light window when nothing changed.

#include <benchmark/benchmark.h>

#include "bench/support/bench_figure.h"
#include "bench/support/bench_yardstick.h"
#include "foundation/string_table.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/tool_window_table.h"
#include "platform/toolkit_hooks.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"
#include "toolwindows/camera_window/camera_tracker.h"
#include "toolwindows/camera_window/camera_window.h"
#include "toolwindows/light_window/light_window.h"
#include "toolwindows/preview_sphere_table.h"
#include "toolwindows/tool_window_creators.h"

namespace {

// Sets up the camera and distant-light windows over a figure of 1,000 spheres. The string table,
// fonts, brushes, hooks and preview sphere table are set up before either window is created.
struct windows_figure : bench_figure {
    windows_figure()
    {
        load_string_table();
        create_shared_fonts();
        create_pattern_brushes();
        install_toolkit_hooks();
        build_preview_sphere_table();
        create_camera_window();
        create_distant_light_window();
        for (int32_t i = 0; i < 1000; ++i) {
            auto* sphere = new sphere_class(figure);
            sphere->transformation = mat4(50.0f);
            // The translation sits in the matrix's last row. The spheres lie on a 40 x 25 lattice
            // 120 apart: i = 41 gives x = 120 - 2400 = -2280 and z = 120 - 1500 = -1380.
            sphere->transformation.m[3][0] = static_cast<float>(i % 40) * 120.0f - 2400.0f;
            sphere->transformation.m[3][2] = static_cast<float>(i / 40) * 120.0f - 1500.0f;
            figure->root_part->insert_child(sphere, -1);
        }
        // Each of the figure's distant lights gets half intensity and a direction of (i - 4.5, 3,
        // 2), normalised, so the lights fan out along x. Light 0 points along (-4.5, 3, 2).
        for (int32_t i = 0; i < figure->distant_lights.count; ++i) {
            distant_light_record& light = figure->distant_lights.unchecked(i);
            light.intensity = 0.5f;
            light.direction = vec3{float(i) - 4.5f, 3.0f, 2.0f}.normalized();
        }
        // The modelling window is shown first. The light window is then shown and refreshed, and
        // the queued work is run, so each benchmark starts from windows already painted.
        show(800, 600);
        light_window->show();
        light_window->refresh();
        run_until_idle();
    }
    ~windows_figure() { delete_tool_windows(); }
};

void camera_drag_step_1000_spheres(benchmark::State& state)
{
    windows_figure shown;
    // The drag starts in the middle of pane 3.
    const point start = shown.pane_middle(3);
    auto* drag = new camera_tracker_class(shown.window, start, 0, shown.figure);
    active_tracker_holder::set(drag);
    int32_t step = 0;
    for (auto _ : state) {
        // step runs 1 to 39, then 0. Each call moves to start.x + 2 + 3 * step and start.y - step,
        // so the pointer is never back on the start point.
        step = (step + 1) % 40;
        drag->moved(start.x + 2 + step * 3, start.y - step);
    }
    // The tracker is cleared before the windows it drags in are deleted by the destructor.
    active_tracker_holder::set(nullptr);
}
BENCHMARK(camera_drag_step_1000_spheres)->Unit(benchmark::kMillisecond);

void light_preview_ten_lights(benchmark::State& state)
{
    windows_figure shown;
    // Turning on the show-all button before the loop makes each render use the preview lit by all
    // the lights.
    light_window->show_all_button->value = 1;
    for (auto _ : state)
        render_light_preview();
}
BENCHMARK(light_preview_ten_lights)->Unit(benchmark::kMicrosecond);

void light_window_refresh_unchanged(benchmark::State& state)
{
    windows_figure shown;
    for (auto _ : state) {
        // The refresh is marked pending on each pass. The figure stays as the constructor left it,
        // so every call refreshes with nothing changed.
        light_window->refresh_pending = 1;
        light_window->refresh();
    }
}
BENCHMARK(light_window_refresh_unchanged)->Unit(benchmark::kMicrosecond);

// Registered here so the yardstick row runs in the same process as the windows' rows.
BENCHMARK(yardstick_million_transforms)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
