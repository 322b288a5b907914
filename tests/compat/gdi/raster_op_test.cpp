/*
 * Checks the raster operations. A round trip draws every primitive twice in a self-inverting mode
 * and expects the canvas back unchanged. Each binary mode is checked against a formula on a fixed
 * pen and destination. Blits are checked against their truth tables over every combination of
 * source, destination and pattern bits. One test pins down that drawn pixels get a zero fourth
 * byte while untouched pixels keep theirs.
 */
#include "gdi_canvas.h"

#include <gtest/gtest.h>

#include <random>

namespace {
// Fills the canvas with a repeatable pseudo-random picture: seed 7 gives the same pixels each run,
// and the mask keeps the fourth byte zero, as drawing writes it, so a double pass can compare
// equal to the start.
void scribble(gdi_canvas& c)
{
    std::mt19937 random(7);
    for (int i = 0; i < c.w * c.h; ++i)
        c.bits[i] = random() & 0x00FFFFFF;
}

// Runs each kind of output once (lines, shapes, polygon, polyline, arc and both text calls), so
// the round trip covers pen, brush and glyph output in the current mode.
void draw_everything(HDC dc)
{
    MoveToEx(dc, 1, 1, nullptr);
    LineTo(dc, 30, 17);
    LineTo(dc, 3, 20);
    Rectangle(dc, 4, 4, 20, 12);
    Ellipse(dc, 10, 2, 30, 22);
    const POINT triangle[] = {{2, 2}, {28, 5}, {9, 21}};
    Polygon(dc, triangle, 3);
    POINT line[] = {{0, 23}, {31, 0}};
    Polyline(dc, line, 2);
    Arc(dc, 0, 0, 31, 23, 31, 12, 0, 12);
    TextOutA(dc, 2, 2, "Ag&K", 4);
    RECT r{3, 3, 29, 20};
    DrawTextA(dc, "XOR text", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
}  // namespace

TEST(raster_ops, inverting_modes_drawn_twice_restore_every_pixel)
{
    // Each mode undoes itself: with XOR, (d ^ p) ^ p gives back d, and NOT and NOT-XOR likewise
    // return d on the second pass.
    for (int mode : {R2_NOT, R2_XORPEN, R2_NOTXORPEN}) {
        SCOPED_TRACE(mode);
        gdi_canvas c(32, 24);
        scribble(c);
        std::vector<uint32_t> before = c.snapshot();
        selected_object pen(c.dc, CreatePen(PS_SOLID, 1, RGB(200, 100, 50)));
        selected_object brush(c.dc, CreateSolidBrush(RGB(30, 60, 90)));
        SetROP2(c.dc, mode);
        SetBkMode(c.dc, TRANSPARENT);
        SetTextColor(c.dc, RGB(255, 255, 255));
        draw_everything(c.dc);
        // The first pass must change something, or the equality after the second pass would prove
        // nothing.
        EXPECT_NE(c.snapshot(), before);
        draw_everything(c.dc);
        EXPECT_EQ(c.snapshot(), before);
    }
}

TEST(raster_ops, invert_rect_and_focus_rect_twice_restore)
{
    gdi_canvas c(16, 16);
    scribble(c);
    std::vector<uint32_t> before = c.snapshot();
    RECT r{2, 3, 11, 14};
    InvertRect(c.dc, &r);
    // Inverting also clears the fourth byte, hence the mask on the complement of the saved pixel.
    EXPECT_EQ(c.at(2, 3), ~before[3 * 16 + 2] & 0x00FFFFFF);
    InvertRect(c.dc, &r);
    EXPECT_EQ(c.snapshot(), before);
    DrawFocusRect(c.dc, &r);
    EXPECT_NE(c.snapshot(), before);
    DrawFocusRect(c.dc, &r);
    EXPECT_EQ(c.snapshot(), before);
}

TEST(raster_ops, every_binary_mode_combines_pen_and_destination)
{
    const uint32_t d = 0x00F0CC0F, p = 0x00AA55AA;
    // Entry 0 is padding, so the table is indexed by the mode number itself, R2_BLACK being 1 and
    // R2_WHITE 16. For R2_XORPEN, 0xF0CC0F ^ 0xAA55AA gives 0x5A99A5.
    const uint32_t expected[17] = {0,     0,        ~(d | p), d & ~p, ~p, p & ~d, ~d,    d ^ p,     ~(d & p),
                                   d & p, ~(d ^ p), d,        d | ~p, p,  p | ~d, p | d, 0xFFFFFFFF};
    for (int mode = R2_BLACK; mode <= R2_WHITE; ++mode) {
        SCOPED_TRACE(mode);
        gdi_canvas c(2, 1, d);
        selected_object pen(c.dc, CreatePen(PS_SOLID, 1, RGB(0xAA, 0x55, 0xAA)));
        SetROP2(c.dc, mode);
        MoveToEx(c.dc, 0, 0, nullptr);
        LineTo(c.dc, 1, 0);
        EXPECT_EQ(c.at(0, 0), expected[mode] & 0x00FFFFFF);
        // The line stops before its end point at x 1, so that pixel keeps the destination.
        EXPECT_EQ(c.at(1, 0), d);
    }
}

TEST(raster_ops, drawing_writes_zero_in_the_fourth_byte_and_leaves_other_pixels_alone)
{
    // Trace: the first line copies the black pen over x 0 and 1, giving 0. R2_NOT then turns x 1
    // into 0x00FFFFFF and x 2 from 0xFF123456 into 0x00EDCBA9. x 3 is never touched and keeps its
    // 0xFF byte.
    gdi_canvas c(4, 1, 0xFF123456);
    MoveToEx(c.dc, 0, 0, nullptr);
    LineTo(c.dc, 2, 0);
    SetROP2(c.dc, R2_NOT);
    MoveToEx(c.dc, 1, 0, nullptr);
    LineTo(c.dc, 3, 0);
    EXPECT_EQ(c.at(0, 0), 0x00000000u);
    EXPECT_EQ(c.at(1, 0), 0x00FFFFFFu);
    EXPECT_EQ(c.at(2, 0), 0x00EDCBA9u);
    EXPECT_EQ(c.at(3, 0), 0xFF123456u);
}

TEST(raster_ops, blit_operations_follow_their_truth_tables)
{
    // Destination, source and pattern each hold 0 and 1 bit patterns in 2 x 2 pixels.
    const uint32_t dst[4] = {0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF};
    // Together with dst, the four pixels hold every pairing of source and destination bits, and
    // the outer loop supplies both pattern values.
    const uint32_t src[4] = {0x000000, 0x000000, 0xFFFFFF, 0xFFFFFF};
    struct row {
        const char* name;
        DWORD rop;
        uint32_t (*f)(uint32_t p, uint32_t s, uint32_t d);
    };
    const row rows[] = {
        {"SRCCOPY", SRCCOPY, [](uint32_t, uint32_t s, uint32_t) { return s; }},
        {"SRCPAINT", SRCPAINT, [](uint32_t, uint32_t s, uint32_t d) { return s | d; }},
        {"SRCAND", SRCAND, [](uint32_t, uint32_t s, uint32_t d) { return s & d; }},
        {"SRCINVERT", SRCINVERT, [](uint32_t, uint32_t s, uint32_t d) { return s ^ d; }},
        {"SRCERASE", SRCERASE, [](uint32_t, uint32_t s, uint32_t d) { return s & ~d; }},
        {"NOTSRCCOPY", NOTSRCCOPY, [](uint32_t, uint32_t s, uint32_t) { return ~s; }},
        {"NOTSRCERASE", NOTSRCERASE, [](uint32_t, uint32_t s, uint32_t d) { return ~(s | d); }},
        {"MERGECOPY", MERGECOPY, [](uint32_t p, uint32_t s, uint32_t) { return p & s; }},
        {"MERGEPAINT", MERGEPAINT, [](uint32_t, uint32_t s, uint32_t d) { return ~s | d; }},
        {"PATCOPY", PATCOPY, [](uint32_t p, uint32_t, uint32_t) { return p; }},
        {"PATPAINT", PATPAINT, [](uint32_t p, uint32_t s, uint32_t d) { return p | ~s | d; }},
        {"PATINVERT", PATINVERT, [](uint32_t p, uint32_t, uint32_t d) { return p ^ d; }},
        {"DSTINVERT", DSTINVERT, [](uint32_t, uint32_t, uint32_t d) { return ~d; }},
        {"BLACKNESS", BLACKNESS, [](uint32_t, uint32_t, uint32_t) { return 0u; }},
        {"WHITENESS", WHITENESS, [](uint32_t, uint32_t, uint32_t) { return 0xFFFFFFu; }},
    };
    for (uint32_t pattern : {0x000000u, 0xFFFFFFu})
        for (const row& r : rows) {
            SCOPED_TRACE(std::string(r.name) + (pattern ? " white pattern" : " black pattern"));
            gdi_canvas d(2, 2), s(2, 2);
            for (int i = 0; i < 4; ++i) {
                d.bits[i] = dst[i];
                s.bits[i] = src[i];
            }
            selected_object brush(d.dc, CreateSolidBrush(pattern ? RGB(255, 255, 255) : 0));
            BitBlt(d.dc, 0, 0, 2, 2, s.dc, 0, 0, r.rop);
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(d.bits[i], r.f(pattern, src[i], dst[i]) & 0xFFFFFF) << i;
        }
}
