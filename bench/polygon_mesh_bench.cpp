// Polygon meshes of about 100,000 faces: smoothing normals, subdividing,
// welding, rebuilding edges; and dividing a 2,000-corner outline, and one
// of 120 corners at one point.

#include "geometry/meshes_class.h"
#include "geometry/polygon_divider_class.h"
#include "geometry/polygon_mesh_data.h"
#include "scene/polygon_mesh_class.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

constexpr int32_t grid_side = 317;  // 316 x 316 cells: 99,856 quads

// A wavy closed tube of grid_side rows and columns.
void fill_tube(meshes_class& grid)
{
    grid.set_size(grid_side, grid_side);
    grid.closed_along = 1;
    for (int32_t r = 0; r < grid_side; ++r)
        for (int32_t c = 0; c < grid_side; ++c) {
            // The angle runs from 0 to 2π x 316/317. The radius varies between 9 and 11, because
            // the sine and cosine factors each lie in [-1, 1]. Rows rise by 0.2, so the 317 rows
            // span y = 0 to 63.2.
            float a = 6.2831853f * float(c) / float(grid_side);
            float radius = 10.0f + std::sin(float(r) * 0.2f) * std::cos(a * 3.0f);
            grid.node(r, c).position = vec3(radius * std::cos(a), float(r) * 0.2f, radius * std::sin(a));
        }
    // One block over the whole grid, wrapping round the columns.
    grid.node(0, 0).cell_header = make_cell_header(grid_side, grid_side + 1);
}

// Edges and face planes are built once here, so each benchmark starts from a mesh with them
// already in place.
polygon_mesh_data make_tube()
{
    meshes_class grid;
    fill_tube(grid);
    polygon_mesh_data mesh(grid);
    mesh.rebuild_edges();
    mesh.compute_face_planes();
    return mesh;
}

void compute_normals(benchmark::State& state)
{
    polygon_mesh_data mesh = make_tube();
    for (auto _ : state) {
        mesh.compute_normals();
        benchmark::DoNotOptimize(mesh.faces[0].corner_normals[0]);
    }
    // Items are faces handled per pass: 99,856 per iteration.
    state.SetItemsProcessed(state.iterations() * mesh.faces.count);
}
BENCHMARK(compute_normals)->Unit(benchmark::kMillisecond);

void subdivided(benchmark::State& state)
{
    polygon_mesh_class shape(nullptr, make_tube());
    shape.add_reference();
    // The round value is set once, before any subdivision, and every iteration uses it.
    shape.mesh.round = 0.5f;
    for (auto _ : state) {
        // Arg 1 and Arg 2 are the levels passed to subdivided. The unique_ptr frees each result
        // before the next pass.
        std::unique_ptr<polygon_mesh_data> result(shape.subdivided(int32_t(state.range(0))));
        benchmark::DoNotOptimize(result->faces.count);
    }
    // Items are counted against the source mesh's faces, not the larger result.
    state.SetItemsProcessed(state.iterations() * shape.mesh.faces.count);
}
BENCHMARK(subdivided)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void subdivide_into_reused_target(benchmark::State& state)
{
    polygon_mesh_data mesh = make_tube();
    // The target is made once and filled again each pass, so any storage it keeps is reused.
    polygon_mesh_data target;
    for (auto _ : state) {
        mesh.subdivide_into(target, true);
        benchmark::DoNotOptimize(target.faces.count);
    }
    state.SetItemsProcessed(state.iterations() * mesh.faces.count);
}
BENCHMARK(subdivide_into_reused_target)->Unit(benchmark::kMillisecond);

void merge_coincident_vertices(benchmark::State& state)
{
    // 100,000 vertices, every point twice.
    polygon_mesh_data source;
    for (int32_t i = 0; i < 50000; ++i) {
        // i % 250 and i / 250 place the 50,000 points on a 250 x 200 grid with a small z wave.
        // Each point is added twice in a row.
        vec3 p(float(i % 250), float(i / 250), std::sin(float(i) * 0.01f));
        source.add_vertex(mesh_vertex(p, 1.0f));
        source.add_vertex(mesh_vertex(p, 1.0f));
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Merging changes the mesh, so a fresh copy is made each pass, outside the timing.
        polygon_mesh_data mesh = source;
        state.ResumeTiming();
        mesh.merge_coincident_vertices();
        benchmark::DoNotOptimize(mesh.vertices.count);
    }
    state.SetItemsProcessed(state.iterations() * source.vertices.count);
}
BENCHMARK(merge_coincident_vertices)->Unit(benchmark::kMillisecond);

void rebuild_edges(benchmark::State& state)
{
    polygon_mesh_data mesh = make_tube();
    for (auto _ : state) {
        mesh.rebuild_edges();
        benchmark::DoNotOptimize(mesh.edges.count);
    }
    state.SetItemsProcessed(state.iterations() * mesh.faces.count);
}
BENCHMARK(rebuild_edges)->Unit(benchmark::kMillisecond);

// It overrides emit to add up the four indices, giving DoNotOptimize a value that depends on every
// emitted group without storing any of them.
struct counting_divider final : polygon_divider_class {
    using polygon_divider_class::polygon_divider_class;
    // This holds a sum of indices, not a count of corners.
    int64_t corners = 0;
    void emit(int32_t a, int32_t b, int32_t c, int32_t d) override { corners += a + b + c + d; }
};

// A wavy ring of n corners (star-shaped, every other corner reflex).
list_template<vec3> wavy_outline(int32_t n)
{
    list_template<vec3> points;
    for (int32_t i = 0; i < n; ++i) {
        // Corners are 2π/n apart; for n = 2000 that is about 0.00314 radians.
        float a = 6.2831853f * float(i) / float(n);
        float radius = i % 2 == 0 ? 10.0f : 9.9f;
        points.append(vec3(radius * std::cos(a), radius * std::sin(a), 0));
    }
    return points;
}

list_template<vec3> round_outline(int32_t n)
{
    list_template<vec3> points;
    for (int32_t i = 0; i < n; ++i) {
        float a = 6.2831853f * float(i) / float(n);
        points.append(vec3(10.0f * std::cos(a), 10.0f * std::sin(a), 0));
    }
    return points;
}

void divide_outline(benchmark::State& state)
{
    // Arg 0 divides the plain circle and Arg 1 the wavy ring, both with 2,000 corners.
    list_template<vec3> points = state.range(0) == 0 ? round_outline(2000) : wavy_outline(2000);
    for (auto _ : state) {
        // The divider is built inside the loop, so its construction is timed with the division.
        counting_divider divider(points, nullptr, false);
        divider.divide_all();
        benchmark::DoNotOptimize(divider.corners);
    }
    state.SetItemsProcessed(state.iterations() * points.count);
}
BENCHMARK(divide_outline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// An outline without area: 120 corners at one point (a disk of no radius),
// divided at once (0) and the general way (1).
void divide_pointlike_outline(benchmark::State& state)
{
    list_template<vec3> points;
    // All 120 points are the same (1, 2, 3).
    for (int32_t i = 0; i < 120; ++i)
        points.append(vec3(1.0f, 2.0f, 3.0f));
    for (auto _ : state) {
        counting_divider divider(points, nullptr, false);
        if (state.range(0) == 0)
            divider.divide_all();
        else
            divider.divide_in_general();
        benchmark::DoNotOptimize(divider.corners);
    }
}
BENCHMARK(divide_pointlike_outline)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
