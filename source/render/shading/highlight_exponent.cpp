#include "render/shading/highlight_exponent.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr int32_t exponents[50] = {1,   1,   1,   1,   1,   2,   2,   2,   3,   3,   4,   4,   5,
                                   6,   6,   8,   9,   10,  12,  13,  16,  18,  21,  24,  27,  32,
                                   36,  42,  48,  55,  64,  73,  84,  97,  111, 127, 147, 168, 194,
                                   222, 256, 294, 337, 388, 445, 512, 588, 675, 776, 891};

}  // namespace

int32_t highlight_exponent(float size)
{
    // A size that is not a number reads as 0 (clamping keeps the index in the table).
    const float t = std::isnan(size) ? 1.0f : std::clamp(1.0f - size, 0.0f, 1.0f);
    // Rounded half away from zero, as lround does: x - its whole part is
    // exact for 0 <= x <= 49.
    const float x = t * 49.0f;
    const int32_t whole = static_cast<int32_t>(x);
    return exponents[whole + (x - static_cast<float>(whole) >= 0.5f ? 1 : 0)];
}
