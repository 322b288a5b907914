// Dropping the key frames that no streamed shape uses, as reading a shape
// stream does: n parts, each keyed at a key frame of its own without owner.
// The work should grow with the parts and key frames, not with their product.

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

}  // namespace

BENCHMARK_MAIN();
