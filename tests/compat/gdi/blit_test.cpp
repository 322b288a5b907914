/*
 * Checks the block transfer calls on small canvases by setting pixels with at(), drawing, and
 * comparing exact 0x00RRGGBB values. Cases cover halftone and nearest stretching, overlapping
 * copies within one surface, cutting to both surfaces, one-bit conversion through text and
 * background colours, mask drawing with raster operations, DIB uploads, and operations with no
 * source.
 */
#include "gdi_canvas.h"

#include <gtest/gtest.h>

TEST(blit, halftone_shrink_of_a_two_by_two_block_is_its_mean)
{
    gdi_canvas s(2, 2), d(1, 1);
    s.at(0, 0) = 0x00000000;
    s.at(1, 0) = 0x00646464;  // 100
    s.at(0, 1) = 0x00C8C8C8;  // 200
    s.at(1, 1) = 0x00FF0010;
    SetStretchBltMode(d.dc, HALFTONE);
    // Shrinking 2 x 2 to 1 x 1 makes the single destination pixel cover all four source pixels.
    StretchBlt(d.dc, 0, 0, 1, 1, s.dc, 0, 0, 2, 2, SRCCOPY);
    // Per channel: (0 + 100 + 200 + 255) / 4, (0 + 100 + 200 + 0) / 4, (0 + 100 + 200 + 16) / 4, rounded.
    EXPECT_EQ(d.at(0, 0), 0x008B4B4Fu);
}

TEST(blit, halftone_area_mean_for_a_ratio_that_is_not_whole)
{
    gdi_canvas s(3, 1), d(2, 1);
    s.at(0, 0) = 0x00000000;
    // 0x90 is 144 and 0xF0 is 240, the values in the expected sums below.
    s.at(1, 0) = 0x00000090;
    s.at(2, 0) = 0x000000F0;
    SetStretchBltMode(d.dc, HALFTONE);
    StretchBlt(d.dc, 0, 0, 2, 1, s.dc, 0, 0, 3, 1, SRCCOPY);
    // Each destination pixel covers one and a half source pixels.
    EXPECT_EQ(d.at(0, 0), 0x00000030u);  // (0 + 0.5 * 144) / 1.5
    EXPECT_EQ(d.at(1, 0), 0x000000D0u);  // (0.5 * 144 + 240) / 1.5
}

TEST(blit, nearest_stretch_repeats_pixels_and_mirrors)
{
    gdi_canvas s(2, 1), d(4, 2);
    s.at(0, 0) = 0x00000011;
    s.at(1, 0) = 0x00000022;
    SetStretchBltMode(d.dc, COLORONCOLOR);
    // Doubling the width maps each source pixel to two destination pixels with no blending.
    StretchBlt(d.dc, 0, 0, 4, 1, s.dc, 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(std::vector<uint32_t>(d.bits, d.bits + 4), (std::vector<uint32_t>{0x11, 0x11, 0x22, 0x22}));
    // A negative width runs leftwards from the pixel at x.
    StretchBlt(d.dc, 3, 1, -4, 1, s.dc, 0, 0, 2, 1, SRCCOPY);
    // Row 1 starts at bits + 4; x 3 down to 0 takes source pixel 0 at x 3 and 2 and source pixel 1
    // at x 1 and 0.
    EXPECT_EQ(std::vector<uint32_t>(d.bits + 4, d.bits + 8), (std::vector<uint32_t>{0x22, 0x22, 0x11, 0x11}));
}

TEST(blit, copy_within_one_surface_moves_overlapping_blocks_intact)
{
    gdi_canvas c(4, 4);
    for (int i = 0; i < 16; ++i)
        c.bits[i] = uint32_t(i);
    // Copying down and right over itself: a plain top-to-bottom copy would read rows it had
    // already overwritten, so at(3,3) must hold the original (2,2), which is 2 * 4 + 2 = 10.
    BitBlt(c.dc, 1, 1, 3, 3, c.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(c.at(1, 1), 0u);
    EXPECT_EQ(c.at(3, 3), 10u);
    EXPECT_EQ(c.at(2, 3), 9u);
    for (int i = 0; i < 16; ++i)
        c.bits[i] = uint32_t(i);
    BitBlt(c.dc, 0, 0, 3, 3, c.dc, 1, 1, SRCCOPY);
    // The reverse overlap: (0,0) gets the original (1,1), which is 5, and (2,2) gets (3,3), which
    // is 15.
    EXPECT_EQ(c.at(0, 0), 5u);
    EXPECT_EQ(c.at(2, 2), 15u);
}

TEST(blit, copy_is_cut_to_the_source_and_the_destination)
{
    gdi_canvas s(2, 2, 0x00000000), d(4, 4);
    // The destination cuts the 4 x 4 copy at (3,3) to one pixel.
    BitBlt(d.dc, 3, 3, 4, 4, s.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(d.pixels_not(0x00FFFFFF), (std::vector<std::string>{"3,3"}));
    // Here the source cuts it instead: from (1,1) only one source pixel exists, so (1,0) stays
    // white.
    BitBlt(d.dc, 0, 0, 4, 4, s.dc, 1, 1, SRCCOPY);
    EXPECT_EQ(d.at(0, 0), 0u);
    EXPECT_EQ(d.at(1, 0), 0x00FFFFFFu);
}

TEST(blit, one_bit_source_takes_text_and_background_colours)
{
    HDC mono = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(mono, 2, 1);  // the memory context's one-bit depth
    HGDIOBJ previous = SelectObject(mono, bitmap);
    SetPixel(mono, 0, 0, RGB(0, 0, 0));
    SetPixel(mono, 1, 0, RGB(255, 255, 255));
    gdi_canvas d(2, 1);
    SetTextColor(d.dc, RGB(255, 0, 0));
    SetBkColor(d.dc, RGB(0, 0, 255));
    BitBlt(d.dc, 0, 0, 2, 1, mono, 0, 0, SRCCOPY);
    // The black source pixel takes the text colour (red), and the white one takes the background
    // colour (blue).
    EXPECT_EQ(d.at(0, 0), 0x00FF0000u);
    EXPECT_EQ(d.at(1, 0), 0x000000FFu);
    // Colour into one bit: the source context's background colour becomes 1.
    gdi_canvas s(2, 1);
    s.at(0, 0) = 0x00123456;
    SetBkColor(s.dc, RGB(0x12, 0x34, 0x56));
    BitBlt(mono, 0, 0, 2, 1, s.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(mono, 0, 0), RGB(255, 255, 255));
    // The second source pixel is still the canvas's white, which differs from the background
    // colour, so it becomes 0.
    EXPECT_EQ(GetPixel(mono, 1, 0), RGB(0, 0, 0));
    // The old bitmap goes back into the context before DeleteObject, so the bitmap is no longer
    // selected when it is deleted.
    SelectObject(mono, previous);
    DeleteObject(bitmap);
    DeleteDC(mono);
}

TEST(blit, masked_drawing_paints_black_mask_pixels_in_a_colour)
{
    // Black where the picture is, white elsewhere; painted as the masked picture drawing does.
    gdi_canvas mask(2, 1), destination(2, 1, 0x00404040), inverted(2, 1), colour(2, 1, 0x000000FF);
    mask.at(0, 0) = 0x00000000;
    BitBlt(destination.dc, 0, 0, 2, 1, mask.dc, 0, 0, SRCAND);
    BitBlt(inverted.dc, 0, 0, 2, 1, mask.dc, 0, 0, NOTSRCCOPY);
    BitBlt(inverted.dc, 0, 0, 2, 1, colour.dc, 0, 0, SRCAND);
    BitBlt(destination.dc, 0, 0, 2, 1, inverted.dc, 0, 0, SRCPAINT);
    // Trace at (0,0): AND with black gives 0, the inverted mask is white, AND with colour gives
    // 0xFF, and OR gives 0xFF. At (1,0) the white mask keeps 0x404040 and the inverted black adds
    // nothing.
    EXPECT_EQ(destination.at(0, 0), 0x000000FFu);
    EXPECT_EQ(destination.at(1, 0), 0x00404040u);
}

TEST(blit, dib_bits_to_device_read_bottom_up_rows_from_the_bottom)
{
    // A 2 x 2 bottom-up 24-bit DIB: memory holds the bottom row first.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 2;
    info.bmiHeader.biHeight = 2;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    // Each row holds two 3-byte pixels plus 2 pad bytes, 8 in all. A pixel's first byte is blue,
    // the low byte here. The top row is the second in memory, so (0,0) is 3 and bottom-right (1,1)
    // is 2.
    const uint8_t bits[16] = {1, 0, 0, 2, 0, 0, 0, 0, 3, 0, 0, 4, 0, 0, 0, 0};
    gdi_canvas d(2, 2);
    // The return is the number of scan lines set.
    EXPECT_EQ(SetDIBitsToDevice(d.dc, 0, 0, 2, 2, 0, 0, 0, 2, bits, &info, DIB_RGB_COLORS), 2);
    EXPECT_EQ(d.at(0, 0), 3u);
    EXPECT_EQ(d.at(1, 1), 2u);
    gdi_canvas big(4, 4);
    SetStretchBltMode(big.dc, COLORONCOLOR);
    // Nearest stretching by two turns each source pixel into a 2 x 2 block, so (1,1) still comes
    // from the top-left source pixel.
    StretchDIBits(big.dc, 0, 0, 4, 4, 0, 0, 2, 2, bits, &info, DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(big.at(0, 0), 3u);
    EXPECT_EQ(big.at(1, 1), 3u);
    EXPECT_EQ(big.at(3, 3), 2u);
}

TEST(blit, pattern_fill_and_inversion_without_source)
{
    gdi_canvas c(4, 4);
    selected_object brush(c.dc, CreateSolidBrush(RGB(0, 0, 255)));
    PatBlt(c.dc, 1, 1, 2, 2, PATCOPY);
    EXPECT_EQ(c.at(1, 1), 0x000000FFu);
    // Only the 2 x 2 block filled with the brush differs from white.
    EXPECT_EQ(c.count_not(0x00FFFFFF), 4);
    PatBlt(c.dc, 0, 0, 4, 4, DSTINVERT);
    EXPECT_EQ(c.at(0, 0), 0u);
    // Inverting turns white into 0 and blue 0x0000FF into 0x00FFFF00.
    EXPECT_EQ(c.at(2, 2), 0x00FFFF00u);
    // A copy needs a source context, so a null one fails.
    EXPECT_FALSE(BitBlt(c.dc, 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
}
