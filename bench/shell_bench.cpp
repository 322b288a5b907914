// The application shell: start-up, the idle tick, menu states and commands,
// plug-in menu entries and the inverse tone table.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "compat/CMenu.h"
#include "compat/CCommandLineInfo.h"
#include "compat/CWnd.h"
#include "compat/automation.h"
#include "compat/def_window_proc.h"
#include "compat/manual_clock.h"
#include "compat/menu_bar.h"
#include "compat/menus.h"
#include "compat/message_loop.h"
#include "compat/window_tree.h"
#include "platform/program_state.h"
#include "shell/CPravelApp.h"
#include "foundation/string_table.h"
#include "platform/ktmenu_class.h"
#include "platform/tool_window_table.h"
#include "platform/window_class.h"
#include "plugins/plugin_menu_entries.h"
#include "plugins/plugin_registry.h"
#include "scene/color_correction.h"
#include "scene/figure_class.h"
#include "scene/the_inverse_table_class.h"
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

// The program's settings go to a folder of their own.
void use_scratch_settings()
{
    static const std::string folder = [] {
        std::string path = (std::filesystem::temp_directory_path() / ("zolve-bench-" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(path);
        setenv("XDG_CONFIG_HOME", path.c_str(), 1);
        setenv("ZOLVE_HEADLESS", "1", 1);
        return path;
    }();
    (void)folder;
}

std::string layout_name()
{
    return "zolve-bench-layout-" + std::to_string(getpid());
}

std::unique_ptr<CPravelApp> start_program()
{
    program_state = program_state_bytes{};
    set_program_arguments({});
    auto application = std::make_unique<CPravelApp>(layout_name().c_str());
    if (!application->InitInstance())
        return nullptr;
    run_until_idle();
    return application;
}

void stop_program(std::unique_ptr<CPravelApp>& application)
{
    if (application && application->m_pMainWnd)
        application->m_pMainWnd->SendMessage(WM_CLOSE);
    run_until_idle();
    if (application)
        application->ExitInstance();
    application.reset();
}

// From the application object to the first painted main window (no splash).
void start_up_to_first_paint(benchmark::State& state)
{
    use_scratch_settings();
    for (auto _ : state) {
        std::unique_ptr<CPravelApp> application = start_program();
        if (!application) {
            state.SkipWithError("start-up failed");
            break;
        }
        state.PauseTiming();
        stop_program(application);
        state.ResumeTiming();
    }
}
BENCHMARK(start_up_to_first_paint)->Unit(benchmark::kMillisecond);

// The application's idle handler with nothing to do (the manual clock ends
// its wait for input at once).
void idle_tick_with_nothing_to_do(benchmark::State& state)
{
    use_scratch_settings();
    std::unique_ptr<CPravelApp> application = start_program();
    install_manual_clock();
    LONG count = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(application->OnIdle(count++));
    uninstall_manual_clock();
    stop_program(application);
}
BENCHMARK(idle_tick_with_nothing_to_do)->Unit(benchmark::kMicrosecond);

// A key posted from another thread while the idle handler waits for input:
// the time until its window has it.
void key_reaches_its_window_while_waiting(benchmark::State& state)
{
    use_scratch_settings();
    std::unique_ptr<CPravelApp> application = start_program();
    HWND target = application->m_pMainWnd->m_hWnd;
    for (auto _ : state) {
        std::atomic<int64_t> posted_at{0};
        std::thread poster([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            posted_at = std::chrono::steady_clock::now().time_since_epoch().count();
            PostMessageA(target, WM_KEYDOWN, 0x7B, 1);
        });
        // The loop's own work: everything else that arrives is dispatched.
        MSG message;
        for (;;) {
            if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
                wait_for_input(30);
                continue;
            }
            if (message.message == WM_KEYDOWN && message.hwnd == target)
                break;
            DispatchMessageA(&message);
        }
        const int64_t arrived = std::chrono::steady_clock::now().time_since_epoch().count();
        poster.join();
        state.SetIterationTime(static_cast<double>(arrived - posted_at.load()) * 1e-9);
    }
    stop_program(application);
}
BENCHMARK(key_reaches_its_window_while_waiting)->UseManualTime()->Unit(benchmark::kMicrosecond);

// 1,000 plug-in entries, 100 in each list that has menus.
void register_thousand_entries()
{
    clear_plugin_registries();
    for (int32_t k = 0; k < 1000; ++k) {
        plugin_entry entry;
        entry.command_id = 60004 + 4 * (k % 249);
        entry.name = ("Entry " + std::to_string(k)).c_str();
        entry.flags[0] = 1;
        plugin_list(static_cast<plugin_list_kind>(k % 10)).append(entry);
    }
}

// The main menu filled and tidied with 1,000 entries (a fresh bar each time).
void fill_main_menu_with_thousand_entries(benchmark::State& state)
{
    use_scratch_settings();
    std::unique_ptr<CPravelApp> application = start_program();
    CWnd* frame = application->m_pMainWnd;
    HMENU started_with = GetMenu(frame->m_hWnd);
    register_thousand_entries();
    for (auto _ : state) {
        state.PauseTiming();
        HMENU fresh = LoadMenuA(nullptr, menu_resource_name(128));
        SetMenu(frame->m_hWnd, fresh);
        state.ResumeTiming();
        fill_main_menu(frame);
        state.PauseTiming();
        SetMenu(frame->m_hWnd, started_with);
        DestroyMenu(fresh);
        state.ResumeTiming();
    }
    stop_program(application);
}
BENCHMARK(fill_main_menu_with_thousand_entries)->Unit(benchmark::kMicrosecond);

// Start-up to the first painted main window with 1,000 entries registered.
void start_up_with_thousand_entries(benchmark::State& state)
{
    use_scratch_settings();
    for (auto _ : state) {
        state.PauseTiming();
        register_thousand_entries();
        state.ResumeTiming();
        std::unique_ptr<CPravelApp> application = start_program();
        if (!application) {
            state.SkipWithError("start-up failed");
            break;
        }
        state.PauseTiming();
        stop_program(application);
        state.ResumeTiming();
    }
}
BENCHMARK(start_up_with_thousand_entries)->Unit(benchmark::kMillisecond);

color_correction gamma_correction()
{
    color_correction correction;
    correction.gamma = 2.2f;
    correction.contrast = 1.2f;
    correction.update();
    return correction;
}

// The inverse table of a tone curve.
void build_inverse_tone_table(benchmark::State& state)
{
    const color_correction correction = gamma_correction();
    the_inverse_table_class table(correction);
    for (auto _ : state) {
        table.build();
        benchmark::DoNotOptimize(table.table);
    }
}
BENCHMARK(build_inverse_tone_table)->Unit(benchmark::kMicrosecond);

// The three channels of a 1600 x 1000 preview looked up, a row at a time.
void look_up_preview_channels(benchmark::State& state)
{
    const color_correction correction = gamma_correction();
    the_inverse_table_class table(correction);
    table.build();
    constexpr size_t width = 1600;
    constexpr size_t height = 1000;
    constexpr size_t row = width * 3;
    std::vector<float> channels(row * height);
    for (size_t i = 0; i < channels.size(); ++i)
        channels[i] = static_cast<float>(i % 1021) / 1020.0f;
    std::vector<float> undone(channels.size());
    for (auto _ : state) {
        for (size_t y = 0; y < height; ++y)
            table.lookup_row(channels.data() + y * row, undone.data() + y * row, row);
        benchmark::DoNotOptimize(undone.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(look_up_preview_channels)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
