#pragma once
// Owned 32-bit pixels, rows packed (stride = width).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "compat/pixel_surface.h"

// Pixels of a window or frame of a few megabytes (a tall dialog, a large
// modelling window) sit on 2 MB pages where the system offers them: filling a
// fresh buffer then costs a handful of page faults instead of one per 4 KB,
// which on some machines is most of the time a new window takes to show.
void* allocate_pixel_storage(size_t bytes);
void free_pixel_storage(void* storage, size_t bytes);

// The first windows' surfaces (and the rest of start-up) come out of fresh
// heap memory, whose page faults cost the main thread tens of milliseconds:
// this grows the heap by `bytes` and gives them back at once, then a thread
// of its own faults them in. Only worth it where freed memory stays with the
// process (see keep_freed_heap_for_gl) and blocks of that size come from the
// heap.
void fault_in_heap_ahead(size_t bytes);

template <class T>
struct pixel_storage_allocator {
    using value_type = T;
    pixel_storage_allocator() = default;
    template <class U>
    pixel_storage_allocator(const pixel_storage_allocator<U>&) noexcept
    {
    }
    T* allocate(size_t n) { return static_cast<T*>(allocate_pixel_storage(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { free_pixel_storage(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const pixel_storage_allocator<U>&) const noexcept
    {
        return true;
    }
    template <class U>
    bool operator!=(const pixel_storage_allocator<U>&) const noexcept
    {
        return false;
    }
};

using pixel_vector = std::vector<uint32_t, pixel_storage_allocator<uint32_t>>;

class pixel_buffer {
public:
    pixel_buffer() = default;
    pixel_buffer(int32_t width, int32_t height, uint32_t fill = 0);

    // Keeps the pixels of the overlap; new pixels get the fill.
    void resize(int32_t width, int32_t height, uint32_t fill = 0);
    void fill(uint32_t value);

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    uint32_t at(int32_t x, int32_t y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    pixel_surface surface();
    const pixel_vector& pixels() const { return pixels_; }

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    pixel_vector pixels_;
};
