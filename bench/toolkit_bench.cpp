// The control toolkit: repainting a full tool window, a slider drag step and
// a colour drag step with what they present, and drawing a long graph.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "compat/automation.h"
#include "compat/window_surface.h"
#include "foundation/ktthread_class.h"
#include "platform/color_box_class.h"
#include "platform/graph_class.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/push_button_class.h"
#include "platform/slider_class.h"
#include "platform/toolkit_hooks.h"
#include "platform/window_class.h"

namespace {

// Constructed once as a function-local static in shown_window, so the process-wide setup runs
// before the first window and never again.
struct toolkit_setup {
    toolkit_setup()
    {
        adopt_main_thread();
        create_shared_fonts();
        install_toolkit_hooks();
    }
};

// Pumps events until idle after showing, so the first paint falls outside any timing; the callers
// own the returned window.
window_class* shown_window(int32_t width, int32_t height)
{
    static toolkit_setup setup;
    auto* window = new window_class(0x1, nullptr);
    window->move_client_to(50, 50);
    window->set_client_size(width, height, 0);
    window->show();
    run_until_idle();
    return window;
}

const std::vector<std::string>& slider_labels()
{
    // The strings live for the whole run, so the c_str() pointers handed to the sliders stay valid
    // however long a slider keeps them.
    static std::vector<std::string> labels = [] {
        std::vector<std::string> made;
        for (int i = 0; i < 30; ++i)
            made.push_back("Value " + std::to_string(i));
        return made;
    }();
    return labels;
}

// 30 labelled sliders, 20 buttons, 10 colour boxes and a 280-column graph.
window_class* full_tool_window()
{
    window_class* window = shown_window(300, 500);
    // Sliders are 12 pixels apart from y 4, so the last starts at y 352, above the buttons at 370.
    for (int i = 0; i < 30; ++i) {
        auto* slider =
            new slider_class(window, i, 110, 4 + 12 * i, 150, false, slider_labels()[i].c_str(), false);
        slider->set_value(i / 30.0f);
    }
    // Five buttons a row, 58 wide and 16 apart: button 7 lands at x 120, y 386.
    for (int i = 0; i < 20; ++i)
        new push_button_class(window, 30 + i, 4 + (i % 5) * 58, 370 + (i / 5) * 16, 56, 14, "Button");
    for (int i = 0; i < 10; ++i) {
        auto* box = new color_box_class(window, 50 + i, 4 + i * 29, 436, 27, 14);
        box->set_color(rgb{i / 10.0f, 0.5f, 1 - i / 10.0f});
    }
    auto* graph = new graph_class(window, 60, 10, 456, 280, 40);
    for (int32_t i = 0; i < 280; ++i)
        graph->set_column(i, i % 40);
    // The creation paints are pumped here, so the timed repaint starts from a settled window.
    run_until_idle();
    return window;
}

void repaint_full_tool_window(benchmark::State& state)
{
    std::unique_ptr<window_class> window(full_tool_window());
    for (auto _ : state) {
        // Redraw only asks for the paint; run_until_idle performs it inside the timing.
        window->redraw();
        run_until_idle();
    }
}
BENCHMARK(repaint_full_tool_window)->Unit(benchmark::kMillisecond);

// A press at start, then each step a move to where(1, 2, ...) with what it presents; released at start.
void drag_steps(benchmark::State& state, POINT start, const std::function<POINT(int32_t)>& where)
{
    // The move comes first, so the press lands on start.
    inject_mouse_move(start);
    inject_mouse_down(start);
    run_until_idle();
    int32_t step = 0;
    for (auto _ : state) {
        // The step is raised before the call, so the first move goes to where(1).
        inject_mouse_move(where(++step));
        run_until_idle();
        // Presenting each step puts the cost of showing the pixels in the timing.
        present_windows();
    }
    // Releasing at start ends the drag where it began.
    inject_mouse_up(start);
    run_until_idle();
}

void slider_drag_step(benchmark::State& state)
{
    std::unique_ptr<window_class> window(full_tool_window());
    // The static_cast relies on the first 30 controls being the sliders, made first and in order.
    auto* slider = static_cast<slider_class*>(window->controls[10]);
    // The thumb is set to the middle, so moves of 20 pixels either way stay on the track.
    slider->set_value(0.5f);
    const rectangle thumb = slider->thumb_rect();
    const POINT start = screen_point_of(window->host_window(), thumb.left + 3, thumb.top + 3);
    // step % 40 runs x from start.x - 20 to start.x + 19, then back: step 1 gives start.x - 19.
    drag_steps(state, start, [&](int32_t step) { return POINT{start.x - 20 + step % 40, start.y}; });
}
BENCHMARK(slider_drag_step)->Unit(benchmark::kMicrosecond);

void colour_drag_step_among_200_boxes(benchmark::State& state)
{
    std::unique_ptr<window_class> window(shown_window(400, 400));
    // Ten boxes a row, 20 rows; box i sits at (4 + (i % 10) * 39, 4 + (i / 10) * 19).
    for (int i = 0; i < 200; ++i)
        new color_box_class(window.get(), i, 4 + (i % 10) * 39, 4 + (i / 10) * 19, 36, 16);
    run_until_idle();
    // (10, 10) falls inside box 0, which spans 4 to 40 across and 4 to 20 down.
    const POINT start = screen_point_of(window->host_window(), 10, 10);
    // Between two boxes far down the list: a preview and a restore each time.
    drag_steps(state, start,
               [&](int32_t step) { return screen_point_of(window->host_window(), 300 + step % 2 * 39, 360); });
}
BENCHMARK(colour_drag_step_among_200_boxes)->Unit(benchmark::kMicrosecond);

void graph_of_2000_columns_and_500_keys(benchmark::State& state)
{
    std::unique_ptr<window_class> window(shown_window(2040, 120));
    graph_class graph(window.get(), -1, 10, 20, 2000, 80);
    for (int32_t i = 0; i < 2000; ++i)
        graph.set_column(i, (i * 7) % 80);
    for (int32_t k = 0; k < 500; ++k)
        graph.keys.append(graph_key{static_cast<float>(k * 4), static_cast<float>(k % 80), 0});
    // The context is made once; only draw is timed, with no event pumping.
    ktgraphic_context_class context(*window);
    for (auto _ : state)
        graph.draw(&context);
}
BENCHMARK(graph_of_2000_columns_and_500_keys)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
