#pragma once
// A table header over one sized block: rows x columns elements of a fixed
// size, with the element count and the block's capacity in elements.

#include <cstdint>

#include "foundation/sized_block.h"

struct block_table {
    int32_t rows = 0;
    int32_t columns = 0;
    int32_t count = 0;
    int32_t capacity = 0;
    void* block = nullptr;
};

// Releases the element block when there is one; the header stays empty.
inline void free_block_field(block_table& table)
{
    if (table.block) {
        block_free(table.block);
        table.block = nullptr;
    }
    table.count = 0;
    table.capacity = 0;
}
