#pragma once
// The glyphs of one font file at one size and slant, rendered once as
// one-bit ink (no grey levels, so drawing text with an inverting operation
// twice restores the pixels), with the metrics text layout needs. Characters
// are the program's text read as UTF-8 where a byte starts a whole sequence,
// else that byte read as Windows-1252 (texts stored by older versions).

#include "compat/gdi/gdi_types.h"

#include <map>
#include <vector>

struct glyph_ink_run {
    int row;  // from the top of the glyph's ink box
    int left;
    int right;  // exclusive
};

struct glyph_image {
    int left = 0;  // ink box from the pen position
    int top = 0;   // ink box top, above the baseline
    int advance = 0;
    int width = 0;
    int height = 0;
    std::vector<glyph_ink_run> runs;
};

class glyph_strike {
public:
    int ascent = 0;
    int descent = 0;
    int em = 0;
    int average_width = 0;
    int max_width = 0;
    bool fixed_pitch = false;
    bool bold = false;
    bool italic = false;

    int height() const { return ascent + descent; }
    const glyph_image& glyph(unsigned char c) const { return glyphs[c]; }
    // The glyph of the character that starts at text[i]; bytes is its length.
    const glyph_image& glyph_at(const char* text, int length, int i, int& bytes) const;
    int text_width(const char* text, int length) const;

    glyph_image glyphs[256];  // by Windows-1252 byte
    void* face = nullptr;     // the open font face, for characters past those
    mutable std::map<unsigned long, glyph_image> wide_glyphs;
};

// The strike for a logical font; kept for the rest of the run. Null when no
// font file can be opened.
const glyph_strike* find_strike(const LOGFONTA& font);
