// Tree edits undone and redone in a scene of 10,000 spheres: a creation, a
// removal (both read back from their records), and the deletion of the root
// part holding them, recorded and undone.

#include <benchmark/benchmark.h>

#include "foundation/ktthread_class.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"
#include "shell/install_model_seams.h"

namespace {

constexpr int32_t sphere_count = 10000;

// Lays the spheres out 100 to a row at (i % 100, i / 100) with radius 0.4, so neighbours do not
// touch.
struct sphere_scene {
    sphere_scene()
    {
        adopt_main_thread();
        install_model_seams();
        figure = new figure_class;
        for (int32_t i = 0; i < sphere_count; ++i) {
            auto* sphere = new sphere_class(figure);
            sphere->set_sphere_geometry(vec3(static_cast<float>(i % 100), static_cast<float>(i / 100), 0),
                                        0.4f);
            figure->root_part->insert_child(sphere, -1);
        }
    }
    ~sphere_scene() { delete figure; }
    figure_class* figure;
};

void creation_undo_redo(benchmark::State& state)
{
    sphere_scene scene;
    figure_class* figure = scene.figure;
    auto* sphere = new sphere_class(figure);
    // Inserted at index 5000, so undo and redo work at the middle of the root's 10,000 children.
    figure->root_part->insert_child(sphere, sphere_count / 2);
    // The selection is saved before the step begins, so the step records it with the creation.
    figure->undo_manager.saved_selection.assign_single(sphere);
    figure->undo_manager.start_new_step(true).record_create_shape(sphere, true);
    // Each iteration undoes then redoes, leaving the scene as it was after the creation.
    for (auto _ : state) {
        figure->undo_manager.undo();
        figure->undo_manager.redo();
    }
    state.SetLabel("one undo and one redo");
}
BENCHMARK(creation_undo_redo)->Unit(benchmark::kMicrosecond);

void removal_undo_redo(benchmark::State& state)
{
    sphere_scene scene;
    figure_class* figure = scene.figure;
    figure->selection.assign_single(figure->root_part->child_at(sphere_count / 2));
    // No step is started here; the undo in the loop works on what delete_selection recorded.
    figure->delete_selection();
    for (auto _ : state) {
        figure->undo_manager.undo();
        figure->undo_manager.redo();
    }
    state.SetLabel("one undo and one redo");
}
BENCHMARK(removal_undo_redo)->Unit(benchmark::kMicrosecond);

void root_deletion_record(benchmark::State& state)
{
    sphere_scene scene;
    figure_class* figure = scene.figure;
    // Only selecting and deleting the root is timed; the paused undo brings the tree back for the
    // next round.
    for (auto _ : state) {
        figure->selection.assign_single(figure->root_part.get());
        figure->delete_selection();
        state.PauseTiming();
        figure->undo_manager.undo();
        state.ResumeTiming();
    }
}
BENCHMARK(root_deletion_record)->Unit(benchmark::kMillisecond);

void root_deletion_undo(benchmark::State& state)
{
    sphere_scene scene;
    figure_class* figure = scene.figure;
    // The reverse of root_deletion_record: the deletion is paused and only the undo is timed.
    for (auto _ : state) {
        state.PauseTiming();
        figure->selection.assign_single(figure->root_part.get());
        figure->delete_selection();
        state.ResumeTiming();
        figure->undo_manager.undo();
    }
}
BENCHMARK(root_deletion_undo)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
