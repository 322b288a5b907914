// Appending to lists and small arrays: the growth rule keeps appends cheap.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "foundation/list_template.h"
#include "foundation/small_array_template.h"
#include "foundation/string_class.h"

static void list_append(benchmark::State& state)
{
    // The first argument is the count (1,000 or 100,000). The second sets the list's bulk
    // constructor flag, so each count is timed both ways.
    bool bulk = state.range(1) != 0;
    for (auto _ : state) {
        list_template<int32_t> list(bulk);
        for (int32_t i = 0; i < state.range(0); ++i)
            list.append(i);
        benchmark::DoNotOptimize(list.items);
    }
    // Items processed are appended elements: iterations times range(0).
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(list_append)->Args({1000, 0})->Args({1000, 1})->Args({100000, 0})->Args({100000, 1});

static void small_array_push_back(benchmark::State& state)
{
    for (auto _ : state) {
        // Arg 4 fills exactly the template's 4, and Arg 8 goes past it.
        small_array_template<int32_t, 4> array;
        for (int32_t i = 0; i < state.range(0); ++i)
            array.push_back(i);
        benchmark::DoNotOptimize(array.data());
    }
}
BENCHMARK(small_array_push_back)->Arg(4)->Arg(8);

static void string_append(benchmark::State& state)
{
    for (auto _ : state) {
        string_class text;
        for (int32_t i = 0; i < state.range(0); ++i)
            text.append("word ");
        // The text is kept live so the 100 five-character appends (500 characters) are not
        // dropped.
        benchmark::DoNotOptimize(text.text);
    }
}
BENCHMARK(string_append)->Arg(100);

BENCHMARK_MAIN();
