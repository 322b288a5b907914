/*
 * Checks clipping. One table of drawing calls runs against a clip shaped as two columns with a
 * band removed: each call must leave every pixel outside it white and change at least one inside.
 * Further cases cover SaveDC and RestoreDC, the coordinate spaces of clip regions versus clip
 * rectangles, and combining regions.
 */
#include "gdi_canvas.h"

#include <gtest/gtest.h>

#include <functional>

// The default canvas background, so any other value means something was drawn.
constexpr uint32_t white = 0x00FFFFFF;

namespace {
// Every drawing call, each covering the whole 16 x 16 canvas or most of it.
const std::pair<const char*, std::function<void(HDC, HDC)>> drawing_calls[] = {
    {"LineTo",
     [](HDC dc, HDC) {
         for (int y = 0; y < 16; ++y) {
             MoveToEx(dc, 0, y, nullptr);
             LineTo(dc, 16, y);
         }
     }},
    {"Rectangle", [](HDC dc, HDC) { Rectangle(dc, 0, 0, 16, 16); }},
    {"FillRect",
     [](HDC dc, HDC) {
         RECT r{0, 0, 16, 16};
         FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
     }},
    {"InvertRect",
     [](HDC dc, HDC) {
         RECT r{0, 0, 16, 16};
         InvertRect(dc, &r);
     }},
    {"Ellipse", [](HDC dc, HDC) { Ellipse(dc, -8, -8, 24, 24); }},
    {"Polygon",
     [](HDC dc, HDC) {
         const POINT p[] = {{0, 0}, {16, 0}, {16, 16}, {0, 16}};
         Polygon(dc, p, 4);
     }},
    {"SetPixel",
     [](HDC dc, HDC) {
         for (int y = 0; y < 16; ++y)
             for (int x = 0; x < 16; ++x)
                 SetPixel(dc, x, y, 0);
     }},
    {"PatBlt", [](HDC dc, HDC) { PatBlt(dc, 0, 0, 16, 16, BLACKNESS); }},
    {"BitBlt", [](HDC dc, HDC source) { BitBlt(dc, 0, 0, 16, 16, source, 0, 0, SRCCOPY); }},
    {"StretchBlt", [](HDC dc, HDC source) { StretchBlt(dc, 0, 0, 16, 16, source, 0, 0, 8, 8, SRCCOPY); }},
    {"TextOut",
     [](HDC dc, HDC) {
         SetBkMode(dc, OPAQUE);
         // An opaque black background fills each string's cell, not just its glyphs, so the text
         // marks more pixels.
         SetBkColor(dc, 0);
         for (int y = -4; y < 16; y += 4)
             TextOutA(dc, -2, y, "WWWWWW", 6);
     }},
};
}  // namespace

TEST(clip, a_clip_region_limits_every_drawing_call)
{
    gdi_canvas source(16, 16, 0x00000000);
    for (const auto& [name, draw] : drawing_calls) {
        SCOPED_TRACE(name);
        gdi_canvas c(16, 16);
        // Two rectangles with a hole between them.
        HRGN region = CreateRectRgn(2, 2, 6, 14);
        HRGN other = CreateRectRgn(10, 2, 14, 14);
        CombineRgn(region, region, other, RGN_OR);
        SelectClipRgn(c.dc, region);
        // Both regions are deleted right after selection, so the context must keep its own copy of
        // the clip.
        DeleteObject(region);
        DeleteObject(other);
        ExcludeClipRect(c.dc, 2, 6, 14, 8);
        // A black brush makes filled shapes differ from the white background; the default pen is
        // already black.
        SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
        draw(c.dc, source.dc);
        int inside = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                bool allowed =
                    ((x >= 2 && x < 6) || (x >= 10 && x < 14)) && y >= 2 && y < 14 && !(y >= 6 && y < 8);
                if (!allowed) {
                    EXPECT_EQ(c.at(x, y), white) << x << "," << y;
                }
                inside += allowed && c.at(x, y) != white;
            }
        // Requiring at least one changed pixel inside stops a call that draws nothing from
        // passing.
        EXPECT_GT(inside, 0);
    }
}

TEST(clip, restore_dc_brings_back_the_previous_clip_and_state)
{
    gdi_canvas c(8, 8);
    IntersectClipRect(c.dc, 0, 0, 4, 4);
    int saved = SaveDC(c.dc);
    // The first save on a context is level 1.
    EXPECT_EQ(saved, 1);
    IntersectClipRect(c.dc, 0, 0, 2, 2);
    SetROP2(c.dc, R2_NOT);
    SelectObject(c.dc, GetStockObject(NULL_PEN));
    RECT box{};
    EXPECT_EQ(GetClipBox(c.dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 2);
    EXPECT_TRUE(RestoreDC(c.dc, -1));
    GetClipBox(c.dc, &box);
    EXPECT_EQ(box.right, 4);
    EXPECT_EQ(GetROP2(c.dc), R2_COPYPEN);
    // The restore also brings back the raster mode and pen changed after the save.
    EXPECT_EQ(GetCurrentObject(c.dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    // Level 1 was consumed by the restore above, so asking for it again fails.
    EXPECT_FALSE(RestoreDC(c.dc, 1));
    SelectClipRgn(c.dc, nullptr);
    EXPECT_TRUE(PtVisible(c.dc, 7, 7));
}

TEST(clip, clip_regions_are_in_device_coordinates_and_clip_rects_in_logical_ones)
{
    gdi_canvas c(8, 8);
    SetViewportOrgEx(c.dc, 2, 2, nullptr);
    // With the origin at (2,2), logical 0..2 is device 2..3, yet GetClipBox reports it back in
    // logical units.
    IntersectClipRect(c.dc, 0, 0, 2, 2);  // device 2..3
    RECT box{};
    GetClipBox(c.dc, &box);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 2);
    EXPECT_TRUE(PtVisible(c.dc, 1, 1));
    // Logical (2,2) is device (4,4), outside the clip.
    EXPECT_FALSE(PtVisible(c.dc, 2, 2));
    HRGN region = CreateRectRgn(0, 0, 2, 2);
    SelectClipRgn(c.dc, region);
    DeleteObject(region);
    // The region is taken as device 0..1, which is logical -2..-1 under this origin.
    EXPECT_TRUE(PtVisible(c.dc, -2, -2));
    EXPECT_FALSE(PtVisible(c.dc, 0, 0));
}

TEST(clip, region_operations)
{
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    HRGN b = CreateRectRgn(5, 5, 15, 15);
    // An empty region made only to receive each combination.
    HRGN r = CreateRectRgn(0, 0, 0, 0);
    struct row {
        int mode;
        int result;
        POINT in, out;
    };
    // With a as 0..9 and b as 5..14, AND is the 5..9 square, while OR, XOR and DIFF give
    // non-rectangular shapes; COPY is a copy of a.
    const row rows[] = {{RGN_AND, SIMPLEREGION, {7, 7}, {2, 2}},
                        {RGN_OR, COMPLEXREGION, {12, 12}, {12, 2}},
                        {RGN_XOR, COMPLEXREGION, {2, 2}, {7, 7}},
                        {RGN_DIFF, COMPLEXREGION, {2, 7}, {7, 7}},
                        {RGN_COPY, SIMPLEREGION, {7, 7}, {12, 12}}};
    for (const row& x : rows) {
        SCOPED_TRACE(x.mode);
        EXPECT_EQ(CombineRgn(r, a, b, x.mode), x.result);
        EXPECT_TRUE(PtInRegion(r, x.in.x, x.in.y));
        EXPECT_FALSE(PtInRegion(r, x.out.x, x.out.y));
    }
    CombineRgn(r, a, b, RGN_XOR);
    HRGN again = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(again, r, b, RGN_XOR);
    // XOR with b twice gives back a.
    EXPECT_TRUE(EqualRgn(again, a));
    RECT box{};
    EXPECT_EQ(GetRgnBox(r, &box), COMPLEXREGION);
    // The XOR of both squares spans 0 to 15 across.
    EXPECT_EQ(box.right, 15);
    for (HRGN h : {a, b, r, again})
        DeleteObject(h);
}
