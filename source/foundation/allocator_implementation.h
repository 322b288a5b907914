#pragma once
// The one allocator of the program, over the run-time heap. Every sized block
// and container allocation goes through it, and plug-ins receive it.

#include <cstddef>

#include "interfaces/allocator_interface.h"

class allocator_implementation final : public allocator_interface {
public:
    constexpr allocator_implementation() = default;
    void* allocate(uint32_t byte_count) override;
    void release(void* memory) override;
};

// Constant-initialised, so it is usable from any static constructor.
extern constinit allocator_implementation global_allocator;

// Raw memory (no size in front) through the global allocator.
void* allocate_memory(size_t byte_count);
void release_memory(void* memory);

// True when the run-time heap reports itself sound.
bool heap_is_valid();

// Throws the standard out-of-memory exception ("bad allocation").
[[noreturn]] void throw_out_of_memory();
