// Typed writes and reads through the memory and file streams, the pattern
// of the document format.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "foundation/ktfile_class.h"
#include "foundation/memory_stream_class.h"

// A fresh stream each iteration, so the growth of its buffer from empty is part of the time.
static void memory_stream_typed_writes(benchmark::State& state)
{
    for (auto _ : state) {
        memory_stream_class stream(-1);
        for (int32_t i = 0; i < state.range(0); ++i)
            stream.write_int(i);
        benchmark::DoNotOptimize(stream.buffer);
    }
    // Four bytes per 32-bit value written.
    state.SetBytesProcessed(state.iterations() * state.range(0) * 4);
}
BENCHMARK(memory_stream_typed_writes)->Arg(1000)->Arg(100000);

static void memory_stream_typed_reads(benchmark::State& state)
{
    // Filled once outside the loop; seek(0) rewinds before every pass so each pass reads the same
    // values.
    memory_stream_class stream(-1);
    for (int32_t i = 0; i < state.range(0); ++i)
        stream.write_int(i);
    for (auto _ : state) {
        stream.seek(0);
        int32_t sum = 0;
        for (int32_t i = 0; i < state.range(0); ++i)
            sum += stream.read_int_value();
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * 4);
}
BENCHMARK(memory_stream_typed_reads)->Arg(100000);

static void file_stream_typed_round_trip(benchmark::State& state)
{
    // The process id in the name keeps concurrent runs from sharing a file.
    std::string path = "/tmp/zolve-bench-" + std::to_string(getpid());
    for (auto _ : state) {
        {
            ktfile_class file(path.c_str(), static_cast<int32_t>(state.range(1)));
            file.open(2);
            for (int32_t i = 0; i < state.range(0); ++i)
                file.write_int(i);
            file.flush();
        }
        ktfile_class file(path.c_str(), static_cast<int32_t>(state.range(1)));
        file.open(1);
        int32_t sum = 0;
        for (int32_t i = 0; i < state.range(0); ++i)
            sum += file.read_int_value();
        benchmark::DoNotOptimize(sum);
    }
    // The file is removed once, after all iterations.
    std::remove(path.c_str());
    // Each value is counted twice, once written and once read back, at four bytes each.
    state.SetBytesProcessed(state.iterations() * state.range(0) * 8);
}
BENCHMARK(file_stream_typed_round_trip)->Args({100000, -1})->Args({10000, 0});
BENCHMARK_MAIN();

// A large shape stream written to memory in 4 KB writes: the cost should grow
// with the size, not with its square.
static void memory_stream_large_writes(benchmark::State& state)
{
    // Built once and shared by every iteration.
    static const std::string chunk(4096, 'x');
    for (auto _ : state) {
        memory_stream_class stream(-1);
        // Whole 4,096-byte chunks are written until the total reaches the argument; 10 << 20 bytes
        // is 2,560 chunks and 100 << 20 is 25,600, both exact.
        for (int64_t written = 0; written < state.range(0); written += int64_t(chunk.size()))
            stream.write(int32_t(chunk.size()), chunk.data());
        benchmark::DoNotOptimize(stream.buffer);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(memory_stream_large_writes)->Arg(10 << 20)->Arg(100 << 20)->Unit(benchmark::kMillisecond);
