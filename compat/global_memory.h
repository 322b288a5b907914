#pragma once
// Movable global memory blocks: heap blocks behind a handle, with a lock count.
// Clipboard and OLE transfers hand them between owners.

#include <cstddef>
#include <cstdint>

using HGLOBAL = void*;

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GMEM_DDESHARE 0x2000
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)

// A new block of `bytes` bytes; null when memory runs out.
HGLOBAL GlobalAlloc(uint32_t flags, size_t bytes);
// The block resized to `bytes` (contents kept up to the smaller size); null
// when memory runs out, the old block then stays valid. A locked block is
// refused, as its data may not move under the holder of the lock.
HGLOBAL GlobalReAlloc(HGLOBAL block, size_t bytes, uint32_t flags);
// The data of the block, counting one more lock; null for a null block.
void* GlobalLock(HGLOBAL block);
// One lock less; true while locks remain.
bool GlobalUnlock(HGLOBAL block);
// Bytes in the block; 0 for null.
size_t GlobalSize(HGLOBAL block);
// Frees the block; gives null on success and the block on failure.
HGLOBAL GlobalFree(HGLOBAL block);
// Locks held on the block (for tests and checks).
uint32_t global_lock_count(HGLOBAL block);
