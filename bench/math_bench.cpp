// Hot paths of the vector and matrix library: the matrix product, point
// transforms and normalising.

#include <benchmark/benchmark.h>

#include <vector>

#include "foundation/geometry.h"
#include "foundation/mat4.h"
#include "foundation/matrix_builders.h"
#include "foundation/quaternion.h"

namespace {

// The coordinates cycle with periods 17, 13 and 7, so x runs from -8 to 8, y from 0 to 6 and z
// from 0.25 to 6.25.
std::vector<vec3> sample_points(size_t n)
{
    std::vector<vec3> points(n);
    for (size_t i = 0; i < n; ++i)
        points[i] = {static_cast<float>(i % 17) - 8.0f, static_cast<float>(i % 13) * 0.5f,
                     static_cast<float>(i % 7) + 0.25f};
    return points;
}

// Built once at start-up. The benchmarks only read them.
const mat4 a = rotation_matrix({1, 2, 3}, 0.7f) * translation_matrix({4, 5, 6});
const mat4 b = scaling_matrix({2, 3, 4}) * rotation_matrix({0, 1, 0}, -0.3f);

void matrix_product(benchmark::State& state)
{
    mat4 x = a, y = b;
    for (auto _ : state) {
        // Passing the inputs through DoNotOptimize each iteration stops the compiler from
        // computing the product once outside the loop.
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(y);
        mat4 r = x.product(y);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(matrix_product);

void matrix_inverse(benchmark::State& state)
{
    mat4 x = a;
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        mat4 r = x.inverse();
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(matrix_inverse);

void transform_points(benchmark::State& state)
{
    std::vector<vec3> points = sample_points(static_cast<size_t>(state.range(0)));
    std::vector<vec3> out(points.size());
    for (auto _ : state) {
        for (size_t i = 0; i < points.size(); ++i)
            out[i] = transform_point(points[i], a);
        benchmark::DoNotOptimize(out.data());
        // ClobberMemory makes the stores to out count as observed, so the loop is not removed.
        benchmark::ClobberMemory();
    }
    // 1,024 points for each iteration.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(transform_points)->Arg(1024);

void project_points(benchmark::State& state)
{
    std::vector<vec3> points = sample_points(static_cast<size_t>(state.range(0)));
    std::vector<vec3> out(points.size());
    mat4 m = a;
    // These edits change only the copy m, which leaves a the same for the other benchmarks.
    m.m[0][3] = 0.01f;
    m.m[2][3] = 0.02f;
    for (auto _ : state) {
        for (size_t i = 0; i < points.size(); ++i)
            out[i] = project_point(points[i], m);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(project_points)->Arg(1024);

void normalise(benchmark::State& state)
{
    std::vector<vec3> points = sample_points(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        float total = 0;
        // p is a copy, so the stored points stay unnormalised and every iteration does the same
        // work. Summing the results keeps the calls live.
        for (vec3 p : points)
            total += vec3_normalize(p);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(normalise)->Arg(1024);

void quaternion_matrix(benchmark::State& state)
{
    quaternion q{0.9f, 0.1f, -0.3f, 0.2f};
    for (auto _ : state) {
        benchmark::DoNotOptimize(q);
        mat4 r = q.to_matrix();
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(quaternion_matrix);

void bezier_table(benchmark::State& state)
{
    // A stack table of bezier_length_table_size entries, refilled on each iteration.
    float table[bezier_length_table_size];
    vec3 p0{0, 0, 0}, p1{0, 3, 0}, p2{4, 3, 1}, p3{4, 0, 2};
    for (auto _ : state) {
        // p1 goes through DoNotOptimize so the table cannot be computed once and reused.
        benchmark::DoNotOptimize(p1);
        bezier_length_table(p0, p1, p2, p3, table);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(bezier_table);

}  // namespace

BENCHMARK_MAIN();
