// The Background and Correction windows' pictures: the preview of one cloud
// layer (74 x 74 directions), the correction's strip and tone graph (run on
// every slider move), the After preview of 75 x 75 pixels and the Before
// preview of a 1600 x 1200 rendered image (scaling, inverse table, undoing
// the applied correction). Read beside the yardstick row of the same run.

#include <benchmark/benchmark.h>

#include "platform/offscreen_class.h"
#include "scene/figure_class.h"
#include "support/bench_yardstick.h"
#include "toolwindows/background_window/background_window.h"
#include "toolwindows/correction_window/correction_window.h"

namespace {

BENCHMARK(yardstick_million_transforms)->Unit(benchmark::kMillisecond);

void background_preview_of_a_cloud_layer(benchmark::State& state)
{
    figure_class figure;
    // The row's hemisphere holds the cloud layer: an empty one only shows its colour.
    background_hemisphere& sky = figure.backgrounds[state.range(0)];
    background_layer& layer = sky.layers[0];
    layer.texture = 1;
    layer.color = rgb(1.0f, 1.0f, 1.0f);
    sky.color = rgb(0.1f, 0.2f, 0.6f);
    static vec3 grid[background_preview_size * background_preview_size];
    build_background_direction_grid(grid);
    offscreen_class picture(background_preview_size, background_preview_size, 32);
    for (auto _ : state) {
        draw_background_preview(grid, figure, state.range(0), 0, picture);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(background_preview_of_a_cloud_layer)->Arg(0)->Arg(1)->ArgName("lower")->Unit(benchmark::kMicrosecond);

color_correction shaped()
{
    color_correction settings;
    settings.gamma = 2.2f;
    settings.contrast = 1.3f;
    settings.highlight_color_shift_x = 0.3f;
    settings.mid_color_shift_y = -0.2f;
    return settings;
}

void correction_strip_and_graph(benchmark::State& state)
{
    const color_correction settings = shaped();
    offscreen_class strip(correction_strip_width, correction_strip_height, 32);
    int32_t points[correction_graph_points];
    for (auto _ : state) {
        draw_correction_strip(settings, strip);
        correction_graph_points_of(settings, points);
        benchmark::DoNotOptimize(points);
    }
}
BENCHMARK(correction_strip_and_graph)->Unit(benchmark::kMicrosecond);

void correction_after_preview_75(benchmark::State& state)
{
    const color_correction settings = shaped();
    offscreen_class before(75, 75, 32), after(75, 75, 32);
    for (int32_t y = 0; y < 75; ++y)
        for (int32_t x = 0; x < 75; ++x)
            before.set_color(x, y, rgb(float(x) / 74.0f, float(y) / 74.0f, 0.5f));
    for (auto _ : state) {
        draw_corrected_preview(before, settings, after);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(correction_after_preview_75)->Unit(benchmark::kMicrosecond);

void correction_before_preview_of_1600x1200(benchmark::State& state)
{
    color_correction applied = shaped();
    applied.update();
    offscreen_class image(1600, 1200, 32);
    for (int32_t y = 0; y < 1200; ++y)
        for (int32_t x = 0; x < 1600; ++x)
            image.set_color(x, y, rgb(float(x) / 1599.0f, float(y) / 1199.0f, 0.5f));
    offscreen_class preview(75, 75, 32);
    for (auto _ : state) {
        draw_uncorrected_preview(image, applied, preview);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(correction_before_preview_of_1600x1200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
