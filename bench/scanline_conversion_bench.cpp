// The scan-line converter on the benchmark scenes S1 (1,000 spheres over a
// floor) and S2 (a 200k-triangle mesh) at 640 x 480: screen polygons a second
// from the shapes into the row buckets, flat and smooth, with the
// allocations made per polygon (rings stay inline; the buckets allocate in
// blocks).

#include "allocation_counter.h"

#include <benchmark/benchmark.h>

#include <algorithm>

#include "render/renderer_class.h"
#include "render/scanline/scanline_converter_class.h"
#include "scene/figure_class.h"
#include "scene/texture_class.h"
#include "support/bench_scenes.h"

namespace {

void convert_scene(benchmark::State& state)
{
    surface_start_up();
    figure_class figure;
    fill_bench_figure(figure, make_bench_scene(int32_t(state.range(0))), false);
    rendering_settings_record& setting = figure.current_rendering_settings();
    apply_bench_setting(setting, bench_render_options());
    setting.method = 2;
    setting.show_texture = state.range(1) != 0;
    renderer_class renderer(&figure);
    renderer.prepare_image();
    renderer.prepare_frame();
    scanline_converter_class converter(renderer, renderer.states);
    int64_t polygons = 0;
    long long allocated = 0;
    for (auto _ : state) {
        const long long before = allocations.load();
        converter.set_up(renderer.camera_matrix, renderer.projection, false);
        converter.convert_shapes();
        allocated += allocations.load() - before;
        polygons += converter.buckets.polygon_count();
        converter.buckets.clear();
    }
    state.counters["polygons"] = benchmark::Counter(double(polygons), benchmark::Counter::kIsRate);
    state.counters["allocations/polygon"] = double(allocated) / double(std::max<int64_t>(polygons, 1));
}

}  // namespace

BENCHMARK(convert_scene)
    ->ArgsProduct({{1, 2}, {0, 1}})
    ->ArgNames({"scene", "smooth"})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
