// Tessellating a surface of 50 x 50 patches (51 lines of 51 points with handles).

#include "geometry/surface_lines.h"
#include "scene/control_point_list.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

struct wavy_surface {
    std::vector<control_point_list> lists;
    std::vector<surface_line> lines;
    surface_lines surface;

    explicit wavy_surface(int size) : lists(size + 1)
    {
        for (int i = 0; i <= size; ++i) {
            for (int j = 0; j <= size; ++j) {
                float z = std::sin(i * 0.3f) * std::cos(j * 0.2f);
                control_point_class p(vec3(static_cast<float>(j), static_cast<float>(i), z));
                p.set_in_handle(vec3(j - 0.33f, static_cast<float>(i), z));
                p.set_out_handle(vec3(j + 0.33f, static_cast<float>(i), z));
                p.set_lateral_in_handle(vec3(static_cast<float>(j), i - 0.33f, z));
                p.set_lateral_out_handle(vec3(static_cast<float>(j), i + 0.33f, z));
                lists[i].append(p);
            }
            lines.push_back({&lists[i], nullptr});
        }
        surface.lines = lines.data();
        surface.line_count = size + 1;
        read_surface_line_stats(surface);
    }
};

void tessellate_surface(benchmark::State& state)
{
    wavy_surface s(50);
    meshes_class grid;
    grid.options = grid_option_tangents;
    patch_scratch scratch;
    int32_t level = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        tessellate_surface_lines(level, s.surface, nullptr, -1, nullptr, mat4(), grid, &scratch);
        benchmark::DoNotOptimize(grid.node(1, 1).position);
    }
    state.SetItemsProcessed(state.iterations() * 50 * 50);
}

}  // namespace

BENCHMARK(tessellate_surface)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
