#pragma once
// A cell list's copy of what a polygon-mesh triangle's test reads: its plane,
// its kept corners and its cache index, 48 bytes side by side in the list's
// block. A cell's tests then stream through one array instead of reading each
// facet and then its test record elsewhere (two cache misses a facet).

#include <cstdint>

class raytracing_element_class;

struct alignas(16) packed_triangle_record {
    float plane[4];     // as facet_test_record holds it
    float kept[3][2];   // corner k's coordinates on first and second
    int32_t cache_index;  // below 0: not packed, the element answers for itself
    uint8_t first;
    uint8_t second;
};
static_assert(sizeof(packed_triangle_record) == 48);

// Whether the element is a polygon-mesh triangle whose test can run on its
// packed record: a triangle whose facet test record holds it, and no emitter
// (a shadow ray passes an emitter by before its test).
bool packs_as_triangle(const raytracing_element_class& element);

// The element's record: its facet test record's data and its cache index, or
// cache_index -1 when the element does not pack.
packed_triangle_record pack_triangle(const raytracing_element_class& element);
