// The document-event broadcasts: a selection change told to ten resident
// components, and the idle tick's update of a figure with none resident.

#include <benchmark/benchmark.h>

#include "support/bench_yardstick.h"
#include "foundation/ktthread_class.h"
#include "interfaces/plugin_interface.h"
#include "plugins/plugin_broadcasts.h"
#include "plugins/plugin_registry.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/shape_list.h"
#include "scene/sphere_class.h"

namespace {

// Its selection_changed only counts the call, so the timing is the broadcast's own cost rather
// than listener work.
class quiet_listener : public plugin_interface {
public:
    plugin_interface* destroy(int32_t) override { return this; }
    void throw_plugin_build_number(void*) override { throw static_cast<int32_t>(32428); }
    void selection_changed(uint8_t* handled, scene_interface*, int32_t, shape_class**, int32_t, shape_class**,
                           void*) override
    {
        ++*handled;
    }
};

void selection_to_10_residents(benchmark::State& state)
{
    adopt_main_thread();
    clear_plugin_registries();
    quiet_listener listeners[10];
    for (quiet_listener& listener : listeners) {
        // Each listener gets a reference before it is put in the registry.
        listener.AddRef();
        resident_plugin kept;
        kept.name = "listener";
        kept.component = &listener;
        plugin_registry().append(std::move(kept));
    }
    figure_class figure;
    shape_class* ball = new sphere_class(&figure);
    figure.root_part->insert_child(ball, -1);
    // The change goes from no shapes to the one sphere.
    const shape_list before, after = shape_list::from_shape(ball);
    for (auto _ : state)
        notify_plugins_selection_changed(&figure, before, after);
    // The registry is emptied before the listener array leaves scope, so it never points at
    // destroyed listeners.
    clear_plugin_registries();
}

void update_with_none_resident(benchmark::State& state)
{
    adopt_main_thread();
    // With the registry empty, the broadcast finds no component, so only the empty path is timed.
    clear_plugin_registries();
    figure_class figure;
    for (auto _ : state)
        notify_plugins_update(&figure);
}

}  // namespace

// The yardstick runs in the same process, so the other timings can be compared against it.
BENCHMARK(yardstick_million_transforms)->Unit(benchmark::kMillisecond);
BENCHMARK(selection_to_10_residents)->Unit(benchmark::kMicrosecond);
BENCHMARK(update_with_none_resident)->Unit(benchmark::kNanosecond);
BENCHMARK_MAIN();
