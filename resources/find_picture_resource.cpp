/*
 * Finds a picture by kind and id with a binary search over the table, which is sorted by kind and
 * then id.
 */
#include "resources/picture_resources.h"

#include <algorithm>

const picture_resource* find_picture_resource(uint8_t kind, uint16_t id)
{
    const picture_resource* begin = program_picture_resources;
    const picture_resource* end = begin + program_picture_resource_count;
    auto before = [](const picture_resource& picture, uint32_t key) {
        return static_cast<uint32_t>(picture.kind) * 65536u + picture.id < key;
    };
    // Kind goes in the high 16 bits and id in the low ones, so keys sort the same way the table
    // does: kind 1, id 3 gives 65539.
    uint32_t key = static_cast<uint32_t>(kind) * 65536u + id;
    const picture_resource* found = std::lower_bound(begin, end, key, before);
    if (found == end || found->kind != kind || found->id != id || found->width == 0)
        return nullptr;
    return found;
}
