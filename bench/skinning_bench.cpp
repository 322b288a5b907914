// Skinning: the rest pose taken off and put back on a 100k-vertex mesh bound
// to two joints, and the blended matrix of a weight-1 binding with its cache
// hit and missed. Neither may allocate per point.

#include "foundation/matrix_builders.h"
#include "geometry/polygon_mesh_data.h"
#include "scene/figure_class.h"
#include "scene/joint_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/skin_binding_list.h"
#include "scene/skin_rest_pose_scope.h"

#include <benchmark/benchmark.h>

#include "allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Two rotators in a chain under the figure's root, and a mesh beside them
// whose vertices are bound half to the first, half to both.
struct skinned_scene {
    figure_class figure;
    part_class* upper = nullptr;
    part_class* lower = nullptr;
    polygon_mesh_class* mesh = nullptr;

    part_class* rotator(part_class* parent, const vec3& at, float value)
    {
        auto* part = new part_class(&figure);
        part->joint.set_type(false, joint_rotator);
        part->joint.points[0] = at;
        part->joint.points[1] = at + vec3{0, 0, 1};
        part->joint.set_scalar(value);
        parent->insert_child(part, -1);
        return part;
    }

    explicit skinned_scene(int vertex_count)
    {
        part_class* root = figure.root_part.get();
        upper = rotator(root, {0, 0, 0}, 0.25f);
        upper->transformation = translation_matrix({1, 2, 0});
        lower = rotator(upper, {0, 5, 0}, -0.3f);
        mesh = new polygon_mesh_class(&figure);
        for (int i = 0; i < vertex_count; ++i) {
            mesh_vertex vertex({static_cast<float>(i % 100), static_cast<float>(i / 100) * 0.01f, 0}, 1.0f);
            vertex.skin_bindings.append(upper, 0.6f);
            if (i % 2)
                vertex.skin_bindings.append(lower, 0.4f);
            mesh->mesh.add_vertex(vertex);
        }
        root->insert_child(mesh, -1);
    }
};

void rest_pose_in_and_out(benchmark::State& state)
{
    skinned_scene scene(static_cast<int>(state.range(0)));
    long long before = 0;
    long long per_pass = 0;
    for (auto _ : state) {
        before = allocations.load();
        skin_enter_rest_pose(scene.mesh, false, nullptr);
        skin_leave_rest_pose(scene.mesh, false, nullptr);
        per_pass = allocations.load() - before;
        benchmark::DoNotOptimize(scene.mesh->mesh.vertices[0].position);
    }
    state.counters["allocations_per_pass"] = static_cast<double>(per_pass);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(rest_pose_in_and_out)->Arg(100000)->Unit(benchmark::kMillisecond);

// A weight-1 binding: the joint's frame comes from its cache while the
// figure's stamp stands; hit = 0 advances the stamp before every call.
void blend_transform_weight_one(benchmark::State& state)
{
    skinned_scene scene(0);
    skin_binding_list list;
    list.append(scene.lower, 1.0f);
    const bool hit = state.range(0) != 0;
    long long before = allocations.load();
    for (auto _ : state) {
        if (!hit)
            scene.figure.invalidate_pane_matrices();
        benchmark::DoNotOptimize(list.blend_transform(mat4_identity));
    }
    state.counters["allocations"] = static_cast<double>(allocations.load() - before);
    state.SetLabel(hit ? "cache hit" : "cache missed");
}
BENCHMARK(blend_transform_weight_one)->Arg(1)->Arg(0);

}  // namespace

BENCHMARK_MAIN();
