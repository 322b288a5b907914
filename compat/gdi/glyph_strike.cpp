/*
 * Builds and caches one-bit glyph bitmaps for logical fonts, rendered through FreeType from a
 * fixed set of font files. find_strike turns a LOGFONTA into a font family, a file path and a
 * size, then either returns a cached strike or has make_strike open the face, work out the cell
 * metrics and render all 256 single-byte glyphs at once. The cache keeps the face open inside each
 * strike. glyph_at can then render other code points on first use into the strike's wide_glyphs
 * map, behind one mutex shared by all strikes. Strikes are never freed, so the pointers handed out
 * stay valid for the rest of the run.
 */
#include "compat/gdi/glyph_strike.h"

#include "compat/utf8_text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

namespace {

const char* const font_folder = "/usr/share/fonts/truetype/dejavu/";
// Liberation Sans has Arial's advance widths: layouts made for Arial fit.
const char* const metric_sans_folder = "/usr/share/fonts/truetype/liberation/";

// arial: a face measured like Arial, DejaVu Sans when Liberation Sans is absent.
enum class family { sans, mono, serif, arial };

// Compares ignoring ASCII case, and is true only when both names end at the same place, so a
// prefix such as "Times" never matches "Times New Roman".
bool same_face(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

// Faces the program names map onto the three DejaVu families, and faces
// measured like Arial onto Liberation Sans.
family family_of(const LOGFONTA& font)
{
    // The three lists are checked in order and the first match wins. A name found in none of them
    // falls through to sans, unless it is empty.
    static const char* const fixed[] = {
        "Lucida Console",         "Courier", "Courier New", "Fixedsys", "Terminal", "Consolas",
        "Lucida Sans Typewriter", "Monaco"};
    static const char* const serif[] = {"Times New Roman", "Times", "Georgia", "MS Serif", "Serif"};
    static const char* const arial[] = {"Arial", "Helvetica", "MS Sans Serif", "Microsoft Sans Serif",
                                        "MS Shell Dlg"};
    for (const char* name : fixed)
        if (same_face(font.lfFaceName, name))
            return family::mono;
    for (const char* name : serif)
        if (same_face(font.lfFaceName, name))
            return family::serif;
    for (const char* name : arial)
        if (same_face(font.lfFaceName, name))
            return family::arial;
    // Only an empty face name consults the pitch and family bits: fixed pitch or the modern family
    // gives mono, the roman family gives serif.
    if (font.lfFaceName[0] == 0) {
        if ((font.lfPitchAndFamily & 0x3) == FIXED_PITCH || (font.lfPitchAndFamily & 0xF0) == FF_MODERN)
            return family::mono;
        if ((font.lfPitchAndFamily & 0xF0) == FF_ROMAN)
            return family::serif;
    }
    return family::sans;
}

// The bold flag picks only the file: Liberation has separate Bold and Regular files, while DejaVu
// adds a "-Bold" suffix to the regular base name.
std::string font_file(family f, bool bold)
{
    if (f == family::arial)
        return std::string(metric_sans_folder) + (bold ? "LiberationSans-Bold" : "LiberationSans-Regular") + ".ttf";
    const char* base = f == family::mono    ? "DejaVuSansMono"
                       : f == family::serif ? "DejaVuSerif"
                                            : "DejaVuSans";
    return std::string(font_folder) + base + (bold ? "-Bold" : "") + ".ttf";
}

// Windows-1252 bytes 0x80 to 0x9F; the rest are their own code points.
unsigned long code_point(unsigned char c)
{
    static const uint16_t high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    // Entries holding 0 leave the glyph empty, because render_glyph skips a zero code point.
    if (c >= 0x80 && c < 0xA0)
        return high[c - 0x80];
    return c;
}

void render_code_point(FT_Face face, unsigned long cp, glyph_image& g)
{
    // If loading fails, g is left as it was: zero advance and no ink, so the character takes no
    // space.
    if (FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0)
        return;
    FT_GlyphSlot slot = face->glyph;
    // The advance is in 26.6 fixed point, and adding 32 before the shift rounds to the nearest
    // pixel: 448 (7.0 px) gives 7, 480 (7.5 px) gives 8.
    g.advance = int((slot->advance.x + 32) >> 6);
    const FT_Bitmap& b = slot->bitmap;
    // A bitmap that is not one-bit keeps its advance but gets no ink box or runs.
    if (b.pixel_mode != FT_PIXEL_MODE_MONO)
        return;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = int(b.width);
    g.height = int(b.rows);
    for (int y = 0; y < g.height; ++y) {
        const unsigned char* row = b.buffer + ptrdiff_t(y) * b.pitch;
        int x = 0;
        while (x < g.width) {
            // Bits are read most significant first. This loop skips clear pixels and the next one
            // takes the set ones, so a row byte 0b01110000 with width 8 yields the single run {y,
            // 1, 4}.
            while (x < g.width && !(row[x >> 3] & (0x80 >> (x & 7))))
                ++x;
            int start = x;
            while (x < g.width && (row[x >> 3] & (0x80 >> (x & 7))))
                ++x;
            if (x > start)
                g.runs.push_back({y, start, x});
        }
    }
}

void render_glyph(FT_Face face, unsigned char c, glyph_image& g)
{
    unsigned long cp = code_point(c);
    // Control bytes below 0x20 get no glyph at all, not even an advance.
    if (cp == 0 || c < 0x20)
        return;
    render_code_point(face, cp, g);
}

// Faces are used by one thread at a time.
std::mutex& wide_glyph_mutex()
{
    // Allocated and never deleted, so the mutex is never destroyed and stays usable for as long as
    // strikes exist.
    static std::mutex* m = new std::mutex;
    return *m;
}

std::unique_ptr<glyph_strike> make_strike(FT_Library library, const std::string& path, const LOGFONTA& font,
                                          family f, bool bold)
{
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0)
        return nullptr;
    auto strike = std::make_unique<glyph_strike>();
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    double units = face->units_per_EM;
    // Without an OS/2 table, the face's own ascender and descender stand in; the descender is
    // negated because FreeType gives it as a negative value.
    double win_ascent = os2 ? os2->usWinAscent : face->ascender;
    double win_descent = os2 ? os2->usWinDescent : -face->descender;
    // A negative height is the em size; a positive one the whole cell.
    int height = font.lfHeight == 0 ? -12 : font.lfHeight;
    // Glyphs are made at most 2048 pixels high; metrics stay within int however large the ask.
    height = std::clamp(height, -65536, 65536);
    // Worked example with units 2000, ascent 1800 and descent 400. A height of -12 gives em 12,
    // ascent round(10.8)=11 and descent round(2.4)=2. A height of 22 gives em
    // round(22*2000/2200)=20, ascent 18 and descent 22-18=4, so the cell is exactly 22.
    if (height < 0) {
        strike->em = -height;
        strike->ascent = int(std::lround(win_ascent * strike->em / units));
        strike->descent = int(std::lround(win_descent * strike->em / units));
    } else {
        // Taking at least 1 keeps a tiny positive height from producing a zero em.
        strike->em = std::max(1, int(std::lround(height * units / (win_ascent + win_descent))));
        strike->ascent = int(std::lround(height * win_ascent / (win_ascent + win_descent)));
        strike->descent = height - strike->ascent;
    }
    strike->bold = bold;
    strike->italic = font.lfItalic != 0;
    strike->fixed_pitch = f == family::mono;
    // The pixel size is clamped again here, so a large em still renders at no more than 2048
    // pixels while the metrics above keep the requested size.
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(std::clamp(strike->em, 1, 2048)));
    if (strike->italic) {
        // DejaVu's core set has no oblique files: slant the upright glyphs.
        FT_Matrix slant{0x10000, 0x3333, 0, 0x10000};
        FT_Set_Transform(face, &slant, nullptr);
    }
    // All 256 glyphs are rendered up front. max_width is the widest advance among them, and
    // average_width is the advance of 'x'.
    for (int c = 0; c < 256; ++c) {
        render_glyph(face, static_cast<unsigned char>(c), strike->glyphs[c]);
        strike->max_width = std::max(strike->max_width, strike->glyphs[c].advance);
    }
    strike->average_width = strike->glyphs[static_cast<unsigned char>('x')].advance;
    strike->face = face;  // kept open, as the strike is, to the end of the run
    return strike;
}

// The mutex guards both the lazy FreeType initialisation and the map. The key uses the raw
// lfHeight, so 0 and -12 give two equal strikes, and bold is folded into the path.
struct strike_cache {
    std::mutex mutex;
    FT_Library library = nullptr;
    std::map<std::tuple<std::string, int, bool>, std::unique_ptr<glyph_strike>> strikes;
};

strike_cache& cache()
{
    // Kept to the end of the run: device contexts hold strikes by pointer.
    static strike_cache* c = new strike_cache;
    return *c;
}

}  // namespace

// Single bytes, and two-byte sequences for U+00A0 to U+00FF, index the prebuilt table; a byte that
// does not start a longer sequence is read by its own Windows-1252 value. Other code points are
// looked up in wide_glyphs under the shared mutex and rendered on first use. Sequences below
// U+00A0 are stored as empty glyphs. A reference into std::map stays valid after later inserts, so
// returning it after the lock is released is sound.
const glyph_image& glyph_strike::glyph_at(const char* text, int length, int i, int& bytes) const
{
    const utf8_character c = utf8_character_at(text, size_t(length), size_t(i));
    if (c.length < 2 || (c.code >= 0xA0 && c.code < 0x100)) {
        // Reporting at least one byte guarantees that a caller stepping through the text always
        // moves forward.
        bytes = c.length < 2 ? 1 : int(c.length);
        return glyphs[c.length < 2 ? static_cast<unsigned char>(text[i]) : c.code];
    }
    bytes = int(c.length);
    std::lock_guard<std::mutex> lock(wide_glyph_mutex());
    auto found = wide_glyphs.find(c.code);
    if (found != wide_glyphs.end())
        return found->second;
    glyph_image& made = wide_glyphs[c.code];
    if (face && c.code >= 0xA0)
        render_code_point(static_cast<FT_Face>(face), c.code, made);
    return made;
}

int glyph_strike::text_width(const char* text, int length) const
{
    int width = 0;
    int bytes = 1;
    // Sums advances, stepping by each character's byte length, so a multi-byte sequence counts
    // once.
    for (int i = 0; i < length; i += bytes)
        width += glyph_at(text, length, i, bytes).advance;
    return width;
}

const glyph_strike* find_strike(const LOGFONTA& given)
{
    // The face name may fill its array without an ending zero.
    LOGFONTA font = given;
    // This works on a copy so that forcing the terminator does not change the caller's font.
    font.lfFaceName[LF_FACESIZE - 1] = 0;
    strike_cache& c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    if (!c.library && FT_Init_FreeType(&c.library) != 0)
        return nullptr;
    family f = family_of(font);
    bool bold = font.lfWeight >= 600;
    std::string path = font_file(f, bold);
    auto key = std::make_tuple(path, font.lfHeight, font.lfItalic != 0);
    auto found = c.strikes.find(key);
    if (found != c.strikes.end())
        return found->second.get();
    std::unique_ptr<glyph_strike> strike = make_strike(c.library, path, font, f, bold);
    // Fallbacks are tried in order: DejaVu Sans in the same weight for Arial-like faces, then
    // regular DejaVu Sans for any non-sans or bold request. A null result is still stored under
    // the key, so later calls for that font return null without opening files again.
    if (!strike && f == family::arial)
        strike = make_strike(c.library, font_file(family::sans, bold), font, family::sans, bold);
    if (!strike && (f != family::sans || bold))
        strike = make_strike(c.library, font_file(family::sans, false), font, family::sans, false);
    const glyph_strike* result = strike.get();
    c.strikes.emplace(key, std::move(strike));
    return result;
}
