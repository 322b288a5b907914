// Plug-in data from loaded modules: the pixels of an image as a painting
// plug-in reads and writes them. Yardstick: a million row vectors through a
// matrix, in the same run.

#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/ktthread_class.h"
#include "interfaces/image_interface.h"
#include "interfaces/zolve_interface.h"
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

BENCHMARK(yardstick_million_transforms)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
