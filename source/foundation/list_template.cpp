/*
 * Holds the block work every list_template shares, kept out of the template: growth sizing,
 * resizing, exact blocks, shifting items and the index error, with callers passing item size and
 * count.
 */
#include "foundation/list_template.h"

#include <cstring>

#include "foundation/allocator_implementation.h"
#include "foundation/errors.h"

size_t list_grown_byte_count(void* block, int32_t count, size_t item_size, bool bulk_growth)
{
    // One more item would overflow the int32 count, so this reports out of memory instead.
    if (count == INT32_MAX)
        throw_out_of_memory();
    // Example: 8-byte items add 8 bytes, or 400 with bulk growth, before block_grow_size.
    size_t step = bulk_growth ? 50 : 1;
    // 64-bit arithmetic; the block functions refuse sizes beyond the 32-bit size field.
    return block_grow_size(size_t(block_size(block)) + step * item_size);
}

void* list_grow_block(void* block, int32_t count, size_t item_size, bool bulk_growth)
{
    return block_resize(block, list_grown_byte_count(block, count, item_size, bulk_growth));
}

void* list_exact_block(int32_t count, size_t item_size)
{
    // A negative count gives a block of size 0 rather than a huge unsigned size.
    return block_alloc(size_t(count < 0 ? 0 : count) * item_size);
}

void list_move_items(void* items, int32_t from, int32_t to, int32_t count, size_t item_size)
{
    // With from at or past count there are no items to shift, so nothing moves.
    if (from >= count)
        return;
    char* base = static_cast<char*>(items);
    std::memmove(base + size_t(to) * item_size, base + size_t(from) * item_size,
                 size_t(count - from) * item_size);
}

void throw_index_error(int32_t line)
{
    throw_index_error("listtemplate", line);
}

void throw_index_error(const char* file, int32_t line)
{
    throw zolve_error(414, file, line, 0, "Index out of range.");
}
