// Tessellating a surface part of 50 x 50 patches (51 lines of 51 points with handles).

#include "geometry/meshes_class.h"
#include "geometry/surface_part.h"
#include "scene/line_class.h"
#include "scene/part_class.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Builds size + 1 lines of size + 1 control points each, so 50 gives 51 x 51 points and 50 x 50
// patches; the height z = sin(0.3y)cos(0.2x) makes the surface vary in both directions.
void fill_wavy_surface(part_class& part, int size)
{
    part.part_type = 1;
    for (int i = 0; i <= size; ++i) {
        auto* line = new line_class(nullptr);
        float y = static_cast<float>(i);
        for (int j = 0; j <= size; ++j) {
            float x = static_cast<float>(j);
            float z = std::sin(y * 0.3f) * std::cos(x * 0.2f);
            control_point_class p(vec3(x, y, z));
            // The in and out handles sit 0.33 along x and the lateral ones 0.33 along y, about a
            // third of the one-unit spacing between points.
            p.set_in_handle(vec3(x - 0.33f, y, z));
            p.set_out_handle(vec3(x + 0.33f, y, z));
            p.set_lateral_in_handle(vec3(x, y - 0.33f, z));
            p.set_lateral_out_handle(vec3(x, y + 0.33f, z));
            line->control_points.append(p);
        }
        part.insert_child(line, -1);
    }
}

void tessellate_surface(benchmark::State& state)
{
    part_class part(nullptr);
    part.add_reference();
    fill_wavy_surface(part, 50);
    meshes_class grid;
    grid.options = grid_option_tangents;
    // The level comes from the registered arguments, 2 and 4.
    int32_t level = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        tessellate_surface_part(level, &part, nullptr, -1, grid, false);
        // The same grid is refilled each iteration; reading one node keeps the result in use.
        benchmark::DoNotOptimize(grid.node(1, 1).position);
    }
    // Items count the 2,500 patches per iteration, whatever the level.
    state.SetItemsProcessed(state.iterations() * 50 * 50);
}

}  // namespace

BENCHMARK(tessellate_surface)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
