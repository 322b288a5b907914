#pragma once
// A heap block that carries its byte size (32-bit, in the 4 bytes in front of
// the data). The pointer passed around points at the data; null is the empty
// block of size 0. The size is the capacity, not the bytes in use.

#include <cstddef>
#include <cstdint>

using sized_block = void*;

// A new block of n bytes, contents undefined.
void* block_alloc(size_t byte_count);
// Null gives block_alloc(n); otherwise the block is reallocated keeping its
// first bytes. May move: store the result. On failure the old block stays.
void* block_resize(void* block, size_t byte_count);
void block_free(void* block);

inline uint32_t block_size(const void* block)
{
    return block ? static_cast<const uint32_t*>(block)[-1] : 0;
}

// The growth rule of every list: x + x / 8.
inline size_t block_grow_size(size_t x)
{
    return x + x / 8;
}

// Resizes the target to both sizes together and copies the source's bytes
// behind the target's old bytes; an empty source changes nothing.
void append_block(void*& target, const void* source);
