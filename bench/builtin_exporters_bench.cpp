// The built-in file plug-ins on large input: RIB of a 200 x 200 grid through
// the exporter bridge (target <= 120 ms), SEG of a 200 x 200 tessellated grid
// in its two walks (target <= 150 ms) and the EPSF import of a 5,000-path
// Illustrator file (target <= 100 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "plugins/builtin/animas_exporter.h"
#include "plugins/builtin/rib_exporter.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "support/bench_yardstick.h"
#include "support/bridge_export.h"
#include "support/epsf_import.h"
#include "support/grid_walk.h"

namespace {

// A 200 x 200 grid of points as a mesh of 2 x 199 x 199 triangles.
void add_grid(figure_class& figure)
{
    constexpr int32_t n = 200;
    polygon_mesh_data data;
    for (int32_t row = 0; row < n; ++row)
        for (int32_t column = 0; column < n; ++column)
            data.vertices.append(mesh_vertex(vec3(float(column), float(row), 0.0f), 1.0f));
    for (int32_t row = 0; row + 1 < n; ++row)
        for (int32_t column = 0; column + 1 < n; ++column) {
            const int32_t a = row * n + column;
            const int32_t corners[2][3] = {{a, a + 1, a + n + 1}, {a, a + n + 1, a + n}};
            for (const auto& triangle : corners) {
                polygon_mesh_face face;
                for (int32_t corner : triangle)
                    face.vertex_number.push_back(corner);
                data.add_face(face);
            }
        }
    figure.root_part->insert_child(new polygon_mesh_class(&figure, data), -1);
}

void rib_of_a_200_by_200_grid(benchmark::State& state)
{
    figure_class figure;
    add_grid(figure);
    for (auto _ : state)
        benchmark::DoNotOptimize(export_through_bridge(figure, new rib_exporter::exporter_component).size());
}
BENCHMARK(rib_of_a_200_by_200_grid)->Unit(benchmark::kMillisecond);

void seg_of_a_200_by_200_grid(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(export_grids(new animas_exporter::exporter_component, {{200, 200}}).size());
}
BENCHMARK(seg_of_a_200_by_200_grid)->Unit(benchmark::kMillisecond);

void epsf_import_of_5000_paths(benchmark::State& state)
{
    std::string file = "%!PS-Adobe-3.0\n%%EndProlog\n%%BeginSetup\n%%EndSetup\n";
    for (int i = 0; i < 5000; ++i) {
        const std::string x = std::to_string(i % 500), y = std::to_string(i / 500);
        file += x + " " + y + " m\n" + x + ".5 " + y + " l\n" + x + " " + y + ".2 " + x + ".4 " + y + ".6 " + x +
                ".8 " + y + ".9 c\nf\n";
    }
    for (auto _ : state) {
        figure_class figure;
        import_epsf(&figure, file);
    }
}
BENCHMARK(epsf_import_of_5000_paths)->Unit(benchmark::kMillisecond);

BENCHMARK(yardstick_million_transforms)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
