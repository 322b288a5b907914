// Where a shape is: the world matrix walks up the tree on every call, and the
// walker carries its own running matrices.

#include "foundation/matrix_builders.h"
#include "scene/joint_class.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"
#include "scene/traverser_class.h"
#include "scene/world_matrices.h"

#include <benchmark/benchmark.h>

namespace {

// A chain of rotator parts, each with a sphere beside the next part.
struct joint_chain {
    shared_pointer_template<part_class> root{new part_class(nullptr)};
    sphere_class* deepest = nullptr;

    explicit joint_chain(int depth)
    {
        part_class* parent = root.get();
        for (int i = 0; i < depth; ++i) {
            auto* part = new part_class(nullptr);
            part->transformation = translation_matrix({1, 0, 0});
            part->joint.set_type(false, joint_rotator);
            part->joint.points[1] = {0, 0, 1};
            part->joint.set_scalar(0.1f);
            parent->insert_child(part, -1);
            parent->insert_child(new sphere_class(nullptr), -1);
            parent = part;
        }
        deepest = new sphere_class(nullptr);
        parent->insert_child(deepest, -1);
    }
};

void shape_world_matrix_of_a_deep_shape(benchmark::State& state)
{
    joint_chain chain(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(shape_world_matrix(chain.deepest, true));
}
BENCHMARK(shape_world_matrix_of_a_deep_shape)->Arg(4)->Arg(32);

void walk_of_a_joint_chain(benchmark::State& state)
{
    joint_chain chain(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        traverser_class walk(nullptr);
        walk.start_shape = chain.root.get();
        walk.run();
        benchmark::DoNotOptimize(walk.to_world);
    }
}
BENCHMARK(walk_of_a_joint_chain)->Arg(32)->Arg(256);

}  // namespace

BENCHMARK_MAIN();
