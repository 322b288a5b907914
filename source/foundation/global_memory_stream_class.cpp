/*
 * Implements a stream over one movable global memory block. Reads and skips check the bytes left
 * before moving the position. Writes grow the block and lock it only for each copy, and set_length
 * reallocates it to an exact, zero-filled size. attach takes an outside block and resets the
 * position to 0. detach hands the block back, trimmed to size, and empties the stream, so the
 * destructor frees only a block still held.
 */
#include "foundation/global_memory_stream_class.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "compat/global_memory.h"
#include "foundation/errors.h"

namespace {
// Every allocation and reallocation here uses these flags, so a block grown here keeps the kind it
// was made with; being movable, it is reached only through GlobalLock.
constexpr uint32_t block_flags = GMEM_DDESHARE | GMEM_MOVEABLE;
}

global_memory_stream_class::~global_memory_stream_class()
{
    if (handle)
        GlobalFree(handle);
}

void global_memory_stream_class::read(int32_t n, void* destination)
{
    // The block may come from another program: reading past its end would
    // run over foreign memory.
    check_bytes_left(position, size, n);
    stream_class::read(n, destination);
    if (n > 0 && destination) {
        // Locked for each copy: the block is movable and may have moved since the last call.
        void* data = GlobalLock(handle);
        if (!data)
            throw eof_error();
        std::memcpy(destination, static_cast<const char*>(data) + position, static_cast<size_t>(n));
        GlobalUnlock(handle);
    }
    position += n;
}

void global_memory_stream_class::skip(int32_t n)
{
    check_bytes_left(position, size, n);
    stream_class::skip(n);
    position += n;
}

void global_memory_stream_class::write(int32_t n, const void* source)
{
    if (n <= 0)
        return;
    if (static_cast<int64_t>(position) + n > INT32_MAX)
        throw std::bad_alloc();
    // Writes append, so the stream grows to hold position + n; a write at an
    // earlier position overwrites instead of growing it past its data.
    int32_t needed = std::max(size, position + n);
    if (!handle || needed > capacity) {
        // Example: capacity 1000 and needed 1010 give max(1010, 1500, 256) = 1500; a first write
        // of 10 bytes, with capacity 0, gives 256.
        int64_t grown = std::max<int64_t>({needed, static_cast<int64_t>(capacity) + capacity / 2, 256});
        // Capped so the cast to the 32-bit capacity cannot wrap; needed itself stays within
        // INT32_MAX because of the check above.
        grown = std::min<int64_t>(grown, INT32_MAX);
        HGLOBAL block = handle ? GlobalReAlloc(handle, static_cast<size_t>(grown), block_flags)
                               : GlobalAlloc(block_flags, static_cast<size_t>(grown));
        if (!block)
            throw std::bad_alloc();
        handle = block;
        capacity = static_cast<int32_t>(grown);
    }
    char* data = static_cast<char*>(GlobalLock(handle));
    // After a set_length below the position the bytes between the old end
    // and the position would otherwise go out undefined.
    if (position > size)
        std::memset(data + size, 0, static_cast<size_t>(position - size));
    size = needed;
    std::memcpy(data + position, source, static_cast<size_t>(n));
    GlobalUnlock(handle);
    position += n;
}

void global_memory_stream_class::seek(int32_t p)
{
    // Seeking to size itself is allowed, so a following write appends.
    if (p < 0 || p > size)
        throw eof_error();
    position = p;
}

void global_memory_stream_class::set_length(int32_t n)
{
    if (n < 0)
        throw zolve_error(414, "global_memory_stream_class", __LINE__);
    // Exactly n bytes, so capacity equals size and the next write grows by half; GMEM_ZEROINIT
    // zeroes bytes added on growth. The position is left as it was and may now lie past the end.
    HGLOBAL block = handle ? GlobalReAlloc(handle, static_cast<size_t>(n), block_flags | GMEM_ZEROINIT)
                           : GlobalAlloc(block_flags | GMEM_ZEROINIT, static_cast<size_t>(n));
    if (!block)
        throw std::bad_alloc();
    handle = block;
    size = n;
    capacity = n;
}

void global_memory_stream_class::attach(HGLOBAL block)
{
    size_t bytes = GlobalSize(block);
    if (bytes > static_cast<size_t>(INT32_MAX))
        throw zolve_error(417, "global_memory_stream_class", __LINE__);
    // Attaching the block already held keeps it rather than freeing it.
    if (handle && handle != block)
        GlobalFree(handle);
    handle = block;
    size = static_cast<int32_t>(bytes);
    capacity = size;
    position = 0;
}

HGLOBAL global_memory_stream_class::detach()
{
    HGLOBAL block = handle;
    // A failed shrink leaves the block at its larger size rather than losing it.
    if (block && capacity != size)
        if (HGLOBAL cut = GlobalReAlloc(block, static_cast<size_t>(size), block_flags))
            block = cut;
    // With handle cleared, the destructor cannot free a block that now belongs to the receiver.
    handle = nullptr;
    size = 0;
    capacity = 0;
    position = 0;
    return block;
}
