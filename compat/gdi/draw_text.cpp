// DrawText: lines of text laid out in a rectangle.

#include "compat/gdi/device_context.h"
#include "compat/gdi/gdi.h"
#include "compat/gdi/glyph_strike.h"
#include "compat/gdi/painter.h"
#include "compat/gdi/text_layout.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct text_line {
    std::string text;
    int underline = -1;  // the character after a single '&'
};

// Removes the '&' marks: "&&" is one '&', "&x" underlines x.
text_line without_prefixes(const std::string& raw, bool prefixes)
{
    text_line line;
    if (!prefixes) {
        line.text = raw;
        return line;
    }
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '&' && i + 1 < raw.size()) {
            ++i;
            if (raw[i] != '&')
                line.underline = int(line.text.size());
        } else if (raw[i] == '&') {
            continue;
        }
        line.text += raw[i];
    }
    return line;
}

// Single-line text has its CR and LF removed. Otherwise each LF ends a line, so "a\nb\n" gives
// "a", "b" and "". Empty text still yields one empty line.
std::vector<std::string> split_lines(const std::string& text, bool single)
{
    std::vector<std::string> lines;
    if (single) {
        std::string one;
        for (char c : text)
            if (c != '\r' && c != '\n')
                one += c;
        lines.push_back(one);
        return lines;
    }
    std::string current;
    for (char c : text) {
        if (c == '\r')
            continue;
        if (c == '\n') {
            lines.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    lines.push_back(current);
    return lines;
}

// Breaks a line at spaces so that each piece fits the width (a word wider
// than the width stays whole).
void wrap(const glyph_strike& strike, const text_line& line, int width, std::vector<text_line>& out)
{
    const std::string& t = line.text;
    size_t start = 0;
    while (start < t.size()) {
        size_t end = start;
        size_t last_fit = std::string::npos;
        while (end < t.size()) {
            size_t next = t.find(' ', end);
            size_t word_end = next == std::string::npos ? t.size() : next;
            // Each candidate is measured from start to a word's end. The first word is always
            // taken, and the loop stops at the first later word end that no longer fits.
            if (strike.text_width(t.data() + start, int(word_end - start)) > width &&
                last_fit != std::string::npos)
                break;
            last_fit = word_end;
            end = next == std::string::npos ? t.size() : next + 1;
        }
        if (last_fit == std::string::npos)
            last_fit = t.size();
        text_line piece;
        piece.text = t.substr(start, last_fit - start);
        // The underline position moves to the piece that holds it. A mark that falls on skipped
        // spaces is lost.
        if (line.underline >= int(start) && line.underline < int(last_fit))
            piece.underline = line.underline - int(start);
        out.push_back(piece);
        start = last_fit;
        while (start < t.size() && t[start] == ' ')
            ++start;
    }
    // An empty line still produces one piece, so blank lines keep their height.
    if (t.empty())
        out.push_back(line);
}

// Cuts a line that is too wide and ends it with "...".
void end_ellipsis(const glyph_strike& strike, text_line& line, int width)
{
    if (strike.text_width(line.text.data(), int(line.text.size())) <= width)
        return;
    int dots = strike.text_width("...", 3);
    // Characters are removed until the text plus "..." fits. A width narrower than the dots leaves
    // "..." alone.
    while (!line.text.empty() && strike.text_width(line.text.data(), int(line.text.size())) + dots > width)
        line.text.pop_back();
    line.text += "...";
    // An underline on the dots, or past the cut, is dropped.
    if (line.underline >= int(line.text.size()) - 3)
        line.underline = -1;
}

}  // namespace

int DrawTextA(HDC dc, LPCSTR text, int length, RECT* rect, UINT format)
{
    if (!dc || !rect || !text)
        return 0;
    const glyph_strike* strike = context_strike(*dc);
    if (!strike)
        return 0;
    // A negative length means the text ends at its terminating zero.
    std::string raw(text, length < 0 ? std::strlen(text) : size_t(length));
    if (format & DT_EXPANDTABS)
        for (char& c : raw)
            if (c == '\t')
                c = ' ';
    bool single = format & DT_SINGLELINE;
    int width = rect->right - rect->left;
    std::vector<text_line> lines;
    for (const std::string& piece : split_lines(raw, single)) {
        text_line line = without_prefixes(piece, !(format & DT_NOPREFIX));
        if ((format & DT_WORDBREAK) && !single)
            wrap(*strike, line, width, lines);
        else
            lines.push_back(line);
    }
    if (format & DT_END_ELLIPSIS)
        for (text_line& line : lines)
            end_ellipsis(*strike, line, width);

    int line_height = strike->height();
    int total = line_height * int(lines.size());
    int top = rect->top;
    // Vertical placement applies only to a single line. For example, a 0..100 rectangle with line
    // height 20 centres the line at top 40.
    if (single && (format & DT_VCENTER))
        top = rect->top + (rect->bottom - rect->top - line_height) / 2;
    else if (single && (format & DT_BOTTOM))
        top = rect->bottom - line_height;

    // Only measures. It sets right and bottom from the widest line and the line count, and draws
    // nothing.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const text_line& line : lines)
            widest = std::max(widest, strike->text_width(line.text.data(), int(line.text.size())));
        rect->right = rect->left + widest;
        rect->bottom = rect->top + total;
        return total;
    }

    // IntersectClipRect changes the context's clip, so the previous clip is kept and restored
    // after drawing.
    bool was_clipped = dc->state.clipped;
    rect_list previous_clip = dc->state.clip;
    bool clip = !(format & DT_NOCLIP);
    if (clip)
        IntersectClipRect(dc, rect->left, rect->top, rect->right, rect->bottom);
    {
        painter p(*dc);
        if (p.can_draw()) {
            int y = top;
            for (const text_line& line : lines) {
                int n = int(line.text.size());
                int w = strike->text_width(line.text.data(), n);
                int x = rect->left;
                if (format & DT_CENTER)
                    x = rect->left + (width - w) / 2;
                else if (format & DT_RIGHT)
                    x = rect->right - w;
                // The opaque background covers only each line's text width, not the whole
                // rectangle.
                if (dc->state.bk_mode == OPAQUE && n > 0)
                    p.fill(device_rect(*dc, RECT{x, y, x + w, y + line_height}),
                           p.native(dc->state.bk_colour));
                // Glyphs are placed from their baseline, which is the line's top plus the ascent,
                // in device coordinates.
                POINT origin = device_point(*dc, x, y + strike->ascent);
                draw_glyphs(p, *dc, *strike, line.text.data(), n, origin.x, origin.y, nullptr,
                            line.underline);
                y += line_height;
            }
        }
    }
    if (clip) {
        dc->state.clipped = was_clipped;
        dc->state.clip = std::move(previous_clip);
        dc->clip_changed();
    }
    // Reports the text height plus any vertical offset. The centred example above returns 40 + 20
    // = 60.
    return top - rect->top + total;
}
