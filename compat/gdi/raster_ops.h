#pragma once
// The raster operations on pixel values: binary ones (pen and destination)
// and ternary ones (pattern, source and destination), bit by bit.

#include <cstdint>

#include "compat/gdi/gdi_types.h"

inline uint32_t apply_rop2(int rop, uint32_t pen, uint32_t d)
{
    switch (rop) {
    case R2_BLACK: return 0;
    case R2_NOTMERGEPEN: return ~(d | pen);
    case R2_MASKNOTPEN: return d & ~pen;
    case R2_NOTCOPYPEN: return ~pen;
    case R2_MASKPENNOT: return pen & ~d;
    case R2_NOT: return ~d;
    case R2_XORPEN: return d ^ pen;
    case R2_NOTMASKPEN: return ~(d & pen);
    case R2_MASKPEN: return d & pen;
    case R2_NOTXORPEN: return ~(d ^ pen);
    case R2_NOP: return d;
    case R2_MERGENOTPEN: return d | ~pen;
    case R2_MERGEPENNOT: return pen | ~d;
    case R2_MERGEPEN: return pen | d;
    case R2_WHITE: return ~0u;
    default: return pen;
    }
}

// The operation's truth table: bit (4 p + 2 s + d) of `code` is the result.
inline uint32_t apply_rop3(uint32_t code, uint32_t p, uint32_t s, uint32_t d)
{
    uint32_t r = 0;
    if (code & 0x01)
        r |= ~p & ~s & ~d;
    if (code & 0x02)
        r |= ~p & ~s & d;
    if (code & 0x04)
        r |= ~p & s & ~d;
    if (code & 0x08)
        r |= ~p & s & d;
    if (code & 0x10)
        r |= p & ~s & ~d;
    if (code & 0x20)
        r |= p & ~s & d;
    if (code & 0x40)
        r |= p & s & ~d;
    if (code & 0x80)
        r |= p & s & d;
    return r;
}

inline uint32_t rop3_code(DWORD rop)
{
    return rop >> 16 & 0xFF;
}
// Whether the operation reads the source, or the pattern.
inline bool rop3_uses_source(uint32_t code)
{
    return ((code >> 2) & 0x33) != (code & 0x33);
}
inline bool rop3_uses_pattern(uint32_t code)
{
    return ((code >> 4) & 0x0F) != (code & 0x0F);
}
