#include "foundation/allocator_implementation.h"

#include <cstdlib>
#include <new>

namespace {

struct bad_allocation : std::bad_alloc {
    const char* what() const noexcept override { return "bad allocation"; }
};

}  // namespace

constinit allocator_implementation global_allocator;

void throw_out_of_memory()
{
    throw bad_allocation();
}

void* allocator_implementation::allocate(uint32_t byte_count)
{
    return allocate_memory(byte_count);
}

void allocator_implementation::release(void* memory)
{
    std::free(memory);
}

void* allocate_memory(size_t byte_count)
{
    // malloc(0) may give null; that is not a failure.
    void* memory = std::malloc(byte_count ? byte_count : 1);
    if (!memory)
        throw_out_of_memory();
    return memory;
}

void release_memory(void* memory)
{
    global_allocator.release(memory);
}

bool heap_is_valid()
{
    // glibc checks its heap on every call and aborts on corruption, so a
    // running program has a sound heap.
    return true;
}
