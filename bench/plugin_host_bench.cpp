// The plug-in host: registering the six built-ins, a nested load and unload
// of a loaded module, a command id looked up among 250 entries, and opening
// a module file with its six entry points. Yardsticks: a new/delete pair and
// a scan of 250 integers in the same run.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/platform_services.h"
#include "plugins/ktdll_class.h"
#include "plugins/plugin_registry.h"

namespace {

void register_built_in_plugins(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        clear_plugin_registries();
        restart_dynamic_command_ids();
        state.ResumeTiming();
        register_plugins();
    }
    clear_plugin_registries();
    restart_dynamic_command_ids();
}
BENCHMARK(register_built_in_plugins)->Unit(benchmark::kMicrosecond);

void find_entry_among_250(benchmark::State& state)
{
    list_template<plugin_entry> entries(true);
    for (int32_t i = 0; i < 250; ++i) {
        plugin_entry entry;
        entry.command_id = 60004 + 4 * i;
        entry.name = ("Entry " + std::to_string(i)).c_str();
        entries.append(std::move(entry));
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(find_entry_by_command(entries, 60004 + 4 * 249));
}
BENCHMARK(find_entry_among_250);

void scan_250_integers_yardstick(benchmark::State& state)
{
    std::vector<int32_t> values(250);
    for (int32_t i = 0; i < 250; ++i)
        values[i] = 60004 + 4 * i;
    for (auto _ : state) {
        benchmark::DoNotOptimize(values.data());
        int32_t found = -1;
        for (int32_t i = 0; i < 250; ++i)
            if (values[i] == 60004 + 4 * 249) {
                found = i;
                break;
            }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(scan_250_integers_yardstick);

void new_delete_yardstick(benchmark::State& state)
{
    for (auto _ : state) {
        auto* block = new char[64];
        benchmark::DoNotOptimize(block);
        delete[] block;
    }
}
BENCHMARK(new_delete_yardstick);

#ifdef PLAIN_PROBE_MODULE
void nested_load_of_a_loaded_module(benchmark::State& state)
{
    ktdll_class module(file_path_class(PLAIN_PROBE_MODULE), 0);
    module.load();
    for (auto _ : state) {
        module.load();
        module.unload();
    }
    module.unload();
}
BENCHMARK(nested_load_of_a_loaded_module);

// dlopen, the six lookups and dlclose.
void open_module_file(benchmark::State& state)
{
    ktdll_class module(file_path_class(PLAIN_PROBE_MODULE), 0);
    for (auto _ : state) {
        module.load();
        module.unload();
    }
}
BENCHMARK(open_module_file)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

BENCHMARK_MAIN();
