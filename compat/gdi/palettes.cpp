// Logical palettes.

#include "compat/gdi/gdi.h"
#include "compat/gdi/gdi_palette.h"
#include "compat/gdi/paint_surface.h"

#include <algorithm>

// A null logical palette or one with no entries makes no palette, so a palette made here always
// holds at least one entry.
HPALETTE CreatePalette(const LOGPALETTE* log)
{
    if (!log || log->palNumEntries == 0)
        return nullptr;
    auto* palette = new gdi_palette;
    palette->entries.assign(log->palPalEntry, log->palPalEntry + log->palNumEntries);
    return palette;
}

UINT GetPaletteEntries(HPALETTE handle, UINT start, UINT count, PALETTEENTRY* entries)
{
    auto* palette = object_as<gdi_palette>(handle);
    if (!palette)
        return 0;
    UINT size = UINT(palette->entries.size());
    // With no output buffer the call reports the palette's entry count and copies nothing.
    if (!entries)
        return size;
    if (start >= size)
        return 0;
    // The copy stops at the end of the palette: with 16 entries, start 10 and count 20, six
    // entries are copied.
    UINT n = std::min(count, size - start);
    std::copy_n(palette->entries.begin() + start, n, entries);
    return n;
}

UINT GetNearestPaletteIndex(HPALETTE handle, COLORREF colour)
{
    auto* palette = object_as<gdi_palette>(handle);
    if (!palette || palette->entries.empty())
        return CLR_INVALID;
    UINT best = 0;
    int best_distance = 1 << 30;
    for (UINT i = 0; i < palette->entries.size(); ++i) {
        const PALETTEENTRY& e = palette->entries[i];
        int distance = colour_distance(e.peRed, e.peGreen, e.peBlue, colour);
        // Strict less-than keeps the lowest index among equally near entries.
        if (distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return best;
}
