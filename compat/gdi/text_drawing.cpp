// Fonts, TextOut, ExtTextOut and text measurement.

#include "compat/gdi/device_context.h"
#include "compat/gdi/gdi.h"
#include "compat/gdi/gdi_font.h"
#include "compat/gdi/glyph_strike.h"
#include "compat/gdi/painter.h"
#include "compat/gdi/text_layout.h"

#include <algorithm>
#include <cstring>

// Finds the strike for the font's LOGFONT on first use and caches it on the font; a null font
// gives null. The acquire load pairs with the release store, so a thread that sees the cached
// pointer also sees the strike it points to.
const glyph_strike* font_strike(gdi_font* font)
{
    if (!font)
        return nullptr;
    const glyph_strike* strike = font->strike.load(std::memory_order_acquire);
    if (!strike) {
        strike = find_strike(font->log);
        font->strike.store(strike, std::memory_order_release);
    }
    return strike;
}

const glyph_strike* context_strike(device_context& dc)
{
    return font_strike(dc.state.font);
}

// Copies the whole LOGFONTA; a null pointer gives no font.
HFONT CreateFontIndirectA(const LOGFONTA* font)
{
    if (!font)
        return nullptr;
    return new gdi_font(*font);
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strike_out, DWORD char_set, DWORD out_precision,
                  DWORD clip_precision, DWORD quality, DWORD pitch_and_family, LPCSTR face)
{
    LOGFONTA log{};
    log.lfHeight = height;
    log.lfWidth = width;
    log.lfEscapement = escapement;
    log.lfOrientation = orientation;
    log.lfWeight = weight;
    // The three flag arguments become exactly 0 or 1, and the later ones are cut to their low
    // byte.
    log.lfItalic = BYTE(italic != 0);
    log.lfUnderline = BYTE(underline != 0);
    log.lfStrikeOut = BYTE(strike_out != 0);
    log.lfCharSet = BYTE(char_set);
    log.lfOutPrecision = BYTE(out_precision);
    log.lfClipPrecision = BYTE(clip_precision);
    log.lfQuality = BYTE(quality);
    log.lfPitchAndFamily = BYTE(pitch_and_family);
    // A null face leaves the name empty; the zeroed struct and the LF_FACESIZE - 1 limit keep it
    // terminated.
    if (face)
        std::strncpy(log.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectA(&log);
}

// Walks the text one character at a time, with glyph_at reporting how many bytes each takes. Each
// glyph's ink runs are spanned relative to the pen and the baseline, then the pen moves on.
int draw_glyphs(painter& p, device_context& dc, const glyph_strike& strike, const char* text, int length,
                int x, int baseline, const int* advances, int underline)
{
    uint32_t ink = p.native(dc.state.text_colour);
    const gdi_font* font = dc.state.font;
    int pen = x;
    int bytes = 1;
    for (int i = 0; i < length; i += bytes) {
        const glyph_image& g = strike.glyph_at(text, length, i, bytes);
        int left = pen + g.left;
        int top = baseline - g.top;
        for (const glyph_ink_run& run : g.runs)
            p.span(top + run.row, left + run.left, left + run.right, ink);
        // Advances are given per byte: a character takes those of its bytes.
        int advance = g.advance;
        if (advances) {
            // For a two-byte character with advances 7 and 5, the pen moves 12.
            advance = 0;
            for (int k = i; k < i + bytes; ++k)
                advance += advances[k];
        }
        // The underlined character gets a line one pixel below the baseline, as wide as the
        // glyph's own advance.
        if (underline >= i && underline < i + bytes)
            p.span(baseline + 1, pen, pen + g.advance, ink);
        pen += advance;
    }
    // Underline and strike-out span the whole drawn width: with descent 3 the underline sits 1
    // below the baseline, and with em 12 the strike-out sits 4 above.
    if (font && font->log.lfUnderline)
        p.span(baseline + std::max(1, strike.descent / 2), x, pen, ink);
    if (font && font->log.lfStrikeOut)
        p.span(baseline - strike.em / 3, x, pen, ink);
    return pen - x;
}

// With advances given, one per byte, the width is their sum; otherwise the strike measures the
// text.
static int text_width(const glyph_strike& strike, const char* text, int length, const int* advances)
{
    if (!advances)
        return strike.text_width(text, length);
    int width = 0;
    for (int i = 0; i < length; ++i)
        width += advances[i];
    return width;
}

BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length,
                 const int* advances)
{
    if (!dc || (length > 0 && !text))
        return FALSE;
    const glyph_strike* strike = context_strike(*dc);
    if (!strike)
        return FALSE;
    UINT align = dc->state.text_align;
    // With TA_UPDATECP the given x and y are ignored in favour of the current position.
    if (align & TA_UPDATECP) {
        x = dc->state.position.x;
        y = dc->state.position.y;
    }
    int n = int(length);
    int width = text_width(*strike, text, n, advances);
    int left = x;
    // TA_CENTER shares its bits with TA_RIGHT, so it is tested first and in full; for width 40 at
    // x = 100 the text starts at 80. TA_BASELINE and TA_BOTTOM below follow the same order.
    if ((align & TA_CENTER) == TA_CENTER)
        left = x - width / 2;
    else if (align & TA_RIGHT)
        left = x - width;
    // With top alignment y is the top of the cell, so the baseline lies one ascent below it.
    int baseline = y + strike->ascent;
    if ((align & TA_BASELINE) == TA_BASELINE)
        baseline = y;
    else if (align & TA_BOTTOM)
        baseline = y - strike->descent;

    // Clipping to the rectangle narrows the clip region for this call only.
    bool clip_to_rect = rect && (options & ETO_CLIPPED);
    // The clip state is saved before IntersectClipRect narrows it, so it can be put back
    // afterwards.
    bool was_clipped = dc->state.clipped;
    rect_list previous_clip = dc->state.clip;
    if (clip_to_rect)
        IntersectClipRect(dc, rect->left, rect->top, rect->right, rect->bottom);
    {
        // The painter lives only in this block, so it is gone before the clip is restored.
        painter p(*dc);
        if (p.can_draw()) {
            // ETO_OPAQUE fills the given rectangle. Failing that, opaque background mode fills the
            // text's cell, and nothing is filled for empty text.
            if (rect && (options & ETO_OPAQUE))
                p.fill(device_rect(*dc, *rect), p.native(dc->state.bk_colour));
            else if (dc->state.bk_mode == OPAQUE && n > 0)
                p.fill(device_rect(*dc, RECT{left, baseline - strike->ascent, left + width,
                                             baseline + strike->descent}),
                       p.native(dc->state.bk_colour));
            POINT origin = device_point(*dc, left, baseline);
            draw_glyphs(p, *dc, *strike, text, n, origin.x, origin.y, advances, -1);
        }
    }
    if (clip_to_rect) {
        dc->state.clipped = was_clipped;
        dc->state.clip = std::move(previous_clip);
        dc->clip_changed();
    }
    // A centred text leaves the position where it is.
    if ((align & TA_UPDATECP) && (align & TA_CENTER) != TA_CENTER)
        dc->state.position.x = (align & TA_RIGHT) ? x - width : x + width;
    return TRUE;
}

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int length)
{
    // A negative length fails here rather than turning into a huge UINT.
    if (length < 0)
        return FALSE;
    return ExtTextOutA(dc, x, y, 0, nullptr, text, UINT(length), nullptr);
}

BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, SIZE* size)
{
    if (!dc || !size || length < 0 || (length > 0 && !text))
        return FALSE;
    const glyph_strike* strike = context_strike(*dc);
    if (!strike)
        return FALSE;
    size->cx = strike->text_width(text, length);
    size->cy = strike->height();
    return TRUE;
}

BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics)
{
    if (!dc || !metrics)
        return FALSE;
    const glyph_strike* strike = context_strike(*dc);
    if (!strike)
        return FALSE;
    // Filled in a zeroed local and copied out only on success, so a failure leaves the caller's
    // struct untouched.
    TEXTMETRICA m{};
    m.tmHeight = strike->height();
    m.tmAscent = strike->ascent;
    m.tmDescent = strike->descent;
    m.tmInternalLeading = std::max(0, strike->height() - strike->em);
    m.tmAveCharWidth = strike->average_width;
    m.tmMaxCharWidth = strike->max_width;
    m.tmWeight = strike->bold ? FW_BOLD : FW_NORMAL;
    m.tmDigitizedAspectX = 96;
    m.tmDigitizedAspectY = 96;
    m.tmFirstChar = ' ';
    m.tmLastChar = char(0xFF);
    m.tmDefaultChar = '?';
    m.tmBreakChar = ' ';
    m.tmItalic = BYTE(strike->italic);
    const gdi_font* font = dc->state.font;
    m.tmUnderlined = font ? font->log.lfUnderline : 0;
    m.tmStruckOut = font ? font->log.lfStrikeOut : 0;
    // The pitch bit is set for variable-pitch fonts.
    m.tmPitchAndFamily =
        BYTE(TMPF_TRUETYPE | (strike->fixed_pitch ? FF_MODERN : TMPF_FIXED_PITCH | FF_SWISS));
    m.tmCharSet = ANSI_CHARSET;
    *metrics = m;
    return TRUE;
}

// A null buffer asks for the size needed: the name's length plus its terminator. Otherwise at most
// size - 1 characters are copied and terminated, and the count copied is returned: a 5-character
// name into size 4 gives 3.
int GetTextFaceA(HDC dc, int size, LPSTR face)
{
    if (!dc || !dc->state.font)
        return 0;
    const char* name = dc->state.font->log.lfFaceName;
    // strnlen stops at LF_FACESIZE - 1 even if the stored name has no terminator.
    int length = int(strnlen(name, LF_FACESIZE - 1));
    if (!face)
        return length + 1;
    if (size <= 0)
        return 0;
    int n = std::min(length, size - 1);
    std::memcpy(face, name, size_t(n));
    face[n] = 0;
    return n;
}
