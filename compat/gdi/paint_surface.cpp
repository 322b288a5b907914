/*
 * Reads, writes and converts single pixels for surfaces of 1, 4, 8, 16, 24 or 32 bits. Conversion
 * goes through a colour table when the surface has one, through grey levels when an indexed
 * surface has none, and through bit packing for 16-bit and deeper pixels. The painter uses these
 * helpers for every format but 32 bits, where it addresses pixels directly.
 */
#include "compat/gdi/paint_surface.h"

uint32_t paint_surface::mask() const
{
    switch (bits_per_pixel) {
    case 1: return 0x1;
    case 4: return 0xF;
    case 8: return 0xFF;
    // For 5-5-5 pixels the top bit is outside the mask, so raster operations never set it.
    case 16: return green_six_bits ? 0xFFFF : 0x7FFF;
    default: return 0xFFFFFF;
    }
}

uint32_t read_native(const paint_surface& s, int x, int y)
{
    const uint8_t* row = s.row(y);
    switch (s.bits_per_pixel) {
    // One-bit pixels are packed most significant bit first, and in four-bit rows the even pixel
    // sits in the high nibble.
    case 1: return row[x >> 3] >> (7 - (x & 7)) & 1;
    case 4: return (x & 1) ? row[x >> 1] & 0xF : row[x >> 1] >> 4;
    case 8: return row[x];
    case 16: return uint32_t(row[2 * x]) | uint32_t(row[2 * x + 1]) << 8;
    case 24: return uint32_t(row[3 * x]) | uint32_t(row[3 * x + 1]) << 8 | uint32_t(row[3 * x + 2]) << 16;
    // The fourth byte of a 32-bit pixel is dropped, so reads see only colour.
    default: return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
    }
}

void write_native(const paint_surface& s, int x, int y, uint32_t value)
{
    uint8_t* row = s.row(y);
    switch (s.bits_per_pixel) {
    case 1: {
        uint8_t bit = uint8_t(0x80 >> (x & 7));
        // Sub-byte writes read and rewrite the whole byte so neighbouring pixels keep their bits.
        row[x >> 3] = (value & 1) ? row[x >> 3] | bit : row[x >> 3] & ~bit;
        break;
    }
    case 4:
        if (x & 1)
            row[x >> 1] = uint8_t((row[x >> 1] & 0xF0) | (value & 0xF));
        else
            row[x >> 1] = uint8_t((row[x >> 1] & 0x0F) | (value & 0xF) << 4);
        break;
    case 8: row[x] = uint8_t(value); break;
    case 16:
        row[2 * x] = uint8_t(value);
        row[2 * x + 1] = uint8_t(value >> 8);
        break;
    case 24:
        row[3 * x] = uint8_t(value);
        row[3 * x + 1] = uint8_t(value >> 8);
        row[3 * x + 2] = uint8_t(value >> 16);
        break;
    default: reinterpret_cast<uint32_t*>(row)[x] = value & 0xFFFFFF; break;
    }
}

int colour_distance(int red, int green, int blue, COLORREF colour)
{
    int dr = red - GetRValue(colour), dg = green - GetGValue(colour), db = blue - GetBValue(colour);
    return dr * dr + dg * dg + db * db;
}

int nearest_colour_index(const RGBQUAD* colours, int count, COLORREF colour)
{
    // Ties keep the earlier entry, and an empty table yields index 0.
    int best = 0;
    int best_distance = 1 << 30;
    for (int i = 0; i < count; ++i) {
        int distance = colour_distance(colours[i].rgbRed, colours[i].rgbGreen, colours[i].rgbBlue, colour);
        if (distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return best;
}

uint32_t native_from_colour(const paint_surface& s, COLORREF c)
{
    switch (s.bits_per_pixel) {
    case 1:
    case 4:
    case 8:
        if (s.colour_count > 0)
            return uint32_t(nearest_colour_index(s.colours, s.colour_count, c));
        // No table: a one-bit surface is black and white, deeper ones grey.
        if (s.bits_per_pixel == 1)
            return GetRValue(c) + GetGValue(c) + GetBValue(c) >= 3 * 128 ? 1 : 0;
        // Green counts double and the +2 rounds the quarter: white gives (1020+2)/4=255, which
        // becomes 255 on 8 bits and 15 on 4 bits.
        return (GetRValue(c) + 2 * GetGValue(c) + GetBValue(c) + 2) / 4 >> (8 - s.bits_per_pixel);
    case 16:
        if (s.green_six_bits)
            return uint32_t(GetRValue(c) >> 3) << 11 | uint32_t(GetGValue(c) >> 2) << 5 | GetBValue(c) >> 3;
        return uint32_t(GetRValue(c) >> 3) << 10 | uint32_t(GetGValue(c) >> 3) << 5 | GetBValue(c) >> 3;
    default: return pixel_from_colour(c);
    }
}

static int expand5(uint32_t v)
{
    // Repeating the top bits in the gap spreads the range over 0 to 255: 31 becomes 248|7=255 and
    // 0 stays 0. expand6 does the same for six bits.
    return int(v << 3 | v >> 2);
}
static int expand6(uint32_t v)
{
    return int(v << 2 | v >> 4);
}

COLORREF colour_from_native(const paint_surface& s, uint32_t v)
{
    switch (s.bits_per_pixel) {
    case 1:
    case 4:
    case 8:
        if (int(v) < s.colour_count) {
            const RGBQUAD& q = s.colours[v];
            return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
        }
        if (s.bits_per_pixel == 1)
            return v ? RGB(255, 255, 255) : 0;
        if (s.colour_count == 0) {
            int grey = int(v * 255 / ((1u << s.bits_per_pixel) - 1));
            return RGB(grey, grey, grey);
        }
        // An index past a non-empty table on a 4- or 8-bit surface reads as black.
        return 0;
    case 16:
        if (s.green_six_bits)
            return RGB(expand5(v >> 11 & 31), expand6(v >> 5 & 63), expand5(v & 31));
        return RGB(expand5(v >> 10 & 31), expand5(v >> 5 & 31), expand5(v & 31));
    default: return colour_from_pixel(v);
    }
}
