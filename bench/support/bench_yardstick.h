#pragma once
// The yardstick row of the modelling-window benches: fixed work (a million
// row vectors through one 4 x 4 matrix) whose CPU time moves only with the
// machine and its load, so that the other rows of the same run are read
// against it.

#include <benchmark/benchmark.h>

#include "foundation/mat4.h"
#include "foundation/vec4.h"

inline void yardstick_million_transforms(benchmark::State& state)
{
    mat4 m;
    for (int i = 0; i < 16; ++i)
        m.element(i) = 0.25f + 0.01f * static_cast<float>(i);
    for (auto _ : state) {
        vec4 p{1, 2, 3, 1};
        for (int i = 0; i < 1000000; ++i) {
            p = transform_homogeneous(p, m);
            benchmark::DoNotOptimize(p);
        }
    }
}
