/*
 * Owns one sized block until the scope ends: release frees it at once, detach hands it to the
 * caller without freeing it, and copying is deleted so only one holder frees the block.
 */
#pragma once
// Frees a sized block when the scope ends.

#include "foundation/sized_block.h"

class block_holder {
public:
    void* block = nullptr;

    block_holder() = default;
    explicit block_holder(void* held) : block(held) {}
    block_holder(const block_holder&) = delete;
    block_holder& operator=(const block_holder&) = delete;
    ~block_holder() { block_free(block); }

    uint32_t size() const { return block_size(block); }
    void release()
    {
        block_free(block);
        block = nullptr;
    }
    void* detach()
    {
        void* held = block;
        block = nullptr;
        return held;
    }
    void append(const void* source) { append_block(block, source); }
};
