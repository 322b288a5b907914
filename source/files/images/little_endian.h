/*
 * Reads and writes 16- and 32-bit little-endian values at byte pointers; the writers keep only the
 * low bits, so put_le16 of 0x12345 stores 0x45, 0x23.
 */
#pragma once
// Little-endian numbers of image file headers, byte by byte.

#include <cstdint>

inline uint16_t le16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}
inline uint32_t le32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline void put_le16(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
inline void put_le32(uint8_t* p, uint32_t v)
{
    put_le16(p, v);
    put_le16(p + 2, v >> 16);
}
