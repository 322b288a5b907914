#pragma once
// Counts every allocation of the benchmark program, for benchmarks that must
// not allocate per step. Include it in exactly one file of a program: it
// replaces the global operator new and delete (the pair is malloc and free).

#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long long> allocations{0};

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
