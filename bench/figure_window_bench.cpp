// The modelling window at 1600 x 1000, headless: a whole paint of the four
// panes (empty, 1,000 spheres, a mesh of 200,000 triangles), one pane of
// 1,000 spheres, the scene extent of 1,000 spheres, and 10,000 lines under
// each setting of "Cache Line Objects" and "Vertex Array".

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <string>

#include "bench/support/bench_figure.h"
#include "bench/support/bench_yardstick.h"
#include "foundation/matrix_builders.h"
#include "platform/gl_batches.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/sphere_class.h"
#include "scene/wireframe_drawing.h"

namespace {

// Holds the threshold as it stands at start-up, so raster_panes can put it back after a run sets
// it to the int32_t maximum.
const int32_t kept_raster_least = raster_least_primitives;

struct shown_figure : bench_figure {
    shown_figure()
    {
        // The selection is emptied before show(), so each paint starts with nothing selected.
        figure->selection.count = 0;
        show();
    }
    void add_spheres(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i) {
            auto* sphere = new sphere_class(figure);
            sphere->transformation = mat4(50.0f);
            // Spheres sit on a grid of 40 columns 120 units apart: i = 0 lands at x = -2400, z =
            // -1500, and i = 999 at x = 2280, z = 1380.
            sphere->transformation.m[3][0] = static_cast<float>(i % 40) * 120.0f - 2400.0f;
            sphere->transformation.m[3][2] = static_cast<float>(i / 40) * 120.0f - 1500.0f;
            figure->root_part->insert_child(sphere, -1);
        }
    }
    void paint(int32_t mask)
    {
        // The mask says which panes are redrawn: -1 sets every bit, so all four panes; 2 is the
        // single pane that one_pane_1000_spheres times.
        window->dirty_pane_mask = mask;
        window->paint(true);
    }
    // Saved when ZOLVE_PNG_DIR names a folder: a faster drawing must draw the same pixels.
    void save(const char* name)
    {
        // Nothing is written unless the variable is set, so a plain run does no file work.
        if (const char* folder = std::getenv("ZOLVE_PNG_DIR"))
            save_png((std::string(folder) + "/" + name + ".png").c_str(), window_pixels(window->host_window()));
    }
};

void four_panes_empty(benchmark::State& state)
{
    shown_figure shown;
    for (auto _ : state)
        shown.paint(-1);
}
BENCHMARK(four_panes_empty)->Unit(benchmark::kMillisecond);

// Argument cpu_raster: 1 draws panes of many segments on the CPU (the
// program's way), 0 leaves every pane to OpenGL.
void raster_panes(int64_t on)
{
    // Nonzero restores the saved threshold; zero raises it to the int32_t maximum, which no pane's
    // count can exceed.
    raster_least_primitives = on ? kept_raster_least : std::numeric_limits<int32_t>::max();
}

void four_panes_1000_spheres(benchmark::State& state)
{
    // The three arguments set the globals in the order of ArgNames; they are put back to true,
    // true and 1 at the end so later benchmarks start from those values.
    batched_wireframes = state.range(0) != 0;
    drop_repeated_wireframe_segments = state.range(1) != 0;
    raster_panes(state.range(2));
    shown_figure shown;
    shown.add_spheres(1000);
    // One paint and the PNG come before the loop, so first-paint work and the file write stay out
    // of the timing.
    shown.paint(-1);
    shown.save("four_panes_1000_spheres");
    for (auto _ : state)
        shown.paint(-1);
    batched_wireframes = true;
    drop_repeated_wireframe_segments = true;
    raster_panes(1);
}
BENCHMARK(four_panes_1000_spheres)
    ->ArgNames({"batched", "repeats_left_out", "cpu_raster"})
    ->Args({0, 0, 0})
    ->Args({1, 0, 0})
    ->Args({1, 1, 0})
    ->Args({1, 1, 1})
    ->Unit(benchmark::kMillisecond);

void one_pane_1000_spheres(benchmark::State& state)
{
    shown_figure shown;
    shown.add_spheres(1000);
    shown.paint(-1);
    // All panes are painted first, then pane 2 alone, before pane 2 is timed by itself.
    shown.paint(2);
    shown.save("one_pane_1000_spheres");
    for (auto _ : state)
        shown.paint(2);
}
BENCHMARK(one_pane_1000_spheres)->Unit(benchmark::kMillisecond);

void scene_extent_1000_spheres(benchmark::State& state)
{
    shown_figure shown;
    shown.add_spheres(1000);
    for (auto _ : state)
        shown.figure->measure_scene_extent();
}
BENCHMARK(scene_extent_1000_spheres)->Unit(benchmark::kMillisecond);

void four_panes_mesh_200000_triangles(benchmark::State& state)
{
    shown_figure shown;
    // A grid of 317 x 317 squares, two triangles each: about 200,000 triangles.
    // Argument 0: flat in y = 0, seen edge-on in the front and side panes;
    // 1: tilted, so that no pane sees it edge-on.
    constexpr int32_t n = 317;
    // Argument 0 picks the tilt: zero leaves the identity, nonzero rotates 0.5 about x and then
    // 0.4 about z.
    const mat4 tilt = state.range(0) ? rotation_matrix({1, 0, 0}, 0.5f) * rotation_matrix({0, 0, 1}, 0.4f)
                                     : mat4_identity;
    polygon_mesh_data data;
    // 318 by 318 = 101,124 vertices, with x and z running from -1585 to 1585 in steps of 10, so
    // the grid is centred on the origin.
    for (int32_t j = 0; j <= n; ++j)
        for (int32_t i = 0; i <= n; ++i)
            data.add_vertex(mesh_vertex(
                transform_point(
                    vec3(static_cast<float>(i) * 10.0f - 1585.0f, 0.0f, static_cast<float>(j) * 10.0f - 1585.0f),
                    tilt),
                1.0f));
    for (int32_t j = 0; j < n; ++j)
        for (int32_t i = 0; i < n; ++i) {
            // a is a square's corner, b the next one along the row, c the one a row up, d diagonal
            // to a; for i = j = 0 that is 0, 1, 318, 319, cut along a-d into two triangles, 2 x
            // 317 x 317 = 200,978 in all.
            const int32_t a = j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
            for (const auto& corners : {std::initializer_list<int32_t>{a, b, d}, {a, d, c}}) {
                polygon_mesh_face face;
                for (int32_t v : corners)
                    face.vertex_number.push_back(v);
                data.add_face(face);
            }
        }
    // Edges are rebuilt once, after the last face has been added.
    data.rebuild_edges();
    shown.figure->root_part->insert_child(new polygon_mesh_class(shown.figure, data), -1);
    // The raster threshold is set after the mesh is built and put back to 1 once the timing ends.
    raster_panes(state.range(1));
    shown.paint(-1);
    shown.save(("four_panes_mesh_" + std::to_string(state.range(0)) + std::to_string(state.range(1))).c_str());
    for (auto _ : state)
        shown.paint(-1);
    raster_panes(1);
}
BENCHMARK(four_panes_mesh_200000_triangles)
    ->ArgNames({"tilted", "cpu_raster"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

void four_panes_10000_lines(benchmark::State& state)
{
    shown_figure shown;
    // Each argument sets one preference byte to 0 or 1, giving four rows for the four
    // combinations.
    preference_values.cache_line_objects = static_cast<uint8_t>(state.range(0));
    preference_values.vertex_array = static_cast<uint8_t>(state.range(1));
    // A 100 by 100 grid of three-point lines, 40 units apart in x from -2000 and 30 apart in z
    // from -1500.
    for (int32_t i = 0; i < 10000; ++i) {
        auto* line = new line_class(shown.figure);
        const float x = static_cast<float>(i % 100) * 40.0f - 2000.0f;
        const float z = static_cast<float>(i / 100) * 30.0f - 1500.0f;
        line->append_control_point({x, 0, z});
        line->append_control_point({x + 20.0f, 10.0f, z + 10.0f});
        line->append_control_point({x + 30.0f, 0, z - 5.0f});
        shown.figure->root_part->insert_child(line, -1);
    }
    shown.paint(-1);
    shown.save(("four_panes_lines_" + std::to_string(state.range(0)) + std::to_string(state.range(1))).c_str());
    for (auto _ : state)
        shown.paint(-1);
}
BENCHMARK(four_panes_10000_lines)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond);

BENCHMARK(yardstick_million_transforms)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
