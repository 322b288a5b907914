// The scene interface's animation values as a plug-in calls them: the
// sequence time posing a scene of 100 jointed parts, the total frame count
// rescaling 10,000 key frames, and a frame written as time code through the
// animation settings interface. Yardstick: a million row vectors through
// one matrix.

#include <benchmark/benchmark.h>

#include "interfaces/animation_settings_interface.h"
#include "interfaces/interface_factories.h"
#include "interfaces/motion_interface.h"
#include "interfaces/scene_interface.h"
#include "scene/figure_class.h"
#include "scene/joint_class.h"
#include "scene/keyframe_class.h"
#include "scene/part_class.h"
#include "support/bench_yardstick.h"

namespace {

// A chain of rotator parts under the root, each keyed at every tenth frame
// over `keys` key frames of its own.
struct jointed_figure {
    jointed_figure(int32_t parts, int32_t keys)
    {
        figure = new figure_class;
        part_class* parent = figure->root_part.get();
        for (int32_t i = 0; i < parts; ++i) {
            auto* part = new part_class(figure);
            part->joint.set_type(false, joint_rotator);
            parent->insert_child(part, -1);
            for (int32_t k = 0; k < keys; ++k) {
                auto* keyframe = new keyframe_class(10.0 * k, part, false);
                figure->keyframes.append(keyframe);
                motion_point_class point;
                point.value.value.values[0] = static_cast<float>((k * 37 + i) % 90);
                point.keyframe = keyframe;
                part->joint.motion.insert_sorted(point);
            }
            parent = part;
            last = part;
        }
        scene = make_scene_interface(figure);
    }
    ~jointed_figure()
    {
        scene->Release();
        delete figure;
    }
    figure_class* figure = nullptr;
    scene_interface* scene = nullptr;
    part_class* last = nullptr;
};

void set_sequence_time_100_jointed_parts(benchmark::State& state)
{
    jointed_figure scene(100, 30);
    int32_t time = 0;
    for (auto _ : state) {
        scene.scene->set_sequence_time(time);
        time = (time + 7) % 300;
    }
}
BENCHMARK(set_sequence_time_100_jointed_parts)->Unit(benchmark::kMicrosecond);

// One point's value changed inside an open bracket: no refresh until it closes.
void set_point_value_in_update_1000_points(benchmark::State& state)
{
    jointed_figure scene(1, 1000);
    auto* motion = new motion_interface(scene.last);
    motion->AddRef();
    motion->begin_update();
    int32_t index = 0;
    for (auto _ : state) {
        motion->set_point_value(index, static_cast<float>(index % 90));
        index = (index + 1) % 1000;
    }
    motion->end_update();
    motion->Release();
}
BENCHMARK(set_point_value_in_update_1000_points);

// The closing end_update of a bracket that changed one point of 1,000.
void end_update_after_a_change_1000_points(benchmark::State& state)
{
    jointed_figure scene(1, 1000);
    auto* motion = new motion_interface(scene.last);
    motion->AddRef();
    int32_t index = 0;
    for (auto _ : state) {
        motion->begin_update();
        motion->set_point_value(index, static_cast<float>(index % 90));
        motion->end_update();
        index = (index + 1) % 1000;
    }
    motion->Release();
}
BENCHMARK(end_update_after_a_change_1000_points)->Unit(benchmark::kMicrosecond);

// Back and forth between 301 and 601 frames, so the times stay in range.
void set_total_frames_rescaling_10000_key_frames(benchmark::State& state)
{
    jointed_figure scene(100, 100);
    scene.figure->animation_settings.total_frames = 301;
    bool longer = true;
    for (auto _ : state) {
        scene.scene->set_total_frames(longer ? 601 : 301, true);
        longer = !longer;
    }
}
BENCHMARK(set_total_frames_rescaling_10000_key_frames)->Unit(benchmark::kMicrosecond);

void format_time_code(benchmark::State& state)
{
    figure_class figure;
    scene_interface* scene = make_scene_interface(&figure);
    animation_settings_interface* animation = scene->get_animation_settings_interface();
    animation->set_drop_frame(true);
    char buffer[13];
    float frame = -45.5f;
    for (auto _ : state) {
        animation->format_time_code(buffer, frame, true);
        benchmark::DoNotOptimize(buffer);
        frame += 1.25f;
    }
    animation->Release();
    scene->Release();
}
BENCHMARK(format_time_code);

BENCHMARK(yardstick_million_transforms)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
