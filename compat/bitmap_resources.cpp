/*
 * Builds GDI bitmaps from the program's picture resources. Each pixel of a picture is a key
 * character, and its position in palette_keys selects a palette colour.
 */
#include "compat/bitmap_resources.h"

#include <cstring>
#include <vector>

#include "compat/gdi/gdi.h"
#include "resources/picture_resources.h"

HBITMAP LoadBitmapA(HINSTANCE, LPCSTR name)
{
    uintptr_t id = reinterpret_cast<uintptr_t>(name);
    if (id == 0 || id > 0xFFFF)
        return nullptr;
    const picture_resource* picture =
        find_picture_resource(picture_resource::kind_bitmap, static_cast<uint16_t>(id));
    if (!picture)
        return nullptr;
    // The number of key characters is the colour count, and exactly two makes a one-bit bitmap.
    size_t colours = std::strlen(picture->palette_keys);
    bool one_bit = colours == 2;
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD table[2];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = picture->width;
    info.header.biHeight = picture->height;
    info.header.biPlanes = 1;
    info.header.biBitCount = one_bit ? 1 : 24;
    info.header.biCompression = BI_RGB;
    if (one_bit) {
        info.header.biClrUsed = 2;
        for (int i = 0; i < 2; ++i) {
            uint32_t colour = picture->palette[i];
            // The low byte goes to blue, the next to green and the third to red, so palette values
            // are laid out as 0x00RRGGBB.
            info.table[i] = RGBQUAD{static_cast<BYTE>(colour & 0xFF), static_cast<BYTE>((colour >> 8) & 0xFF),
                                    static_cast<BYTE>((colour >> 16) & 0xFF), 0};
        }
    }
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS,
                                      &bits, nullptr, 0);
    // When the section fails, whatever CreateDIBSection returned is handed back and no pixels are
    // written.
    if (!bitmap || !bits)
        return bitmap;
    // Rows are padded to 4 bytes. A width of 10 gives (10 + 31) / 32 * 4 = 4 bytes at one bit, and
    // (30 + 3) / 4 * 4 = 32 bytes at 24 bits.
    int stride = one_bit ? ((picture->width + 31) / 32) * 4 : ((picture->width * 3 + 3) / 4) * 4;
    auto* bytes = static_cast<uint8_t*>(bits);
    for (int y = 0; y < picture->height; ++y) {
        // Picture row 0 is the top row, so it goes to the last DIB row, because a positive
        // biHeight means the rows are stored bottom-up.
        uint8_t* row = bytes + static_cast<size_t>(picture->height - 1 - y) * static_cast<size_t>(stride);
        for (int x = 0; x < picture->width; ++x) {
            char key = picture->rows[y * picture->width + x];
            size_t index = std::strchr(picture->palette_keys, key) - picture->palette_keys;
            if (one_bit) {
                // Key index 0 leaves the bit clear and so selects table entry 0. Any other index
                // sets the bit, with the leftmost pixel in the most significant bit.
                if (index)
                    row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
            } else {
                uint32_t colour = picture->palette[index];
                // Bytes are stored blue, green, red, in the order 24-bit DIB pixels use.
                row[x * 3] = static_cast<uint8_t>(colour & 0xFF);
                row[x * 3 + 1] = static_cast<uint8_t>((colour >> 8) & 0xFF);
                row[x * 3 + 2] = static_cast<uint8_t>((colour >> 16) & 0xFF);
            }
        }
    }
    return bitmap;
}
