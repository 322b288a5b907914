// The plug-in parameter dialog: building a 200-property dialog (every row's
// controls laid out, then closed unanswered), and a run that skips the
// dialog but restores and remembers a 50-value record.

#include <benchmark/benchmark.h>

#include <string>

#include "support/bench_yardstick.h"
#include "compat/automation.h"
#include "compat/message_box.h"
#include "compat/modal_loop.h"
#include "files/dialog_value_list.h"
#include "foundation/string_table.h"
#include "interfaces/dialog_interface.h"
#include "plugins/plugin_dialog_runner.h"

namespace {

// A host-built dialog of n rows of the common kinds, one reference held.
dialog_interface* dialog_of(int n, intptr_t key)
{
    auto* dialog = new dialog_interface(reinterpret_cast<void*>(key));
    dialog->AddRef();
    const int32_t kinds[] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (int i = 0; i < n; ++i) {
        const int32_t type = kinds[i % 8];
        dialog->append_property(type, type == 2 ? "Mode/Fast/Fine/Best" : "Property", i, "mm");
    }
    return dialog;
}

void build_200_property_dialog(benchmark::State& state)
{
    load_string_table();
    dialog_interface* dialog = dialog_of(200, 0);
    for (auto _ : state) {
        push_modal_step([](HWND) { return static_cast<int>(IDCANCEL); });
        benchmark::DoNotOptimize(show_plugin_dialog(*dialog, '/'));
    }
    dialog->Release();
    reset_automation();
}

void run_skipped_with_a_remembered_50_value_record(benchmark::State& state)
{
    dialog_interface* dialog = dialog_of(50, 4242);
    run_plugin_dialog(*dialog, true, '/');  // remembers the record
    for (auto _ : state)
        benchmark::DoNotOptimize(run_plugin_dialog(*dialog, true, '/'));
    dialog->Release();
    dialog_value_store.clear();
}

}  // namespace

BENCHMARK(yardstick_million_transforms)->Unit(benchmark::kMillisecond);
BENCHMARK(build_200_property_dialog)->Unit(benchmark::kMillisecond);
BENCHMARK(run_skipped_with_a_remembered_50_value_record)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
