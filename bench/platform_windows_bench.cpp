// The program windows' idle work: the idle tick with nothing to do, the
// refresh pass over the tool windows, queued drawing, the Message window.

#include <benchmark/benchmark.h>

#include <vector>

#include "compat/automation.h"
#include "compat/tick_count.h"
#include "foundation/ktthread_class.h"
#include "foundation/string_table.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/message_class.h"
#include "platform/tool_window_table.h"
#include "platform/window_class.h"

namespace {

// Each benchmark calls this first and pairs it with finish, which deletes the shared fonts created
// here.
void start()
{
    adopt_main_thread();
    load_string_table();
    create_shared_fonts();
}

std::vector<window_class*> make_windows(int count, int width, int height)
{
    std::vector<window_class*> windows;
    for (int i = 0; i < count; ++i) {
        auto* window = new window_class(0x1, nullptr);
        window->set_client_size(width, height, 0);
        // Each window sits 10 pixels further down and right than the one before, starting at (20,
        // 20).
        window->move_client_to(20 + 10 * i, 20 + 10 * i);
        window->show();
        windows.push_back(window);
    }
    // The windows' first paints and other start-up work run here, outside the timing.
    run_until_idle();
    // The flags are cleared so that timing starts with no refresh pending.
    for (window_class* window : windows)
        window->refresh_pending = 0;
    return windows;
}

// Deletes every window it is given and empties the list. It then removes the shared fonts and
// resets the automation state left by start and the benchmark.
void finish(std::vector<window_class*>& windows)
{
    for (window_class* window : windows)
        delete window;
    windows.clear();
    delete_shared_fonts();
    reset_automation();
}

void idle_tick_over_20_quiet_windows(benchmark::State& state)
{
    start();
    std::vector<window_class*> windows = make_windows(20, 100, 100);
    // The tick is raised on every call, so each idle pass sees a later time than the last.
    uint32_t tick = GetTickCount();
    for (auto _ : state)
        window_idle_tick(++tick);
    finish(windows);
}
BENCHMARK(idle_tick_over_20_quiet_windows)->Unit(benchmark::kMicrosecond);

void refresh_pass_over_18_tool_windows(benchmark::State& state)
{
    start();
    std::vector<window_class*> windows = make_windows(tool_window_count, 200, 300);
    // The table is filled so the refresh pass finds these windows.
    for (int32_t i = 0; i < tool_window_count; ++i)
        tool_window_table[i] = windows[i];
    for (auto _ : state) {
        // The flags are raised again each iteration, so every pass has all windows to refresh.
        for (window_class* window : windows)
            window->refresh_pending = 1;
        refresh_flagged_windows();
        run_until_idle();  // the repaints
    }
    // The entries are cleared before finish deletes the windows, so the table keeps no pointers to
    // deleted windows.
    for (window_class*& entry : tool_window_table)
        entry = nullptr;
    finish(windows);
}
BENCHMARK(refresh_pass_over_18_tool_windows)->Unit(benchmark::kMillisecond);

void forty_queued_paint_requests_in_one_tick(benchmark::State& state)
{
    start();
    std::vector<window_class*> windows = make_windows(1, 400, 300);
    window_class* window = windows[0];
    uint32_t tick = GetTickCount();
    for (auto _ : state) {
        for (int32_t i = 0; i < 40; ++i)
            window->queue_paint_rect(rgb{i / 40.0f, 0.5f, 1 - i / 40.0f}, rectangle{i * 8, 0, i * 8 + 32, 32});
        window_idle_tick(++tick);
    }
    finish(windows);
}
BENCHMARK(forty_queued_paint_requests_in_one_tick)->Unit(benchmark::kMicrosecond);

void message_new_line_with_50_lines(benchmark::State& state)
{
    start();
    create_message_window();
    message_class* window = static_cast<message_class*>(tool_window_table[message_entry]);
    // The window is filled before timing, so each timed line is added to an already full window.
    for (int32_t i = 0; i < message_class::line_count; ++i)
        message_stream << "Rendering frame " << i << " of 50: 1920 x 1080" << message_new_line;
    run_until_idle();
    int32_t n = 0;
    for (auto _ : state)
        message_stream << "Rendering frame " << ++n << " of 50: 1920 x 1080" << message_new_line;
    // The Message window is deleted here, so finish gets an empty list and only removes the fonts
    // and resets automation.
    delete window;
    std::vector<window_class*> none;
    finish(none);
}
BENCHMARK(message_new_line_with_50_lines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
