// Keyboard shortcuts: a shortcut bound to a menu command against the same
// command dispatched directly (Figure : Snap on a new figure), and the action
// texts of the Shortcut window's 52 key controls with every kind of binding,
// plug-in names included. The Colour window's rows are in colour_ruler_bench.

#include <benchmark/benchmark.h>

#include "bench/support/bench_figure.h"
#include "bench/support/bench_yardstick.h"
#include "files/preferences/shortcut_table.h"
#include "foundation/string_table.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/platform_hooks.h"
#include "platform/tool_window_table.h"
#include "platform/toolkit_hooks.h"
#include "plugins/plugin_registry.h"
#include "toolwindows/shortcut_actions.h"
#include "toolwindows/shortcut_window.h"
#include "toolwindows/tool_window_creators.h"

namespace {

constexpr uint32_t command_snap = 32845;
constexpr int32_t action_snap = 137;

void snap_dispatched(benchmark::State& state)
{
    bench_figure figure;
    open_figure_list.append(figure.figure);
    for (auto _ : state)
        benchmark::DoNotOptimize(command_dispatcher(command_snap, 0));
    open_figure_list.clear();
}
BENCHMARK(snap_dispatched)->Unit(benchmark::kMicrosecond);

void snap_by_shortcut(benchmark::State& state)
{
    bench_figure figure;
    open_figure_list.append(figure.figure);
    for (auto _ : state)
        benchmark::DoNotOptimize(run_shortcut(action_snap, 0));
    open_figure_list.clear();
}
BENCHMARK(snap_by_shortcut)->Unit(benchmark::kMicrosecond);

// Every key bound: rows of the table in turn, a plug-in of the last list
// searched and a script file.
void shortcut_texts_of_52_keys(benchmark::State& state)
{
    bench_figure figure;
    load_string_table();
    create_shared_fonts();
    create_pattern_brushes();
    install_toolkit_hooks();
    for (int32_t i = 0; i < 12; ++i)
        register_plugin_entry(plugin_list_kind::custom_infos, "Attribute").id = 700 + i;
    create_shortcut_window();
    for (int32_t key = 0; key < shortcut_count; ++key)
        shortcut_key_table[key].action = shortcut_action_rows[(key * 7) % shortcut_action_row_count].code;
    shortcut_key_table[10] = shortcut_key_record{shortcut_plugin_command, 711, {}};
    shortcut_key_table[11].action = shortcut_script_file;
    shortcut_key_table[11].file.path.set("C:\\scripts\\walk.zsc");
    for (auto _ : state)
        for (int32_t key = 0; key < shortcut_window->keys.count; ++key)
            benchmark::DoNotOptimize(shortcut_window->keys[key]->display_text());
    delete_tool_windows();
    clear_plugin_registries();
}
BENCHMARK(shortcut_texts_of_52_keys)->Unit(benchmark::kMicrosecond);

BENCHMARK(yardstick_million_transforms)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
