/*
 * Owns one block of the global allocator and gives it to release_memory on destruction. release
 * frees it early and detach hands it over; both leave the pointer null. Copying is deleted, so
 * each block has one holder.
 */
#pragma once
// Releases raw memory of the global allocator when the scope ends.

#include "foundation/allocator_implementation.h"

class memory_holder {
public:
    void* memory = nullptr;

    memory_holder() = default;
    explicit memory_holder(void* held) : memory(held) {}
    memory_holder(const memory_holder&) = delete;
    memory_holder& operator=(const memory_holder&) = delete;
    ~memory_holder() { release_memory(memory); }

    void release()
    {
        release_memory(memory);
        memory = nullptr;
    }
    void* detach()
    {
        void* held = memory;
        memory = nullptr;
        return held;
    }
};
