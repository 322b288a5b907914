#pragma once
// One node of a tessellated grid.

#include <cstdint>

#include "foundation/vec3.h"

// Cell header: bits 0..14 the rows and bits 15..29 the columns of the cell that
// starts at the node, 0 where no cell starts.
constexpr uint32_t cell_count_mask = 0x7fff;

inline uint32_t make_cell_header(int32_t rows, int32_t columns)
{
    return (static_cast<uint32_t>(rows) & cell_count_mask) |
           ((static_cast<uint32_t>(columns) & cell_count_mask) << 15);
}
inline int32_t cell_header_rows(uint32_t header)
{
    return static_cast<int32_t>(header & cell_count_mask);
}
inline int32_t cell_header_columns(uint32_t header)
{
    return static_cast<int32_t>((header >> 15) & cell_count_mask);
}

constexpr uint8_t node_starts_patch = 1;

struct meshes_element_class {
    vec3 position;
    vec3 normal;
    uint32_t cell_header;
    uint8_t flags;  // bit 0: first node of a patch block
};
