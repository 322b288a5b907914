#pragma once
// Walking the chunk heads of written bytes (machine order) in the tests.

#include <cstdint>
#include <cstring>
#include <vector>

#include "files/chunk_kind.h"

// visit(kind, tag, depth, payload offset, payload size) for every head; the
// depth counts the records open around the chunk (a begin chunk is at the
// depth of its parent).
template <typename visit> void walk_heads(const std::vector<uint8_t>& bytes, visit v)
{
    int depth = 0;
    for (size_t at = 0; at + 8 <= bytes.size();) {
        int16_t kind, tag;
        int32_t size;
        std::memcpy(&kind, &bytes[at], 2);
        std::memcpy(&tag, &bytes[at + 2], 2);
        std::memcpy(&size, &bytes[at + 4], 4);
        at += 8;
        if (kind == chunk_end)
            --depth;
        v(kind, tag, depth, at, size);
        if (kind == chunk_begin)
            ++depth;
        else if (kind != chunk_end)
            at += size_t(size);
    }
}
