#pragma once
// A table of 256 values of the inverse of a non-decreasing function on
// [0, 1], so that a preview can undo a tone curve by lookup.

#include <cstddef>
#include <cstdint>

class inverse_table_class {
public:
    // Fills the table: entry i is where the function reaches i / 255 (the
    // target kept within 0.0002 and 0.9998), found by bisection.
    void build();
    // The inverse at x, interpolated between entries; the end entries outside
    // [0, 1]. Inline: previews look up every channel of every pixel.
    float lookup(float x) const
    {
        // Without branches: 0 and 1 (and a NaN, as 0) land on the end
        // entries with a weight of 0 or 1.
        const float clamped = x > 0.0f ? (x < 1.0f ? x : 1.0f) : 0.0f;
        const float a = 255.0f * clamped;
        const int32_t t = static_cast<int32_t>(a);
        const int32_t i = t < 254 ? t : 254;
        const float d = a - static_cast<float>(i);
        return (1.0f - d) * table[i] + d * table[i + 1];
    }
    // lookup of count values into out, with the same results bit for bit,
    // four at a time: a preview's row in one call. in and out don't overlap.
    void lookup_row(const float* in, float* out, size_t count) const;

    // The function to invert; it must not decrease.
    virtual float forward(float t) const = 0;

    float table[256] = {};

protected:
    ~inverse_table_class() = default;
};

// A string that starts with its length byte becomes a zero-terminated string
// in place: the buffer holds at least length + 1 bytes.
void counted_to_c_string(uint8_t* buffer);
