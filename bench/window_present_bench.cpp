// Presenting windows and running the message queue. Under a display (DISPLAY
// set) frames go to the X server; without one, composing is measured alone.

#include <benchmark/benchmark.h>

#include "compat/automation.h"
#include "compat/def_window_proc.h"
#include "compat/display.h"
#include "compat/message_loop.h"
#include "compat/window_classes.h"
#include "compat/window_surface.h"
#include "compat/window_tree.h"

namespace {

// Window procedure that answers the benchmark's WM_USER messages at once and hands every other
// message to the default procedure.
LRESULT count_messages(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_USER)
        return 0;
    return DefWindowProcA(window, message, wparam, lparam);
}

HWND make_window(int width, int height)
{
    // The static lambda registers the class once, on the first call, and later calls reuse it.
    static bool registered = [] {
        WNDCLASSA plain;
        plain.lpfnWndProc = count_messages;
        plain.lpszClassName = "bench window";
        return RegisterClassA(&plain) != 0;
    }();
    (void)registered;
    HWND window = CreateWindowExA(0, "bench window", "bench", WS_POPUP | WS_VISIBLE, 0, 0, width, height,
                                  nullptr, nullptr, nullptr, nullptr);
    // Draining the queue here keeps the creation messages out of the timed loop.
    run_until_idle();
    return window;
}

void present_area(benchmark::State& state, RECT area)
{
    connect_display();
    HWND window = make_window(1920, 1080);
    pixel_surface surface = window_surface(window);
    uint32_t colour = 0;
    for (auto _ : state) {
        ++colour;
        // One pixel every 64 rows down the area's left column gets a new colour each iteration, so
        // every frame differs; the full HD area gets 17 such pixels, at y = 0, 64, ..., 1024.
        for (LONG y = area.top; y < area.bottom; y += 64)
            surface.at(area.left, y) = colour;
        // The area is marked damaged before presenting, so present_windows has that rectangle to
        // send or compose.
        damage_window_client(window, area);
        present_windows();
    }
    state.SetLabel(display_connected() ? "X11" : "headless");
    DestroyWindow(window);
    disconnect_display();
}

void present_full_hd_window(benchmark::State& state)
{
    present_area(state, RECT{0, 0, 1920, 1080});
}
BENCHMARK(present_full_hd_window)->Unit(benchmark::kMillisecond);

void present_damaged_rectangle(benchmark::State& state)
{
    present_area(state, RECT{300, 200, 700, 500});
}
BENCHMARK(present_damaged_rectangle)->Unit(benchmark::kMicrosecond);

void post_and_dispatch_messages(benchmark::State& state)
{
    HWND window = make_window(100, 100);
    MSG message;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            PostMessageA(window, WM_USER, static_cast<WPARAM>(i), 0);
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
    }
    // Items counts messages, 1,000 per iteration.
    state.SetItemsProcessed(state.iterations() * 1000);
    DestroyWindow(window);
}
BENCHMARK(post_and_dispatch_messages);

}  // namespace

BENCHMARK_MAIN();
