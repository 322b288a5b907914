#pragma once
// Reversing the bytes of a number read in the other byte order.

#include <cstdint>

inline uint16_t byte_swap16(uint16_t v)
{
    return __builtin_bswap16(v);
}

inline uint32_t byte_swap32(uint32_t v)
{
    return __builtin_bswap32(v);
}

inline uint64_t byte_swap64(uint64_t v)
{
    return __builtin_bswap64(v);
}
