// The motion window's hot paths: a refresh of 50 rows with open curves over
// 600 frames at zoom 2 (1,200 evaluations a curve), one step of a key move
// with 20 selected keys, a key hit in a row of 1,000 keys, and rescaling
// 10,000 key times.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/mouse_tracker_class.h"
#include "platform/window_class.h"
#include "scene/figure_class.h"
#include "scene/keyframe_class.h"
#include "scene/keyframe_list_class.h"
#include "scene/part_class.h"
#include "support/bench_yardstick.h"
#include "toolwindows/motion/frame_numbers.h"
#include "toolwindows/motion/motion_window.h"

namespace {

// A figure of jointed parts, each keyed every `spacing` frames over the sequence.
struct keyed_figure {
    // Builds a figure of rotator-jointed parts, each with its own keyframes in the figure's list
    // and a motion point per keyframe. It times four motion-window operations on that figure:
    // refreshing motion graphs, moving selected keys, hitting a key in a keyframe row, and
    // rescaling every key time. Each scene is built once, outside the timed loop. The move loop
    // first restores the snapshot times, and the rescale loop swaps its arguments every iteration,
    // so the figure does not drift from iteration to iteration.
    figure_class* figure = new figure_class;
    std::vector<part_class*> parts;

    keyed_figure(int part_count, int keys_per_part, double spacing)
    {
        figure->animation_settings.total_frames = 600;
        figure->settings.frame_scale = 2;
        for (int i = 0; i < part_count; ++i) {
            auto* part = new part_class(figure);
            part->joint.set_type(false, joint_rotator);
            figure->root_part->insert_child(part, -1);
            for (int k = 0; k < keys_per_part; ++k) {
                auto* key = new keyframe_class(k * spacing, part, false);
                figure->keyframes.append(key);
                motion_point_class point;
                point.value = part->joint.value;
                // values[0] cycles with k % 3: key 0 gets (0 - 1) * 0.5 = -0.5, key 1 gets 0, and
                // key 2 gets 0.5, so each curve changes between every pair of keys.
                point.value.value.values[0] = (k % 3 - 1) * 0.5f;
                point.keyframe = key;
                part->joint.motion.append_point(point);
            }
            part->joint.motion.dirty = 1;
            parts.push_back(part);
        }
    }
    ~keyed_figure() { delete figure; }
};

void refresh_50_open_curves(benchmark::State& state)
{
    // This gives 12 keys per part, 50 frames apart, at times 0 to 550 inside the 600-frame
    // sequence.
    keyed_figure scene(50, 12, 50);
    window_class window(0, nullptr);
    std::vector<motion_graph_class*> curves;
    for (part_class* part : scene.parts)
        curves.push_back(new motion_graph_class(part, &window, 0, 5, 5, 600, 101));
    for (auto _ : state)
        for (motion_graph_class* curve : curves)
            curve->refresh();
    // The count comes from the first curve after the last refresh.
    state.counters["columns_per_curve"] = static_cast<double>(curves[0]->columns.count);
}
BENCHMARK(refresh_50_open_curves)->Unit(benchmark::kMillisecond);

void move_step_20_selected_keys(benchmark::State& state)
{
    keyed_figure scene(20, 10, 50);
    // Point 4 of each part lies at time 4 * 50 = 200, so all 20 selected keys start at the same
    // time.
    for (part_class* part : scene.parts)
        part->figure->keyframes.keyframes[part->figure->keyframes.index_of(
                                              part->joint.motion.points[4].keyframe)]
            ->selected = 1;
    keyframe_list_class& keys = scene.figure->keyframes;
    std::vector<double> times;
    // The times are recorded in list order, and both loops below walk the list in that order, so j
    // pairs each selected key with its own snapshot.
    for (keyframe_class* k : keys.keyframes)
        if (k->selected)
            times.push_back(k->time);
    double delta = 0;
    for (auto _ : state) {
        // One step: back to the snapshot, then every selected key shifted.
        delta = delta > 20 ? 0 : delta + 1;
        size_t j = 0;
        for (int32_t i = 0; i < keys.count(); ++i)
            if (keys.keyframes[i]->selected)
                keys.set_keyframe_time(i, times[j++]);
        j = 0;
        for (int32_t i = 0; i < keys.count(); ++i)
            if (keys.keyframes[i]->selected)
                keys.set_keyframe_time(i, times[j++] + delta);
    }
}
BENCHMARK(move_step_20_selected_keys)->Unit(benchmark::kMicrosecond);

void hit_in_a_row_of_1000_keys(benchmark::State& state)
{
    // This makes 1,000 keys half a frame apart, at times 0 to 499.5.
    keyed_figure scene(1, 1000, 0.5);
    window_class window(0, nullptr);
    auto* row = new keyframe_control_class(&window, 5, 0, scene.parts[0]);
    row->refresh();
    int32_t x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(hit_key_point(row, 5 + x, 0, true));
        // The probe column starts 5 to the right of x and steps 37 pixels, wrapping at the row's
        // width so every probe stays inside the row.
        x = (x + 37) % row->width;
    }
}
BENCHMARK(hit_in_a_row_of_1000_keys)->Unit(benchmark::kMicrosecond);

void rescale_10000_key_times(benchmark::State& state)
{
    // Ten parts of 1,000 keys each give the 10,000 key times, spaced 0.05 apart.
    keyed_figure scene(10, 1000, 0.05);
    bool up = true;
    for (auto _ : state) {
        // The two arguments swap every iteration, alternating the direction of the rescale.
        rescale_motion_times(scene.figure, up ? 101 : 201, up ? 201 : 101);
        up = !up;
    }
}
BENCHMARK(rescale_10000_key_times)->Unit(benchmark::kMicrosecond);

// The shared yardstick runs in the same process as a fixed workload to compare the other timings
// against.
BENCHMARK(yardstick_million_transforms)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
