// A joint's value at a time over a whole sequence: 1,000 animated parts
// (rotators, ball joints moving along offset paths, camera joints) of 12 keys.
// The derived data are made once; evaluating must not allocate.

#include "scene/joint_class.h"
#include "scene/keyframe_class.h"
#include "scene/keyframe_list_class.h"
#include "scene/motion_evaluation.h"
#include "scene/part_class.h"

#include <benchmark/benchmark.h>

#include "allocation_counter.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

// Builds a scene of animated parts, each joint holding one motion point per shared keyframe, and
// times evaluating every part at a time that steps through the sequence. Every part is evaluated
// once before timing starts. The global allocations counter is read just before the timed loop and
// again after it. The difference per evaluation is reported, so any allocation inside
// evaluate_part_motion shows as a nonzero counter.
constexpr int key_count = 12;
// With 12 keys 25 frames apart, the keys sit at times 0, 25, ..., 275.
constexpr float key_spacing = 25.0f;

struct animated_scene {
    shared_pointer_template<part_class> root{new part_class(nullptr)};
    keyframe_list_class keyframes{nullptr};
    std::vector<part_class*> parts;

    explicit animated_scene(int part_count)
    {
        for (int k = 0; k < key_count; ++k)
            keyframes.append(new keyframe_class(k * key_spacing, root.get()));
        // Joint kinds cycle by part index: part 0 is a rotator, 1 a ball, 2 a camera, and 3 a
        // rotator again.
        const int32_t kinds[] = {joint_rotator, joint_ball, joint_camera};
        for (int i = 0; i < part_count; ++i) {
            auto* part = new part_class(nullptr);
            root->insert_child(part, -1);
            part->joint.set_type(false, kinds[i % 3]);
            for (int k = 0; k < key_count; ++k) {
                motion_point_class point;
                point.keyframe = keyframes.keyframes[k];
                // The phase depends on i + k, so part 1's key 0 takes the same pose as part 0's
                // key 1 (phase 0.37).
                float phase = 0.37f * static_cast<float>(i + k);
                point.value.rotation = quaternion(std::cos(phase), 0, std::sin(phase), 0);
                point.value.offset = {100 * std::sin(phase), 50 * std::cos(2 * phase), 10.0f * k};
                point.value.value = {part->joint.type == joint_camera ? 3 : 1,
                                     {std::sin(phase), 0.3f + 0.1f * std::cos(phase), 0.0f}};
                // Slow-in falls on keys 0, 4 and 8, and corners fall on keys 0, 5 and 10.
                point.slow_in = k % 4 == 0 ? 1.0f : 0.0f;
                point.corner = k % 5 == 0 ? 1 : 0;
                part->joint.motion.append_point(point);
            }
            parts.push_back(part);
        }
    }
};

void evaluate_a_sequence(benchmark::State& state)
{
    animated_scene scene(static_cast<int>(state.range(0)));
    const float last = (key_count - 1) * key_spacing;
    for (part_class* part : scene.parts)
        evaluate_part_motion(0, part, false, true);  // derives once
    long long evaluations = 0;
    long long before = allocations.load();
    float time = 0;
    for (auto _ : state) {
        for (part_class* part : scene.parts)
            benchmark::DoNotOptimize(evaluate_part_motion(time, part, false, true));
        evaluations += static_cast<long long>(scene.parts.size());
        // Time steps by 1.5 and wraps only after reaching 275: 274.5 is still below, so it steps
        // to 276, which is evaluated, and the next iteration evaluates 0.
        time = time >= last ? 0 : time + 1.5f;
    }
    state.counters["allocations_per_evaluation"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(evaluations ? evaluations : 1);
    state.SetItemsProcessed(evaluations);
}
BENCHMARK(evaluate_a_sequence)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
