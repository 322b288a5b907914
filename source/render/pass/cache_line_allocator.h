#pragma once
// An allocator that gives every block whole cache lines of its own. A
// worker's scratch is written for every ray; made on one thread for all the
// workers, two workers' blocks would otherwise share lines at their ends, and
// each write of one would cost the other a miss.

#include <cstddef>
#include <new>

inline constexpr size_t cache_line_size = 64;

template <class T>
struct cache_line_allocator {
    using value_type = T;

    cache_line_allocator() = default;
    template <class U>
    cache_line_allocator(const cache_line_allocator<U>&) noexcept
    {}

    static size_t bytes(size_t n) { return (n * sizeof(T) + cache_line_size - 1) / cache_line_size * cache_line_size; }
    T* allocate(size_t n) { return static_cast<T*>(::operator new(bytes(n), std::align_val_t(cache_line_size))); }
    // Unsized: clang offers the sized form only with -fsized-deallocation.
    void deallocate(T* p, size_t) noexcept { ::operator delete(p, std::align_val_t(cache_line_size)); }

    template <class U>
    bool operator==(const cache_line_allocator<U>&) const noexcept
    {
        return true;
    }
};
