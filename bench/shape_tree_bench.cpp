// Copying and destroying shape trees: a deep chain of nested parts and a
// wide part with many leaves.

#include <benchmark/benchmark.h>

#include "foundation/shared_pointer_template.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"
#include "scene/tree_links.h"

namespace {

// Only the top part is held by the shared pointer; each further part is inserted under the
// previous one, so a depth of 1 gives a lone part with no children.
shared_pointer_template<part_class> deep_chain(int32_t depth)
{
    shared_pointer_template<part_class> top(new part_class(nullptr));
    part_class* parent = top.get();
    for (int32_t i = 1; i < depth; ++i) {
        auto* part = new part_class(nullptr);
        parent->insert_child(part, -1);
        parent = part;
    }
    return top;
}

// Width spheres inserted directly under one part, giving a tree one level deep.
shared_pointer_template<part_class> wide_part(int32_t width)
{
    shared_pointer_template<part_class> top(new part_class(nullptr));
    for (int32_t i = 0; i < width; ++i)
        top->insert_child(new sphere_class(nullptr), -1);
    return top;
}

// Clears the copy's own next and previous links, called on each copy before its shared pointer
// drops it at the end of the loop body.
void release_ring_of_one(shape_class* copy)
{
    copy->next_link.release();
    copy->previous_link.release();
}

void build_and_destroy_deep_chain(benchmark::State& state)
{
    // The returned pointer is discarded at once, so each iteration times both building and
    // destroying the chain.
    for (auto _ : state)
        deep_chain(static_cast<int32_t>(state.range(0)));
}
BENCHMARK(build_and_destroy_deep_chain)->Arg(1000)->Arg(100000);

void copy_deep_chain(benchmark::State& state)
{
    // The source tree is built once outside the loop; each iteration clones it and destroys the
    // clone.
    auto top = deep_chain(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        shared_pointer_template<shape_class> copy(clone_shape_tree(top.get()));
        release_ring_of_one(copy.get());
    }
}
BENCHMARK(copy_deep_chain)->Arg(1000)->Arg(100000);

void copy_wide_part(benchmark::State& state)
{
    auto top = wide_part(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        shared_pointer_template<shape_class> copy(clone_shape_tree(top.get()));
        release_ring_of_one(copy.get());
    }
}
BENCHMARK(copy_wide_part)->Arg(1000)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
