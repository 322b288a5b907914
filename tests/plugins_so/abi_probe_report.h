#pragma once
// What abi_probe found when it called the root's services, for the test
// that loads it to read.

#include <cstdint>

struct abi_probe_report {
    int32_t build_number = 0;         // root position 26
    uint8_t swapped[8] = {};          // 11 22 33 44 55 66 77 88 after position 95 with size 8
    float decomposed[12] = {};        // position 46 of a matrix scaling x by 2
    int32_t piece_count = 0;          // pieces position 120 handed back for a square
    int32_t pieces[4][4] = {};        // their point indices
    int32_t caught_code = 0;          // what the probe caught from position 43
    char caught_location[64] = {};
};
