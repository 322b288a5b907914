// The application shell: menu states and commands.

#include <benchmark/benchmark.h>

#include <memory>

#include "compat/CMenu.h"
#include "foundation/string_table.h"
#include "platform/ktmenu_class.h"
#include "platform/tool_window_table.h"
#include "platform/window_class.h"
#include "scene/figure_class.h"
#include "shell/dispatch_command.h"
#include "shell/install_model_seams.h"

namespace {

void start_shell()
{
    static bool started = [] {
        load_string_table();
        install_model_seams();
        return true;
    }();
    (void)started;
}

// Every item of the main menu, its pop-ups included, from the command state.
void update_main_menu_states(benchmark::State& state)
{
    start_shell();
    auto figure = std::make_unique<figure_class>();
    CMenu menu;
    menu.LoadMenu(128);
    for (auto _ : state)
        update_menu_states(&menu);
}
BENCHMARK(update_main_menu_states)->Unit(benchmark::kMicrosecond);

// View > Tool Box shown and hidden again.
void toggle_view_item(benchmark::State& state)
{
    start_shell();
    auto figure = std::make_unique<figure_class>();
    tool_window_table[0] = new window_class(window_tool | window_hidden_with_tools, nullptr);
    tool_window_table[0]->show();
    for (auto _ : state)
        benchmark::DoNotOptimize(dispatch_command(32788, 0));
    delete_tool_windows();
}
BENCHMARK(toggle_view_item)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
