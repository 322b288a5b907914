#pragma once
// Converting between float colour channels and the bytes of 32-bit pixels
// (blue in the low byte, alpha in the high one).

#include <cstdint>

// A float channel as a byte: above 1 gives 255 (tested first), below 0 (or
// not a number) gives 0, else the truncation of value x 255 + 0.5.
inline uint8_t color_channel_byte(float value)
{
    if (value > 1.0f)
        return 255;
    if (!(value >= 0.0f))
        return 0;
    return static_cast<uint8_t>(value * 255.0f + 0.5f);
}

// byte x 1/255
inline constexpr float byte_to_float = 0.00392156862745098f;

inline uint32_t make_pixel(uint8_t blue, uint8_t green, uint8_t red, uint8_t alpha)
{
    return uint32_t(blue) | uint32_t(green) << 8 | uint32_t(red) << 16 | uint32_t(alpha) << 24;
}
