// The script interface on the active shape and the tree: every control
// point of a part of 100 lines of 100 points read by its running index, a
// selection change between shapes 20 levels apart in a tree of 10,000
// shapes recorded as navigation (up and down), and a sphere made in the script frame.
// Yardstick: a million points through one matrix.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/bench_yardstick.h"
#include "foundation/ktthread_class.h"
#include "foundation/vec3.h"
#include "interfaces/interface_pointer_template.h"
#include "scene/control_point_class.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"
#include "script/script_interface.h"
#include "script/script_record.h"
#include "shell/install_model_seams.h"

namespace {

void start()
{
    static bool started = false;
    if (!started) {
        adopt_main_thread();
        install_model_seams();
        started = true;
    }
}

void get_point_position_over_10000_points_of_100_lines(benchmark::State& state)
{
    start();
    auto figure = std::make_unique<figure_class>();
    auto* part = new part_class(figure.get());
    figure->root_part->insert_child(part, -1);
    for (int l = 0; l < 100; ++l) {
        auto* line = new line_class(figure.get());
        for (int p = 0; p < 100; ++p)
            line->control_points.append(control_point_class(vec3{float(p), float(l), 0}));
        part->insert_child(line, -1);
    }
    figure->selection = shape_list::from_shape(part);
    interface_pointer_template<script_interface> script(make_script_interface());
    script->set_script_mode(script_mode_execute);
    for (auto _ : state)
        for (int32_t i = 0; i < 10000; ++i)
            benchmark::DoNotOptimize(script->get_point_position(i));
    state.SetLabel("10,000 calls");
}
BENCHMARK(get_point_position_over_10000_points_of_100_lines)->Unit(benchmark::kMillisecond);

// What the walks record: operation names with their counts, checked once
// before timing so that a walk that records nothing cannot pass for a fast one.
std::string recorded_walk;
void keep_walk(const script_record& record)
{
    recorded_walk += record.operation;
    recorded_walk += '(' + std::to_string(record.index) + ") ";
}

// A chain of 20 nested parts under the root, the rest of 10,000 shapes
// spheres spread over the chain; deep is the last child of the innermost
// part, top the last child of the root.
struct walk_tree {
    std::unique_ptr<figure_class> figure = std::make_unique<figure_class>();
    sphere_class* deep = nullptr;
    sphere_class* top = nullptr;

    walk_tree()
    {
        part_class* parent = figure->root_part.get();
        part_class* chain[20] = {};
        for (int level = 0; level < 20; ++level) {
            chain[level] = new part_class(figure.get());
            parent->insert_child(chain[level], -1);
            parent = chain[level];
        }
        for (int i = 0; i < 10000 - 22; ++i)
            chain[i % 20]->insert_child(new sphere_class(figure.get()), -1);
        deep = new sphere_class(figure.get());
        chain[19]->insert_child(deep, -1);
        top = new sphere_class(figure.get());
        figure->root_part->insert_child(top, -1);
    }
};

void time_tree_walk(benchmark::State& state, bool down, const std::string& expected)
{
    start();
    walk_tree tree;
    const shape_class* from = down ? tree.top : tree.deep;
    const shape_class* to = down ? tree.deep : tree.top;
    script_recording_started = true;
    script_mode_scope recording(script_mode_record);
    script_interface::recorder = keep_walk;
    recorded_walk.clear();
    global_script_interface().record_tree_walk(from, to);
    if (recorded_walk != expected) {
        state.SkipWithError(("recorded " + recorded_walk).c_str());
        script_interface::recorder = nullptr;
        return;
    }
    for (auto _ : state) {
        recorded_walk.clear();
        global_script_interface().record_tree_walk(from, to);
    }
    script_interface::recorder = nullptr;
    state.SetLabel(expected.substr(0, 40));
}

void record_tree_walk_20_levels_up_in_10000_shapes(benchmark::State& state)
{
    time_tree_walk(state, false, "select_ancestor(21) select_child(2) ");
}
BENCHMARK(record_tree_walk_20_levels_up_in_10000_shapes)->Unit(benchmark::kMicrosecond);

// Down the chain: 21 steps in, each into a ring of about 500 children, the
// last one to the last child of the innermost part.
std::string walk_down()
{
    std::string expected = "select_ancestor(1) ";
    for (int level = 0; level < 20; ++level)
        expected += "select_child(1) ";
    int32_t innermost = 0;  // spheres of the innermost part before deep
    for (int i = 0; i < 10000 - 22; ++i)
        innermost += i % 20 == 19 ? 1 : 0;
    return expected + "select_child(" + std::to_string(innermost + 1) + ") ";
}

void record_tree_walk_20_levels_down_in_10000_shapes(benchmark::State& state)
{
    time_tree_walk(state, true, walk_down());
}
BENCHMARK(record_tree_walk_20_levels_down_in_10000_shapes)->Unit(benchmark::kMicrosecond);

void framed_create_sphere(benchmark::State& state)
{
    start();
    auto figure = std::make_unique<figure_class>();
    figure->settings.units[0].unit = 1;  // centimetres
    interface_pointer_template<script_interface> script(make_script_interface());
    script->set_script_mode(script_mode_execute);
    for (auto _ : state)
        script->create_sphere("ball", vec3{1, 2, 3}, 1.0f);
}
BENCHMARK(framed_create_sphere)->Unit(benchmark::kMicrosecond);

BENCHMARK(yardstick_million_transforms)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
