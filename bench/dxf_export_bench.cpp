// The built-in DXF exporter writing a 200 x 200 polygon-mesh grid (40,000
// quads) to a file, as a polyface mesh and as 3DFACE entities.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "support/bench_yardstick.h"
#include "files/chunk_text_form.h"
#include "foundation/ktfile_class.h"
#include "interfaces/exporter_interface.h"
#include "interfaces/plugin_exporter_interface.h"
#include "plugins/builtin/builtin_plugins.h"
#include "plugins/plugin_exporter_class.h"
#include "plugins/plugin_kinds.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"

namespace {

// Builds a (cells + 1) by (cells + 1) lattice of vertices in the x-z plane, with y lifted to 0,
// 0.5 or 1 by (i + j) % 3, and one quad per cell; for cells = 200 that is 40,401 vertices and
// 40,000 faces.
polygon_mesh_class* grid_mesh(figure_class* figure, int cells)
{
    polygon_mesh_data data;
    for (int i = 0; i <= cells; ++i)
        for (int j = 0; j <= cells; ++j)
            data.vertices.append(mesh_vertex(vec3(static_cast<float>(j), 0.5f * static_cast<float>((i + j) % 3),
                                                  static_cast<float>(i)),
                                             1.0f));
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
            polygon_mesh_face face;
            // a is the cell's corner in row i and b the same column one row on; for cells = 200, i
            // = 1, j = 2 this gives a = 203, b = 404, so the quad is 203, 204, 405, 404.
            const int a = i * (cells + 1) + j, b = a + cells + 1;
            for (int c : {a, a + 1, b + 1, b})
                face.vertex_number.push_back(c);
            data.add_face(face);
        }
    return new polygon_mesh_class(figure, data);
}

void export_grid(benchmark::State& state, bool faces_3d)
{
    figure_class figure;
    figure.root_part->insert_child(grid_mesh(&figure, 200), -1);
    set_text_line_end_mode(1);
    plugin_interface* made = nullptr;
    dxf_exporter::create_interface(exporter_kind, 0, &made, nullptr, nullptr);
    auto* exporter = dynamic_cast<exporter_interface*>(made);
    // Property 0 picks the output form: grid_200_as_3dface passes true and sets 1,
    // grid_200_as_polyface sets 0.
    exporter->set_bool_property_value(0, faces_3d ? 1 : 0);
    // The process id in the name keeps two runs at once from writing the same file.
    const std::string path = "/tmp/dxf_export_bench_" + std::to_string(getpid()) + ".dxf";
    for (auto _ : state) {
        ktfile_class file(path.c_str());
        file.open(2);
        {
            // The inner block ends the bridge's lifetime before file.close() runs, and the view
            // holds its own reference from AddRef until Release after run.
            plugin_exporter_class bridge(&figure, &file, exporter);
            auto* view = new plugin_exporter_interface(&figure, &bridge.view);
            view->AddRef();
            bridge.run(view);
            view->Release();
        }
        file.close();
    }
    exporter->Release();
    // The file is removed once, after every iteration has rewritten it.
    std::remove(path.c_str());
}

void grid_200_as_polyface(benchmark::State& state)
{
    export_grid(state, false);
}

void grid_200_as_3dface(benchmark::State& state)
{
    export_grid(state, true);
}

}  // namespace

BENCHMARK(yardstick_million_transforms)->Unit(benchmark::kMillisecond);
BENCHMARK(grid_200_as_polyface)->Unit(benchmark::kMillisecond);
BENCHMARK(grid_200_as_3dface)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
