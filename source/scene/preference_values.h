#pragma once
// The preference values the scene model reads. The preferences reader and
// writer fill and store them.

#include <cstdint>

struct preference_values_record {
    int32_t unit = 0;  // unit index of new figures
    uint8_t grid = 0;  // new figures show the grid
};

inline preference_values_record preference_values;
