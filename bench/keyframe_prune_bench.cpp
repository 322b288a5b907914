// Key frames after reading shapes, as documents and shape streams do them:
// dropping the ones no streamed shape uses, and giving motion points stored
// without key frame one (a new key frame for each new time). n parts, each
// keyed once. The work should grow with the parts and key frames, not with
// their product.

#include "scene/joint_class.h"
#include "scene/keyframe_class.h"
#include "scene/keyframe_list_class.h"
#include "scene/part_class.h"
#include "scene/shape_list.h"

#include <benchmark/benchmark.h>

namespace {

void prune_key_frames_of_a_stream(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    shared_pointer_template<part_class> root(new part_class(nullptr));
    keyframe_list_class keyframes(nullptr);
    for (int i = 0; i < n; ++i) {
        auto* keyframe = new keyframe_class(i, nullptr);
        keyframes.append(keyframe);
        auto* part = new part_class(nullptr);
        root->insert_child(part, -1);
        part->joint.set_type(false, joint_rotator);
        motion_point_class point;
        point.keyframe = keyframe;
        part->joint.motion.append_point(point);
    }
    const shape_list shapes = shape_list::from_shape(root.get());
    for (auto _ : state) {
        keyframes.prune_unreferenced(shapes);  // every key frame is used: nothing goes
        benchmark::DoNotOptimize(keyframes.count());
    }
    state.SetComplexityN(n);
}
BENCHMARK(prune_key_frames_of_a_stream)->RangeMultiplier(4)->Range(256, 4096)->Complexity();

void attach_key_frames_to_points_stored_without(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        shared_pointer_template<part_class> root(new part_class(nullptr));
        keyframe_list_class keyframes(nullptr);
        for (int i = 0; i < n; ++i) {
            auto* part = new part_class(nullptr);
            root->insert_child(part, -1);
            part->joint.set_type(false, joint_rotator);
            motion_point_class point;
            point.stored_time = static_cast<float>(i);
            part->joint.motion.append_point(point);
        }
        const shape_list shapes = shape_list::from_shape(root.get());
        state.ResumeTiming();
        keyframes.resolve_keyframe_joints_of_list(shapes);
        benchmark::DoNotOptimize(keyframes.count());
        state.PauseTiming();
        keyframes.clear();
        root.release();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(attach_key_frames_to_points_stored_without)->RangeMultiplier(4)->Range(256, 4096)->Complexity();

}  // namespace

BENCHMARK_MAIN();
