/*
 * Provides movable global memory on top of malloc. Each handle is the address of a header holding
 * a magic tag, a lock count and the size, and the data follows the header. Every call first checks
 * the tag through header_of, so null or foreign pointers get the failure result. GlobalFree clears
 * the tag before freeing, and GlobalReAlloc, the only call that moves data, refuses blocks that
 * are locked.
 */
#include "compat/global_memory.h"

#include <cstdlib>
#include <cstring>

namespace {

// The handle points at this header; the data follows it.
struct global_block {
    uint32_t magic;
    uint32_t locks;
    size_t size;
    // Aligned like malloc's own blocks, so the data can hold any type.
    alignas(std::max_align_t) unsigned char data[1];
};

constexpr uint32_t block_magic = 0x474d454d;  // "GMEM"

global_block* header_of(HGLOBAL handle)
{
    auto* b = static_cast<global_block*>(handle);
    return b && b->magic == block_magic ? b : nullptr;
}

size_t bytes_for(size_t data_bytes)
{
    // A zero-byte block still gets one data byte.
    return offsetof(global_block, data) + (data_bytes ? data_bytes : 1);
}

}  // namespace

HGLOBAL GlobalAlloc(uint32_t flags, size_t bytes)
{
    // The cap keeps the header size plus bytes from overflowing size_t.
    if (bytes > SIZE_MAX / 2)
        return nullptr;
    auto* b = static_cast<global_block*>(std::malloc(bytes_for(bytes)));
    if (!b)
        return nullptr;
    b->magic = block_magic;
    b->locks = 0;
    b->size = bytes;
    if (flags & GMEM_ZEROINIT)
        std::memset(b->data, 0, bytes);
    return b;
}

HGLOBAL GlobalReAlloc(HGLOBAL block, size_t bytes, uint32_t flags)
{
    global_block* b = header_of(block);
    if (!b || b->locks != 0 || bytes > SIZE_MAX / 2)
        return nullptr;
    size_t old_size = b->size;
    // On failure realloc leaves the old block and its tag intact. On success the handle may
    // change, so callers must keep the returned one.
    auto* moved = static_cast<global_block*>(std::realloc(b, bytes_for(bytes)));
    if (!moved)
        return nullptr;
    moved->size = bytes;
    if ((flags & GMEM_ZEROINIT) && bytes > old_size)
        std::memset(moved->data + old_size, 0, bytes - old_size);
    return moved;
}

void* GlobalLock(HGLOBAL block)
{
    global_block* b = header_of(block);
    if (!b)
        return nullptr;
    ++b->locks;
    return b->data;
}

bool GlobalUnlock(HGLOBAL block)
{
    global_block* b = header_of(block);
    if (!b || b->locks == 0)
        return false;
    --b->locks;
    // Answers false at the last unlock, and also for a block that was not locked.
    return b->locks != 0;
}

size_t GlobalSize(HGLOBAL block)
{
    global_block* b = header_of(block);
    return b ? b->size : 0;
}

HGLOBAL GlobalFree(HGLOBAL block)
{
    if (!block)
        return nullptr;
    global_block* b = header_of(block);
    // A pointer that is not a block is handed back unchanged, as the failure result.
    if (!b)
        return block;
    b->magic = 0;
    std::free(b);
    return nullptr;
}

uint32_t global_lock_count(HGLOBAL block)
{
    global_block* b = header_of(block);
    return b ? b->locks : 0;
}
