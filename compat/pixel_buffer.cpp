/*
 * Allocates pixel storage, putting buffers of 2 MiB and more in blocks aligned to 2 MiB that are
 * advised for huge pages, and keeps a resizable grid of 32-bit pixels. Storage must go back to
 * free_pixel_storage with the same byte count it was allocated with, since that count picks
 * operator delete or free. fault_in_heap_ahead takes heap blocks, frees them, and has a detached
 * thread ask the kernel to populate their pages.
 */
#include "compat/pixel_buffer.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <thread>
#include <vector>

namespace {

// 2 MiB, used both as the size threshold and as the alignment.
constexpr size_t large_page = size_t(2) << 20;

}  // namespace

void* allocate_pixel_storage(size_t bytes)
{
    if (bytes < large_page)
        return ::operator new(bytes);
    // aligned_alloc takes a size that is a multiple of the alignment, so the request is rounded
    // up; for example, 5 MiB becomes 6 MiB.
    const size_t rounded = (bytes + large_page - 1) & ~(large_page - 1);
    void* storage = std::aligned_alloc(large_page, rounded);
    if (!storage)
        throw std::bad_alloc();
    // Only advice: where large pages are off the buffer works as before.
    madvise(storage, rounded, MADV_HUGEPAGE);
    return storage;
}

void free_pixel_storage(void* storage, size_t bytes)
{
    // The byte count must match the allocation, or the wrong release function is used.
    if (bytes < large_page)
        ::operator delete(storage);
    else
        std::free(storage);
}

void fault_in_heap_ahead(size_t bytes)
{
    constexpr size_t block = size_t(8) << 20;
    constexpr uintptr_t page = 4096;
    std::vector<std::pair<uintptr_t, uintptr_t>> ranges;
    std::vector<void*> blocks;
    // A request of 20 MiB takes three 8 MiB blocks, at offsets 0, 8 and 16 MiB. A failed malloc
    // stops early with the blocks taken so far.
    for (size_t taken = 0; taken < bytes; taken += block) {
        void* storage = std::malloc(block);
        if (storage == nullptr)
            break;
        blocks.push_back(storage);
        // Only whole pages inside each block are kept: the start is rounded up to a page and the
        // end rounded down.
        uintptr_t begin = (reinterpret_cast<uintptr_t>(storage) + page - 1) & ~(page - 1);
        uintptr_t end = (reinterpret_cast<uintptr_t>(storage) + block) & ~(page - 1);
        ranges.emplace_back(begin, end);
    }
    for (void* storage : blocks)
        std::free(storage);
    // Faulting in without writing: blocks the program takes meanwhile keep
    // what it writes.
    std::thread([ranges] {
        for (auto [begin, end] : ranges)
            madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
    }).detach();
}

pixel_buffer::pixel_buffer(int32_t width, int32_t height, uint32_t fill)
{
    resize(width, height, fill);
}

void pixel_buffer::resize(int32_t width, int32_t height, uint32_t fill)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    // An unchanged size keeps the pixels as they are, and fill is not applied.
    if (width == width_ && height == height_)
        return;
    // New pixels get fill, and the overlap is copied row by row because the row length changes;
    // going from 4x3 to 2x5 keeps a 2x3 area.
    pixel_vector resized(static_cast<size_t>(width) * height, fill);
    int32_t keep_w = std::min(width, width_);
    int32_t keep_h = std::min(height, height_);
    for (int32_t y = 0; y < keep_h; ++y)
        std::memcpy(&resized[static_cast<size_t>(y) * width], &pixels_[static_cast<size_t>(y) * width_],
                    static_cast<size_t>(keep_w) * sizeof(uint32_t));
    pixels_.swap(resized);
    width_ = width;
    height_ = height;
}

void pixel_buffer::fill(uint32_t value)
{
    std::fill(pixels_.begin(), pixels_.end(), value);
}

pixel_surface pixel_buffer::surface()
{
    // Rows lie width_ pixels apart, so the stride equals the width.
    return pixel_surface{width_, height_, width_, pixels_.data()};
}
