// The quick rendering, headless: a 200,000-triangle mesh drawn in one
// 800 x 500 pane once converted (with "Vertex Array" on and off) and its
// conversion; 1,000 spheres in the perspective pane at 1600 x 1000; a repaint
// with and without an object with a 512 x 512 texture (and the texels
// uploaded after the first draw); baking 1,000 triangles at 512.

#include <benchmark/benchmark.h>

#include "bench/support/bench_figure.h"
#include "foundation/matrix_builders.h"
#include "geometry/polygon_mesh_data.h"
#include "render/quickrendering_converter_opengl_class.h"
#include "render/quickrendering_texture_baking.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"
#include "views/quickrendering_object_opengl_class.h"
#include "views/quickrendering_scene_class.h"

namespace {

struct shown_figure : bench_figure {
    shown_figure(int32_t width, int32_t height)
    {
        // The selection is emptied through its count, so the scene starts with nothing selected.
        figure->selection.count = 0;
        show(width, height);
    }
    quickrendering_scene_class& scene() { return *quickrendering_scene_of_figure(figure); }
    // Panes is a bit mask: -1 marks every pane dirty, and 1 << k marks pane k alone.
    void paint(int32_t panes)
    {
        window->dirty_pane_mask = panes;
        window->paint(true);
    }
};

// A grid of n x n quads split into triangles: 2 n^2 triangles.
polygon_mesh_class* triangle_grid(figure_class* figure, int32_t n)
{
    polygon_mesh_data data;
    // There are (n + 1)^2 vertices 10 units apart, starting at -1600 in x and z. For n = 316 that
    // is 100,489 vertices spanning -1600 to 1560.
    for (int32_t j = 0; j <= n; ++j)
        for (int32_t i = 0; i <= n; ++i)
            data.add_vertex(mesh_vertex(vec3(static_cast<float>(i) * 10.0f - 1600.0f, 0.0f,
                                             static_cast<float>(j) * 10.0f - 1600.0f),
                                        1.0f));
    for (int32_t j = 0; j < n; ++j)
        for (int32_t i = 0; i < n; ++i) {
            // a is corner (i, j), b is the next one along the row, d is the one above a, and c is
            // the one above b. For n = 2, i = j = 0 this gives a = 0, b = 1, c = 4, d = 3. The two
            // triangles share the diagonal a to c.
            const int32_t a = j * (n + 1) + i, b = a + 1, c = a + n + 2, d = a + n + 1;
            const int32_t triangles[2][3] = {{a, b, c}, {a, c, d}};
            for (const auto& corners : triangles) {
                polygon_mesh_face face;
                for (int32_t k = 0; k < 3; ++k)
                    face.vertex_number.push_back(corners[k]);
                data.add_face(face);
            }
        }
    return new polygon_mesh_class(figure, data);
}

void mesh_200000_triangles_in_one_pane(benchmark::State& state)
{
    // One pane of 800 x 500 filling the window.
    shown_figure shown(800, 500);
    shown.figure->set_view_layout(1);
    // Arg 1 turns the vertex-array setting on and Arg 0 turns it off, before the mesh is added or
    // drawn.
    preference_values.vertex_array = static_cast<uint8_t>(state.range(0));
    shown.figure->root_part->insert_child(triangle_grid(shown.figure, 316), -1);
    shown.scene().set_view(1, true);
    // The first full paint, outside the timing, does the conversion. The loop then repaints pane 1
    // only.
    shown.paint(-1);
    for (auto _ : state)
        shown.paint(1 << 1);
    // The label records which drawing path the run used.
    state.SetLabel(state.range(0) ? "Vertex Array" : "one call a corner");
}
BENCHMARK(mesh_200000_triangles_in_one_pane)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void convert_mesh_200000_triangles(benchmark::State& state)
{
    shown_figure shown(800, 500);
    polygon_mesh_class* mesh = triangle_grid(shown.figure, 316);
    shown.figure->root_part->insert_child(mesh, -1);
    for (auto _ : state) {
        // A new object each pass means the whole conversion is timed every iteration.
        quickrendering_object_class object(mesh);
        build_quickrendering_arrays(shown.figure, &object);
        benchmark::DoNotOptimize(object.indices.data());
    }
}
BENCHMARK(convert_mesh_200000_triangles)->Unit(benchmark::kMillisecond);

void spheres_1000_in_the_perspective_pane(benchmark::State& state)
{
    shown_figure shown(1600, 1000);
    for (int32_t i = 0; i < 1000; ++i) {
        auto* sphere = new sphere_class(shown.figure);
        // The spheres lie in 40 columns and 25 rows, 120 units apart. x runs from -2400 to 2280
        // and z from -1500 to 1380.
        sphere->transformation = scaling_matrix({50, 50, 50}) *
                                 translation_matrix({static_cast<float>(i % 40) * 120.0f - 2400.0f, 0,
                                                     static_cast<float>(i / 40) * 120.0f - 1500.0f});
        shown.figure->root_part->insert_child(sphere, -1);
    }
    shown.scene().set_view(3, true);
    shown.paint(-1);
    for (auto _ : state)
        shown.paint(1 << 3);
}
BENCHMARK(spheres_1000_in_the_perspective_pane)->Unit(benchmark::kMillisecond);

// Arg 1: the sphere carries a 512 x 512 texture (its 1,000 or so triangles
// give cells of 16 texels).
void repaint_with_a_textured_object(benchmark::State& state)
{
    shown_figure shown(800, 600);
    auto* sphere = new sphere_class(shown.figure);
    sphere->transformation = scaling_matrix({800, 800, 800});
    sphere->surface.assign(new texture_class);
    shown.figure->root_part->insert_child(sphere, -1);
    shown.scene().set_view(3, true);
    shown.paint(-1);
    // Everything Arg 1 adds happens before the texel count is read. The counter therefore counts
    // only texels uploaded during the timed repaints.
    if (state.range(0)) {
        shown.figure->selection.append(sphere);
        shown.scene().noise = 1;
        shown.scene().update_textures();
        shown.paint(-1);
    }
    const int64_t before = quickrendering_texels_uploaded();
    for (auto _ : state)
        shown.paint(1 << 3);
    state.counters["texels_uploaded_after_first"] = static_cast<double>(quickrendering_texels_uploaded() - before);
}
BENCHMARK(repaint_with_a_textured_object)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 1,058 triangles (the sphere's own tessellation gives 256 at level 2).
void bake_1000_triangles_at_512(benchmark::State& state)
{
    shown_figure shown(800, 600);
    // n = 23 gives 2 x 23^2 = 1,058 triangles on 576 vertices.
    polygon_mesh_class* mesh = triangle_grid(shown.figure, 23);
    mesh->surface.assign(new texture_class);
    shown.figure->root_part->insert_child(mesh, -1);
    quickrendering_object_class object(mesh);
    build_quickrendering_arrays(shown.figure, &object);
    // The counter reports the triangle count the conversion produced.
    state.counters["triangles"] = object.triangle_count();
    for (auto _ : state)
        bake_quickrendering_texture(shown.figure, object, nullptr, 3, false, nullptr);
}
BENCHMARK(bake_1000_triangles_at_512)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
