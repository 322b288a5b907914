#pragma once
// A table of 256 values of the inverse of a non-decreasing function on
// [0, 1], so that a preview can undo a tone curve by lookup.

#include <cstdint>

class inverse_table_class {
public:
    // Fills the table: entry i is where the function reaches i / 255 (the
    // target kept within 0.0002 and 0.9998), found by bisection.
    void build();
    // The inverse at x, interpolated between entries; the end entries outside [0, 1].
    float lookup(float x) const;

    // The function to invert; it must not decrease.
    virtual float forward(float t) const = 0;

    float table[256] = {};

protected:
    ~inverse_table_class() = default;
};

// A string that starts with its length byte becomes a zero-terminated string
// in place: the buffer holds at least length + 1 bytes.
void counted_to_c_string(uint8_t* buffer);
