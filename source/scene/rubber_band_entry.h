#pragma once
// An entry of the figure's rubber-band list; its buffer is a sized block.

#include "foundation/sized_block.h"

struct rubber_band_entry {
    void* buffer = nullptr;

    void free_buffer()
    {
        block_free(buffer);
        buffer = nullptr;
    }
};
