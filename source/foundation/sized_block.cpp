#include "foundation/sized_block.h"

#include <cstdlib>
#include <cstring>

#include "foundation/allocator_implementation.h"

namespace {

// The size sits in the 4 bytes in front of the data; the data itself starts
// 16 bytes into the heap block so it keeps the heap's alignment (a 4-byte
// header would misalign doubles and pointers).
constexpr size_t header_bytes = 16;

// Counts that do not fit the 32-bit size would give a short block.
void check_size(size_t byte_count)
{
    if (byte_count > UINT32_MAX - header_bytes)
        throw_out_of_memory();
}

void* data_of(void* heap_block, size_t byte_count)
{
    char* data = static_cast<char*>(heap_block) + header_bytes;
    reinterpret_cast<uint32_t*>(data)[-1] = static_cast<uint32_t>(byte_count);
    return data;
}

void* heap_of(void* block)
{
    return static_cast<char*>(block) - header_bytes;
}

}  // namespace

void* block_alloc(size_t byte_count)
{
    check_size(byte_count);
    return data_of(allocate_memory(byte_count + header_bytes), byte_count);
}

void* block_resize(void* block, size_t byte_count)
{
    if (!block)
        return block_alloc(byte_count);
    check_size(byte_count);
    // Same heap as the global allocator, so realloc may grow in place.
    void* heap_block = std::realloc(heap_of(block), byte_count + header_bytes);
    if (!heap_block)
        throw_out_of_memory();
    return data_of(heap_block, byte_count);
}

void block_free(void* block)
{
    if (block)
        global_allocator.release(heap_of(block));
}

void append_block(void*& target, const void* source)
{
    uint32_t source_size = block_size(source);
    if (!source_size)
        return;
    uint32_t target_size = block_size(target);
    bool same = source == target;
    void* grown = block_resize(target, size_t(target_size) + source_size);
    // Appending a block to itself: the resize may have moved the source.
    if (same)
        source = grown;
    std::memcpy(static_cast<char*>(grown) + target_size, source, source_size);
    target = grown;
}
