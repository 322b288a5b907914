#pragma once
// The value vector of a joint's state: plain numbers that the key-frame
// handle routines work on as well as the scene.

#include <cstdint>

// A scalar joint uses the first value; a camera joint holds its distance, zoom
// and bank in the three.
struct value_vector {
    int32_t count = 1;
    float values[3] = {0, 0, 0};

    bool operator==(const value_vector&) const = default;
};
