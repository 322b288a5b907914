/*
 * Checks device-independent bitmap sections: row padding and the header read back, refusal of bad
 * headers, 8-bit colour tables, bottom-up row order, drawing at every depth, the dirty flag and
 * selection into one context. make_dib builds each bitmap from a header plus an optional colour
 * table. Most cases select it into a memory context, draw through that, and read the bitmap memory
 * directly.
 */
#include "compat/gdi/surface_dc.h"
#include "gdi_canvas.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
// The table follows the header directly, so viewed as BITMAPINFO its entries sit where bmiColors
// is.
struct info_with_table {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
};

HBITMAP make_dib(int width, int height, int bits, void** memory, info_with_table* info = nullptr)
{
    // Without a caller's table, a zeroed local header is used, so any colour table is all zeros.
    info_with_table local{};
    info_with_table& i = info ? *info : local;
    i.header.biSize = sizeof(BITMAPINFOHEADER);
    i.header.biWidth = width;
    // A positive height gives a bottom-up DIB.
    i.header.biHeight = height;
    i.header.biPlanes = 1;
    i.header.biBitCount = WORD(bits);
    return CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&i), DIB_RGB_COLORS, memory, nullptr, 0);
}
}  // namespace

TEST(dib_section, rows_are_padded_to_four_bytes)
{
    const struct {
        int bits, width, stride;
    } rows[] = {{1, 5, 4}, {1, 33, 8}, {4, 9, 8}, {8, 5, 8}, {16, 5, 12}, {24, 5, 16}, {32, 5, 20}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.bits) + " bits, width " + std::to_string(r.width));
        void* memory = nullptr;
        HBITMAP bitmap = make_dib(r.width, 3, r.bits, &memory);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_NE(memory, nullptr);
        DIBSECTION d{};
        EXPECT_EQ(GetObjectA(bitmap, sizeof d, &d), int(sizeof d));
        EXPECT_EQ(d.dsBm.bmWidthBytes, r.stride);
        EXPECT_EQ(d.dsBm.bmBits, memory);
        // The image size is the stride times the height of 3.
        EXPECT_EQ(d.dsBmih.biSizeImage, DWORD(r.stride * 3));
        DeleteObject(bitmap);
    }
}

TEST(dib_section, bad_headers_make_no_bitmap)
{
    // A non-null start shows that a failed call sets the pointer back to null.
    void* memory = reinterpret_cast<void*>(1);
    EXPECT_EQ(make_dib(0, 3, 32, &memory), nullptr);
    EXPECT_EQ(memory, nullptr);
    EXPECT_EQ(make_dib(3, 0, 32, &memory), nullptr);
    EXPECT_EQ(make_dib(3, 3, 7, &memory), nullptr);
    // This would need 40 billion bytes at 4 bytes a pixel.
    EXPECT_EQ(make_dib(100000, 100000, 32, &memory), nullptr);
    EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, &memory, nullptr, 0), nullptr);
}

TEST(dib_section, an_eight_bit_dib_reads_back_its_colour_table_and_draws_through_it)
{
    info_with_table info{};
    for (int i = 0; i < 256; ++i)
        info.colours[i] = RGBQUAD{BYTE(i), BYTE(255 - i), BYTE(i / 2), 0};
    void* memory = nullptr;
    HBITMAP bitmap = make_dib(4, 2, 8, &memory, &info);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, bitmap);
    RGBQUAD table[256];
    EXPECT_EQ(GetDIBColorTable(dc, 0, 256, table), 256u);
    EXPECT_EQ(std::memcmp(table, info.colours, sizeof table), 0);
    RGBQUAD replaced{1, 2, 3, 0};
    // The return is the count of entries set; {1, 2, 3} puts 3 in red.
    EXPECT_EQ(SetDIBColorTable(dc, 7, 1, &replaced), 1u);
    GetDIBColorTable(dc, 7, 1, table);
    EXPECT_EQ(table[0].rgbRed, 3);
    // Drawing picks the nearest entry of the table.
    SetPixel(dc, 1, 0, RGB(49, 156, 101));  // nearest entry 100: red 50, green 155, blue 100
    // Row 0 is the top row, which a bottom-up DIB keeps last in memory.
    EXPECT_EQ(static_cast<uint8_t*>(memory)[4 + 1], 100);
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(50, 155, 100));
    DeleteDC(dc);
    DeleteObject(bitmap);
}

TEST(dib_section, a_bottom_up_dib_keeps_its_bottom_row_first_in_memory)
{
    void* memory = nullptr;
    HBITMAP bitmap = make_dib(2, 3, 32, &memory);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, bitmap);
    SetPixel(dc, 0, 2, RGB(1, 2, 3));
    SetPixel(dc, 0, 0, RGB(4, 5, 6));
    auto* pixels = static_cast<uint32_t*>(memory);
    // Bottom row 2 is first in memory; with a 2-pixel stride, top row 0 starts at pixels[4].
    EXPECT_EQ(pixels[0], 0x00010203u);
    EXPECT_EQ(pixels[4], 0x00040506u);
    pixel_surface surface;
    ASSERT_TRUE(bitmap_surface(bitmap, &surface));
    EXPECT_EQ(surface.stride, -2);
    // The surface points at the top row with a negative stride, so at(0,2) steps back 2 * 2 words
    // to pixels[0].
    EXPECT_EQ(surface.pixels, pixels + 4);
    EXPECT_EQ(surface.at(0, 2), 0x00010203u);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

TEST(dib_section, drawing_works_at_every_depth)
{
    for (int bits : {1, 4, 8, 16, 24, 32}) {
        SCOPED_TRACE(bits);
        info_with_table info{};
        // Greys from black to white, so that inverting an index turns black into white.
        int last = bits <= 8 ? (1 << bits) - 1 : 255;
        for (int i = 0; i <= last; ++i) {
            BYTE grey = BYTE(i * 255 / last);
            info.colours[i] = RGBQUAD{grey, grey, grey, 0};
        }
        void* memory = nullptr;
        HBITMAP bitmap = make_dib(9, 4, bits, &memory, &info);
        HDC dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, bitmap);
        RECT all{0, 0, 9, 4};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        MoveToEx(dc, 0, 1, nullptr);
        LineTo(dc, 9, 1);
        // The line from 0 to 9 leaves out x 9, so x 8 is the last pixel drawn.
        EXPECT_EQ(GetPixel(dc, 8, 1), RGB(0, 0, 0));
        EXPECT_EQ(GetPixel(dc, 8, 2), RGB(255, 255, 255));
        SetROP2(dc, R2_NOT);
        MoveToEx(dc, 0, 1, nullptr);
        LineTo(dc, 9, 1);
        // R2_NOT inverts what is there, turning the black line white.
        EXPECT_EQ(GetPixel(dc, 4, 1), RGB(255, 255, 255));
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
}

TEST(dib_section, dirty_flag_reports_drawing)
{
    void* memory = nullptr;
    HBITMAP bitmap = make_dib(4, 4, 32, &memory);
    EXPECT_FALSE(take_bitmap_dirty(bitmap));
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, bitmap);
    SetPixel(dc, 1, 1, 0);
    // Each call reports whether drawing happened since the last call and clears the flag, so a
    // repeat gives false.
    EXPECT_TRUE(take_bitmap_dirty(bitmap));
    EXPECT_FALSE(take_bitmap_dirty(bitmap));
    DeleteDC(dc);
    DeleteObject(bitmap);
}

TEST(dib_section, a_bitmap_is_selected_into_one_context_at_a_time)
{
    void* memory = nullptr;
    HBITMAP bitmap = make_dib(4, 4, 32, &memory);
    HDC first = CreateCompatibleDC(nullptr);
    HDC second = CreateCompatibleDC(nullptr);
    EXPECT_NE(SelectObject(first, bitmap), nullptr);
    // While the first context holds the bitmap, selecting it elsewhere fails and returns null.
    EXPECT_EQ(SelectObject(second, bitmap), nullptr);
    DeleteDC(first);
    // Deleting the first context releases the bitmap.
    EXPECT_NE(SelectObject(second, bitmap), nullptr);
    DeleteDC(second);
    DeleteObject(bitmap);
}
