#pragma once
// A colour-table entry as callers exchange it: alpha, red, green, blue.

#include <cstdint>

struct palette_entry {
    uint8_t alpha = 0;
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    bool operator==(const palette_entry&) const = default;
};
