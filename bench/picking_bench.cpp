// Picks and the 3-D cursor in the modelling window at 1600 x 1000,
// headless, over 1,000 spheres: a handle press, a figure pick over 200 x
// 200 pixels, the handle test of the tool cursor with 100 selected spheres,
// one pointer move of the cursor, four empty panes with grid and rulers, and
// 1,000 joint parts.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/support/bench_figure.h"
#include "bench/support/bench_yardstick.h"
#include "foundation/matrix_builders.h"
#include "scene/cursor_tracking.h"
#include "scene/figure_class.h"
#include "scene/joint_class.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"
#include "scene/tool_mode_notice.h"
#include "scene/wireframe_drawing.h"

namespace {

// A tool that holds an operation, as the MODIFY tool: selected shapes show handles.
class modify_like_tool : public tool_mode_notice {
public:
    using tool_mode_notice::tool_mode_notice;
    // Times picking, cursor tracking and pane painting in a shown modelling window. shown_figure
    // sets the selection count to zero, installs modify_like_tool, whose has_pending_operation
    // always returns true, as the click handler, and shows the window. Spheres are laid out on a
    // 40-wide grid. The pick benchmarks set the global software_picking from their argument for
    // the loop and set it back to true afterwards. The painting benchmarks mark every pane dirty
    // each iteration and save the final pixels when asked.
    bool has_pending_operation() override { return true; }
    void set_mapping_mode(bool) override {}
    bool is_mapping_mode() override { return false; }
};

struct shown_figure : bench_figure {
    shown_figure()
    {
        figure->selection.count = 0;
        figure->current_click_handler.owned_pointer_reset(new modify_like_tool(figure));
        show();
    }
    void add_spheres(int32_t count, int32_t selected)
    {
        for (int32_t i = 0; i < count; ++i) {
            auto* sphere = new sphere_class(figure);
            // The x offset runs from -2400 to 2280 and the z offset from -1500 to 1380: sphere 999
            // is in column 39 of row 24.
            sphere->transformation = scaling_matrix({50, 50, 50}) *
                                     translation_matrix({static_cast<float>(i % 40) * 120.0f - 2400.0f, 0,
                                                         static_cast<float>(i / 40) * 120.0f - 1500.0f});
            figure->root_part->insert_child(sphere, -1);
            // The first `selected` spheres are selected, so the spheres chosen depend only on the
            // count.
            if (i < selected)
                figure->selection.append(sphere);
        }
    }
    // Saved when ZOLVE_PNG_DIR names a folder: a faster drawing must draw the same pixels.
    void save(const char* name)
    {
        // Nothing is written unless the environment variable is set.
        if (const char* folder = std::getenv("ZOLVE_PNG_DIR"))
            save_png((std::string(folder) + "/" + name + ".png").c_str(), window_pixels(window->host_window()));
    }
};

void pick_handle_1000_spheres(benchmark::State& state)
{
    shown_figure shown;
    shown.add_spheres(1000, 1);
    software_picking = state.range(0) != 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(shown.figure->pick_handle(1, 300, 200, 5));
    // Restoring true leaves later benchmarks in the same run picking in software.
    software_picking = true;
}
// Argument 0: OpenGL's selection mode; 1: the CPU's clipping.
BENCHMARK(pick_handle_1000_spheres)->ArgName("software")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void figure_pick_200_square(benchmark::State& state)
{
    shown_figure shown;
    shown.add_spheres(1000, 0);
    const rectangle top = shown.figure->pane_rect(1);
    software_picking = state.range(0) != 0;
    for (auto _ : state) {
        shown.figure->pick_list.clear();
        // A 200-pixel pick window is centred on pane 1.
        shown.figure->set_pick_window((top.left + top.right) / 2, (top.top + top.bottom) / 2, 200.0f);
        shown.figure->draw_wireframes(2);
        // The pick list is cleared and the pick state reset every iteration, so pick records do
        // not pile up across iterations.
        shown.figure->pick_state = pick_state_record{};
    }
    software_picking = true;
}
// The band pick's figure pick.
BENCHMARK(figure_pick_200_square)->ArgName("software")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void hit_selection_100_selected(benchmark::State& state)
{
    shown_figure shown;
    shown.add_spheres(1000, 100);
    software_picking = state.range(0) != 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(shown.figure->hit_selection(1, 300, 200));
    software_picking = true;
}
BENCHMARK(hit_selection_100_selected)->ArgName("software")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void cursor_pointer_move(benchmark::State& state)
{
    shown_figure shown;
    int32_t x = 200;
    for (auto _ : state) {
        // Alternating between 200 and 210 makes each call see a 10-pixel pointer move.
        x = x == 200 ? 210 : 200;
        track_cursor(true, 0, x, 300, shown.figure);
    }
}
BENCHMARK(cursor_pointer_move)->Unit(benchmark::kMillisecond);

void four_empty_panes_with_grid_and_rulers(benchmark::State& state)
{
    shown_figure shown;
    shown.figure->settings.grid = 1;
    for (auto _ : state) {
        // A value of -1 sets every bit, marking all panes for repainting.
        shown.window->dirty_pane_mask = -1;
        shown.window->paint(true);
    }
    shown.save("picking_empty_panes");
}
BENCHMARK(four_empty_panes_with_grid_and_rulers)->Unit(benchmark::kMillisecond);

void joint_parts_1000(benchmark::State& state)
{
    shown_figure shown;
    for (int32_t i = 0; i < 1000; ++i) {
        auto* part = new part_class(shown.figure);
        part->joint.set_type(false, joint_rotator);
        const float x = static_cast<float>(i % 40) * 120.0f - 2400.0f, z = static_cast<float>(i / 40) * 120.0f - 1500.0f;
        part->joint.points[0] = {x, 0, z};
        // Joints share the sphere layout, each spanning 80 units along x from its grid point.
        part->joint.points[1] = {x + 80.0f, 0, z};
        shown.figure->root_part->insert_child(part, -1);
    }
    for (auto _ : state) {
        shown.window->dirty_pane_mask = -1;
        shown.window->paint(true);
    }
    shown.save("picking_joint_parts");
}
BENCHMARK(joint_parts_1000)->Unit(benchmark::kMillisecond);

BENCHMARK(yardstick_million_transforms)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
