// The creation session as a plug-in drives it from a loaded module: 10,000
// spheres in one session closed as one undo step, 1,000 spheres each in an
// automatic session of its own, and a scene interface asked for, compared
// and released. Yardsticks: the million transforms the other benches read
// their rows against, a new/delete pair and a virtual call.

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "support/bench_yardstick.h"
#include "compat/guid.h"
#include "foundation/ktthread_class.h"
#include "interfaces/creator_interface.h"
#include "interfaces/plugin_interface.h"
#include "interfaces/scene_interface.h"
#include "interfaces/interface_factories.h"
#include "interfaces/zolve_interface.h"
#include "scene/figure_class.h"
#include "shell/install_model_seams.h"
#include "support/loaded_module.h"

namespace {

using create_spheres_entry = void (*)(plugin_interface* component, int32_t count, bool one_session);
using compare_scenes_entry = int32_t (*)(plugin_interface* component, scene_interface* given, int32_t count);

// The module with its component over a root, for one benchmark.
struct loaded_creator {
    loaded_module module{CREATOR_PROBE_MODULE};
    zolve_interface* root = nullptr;
    plugin_interface* component = nullptr;

    loaded_creator()
    {
        adopt_main_thread();
        install_model_seams();
        root = new zolve_interface;
        root->AddRef();
        module.entries.create_interface(GUID{}, 0, &component, root, nullptr);
        // The module takes the creator base's type information from here.
        if (!dynamic_cast<creator_interface*>(component))
            throw std::runtime_error("the module made no creator");
    }
    ~loaded_creator()
    {
        component->Release();
        root->Release();
    }
};

void spheres(benchmark::State& state, int32_t count, bool one_session)
{
    loaded_creator creator;
    auto create = creator.module.find<create_spheres_entry>("create_spheres");
    for (auto _ : state) {
        state.PauseTiming();
        auto figure = std::make_unique<figure_class>();  // the active one
        state.ResumeTiming();
        create(creator.component, count, one_session);
        state.PauseTiming();
        figure.reset();
        state.ResumeTiming();
    }
}

void spheres_in_one_session_from_module(benchmark::State& state)
{
    spheres(state, 10000, true);
}
BENCHMARK(spheres_in_one_session_from_module)->Unit(benchmark::kMillisecond);

void automatic_session_spheres_from_module(benchmark::State& state)
{
    spheres(state, 1000, false);
}
BENCHMARK(automatic_session_spheres_from_module)->Unit(benchmark::kMillisecond);

void scene_interface_compared_from_module(benchmark::State& state)
{
    loaded_creator creator;
    figure_class figure;
    auto compare = creator.module.find<compare_scenes_entry>("compare_scenes");
    scene_interface* given = make_scene_interface(&figure);
    constexpr int32_t calls = 1000;
    for (auto _ : state)
        benchmark::DoNotOptimize(compare(creator.component, given, calls));
    state.counters["per_call"] = benchmark::Counter(double(state.iterations()) * calls,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    given->Release();
}
BENCHMARK(scene_interface_compared_from_module);

void yardstick_new_delete(benchmark::State& state)
{
    for (auto _ : state) {
        auto* block = new char[16];
        benchmark::DoNotOptimize(block);
        delete[] block;
    }
}
BENCHMARK(yardstick_million_transforms)->Unit(benchmark::kMillisecond);
BENCHMARK(yardstick_new_delete);

void yardstick_virtual_call(benchmark::State& state)
{
    auto* root = new zolve_interface;
    root->AddRef();
    for (auto _ : state) {
        benchmark::DoNotOptimize(root);
        benchmark::DoNotOptimize(root->is_little_endian());
    }
    root->Release();
}
BENCHMARK(yardstick_virtual_call);

}  // namespace

BENCHMARK_MAIN();
