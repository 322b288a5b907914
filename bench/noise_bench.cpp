// Per-sample costs of the solid textures and the image lookups that the
// renderer pays for every shaded point.

#include <benchmark/benchmark.h>

#include <vector>

#include "scene/noise_functions.h"
#include "scene/noise_lattice.h"
#include "scene/solid_textures.h"

namespace {

std::vector<vec3> sample_points(size_t n)
{
    noise_lattice_fill();
    std::vector<vec3> points(n);
    for (size_t i = 0; i < n; ++i)
        points[i] = {static_cast<float>(i % 97) * 0.173f, static_cast<float>(i % 89) * -0.091f,
                     static_cast<float>(i % 83) * 0.057f + 0.25f};
    return points;
}

template <class Pattern> void run_points(benchmark::State& state, Pattern pattern)
{
    const std::vector<vec3> points = sample_points(4096);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pattern(points[i]));
        i = (i + 1) & 4095;
    }
    state.SetItemsProcessed(state.iterations());
}

void lattice_noise_sample(benchmark::State& state)
{
    run_points(state, [](const vec3& p) { return lattice_noise(p); });
}
BENCHMARK(lattice_noise_sample);

void noise_gradient_sample(benchmark::State& state)
{
    run_points(state, [](const vec3& p) { return noise_gradient(p); });
}
BENCHMARK(noise_gradient_sample);

void turbulence_sum_five_octaves_warped(benchmark::State& state)
{
    run_points(state, [](const vec3& p) { return turbulence_sum(p, 5, 0.0f, true); });
}
BENCHMARK(turbulence_sum_five_octaves_warped);

void marble_sample(benchmark::State& state)
{
    run_points(state, [](const vec3& p) { return solid_texture_marble(p, 0.5f, 0, 0.0f); });
}
BENCHMARK(marble_sample);

void cloud_sample(benchmark::State& state)
{
    run_points(state, [](const vec3& p) { return solid_texture_cloud(p, 0.0f); });
}
BENCHMARK(cloud_sample);

}  // namespace

BENCHMARK_MAIN();
