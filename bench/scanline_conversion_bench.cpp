// The scan-line converter on a lattice of spheres over a floor: screen
// polygons a second from the shapes into the row buckets, flat and smooth,
// with the allocations made per polygon (the small arrays keep rings inline;
// the buckets allocate in blocks).

#include "allocation_counter.h"

#include <benchmark/benchmark.h>

#include <algorithm>

#include "render/renderer_class.h"
#include "render/scanline/scanline_converter_class.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/shape_edits.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"

namespace {

struct sphere_lattice {
    explicit sphere_lattice(int32_t side, bool smooth)
    {
        surface_start_up();
        rendering_settings_record& setting = figure.current_rendering_settings();
        setting.method = 2;
        setting.width = 640;
        setting.height = 480;
        setting.show_texture = smooth;
        const float spacing = 1800.0f / float(std::max(side - 1, 1));
        for (int32_t i = 0; i < side; ++i)
            for (int32_t j = 0; j < side; ++j)
                for (int32_t k = 0; k < side; ++k) {
                    auto* sphere = new sphere_class(&figure);
                    const vec3 at{float(i) * spacing - 900.0f, float(j) * 120.0f, float(k) * spacing - 900.0f};
                    sphere->transformation = mat4(50.0f) * mat4(at);
                    set_shape_base_color(sphere, rgb(0.8f, 0.5f, 0.3f), 1.0f);
                    figure.root_part->insert_child(sphere, -1);
                }
        auto* floor = new line_class(&figure);
        for (const vec3& p : {vec3(-2000, -50, -2000), vec3(2000, -50, -2000), vec3(2000, -50, 2000),
                              vec3(-2000, -50, 2000)})
            floor->control_points.append(control_point_class(p));
        floor->control_points.set_closed(true);
        figure.root_part->insert_child(floor, -1);
    }

    figure_class figure;
};

void convert_lattice(benchmark::State& state)
{
    sphere_lattice scene(6, state.range(0) != 0);
    renderer_class renderer(&scene.figure);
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

BENCHMARK(convert_lattice)->Arg(0)->Arg(1)->ArgNames({"smooth"})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
