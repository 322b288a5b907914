#pragma once
// Highlight exponents by highlight size (1 for size 1, a wide glow, up to
// 891 for size 0, a tight disc), and a cosine raised to one by squaring.

#include <cstdint>

int32_t highlight_exponent(float size);

// c to the power e over the bits of e (1 for e <= 0).
inline float power_by_squaring(float c, int32_t e)
{
    float result = 1.0f;
    for (; e > 0; e >>= 1) {
        if (e & 1)
            result *= c;
        c *= c;
    }
    return result;
}
