// The surface interface as a plug-in calls it: an attribute getter, the
// mapping size setter, loading a surface file of 8 layers into a figure of
// 10,000 shapes (the base-colour walk over the figure) and duplicating a
// surface of 8 layers. Yardstick: a million row vectors through one matrix.

#include <benchmark/benchmark.h>

#include <string>

#include "foundation/file_path_class.h"
#include "interfaces/surface_interface.h"
#include "scene/figure_class.h"
#include "scene/mapping_class.h"
#include "scene/part_class.h"
#include "scene/shape_edits.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"
#include "support/bench_yardstick.h"

namespace {

surface_interface* interface_over(shape_class* shape)
{
    auto* made = new surface_interface(shape->surface.get(), shape, shape->figure);
    made->AddRef();
    return made;
}

// A figure of `count` spheres, each with a surface of its own of 8 layers.
struct surface_figure {
    explicit surface_figure(int32_t count)
    {
        figure = new figure_class;
        for (int32_t i = 0; i < count; ++i) {
            auto* sphere = new sphere_class(figure);
            sphere->surface.assign(new texture_class);
            sphere->surface->set_layer_count(8);
            figure->root_part->insert_child(sphere, -1);
            if (!first)
                first = sphere;
        }
    }
    ~surface_figure() { delete figure; }
    figure_class* figure = nullptr;
    sphere_class* first = nullptr;
};

void attribute_getter(benchmark::State& state)
{
    surface_figure scene(1);
    surface_interface* surface = interface_over(scene.first);
    for (auto _ : state) {
        benchmark::DoNotOptimize(surface);
        benchmark::DoNotOptimize(surface->get_highlight());
    }
    surface->Release();
}
BENCHMARK(attribute_getter);

void set_mapping_size(benchmark::State& state)
{
    surface_figure scene(1);
    surface_interface* surface = interface_over(scene.first);
    float size = 3.0f;
    for (auto _ : state) {
        surface->set_mapping_size(2, size);
        size = size == 3.0f ? 0.2f : 3.0f;
    }
    surface->Release();
}
BENCHMARK(set_mapping_size);

void load_from_file_in_10000_shapes(benchmark::State& state)
{
    surface_figure scene(10000);
    set_shape_base_color(scene.first, rgb{0.5f, 0.25f, 1.0f}, 1.0f);
    surface_interface* surface = interface_over(scene.first);
    for (int32_t i = 0; i < 8; ++i)
        surface->set_mapping_texture(i, 1 + i);
    const std::string path = "/tmp/surface_interface_bench.sfc";
    const file_path_class file(path.c_str());
    surface->save_to_file(&file);
    for (auto _ : state)
        surface->load_from_file(&file);
    surface->Release();
    file.delete_file();
}
BENCHMARK(load_from_file_in_10000_shapes)->Unit(benchmark::kMillisecond);

void duplicate_8_layers(benchmark::State& state)
{
    surface_figure scene(1);
    surface_interface* surface = interface_over(scene.first);
    for (auto _ : state) {
        surface_interface* copy = surface->duplicate();
        copy->Release();
    }
    surface->Release();
}
BENCHMARK(duplicate_8_layers)->Unit(benchmark::kMicrosecond);

BENCHMARK(yardstick_million_transforms)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
