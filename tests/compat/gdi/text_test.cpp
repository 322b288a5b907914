/*
 * Checks text measuring and drawing. It covers how font heights map to metrics, how face names map
 * to fonts, and that extents add up character by character. It also checks where TextOutA,
 * ExtTextOutA and DrawTextA put ink under each alignment, background mode, clip, line break and
 * prefix. ink_box finds the non-white pixels, and selected_font builds a font and hands it to
 * selected_object. Each test then compares the ink box against measured extents and metrics.
 */
#include "gdi_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

constexpr uint32_t white = 0x00FFFFFF;

namespace {
// The box of the pixels that are not white; right and bottom exclusive.
RECT ink_box(gdi_canvas& c)
{
    // The box starts inverted, left at the width and right at 0, so a canvas with no ink returns
    // left greater than right; each ink pixel widens it.
    RECT box{c.w, c.h, 0, 0};
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x)
            if (c.at(x, y) != white) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box;
}

struct selected_font : selected_object {
    // Builds an ANSI charset font with zero width, escapement and orientation and no underline or
    // strikeout, so only height, face, weight and italic vary.
    selected_font(HDC dc, int height, const char* face, int weight = FW_NORMAL, bool italic = false)
        : selected_object(dc,
                          CreateFontA(height, 0, 0, 0, weight, italic, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, face))
    {}
};
}  // namespace

TEST(text, negative_height_is_the_em_and_positive_the_cell)
{
    gdi_canvas c(4, 4);
    TEXTMETRICA m{};
    {
        selected_font font(c.dc, -12, "Arial");
        ASSERT_TRUE(GetTextMetricsA(c.dc, &m));
        // A negative height asks for the em, the cell less its internal leading; a positive one
        // asks for the whole cell.
        EXPECT_EQ(m.tmHeight - m.tmInternalLeading, 12);
        EXPECT_EQ(m.tmHeight, m.tmAscent + m.tmDescent);
        EXPECT_TRUE(m.tmPitchAndFamily & TMPF_FIXED_PITCH);  // set for a variable pitch
    }
    {
        selected_font font(c.dc, 20, "MS Sans Serif");
        GetTextMetricsA(c.dc, &m);
        EXPECT_EQ(m.tmHeight, 20);
    }
}

TEST(text, the_most_negative_height_gives_a_font_with_sound_metrics)
{
    // Heights can come from documents: the most negative one (whose em size has no
    // positive int) makes a font with sound metrics, never an overflow.
    gdi_canvas c(8, 8);
    selected_font font(c.dc, INT_MIN, "Arial");
    TEXTMETRICA m{};
    ASSERT_TRUE(GetTextMetricsA(c.dc, &m));
    EXPECT_GT(m.tmHeight, 0);
    EXPECT_EQ(m.tmHeight, m.tmAscent + m.tmDescent);
}

TEST(text, fixed_faces_map_to_a_fixed_pitch_font)
{
    gdi_canvas c(4, 4);
    selected_font font(c.dc, -12, "Lucida Console");
    SIZE i{}, w{};
    GetTextExtentPoint32A(c.dc, "iiii", 4, &i);
    GetTextExtentPoint32A(c.dc, "WWWW", 4, &w);
    // A fixed pitch font gives narrow and wide letters the same advance.
    EXPECT_EQ(i.cx, w.cx);
    TEXTMETRICA m{};
    GetTextMetricsA(c.dc, &m);
    // Clear here, matching the equal widths measured above.
    EXPECT_FALSE(m.tmPitchAndFamily & TMPF_FIXED_PITCH);
    selected_font sans(c.dc, -12, "Arial");
    GetTextExtentPoint32A(c.dc, "iiii", 4, &i);
    GetTextExtentPoint32A(c.dc, "WWWW", 4, &w);
    // Arial is proportional, so its i run must be narrower than its W run.
    EXPECT_LT(i.cx, w.cx);
}

TEST(text, arial_and_the_dialog_faces_are_measured_like_arial)
{
    // Layouts were measured in Arial: "Specular 1" is 9791 of Arial's 2048 units
    // to the em, about 48 pixels at 10 (a few more once hinted).
    if (std::FILE* f = std::fopen("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", "rb"))
        std::fclose(f);
    else
        GTEST_SKIP() << "fonts-liberation is not installed (scripts/setup installs it)";
    gdi_canvas c(4, 4);
    const char* text = "Specular 1";
    auto width = [&](const char* face) {
        selected_font font(c.dc, -10, face);
        SIZE size{};
        GetTextExtentPoint32A(c.dc, text, int(std::strlen(text)), &size);
        return size.cx;
    };
    const LONG arial = width("Arial");
    // 9791 / 2048 * 10 is about 47.8; the range leaves room for hinting.
    EXPECT_GE(arial, 46);
    EXPECT_LE(arial, 53);
    // The dialog face and the lower-case name must give Arial's exact width.
    EXPECT_EQ(width("MS Sans Serif"), arial);
    EXPECT_EQ(width("arial"), arial);
}

TEST(text, extent_is_the_sum_of_the_advances)
{
    gdi_canvas c(4, 4);
    for (const char* face : {"Arial", "Small Fonts", "Courier New"}) {
        SCOPED_TRACE(face);
        selected_font font(c.dc, -11, face, FW_BOLD);
        const char* text = "Quick, brown fox: 1/2";
        int sum = 0;
        for (const char* p = text; *p; ++p) {
            SIZE one{};
            GetTextExtentPoint32A(c.dc, p, 1, &one);
            sum += one.cx;
        }
        SIZE all{};
        ASSERT_TRUE(GetTextExtentPoint32A(c.dc, text, int(std::strlen(text)), &all));
        // Equal totals mean no pair of characters changes the width when measured together.
        EXPECT_EQ(all.cx, sum);
        TEXTMETRICA m{};
        GetTextMetricsA(c.dc, &m);
        // The extent's height is the font's cell height, and the weight asked for is reported
        // back.
        EXPECT_EQ(all.cy, m.tmHeight);
        EXPECT_EQ(m.tmWeight, FW_BOLD);
    }
}

TEST(text, text_out_draws_within_its_cell_at_each_alignment)
{
    gdi_canvas c(80, 40);
    selected_font font(c.dc, -14, "Arial");
    SetBkMode(c.dc, TRANSPARENT);
    SIZE size{};
    GetTextExtentPoint32A(c.dc, "Hg", 2, &size);
    TEXTMETRICA m{};
    GetTextMetricsA(c.dc, &m);
    struct row {
        UINT align;
        int left, top;  // where the cell should start, for the reference point (40, 20)
    };
    // For the reference point (40,20), TA_RIGHT puts the cell's right edge at 40. TA_CENTER |
    // TA_BOTTOM centres the cell on 40 with its bottom at 20. TA_BASELINE puts the baseline at 20,
    // so the top is 20 minus the ascent.
    const row rows[] = {{TA_LEFT | TA_TOP, 40, 20},
                        {TA_RIGHT | TA_TOP, 40 - size.cx, 20},
                        {TA_CENTER | TA_BOTTOM, 40 - size.cx / 2, 20 - m.tmHeight},
                        {TA_LEFT | TA_BASELINE, 40, 20 - m.tmAscent}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.align);
        c.fill(white);
        SetTextAlign(c.dc, r.align);
        TextOutA(c.dc, 40, 20, "Hg", 2);
        RECT ink = ink_box(c);
        // The one-pixel allowance on each side lets glyph ink stand past the advance box.
        EXPECT_GE(ink.left, r.left - 1);
        EXPECT_LE(ink.right, r.left + size.cx + 1);
        EXPECT_GE(ink.top, r.top);
        EXPECT_LE(ink.bottom, r.top + m.tmHeight);
        // "H" reaches the cap height, "g" the descender: the ink spans most of the cell.
        EXPECT_GT(ink.bottom - ink.top, m.tmHeight / 2);
    }
}

TEST(text, update_cp_moves_the_position_by_the_text_width)
{
    gdi_canvas c(60, 20);
    selected_font font(c.dc, -12, "Arial");
    SetTextAlign(c.dc, TA_UPDATECP);
    MoveToEx(c.dc, 3, 2, nullptr);
    // With TA_UPDATECP the arguments (0,0) are ignored: the text starts at the current position
    // (3,2) and moves it right by its width.
    TextOutA(c.dc, 0, 0, "abc", 3);
    SIZE size{};
    GetTextExtentPoint32A(c.dc, "abc", 3, &size);
    POINT p{};
    GetCurrentPositionEx(c.dc, &p);
    EXPECT_EQ(p.x, 3 + size.cx);
    EXPECT_EQ(p.y, 2);
}

TEST(text, glyphs_are_one_colour_with_no_grey_levels)
{
    gdi_canvas c(60, 30);
    selected_font font(c.dc, -16, "Arial", FW_NORMAL, true);
    SetTextColor(c.dc, RGB(255, 0, 0));
    SetBkMode(c.dc, TRANSPARENT);
    TextOutA(c.dc, 2, 2, "Rasa", 4);
    int ink = 0;
    for (int i = 0; i < c.w * c.h; ++i) {
        // Every pixel is either white or exactly the text red, so no glyph edge is blended.
        EXPECT_TRUE(c.bits[i] == white || c.bits[i] == 0x00FF0000u);
        ink += c.bits[i] != white;
    }
    // More than 20 ink pixels shows the text was drawn at all.
    EXPECT_GT(ink, 20);
}

TEST(text, opaque_background_fills_the_cell)
{
    gdi_canvas c(60, 30);
    selected_font font(c.dc, -12, "Arial");
    SetBkMode(c.dc, OPAQUE);
    SetBkColor(c.dc, RGB(0, 0, 255));
    TextOutA(c.dc, 5, 5, "ab", 2);
    SIZE size{};
    GetTextExtentPoint32A(c.dc, "ab", 2, &size);
    EXPECT_EQ(c.at(5, 5), 0x000000FFu);
    // The opaque cell spans size.cx by size.cy from (5,5): its last pixel is blue and the ones
    // just past it stay white.
    EXPECT_EQ(c.at(5 + size.cx - 1, 5 + size.cy - 1), 0x000000FFu);
    EXPECT_EQ(c.at(5 + size.cx, 5), white);
    EXPECT_EQ(c.at(5, 5 + size.cy), white);
}

TEST(text, ext_text_out_clips_to_and_fills_its_rectangle)
{
    gdi_canvas c(60, 30);
    selected_font font(c.dc, -20, "Arial");
    SetBkMode(c.dc, TRANSPARENT);
    SetBkColor(c.dc, RGB(0, 0, 255));
    RECT r{4, 4, 12, 30};
    // ETO_OPAQUE fills the rectangle with the background colour even in TRANSPARENT mode, and
    // ETO_CLIPPED keeps the wide glyphs inside it, so the ink box equals the rectangle exactly.
    ExtTextOutA(c.dc, 4, 4, ETO_CLIPPED | ETO_OPAQUE, &r, "WWWW", 4, nullptr);
    RECT ink = ink_box(c);
    EXPECT_EQ(ink.left, 4);
    EXPECT_EQ(ink.right, 12);
    EXPECT_EQ(ink.top, 4);
    EXPECT_EQ(ink.bottom, 30);
    EXPECT_EQ(c.at(4, 29), 0x000000FFu);
    int glyph_pixels = 0;
    // Glyphs draw in black, the default text colour, so zero-valued pixels inside the blue fill
    // are glyph ink.
    for (int y = 4; y < 30; ++y)
        for (int x = 4; x < 12; ++x)
            glyph_pixels += c.at(x, y) == 0;
    EXPECT_GT(glyph_pixels, 0);
    // The clip of the context is untouched afterwards.
    EXPECT_TRUE(PtVisible(c.dc, 50, 2));
}

TEST(text, draw_text_centres_a_single_line)
{
    gdi_canvas c(100, 40);
    selected_font font(c.dc, -12, "Arial");
    SetBkMode(c.dc, TRANSPARENT);
    RECT r{10, 5, 90, 35};
    SIZE size{};
    GetTextExtentPoint32A(c.dc, "Centre", 6, &size);
    DrawTextA(c.dc, "Centre", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    RECT ink = ink_box(c);
    // The cell is centred to the pixel; the ink is the cell's less its side bearings.
    int cell_left = 10 + (80 - size.cx) / 2;
    // With integer halving, a 37-pixel-wide cell would start at 10 + 43 / 2 = 31.
    int cell_top = 5 + (30 - size.cy) / 2;
    EXPECT_GE(ink.left, cell_left);
    EXPECT_LE(ink.right, cell_left + size.cx);
    // The ink's centre must lie within a pixel of 50, the middle of 10..90.
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 50.0, 1.0);
    EXPECT_GE(ink.top, cell_top);
    EXPECT_LE(ink.bottom, cell_top + size.cy);
}

TEST(text, draw_text_lines_prefixes_and_measuring)
{
    gdi_canvas c(100, 60);
    selected_font font(c.dc, -12, "Arial");
    TEXTMETRICA m{};
    GetTextMetricsA(c.dc, &m);
    RECT r{0, 0, 100, 60};
    // \n and \r\n each end a line, so three lines measure three cell heights. The width is that of
    // the widest line, three.
    EXPECT_EQ(DrawTextA(c.dc, "one\ntwo\r\nthree", -1, &r, DT_CALCRECT), 3 * m.tmHeight);
    SIZE three{};
    GetTextExtentPoint32A(c.dc, "three", 5, &three);
    EXPECT_EQ(r.right, three.cx);
    RECT p{0, 0, 100, 60};
    // A single & is dropped and && shows one &, so the measure equals that of Open & save.
    DrawTextA(c.dc, "&Open && save", -1, &p, DT_CALCRECT | DT_SINGLELINE);
    SIZE plain{};
    GetTextExtentPoint32A(c.dc, "Open & save", 11, &plain);
    EXPECT_EQ(p.right, plain.cx);
    RECT narrow{0, 0, 40, 60};
    // Wrapping to 40 pixels gives whole lines: the height is a multiple of the cell height, more
    // than one line tall, and the width stays within 40.
    EXPECT_EQ(DrawTextA(c.dc, "a few short words", -1, &narrow, DT_CALCRECT | DT_WORDBREAK) % m.tmHeight, 0);
    EXPECT_GT(narrow.bottom, m.tmHeight);
    EXPECT_LE(narrow.right, 40);
}

TEST(text, draw_text_clips_to_its_rectangle_unless_told_not_to)
{
    gdi_canvas c(100, 30);
    selected_font font(c.dc, -14, "Arial");
    SetBkMode(c.dc, TRANSPARENT);
    RECT r{0, 0, 20, 30};
    DrawTextA(c.dc, "WWWWWWWW", -1, &r, DT_SINGLELINE);
    // Clipped to its rectangle, the ink ends exactly at the rectangle's right edge, 20.
    EXPECT_EQ(ink_box(c).right, 20);
    c.fill(white);
    DrawTextA(c.dc, "WWWWWWWW", -1, &r, DT_SINGLELINE | DT_NOCLIP);
    // With DT_NOCLIP the eight W's run past 20.
    EXPECT_GT(ink_box(c).right, 20);
}
