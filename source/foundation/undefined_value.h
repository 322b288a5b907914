#pragma once
// The value that marks a float as not set: a signalling NaN. It is recognised
// by its bits and must be copied as bits; any arithmetic (or a float-to-double
// conversion) quiets it, which the test below tolerates.

#include <bit>
#include <cstdint>

inline constexpr uint32_t undefined_float_bits = 0x7fa00000u;
inline constexpr uint32_t float_exponent_mask = 0x7f800000u;
// The quiet bit (bit 22) is left out, so a quietened marker still counts.
inline constexpr uint32_t undefined_fraction_mask = 0x003fffffu;

inline constexpr float undefined_float = std::bit_cast<float>(undefined_float_bits);

inline constexpr uint32_t float_bits(float f)
{
    return std::bit_cast<uint32_t>(f);
}

inline constexpr bool float_bits_are_undefined(uint32_t bits)
{
    return (bits & float_exponent_mask) == float_exponent_mask && (bits & undefined_fraction_mask) != 0;
}

// Infinity and the default quiet NaN (no low fraction bits) are not undefined.
inline constexpr bool float_is_undefined(float f)
{
    return float_bits_are_undefined(float_bits(f));
}

// Writes the marker without passing it through a float register's arithmetic.
inline void set_float_undefined(float& f)
{
    f = std::bit_cast<float>(undefined_float_bits);
}
