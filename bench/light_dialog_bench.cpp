// The Light dialog's spot preview and Object Info's OK on a large mesh:
// building the texel table of a 120 x 160 preview, one preview render
// (falloff table and pixels), and the Polygon Mesh dialog's OK on a
// 100,000-face mesh (record, store, invalidate; the quick rendering's rebuild
// is the next paint's). Read beside the yardstick row of the same run.

#include <benchmark/benchmark.h>

#include <cmath>

#include "compat/automation.h"
#include "geometry/meshes_class.h"
#include "geometry/meshes_element_class.h"
#include "geometry/polygon_mesh_data.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/quickrendering_object_class.h"
#include "scene/undo/undo_manager_class.h"
#include "support/bench_figure.h"
#include "support/bench_yardstick.h"
#include "toolwindows/local_light_preview_class.h"
#include "toolwindows/object_info/shape_info_dialogs.h"

namespace {

BENCHMARK(yardstick_million_transforms)->Unit(benchmark::kMillisecond);

void light_preview_texel_table_120x160(benchmark::State& state)
{
    for (auto _ : state) {
        local_light_preview_class preview(120, 160, nullptr);
        benchmark::DoNotOptimize(preview.texels.block);
    }
}
BENCHMARK(light_preview_texel_table_120x160)->Unit(benchmark::kMicrosecond);

void light_preview_render_120x160(benchmark::State& state)
{
    local_light_preview_class preview(120, 160, nullptr);
    float angle = 30.0f;
    for (auto _ : state) {
        preview.render(angle, 0.3f, state.range(0) != 0);
        angle = angle >= 170.0f ? 30.0f : angle + 1.0f;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(light_preview_render_120x160)->Arg(0)->Arg(1)->ArgName("quadratic")->Unit(benchmark::kMicrosecond);

// 317 x 316 squares, about 100,000 faces.
polygon_mesh_data make_sheet()
{
    constexpr int32_t side = 317;
    meshes_class grid;
    grid.set_size(side, side);
    for (int32_t r = 0; r < side; ++r)
        for (int32_t c = 0; c < side; ++c)
            grid.node(r, c).position = vec3(float(c), std::sin(float(r + c) * 0.1f), float(r));
    grid.node(0, 0).cell_header = make_cell_header(side, side);
    polygon_mesh_data mesh(grid);
    mesh.rebuild_edges();
    return mesh;
}

void object_info_ok_on_a_100000_face_mesh(benchmark::State& state)
{
    bench_figure scene;
    auto* mesh = new polygon_mesh_class(scene.figure, make_sheet());
    scene.figure->root_part->insert_child(mesh, -1);
    state.counters["faces"] = static_cast<double>(mesh->mesh.faces.count);
    auto* cached = new quickrendering_object_class(mesh);
    mesh->quickrendering_object.owned_pointer_reset(cached);
    const undo_manager_class& undo = scene.figure->undo_manager;
    float threshold = 30.0f;
    int64_t recorded = 0;
    for (auto _ : state) {
        // A threshold change: the cached rendering is only marked stale.
        threshold = threshold >= 80.0f ? 30.0f : threshold + 1.0f;
        apply_polygon_mesh_info(mesh, true, threshold, true, 0.0f);
        cached->normals_only = 0;
        // Each OK opens a step of its own holding the mesh's record.
        recorded += undo.position == undo.steps.count && undo.steps.unchecked(undo.steps.count - 1).count() == 1;
    }
    state.counters["steps_recorded"] = static_cast<double>(recorded);
    if (recorded != static_cast<int64_t>(state.iterations()) || mesh->mesh.threshold != threshold)
        state.SkipWithError("an OK recorded no step of its own");
}
BENCHMARK(object_info_ok_on_a_100000_face_mesh)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
