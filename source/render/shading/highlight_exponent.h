#pragma once
// Highlight exponents by highlight size (1 for size 1, a wide glow, up to
// 891 for size 0, a tight disc), and a cosine raised to one by squaring.

#include <cstdint>

int32_t highlight_exponent(float size);

// c to the power e over the bits of e, lowest first (1 for e <= 0).
inline float power_by_squaring(float c, int32_t e)
{
    if (e <= 0)
        return 1.0f;
    // Up to the lowest set bit the power is c's alone (1 x it is exact), and
    // no square is taken past the highest: the chain of products is shorter.
    for (; !(e & 1); e >>= 1)
        c *= c;
    float result = c;
    for (e >>= 1; e > 0; e >>= 1) {
        c *= c;
        if (e & 1)
            result *= c;
    }
    return result;
}
