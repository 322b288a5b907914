#pragma once
// A logical font; the glyphs it draws with are found when it is first used.

#include "compat/gdi/gdi_object.h"

#include <atomic>

class glyph_strike;

struct gdi_font : gdi_object {
    static constexpr gdi_kind object_kind = gdi_kind::font;
    explicit gdi_font(const LOGFONTA& l) : gdi_object(object_kind), log(l) {}
    LOGFONTA log;
    // Found on first use, perhaps by two threads at once (both find the same).
    std::atomic<const glyph_strike*> strike{nullptr};
};

// The glyphs of the font (found once, then kept); null when no font file opens.
const glyph_strike* font_strike(gdi_font* font);
