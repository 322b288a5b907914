// Plug-in data from loaded modules: the pixels of an image as a painting
// plug-in reads and writes them; a tessellated grid walked element by
// element, a whole grid added to a polygon mesh being built, and vertices of
// a grid mesh joined edge by edge. Yardstick: a million row vectors through a
// matrix, in the same run.

#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/ktthread_class.h"
#include "geometry/meshes_class.h"
#include "interfaces/image_interface.h"
#include "interfaces/interface_factories.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/meshes_interface.h"
#include "interfaces/scene_interface.h"
#include "interfaces/zolve_interface.h"
#include "scene/figure_class.h"
#include "shell/install_model_seams.h"
#include "support/bench_yardstick.h"

namespace {

// A module held open for one benchmark.
struct loaded_module {
    void* handle;

    explicit loaded_module(const char* path) : handle(dlopen(path, RTLD_NOW | RTLD_LOCAL))
    {
        if (!handle)
            throw std::runtime_error(std::string("cannot load ") + path + ": " + dlerror());
    }
    ~loaded_module() { dlclose(handle); }
    template <typename Entry> Entry find(const char* name) const
    {
        auto* entry = reinterpret_cast<Entry>(dlsym(handle, name));
        if (!entry)
            throw std::runtime_error(std::string("no entry ") + name);
        return entry;
    }
};

// Images

constexpr int32_t image_width = 640, image_height = 480;

// The painter module and a new 640 x 480 image from the root.
struct painter_image {
    loaded_module module{PAINTER_MODULE};
    zolve_interface* root;
    image_interface* image;

    painter_image()
    {
        adopt_main_thread();
        root = new zolve_interface;
        root->AddRef();
        image = root->new_image_interface(image_width, image_height);
    }
    ~painter_image()
    {
        image->Release();
        root->Release();
    }
};

void image_get_and_set_color_640x480_from_module(benchmark::State& state)
{
    painter_image painter;
    auto brighten = painter.module.find<void (*)(image_interface*)>("brighten");
    for (auto _ : state)
        brighten(painter.image);
}
BENCHMARK(image_get_and_set_color_640x480_from_module)->Unit(benchmark::kMillisecond);

void image_write_pixels_640x480_from_module(benchmark::State& state)
{
    painter_image painter;
    auto write_all = painter.module.find<void (*)(image_interface*, const uint32_t*, int32_t, int32_t)>("write_all");
    std::vector<uint32_t> pixels(size_t(image_width) * image_height, 0xFF336699u);
    for (auto _ : state)
        write_all(painter.image, pixels.data(), image_width, image_height);
}
BENCHMARK(image_write_pixels_640x480_from_module)->Unit(benchmark::kMicrosecond);

void image_read_pixels_640x480_from_module(benchmark::State& state)
{
    painter_image painter;
    auto read_all = painter.module.find<void (*)(image_interface*, uint32_t*, int32_t, int32_t)>("read_all");
    std::vector<uint32_t> pixels(size_t(image_width) * image_height);
    for (auto _ : state) {
        read_all(painter.image, pixels.data(), image_width, image_height);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(image_read_pixels_640x480_from_module)->Unit(benchmark::kMicrosecond);

// A soft white spot of 100 x 100 pixels, sampled until each pixel settles.
void image_smudge_100x100_antialiased_from_module(benchmark::State& state)
{
    painter_image painter;
    auto smudge = painter.module.find<void (*)(image_interface*, float, float, float, bool)>("smudge_spot");
    for (auto _ : state)
        smudge(painter.image, 320, 240, 50, true);
}
BENCHMARK(image_smudge_100x100_antialiased_from_module)->Unit(benchmark::kMillisecond);

// Grids and meshes

// A rows x columns grid in the plane z = 0, held by its interface.
interface_pointer_template<meshes_interface> flat_grid(int32_t rows, int32_t columns)
{
    auto* grid = new meshes_class;
    grid->set_size(rows, columns);
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c) {
            grid->node(r, c).position = vec3(float(c), float(r), 0.0f);
            grid->node(r, c).normal = vec3(0.0f, 0.0f, 1.0f);
        }
    auto* held = new meshes_interface(grid);
    held->AddRef();
    return interface_pointer_template<meshes_interface>(held);
}

void get_element_at_over_1000_by_1000(benchmark::State& state)
{
    auto grid = flat_grid(1000, 1000);
    meshes_interface* walked = grid.get();
    for (auto _ : state) {
        float sum = 0.0f;
        for (int32_t r = 0; r < 1000; ++r)
            for (int32_t c = 0; c < 1000; ++c)
                sum += walked->get_element_at(r, c)->position.x;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(get_element_at_over_1000_by_1000)->Unit(benchmark::kMillisecond);

// A figure (the active one) with a session open and a mesh begun.
struct mesh_session {
    std::unique_ptr<figure_class> figure = std::make_unique<figure_class>();
    interface_pointer_template<scene_interface> scene{make_scene_interface(figure.get())};

    mesh_session()
    {
        // The session's undo step writes the mesh through the model's seams.
        install_model_seams();
        scene->begin_creating();
        scene->begin_polygon_mesh("grid");
    }
    ~mesh_session()
    {
        scene->end_polygon_mesh();
        scene->end_creating();
    }
};

void add_mesh_grid_300_by_300(benchmark::State& state)
{
    adopt_main_thread();
    auto grid = flat_grid(300, 300);
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<mesh_session>();
        state.ResumeTiming();
        session->scene->add_mesh_grid(grid.get());
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(add_mesh_grid_300_by_300)->Unit(benchmark::kMillisecond);

// Every cell's diagonal of a 100 x 100 grid mesh (9,801 calls, each
// splitting a quad), then 199 diagonals again (each finding its edge).
void add_mesh_edge_10000_on_100_by_100(benchmark::State& state)
{
    adopt_main_thread();
    auto grid = flat_grid(100, 100);
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<mesh_session>();
        session->scene->add_mesh_grid(grid.get());
        scene_interface* scene = session->scene.get();
        state.ResumeTiming();
        for (int32_t i = 0; i < 99; ++i)
            for (int32_t j = 0; j < 99; ++j)
                scene->add_mesh_edge(i * 100 + j, (i + 1) * 100 + j + 1);
        for (int32_t k = 0; k < 199; ++k)
            scene->add_mesh_edge((k / 99) * 100 + k % 99, (k / 99 + 1) * 100 + k % 99 + 1);
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(add_mesh_edge_10000_on_100_by_100)->Unit(benchmark::kMillisecond);

BENCHMARK(yardstick_million_transforms)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
