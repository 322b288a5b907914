// The root's host services as a plug-in calls them: a call by position from
// a loaded module, the scene factory with its release, a byte-order
// conversion and the polygon divider. Yardsticks: a virtual call inside the
// program and a new/delete pair of the same run.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "foundation/vec3.h"
#include "interfaces/scene_interface.h"
#include "interfaces/zolve_interface.h"
#include "scene/figure_class.h"

#ifdef ABI_PROBE_MODULE
#include "plugins/ktdll_class.h"
#endif

namespace {

zolve_interface* new_root()
{
    auto* root = new zolve_interface;
    root->AddRef();
    return root;
}

#ifdef ABI_PROBE_MODULE
using root_call_loop = int64_t (*)(zolve_interface* root, int64_t times);

void root_call_from_module(benchmark::State& state)
{
    ktdll_class module(file_path_class(ABI_PROBE_MODULE), 0);
    module_load_guard loaded(module);
    auto loop = reinterpret_cast<root_call_loop>(module.find_export("call_root_position_102"));
    zolve_interface* root = new_root();
    constexpr int64_t calls = 1000;
    for (auto _ : state)
        benchmark::DoNotOptimize(loop(root, calls));
    // Seconds per call, printed with its unit prefix (n for nanoseconds).
    state.counters["per_call"] = benchmark::Counter(double(state.iterations()) * calls,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    root->Release();
}
BENCHMARK(root_call_from_module);
#endif

// A virtual call inside the program, the object's type hidden from the compiler.
void yardstick_virtual_call(benchmark::State& state)
{
    zolve_interface* root = new_root();
    for (auto _ : state) {
        benchmark::DoNotOptimize(root);
        benchmark::DoNotOptimize(root->is_little_endian());
    }
    root->Release();
}
BENCHMARK(yardstick_virtual_call);

void yardstick_new_delete(benchmark::State& state)
{
    for (auto _ : state) {
        auto* block = new char[16];
        benchmark::DoNotOptimize(block);
        delete[] block;
    }
}
BENCHMARK(yardstick_new_delete);

void scene_interface_and_release(benchmark::State& state)
{
    figure_class figure;  // the active one
    zolve_interface* root = new_root();
    for (auto _ : state) {
        benchmark::DoNotOptimize(root);
        scene_interface* scene = root->get_scene_interface();
        benchmark::DoNotOptimize(scene);
        scene->Release();
    }
    root->Release();
}
BENCHMARK(scene_interface_and_release);

void host_to_big_endian_8_bytes(benchmark::State& state)
{
    zolve_interface* root = new_root();
    uint64_t value = 0x1122334455667788u;
    for (auto _ : state) {
        benchmark::DoNotOptimize(root);
        root->host_to_big_endian(8, &value);
        benchmark::DoNotOptimize(value);
    }
    root->Release();
}
BENCHMARK(host_to_big_endian_8_bytes);

struct piece_counter : polygon_piece_receiver {
    void receive_piece(int32_t, int32_t, int32_t, int32_t) override { ++pieces; }
    int64_t pieces = 0;
};

void divide_convex_polygon(benchmark::State& state)
{
    const int32_t count = static_cast<int32_t>(state.range(0));
    std::vector<vec3> points(count);
    for (int32_t i = 0; i < count; ++i) {
        const float angle = 6.2831853f * float(i) / float(count);
        points[i] = {std::cos(angle), std::sin(angle), 0.0f};
    }
    zolve_interface* root = new_root();
    piece_counter counter;
    for (auto _ : state)
        root->divide_polygon(&counter, count, points.data(), 0, 0, 0);
    state.counters["pieces"] = double(counter.pieces) / double(state.iterations());
    root->Release();
}
BENCHMARK(divide_convex_polygon)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
