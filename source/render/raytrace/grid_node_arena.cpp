/*
 * A bump allocator that carves 16-byte-rounded pieces from 256 KiB blocks, or gives a large piece
 * a block of its own; every block is freed only when the arena is destroyed. take moves blocks
 * between arenas so that one owner frees them all.
 */
#include "render/raytrace/grid_node_arena.h"

#include <new>

grid_node_arena::~grid_node_arena()
{
    for (void* block : blocks_)
        ::operator delete(block);
}

void* grid_node_arena::allocate(size_t bytes)
{
    // Rounds up to a multiple of 16: a request for 20 bytes takes 32.
    bytes = (bytes + 15) / 16 * 16;
    if (bytes > left_) {
        // A large piece gets a block of its own; the current one stays open.
        const bool own = bytes > block_bytes / 4;
        const size_t size = own ? bytes : block_bytes;
        // Reserving before the allocation means push_back cannot throw after the block exists, so
        // a failed reserve leaks nothing.
        blocks_.reserve(blocks_.size() + 1);
        void* block = ::operator new(size);
        blocks_.push_back(block);
        held_ += size;
        if (own)
            return block;
        next_ = static_cast<char*>(block);
        left_ = size;
    }
    void* piece = next_;
    next_ += bytes;
    left_ -= bytes;
    return piece;
}

void grid_node_arena::take(grid_node_arena* const* others, int count)
{
    size_t blocks = blocks_.size();
    for (int k = 0; k < count; ++k)
        blocks += others[k]->blocks_.size();
    // The whole total is reserved up front, so a bad_alloc happens before any block has moved.
    blocks_.reserve(blocks);
    for (int k = 0; k < count; ++k) {
        grid_node_arena& other = *others[k];
        blocks_.insert(blocks_.end(), other.blocks_.begin(), other.blocks_.end());
        held_ += other.held_;
        other.blocks_.clear();
        other.next_ = nullptr;
        other.left_ = 0;
        other.held_ = 0;
    }
}
