/*
 * Checks the built-in cursor and bitmap tables and the bitmaps that LoadBitmapA builds from them.
 * find_picture_resource looks up an entry by kind and id. Each kind has its own ids, so an id that
 * exists for cursors need not exist for bitmaps. Each bitmap is checked by reading single pixels
 * through a memory device context and comparing them with the table's character rows and palette.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "compat/bitmap_resources.h"
#include "compat/gdi/gdi.h"
#include "resources/picture_resources.h"

namespace {

// Selects the bitmap into a fresh memory DC to read one pixel. It then puts the DC's previous
// object back before deleting the DC, so the bitmap is not left selected in a DC that no longer
// exists.
uint32_t pixel_at(HBITMAP bitmap, int x, int y)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    COLORREF colour = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return colour;
}

}  // namespace

TEST(picture_resources, the_cursors_the_windows_set_are_drawn_with_their_hot_spot_inside)
{
    for (uint16_t id : {104, 105, 112, 113, 114, 115, 116, 117, 119}) {
        SCOPED_TRACE(id);
        const picture_resource* cursor = find_picture_resource(picture_resource::kind_cursor, id);
        ASSERT_NE(cursor, nullptr);
        EXPECT_LE(cursor->width, 32);
        EXPECT_LE(cursor->height, 32);
        // Hot spots count from 0, so a hot spot must be strictly less than the width and height.
        // For a 32-pixel cursor that means 31 at most.
        EXPECT_LT(cursor->hot_x, cursor->width);
        EXPECT_LT(cursor->hot_y, cursor->height);
    }
    EXPECT_EQ(find_picture_resource(picture_resource::kind_cursor, 106), nullptr);
    // Id 104 is listed above as a cursor, yet there is no bitmap with that id: lookups keep the
    // two kinds apart.
    EXPECT_EQ(find_picture_resource(picture_resource::kind_bitmap, 104), nullptr);
}

TEST(picture_resources, bitmaps_load_as_the_program_draws_them)
{
    // The integer id is passed in place of a name, cast to the string pointer type, as LoadBitmapA
    // accepts.
    HBITMAP mark = LoadBitmapA(nullptr, reinterpret_cast<LPCSTR>(147));
    ASSERT_NE(mark, nullptr);
    BITMAP info{};
    // GetObjectA returns the number of bytes it filled in, so zero means the handle was not a
    // bitmap.
    ASSERT_GT(GetObjectA(mark, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, 8);
    EXPECT_EQ(info.bmHeight, 8);
    EXPECT_EQ(info.bmBitsPixel, 1);
    // First row "####....", last row ".####...".
    EXPECT_EQ(pixel_at(mark, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(pixel_at(mark, 4, 0), RGB(255, 255, 255));
    EXPECT_EQ(pixel_at(mark, 0, 7), RGB(255, 255, 255));
    EXPECT_EQ(pixel_at(mark, 1, 7), RGB(0, 0, 0));
    DeleteObject(mark);

    HBITMAP close = LoadBitmapA(nullptr, reinterpret_cast<LPCSTR>(151));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(pixel_at(close, 0, 0), RGB(0xC0, 0xC0, 0xC0));
    // The cross's middle, row 4 ".......##.......".
    EXPECT_EQ(pixel_at(close, 7, 4), RGB(0, 0, 0));
    DeleteObject(close);

    // Many colours: 24 bits, rows of three bytes padded to four.
    HBITMAP splash = LoadBitmapA(nullptr, reinterpret_cast<LPCSTR>(125));
    ASSERT_NE(splash, nullptr);
    ASSERT_GT(GetObjectA(splash, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, 480);
    EXPECT_EQ(info.bmHeight, 240);
    EXPECT_EQ(info.bmBitsPixel, 24);
    const picture_resource* picture = find_picture_resource(picture_resource::kind_bitmap, 125);
    // Checks all four corners and one inside point. A mix-up in row order or row length would move
    // at least one of them, wherever the picture differs there.
    for (POINT p : {POINT{0, 0}, POINT{479, 0}, POINT{300, 112}, POINT{0, 239}, POINT{479, 239}}) {
        // Packs the point into one number for the trace. For example, (300, 112) reads 300112.
        SCOPED_TRACE(p.x * 1000 + p.y);
        // The rows form one row-major string of palette keys, width characters per row. For (300,
        // 112) the index is 112 * 480 + 300 = 54060.
        char key = picture->rows[p.y * picture->width + p.x];
        // The key's position in palette_keys is the index into palette. Each entry is stored as
        // 0xRRGGBB and is split into bytes for the RGB macro.
        uint32_t rgb = picture->palette[std::strchr(picture->palette_keys, key) - picture->palette_keys];
        EXPECT_EQ(pixel_at(splash, p.x, p.y), RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF));
    }
    DeleteObject(splash);

    // An id with no table entry loads as a null handle.
    EXPECT_EQ(LoadBitmapA(nullptr, reinterpret_cast<LPCSTR>(9999)), nullptr);
}
