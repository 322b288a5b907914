// The script interface as a script loop drives it: every pixel of a
// 320 x 240 rendered image coloured one call at a time, the selected points
// of a 10,000-point line walked through list C, and the total frame count
// changed with the figure's auto scaling over 10,000 key frames. Yardstick:
// a million row vectors through one matrix.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "foundation/vec3.h"
#include "interfaces/interface_pointer_template.h"
#include "platform/offscreen_class.h"
#include "scene/figure_class.h"
#include "scene/joint_class.h"
#include "scene/keyframe_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "script/script_interface.h"
#include "support/bench_yardstick.h"

namespace {

// A set_image_color call per pixel, as a script colours a rendered image.
void set_image_color_320x240_loop(benchmark::State& state)
{
    figure_class figure;
    figure.kept_image.assign(new offscreen_class(320, 240, 32));
    interface_pointer_template<script_interface> script(make_script_interface());
    float shade = 0.0f;
    for (auto _ : state) {
        for (int32_t y = 0; y < 240; ++y)
            for (int32_t x = 0; x < 320; ++x)
                script->set_image_color(x, y, vec3{shade, 0.5f, 1.0f - shade});
        shade = shade > 0.9f ? 0.0f : shade + 0.1f;
    }
}
BENCHMARK(set_image_color_320x240_loop)->Unit(benchmark::kMillisecond);

// The first call and every next of list C over a line of 10,000 points with
// every other point selected.
void list_c_10000_points_5000_selected(benchmark::State& state)
{
    figure_class figure;
    auto* line = new line_class(&figure);
    for (int32_t i = 0; i < 10000; ++i)
        line->control_points.append(control_point_class(vec3{static_cast<float>(i), 0, 0}));
    figure.root_part->insert_child(line, -1);
    for (int32_t i = 0; i < 10000; i += 2)
        line->select_point(i, true);
    figure.selection = shape_list::from_shape(line);
    interface_pointer_template<script_interface> script(make_script_interface());
    for (auto _ : state) {
        int32_t seen = 0;
        for (int32_t i = script->get_first_selected_point(); i >= 0; i = script->get_next_selected_point())
            ++seen;
        if (seen != 5000)
            state.SkipWithError("not every selected point was answered");
    }
}
BENCHMARK(list_c_10000_points_5000_selected)->Unit(benchmark::kMillisecond);

// Back and forth between 301 and 601 frames with auto scaling on, over 100
// jointed parts of 100 key frames each.
void set_total_frames_auto_scaling_10000_keys(benchmark::State& state)
{
    figure_class figure;
    part_class* parent = figure.root_part.get();
    for (int32_t i = 0; i < 100; ++i) {
        auto* part = new part_class(&figure);
        part->joint.set_type(false, joint_rotator);
        parent->insert_child(part, -1);
        for (int32_t k = 0; k < 100; ++k) {
            auto* keyframe = new keyframe_class(3.0 * k, part, false);
            figure.keyframes.append(keyframe);
            motion_point_class point;
            point.keyframe = keyframe;
            part->joint.motion.insert_sorted(point);
        }
        parent = part;
    }
    figure.animation_settings.total_frames = 301;
    figure.animation_settings.auto_scaling = 1;
    interface_pointer_template<script_interface> script(make_script_interface());
    bool longer = true;
    for (auto _ : state) {
        script->set_total_frames(longer ? 601 : 301);
        longer = !longer;
    }
}
BENCHMARK(set_total_frames_auto_scaling_10000_keys)->Unit(benchmark::kMicrosecond);

BENCHMARK(yardstick_million_transforms)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
