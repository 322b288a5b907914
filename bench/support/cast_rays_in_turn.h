#pragma once
// One ray a benchmark iteration, taken in turn from the list, with rays a
// second and the share that hit something as counters.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "bench/support/bench_triangle_rays.h"

// nearest(ray) answers the distance to the nearest hit, negative for none.
template <typename nearest_hit>
void cast_rays_in_turn(benchmark::State& state, const std::vector<bench_ray>& rays, nearest_hit nearest)
{
    int64_t cast = 0, hits = 0;
    size_t i = 0;
    for (auto _ : state) {
        const double t = nearest(rays[i]);
        hits += t >= 0.0;
        benchmark::DoNotOptimize(t);
        if (++i == rays.size())
            i = 0;
        ++cast;
    }
    state.counters["rays"] = benchmark::Counter(double(cast), benchmark::Counter::kIsRate);
    state.counters["hit share"] = double(hits) / double(std::max<int64_t>(cast, 1));
}
