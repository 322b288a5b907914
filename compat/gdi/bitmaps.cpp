// DIB sections, compatible and device-dependent bitmaps, colour tables.

#include "compat/gdi/device_context.h"
#include "compat/gdi/gdi.h"
#include "compat/gdi/gdi_bitmap.h"
#include "compat/gdi/gdi_palette.h"
#include "compat/gdi/surface_dc.h"

#include <algorithm>
#include <cstring>
#include <new>

// Rows are padded to 32 bits: width 3 at 24 bits is 72 bits, rounded up to 96, which is 12 bytes.
int dib_row_stride(int width, int bits_per_pixel)
{
    return int((int64_t(width) * bits_per_pixel + 31) / 32 * 4);
}

static bool valid_depth(int bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Refuses sizes whose memory would not fit the 32-bit sizes of the headers.
constexpr int64_t largest_bitmap_bytes = int64_t(1) << 30;

gdi_bitmap* new_bitmap(int width, int height, int bits_per_pixel, bool top_down)
{
    if (width <= 0 || height <= 0 || !valid_depth(bits_per_pixel))
        return nullptr;
    int64_t stride = (int64_t(width) * bits_per_pixel + 31) / 32 * 4;
    // The size is checked in 64 bits before any int or DWORD cast, so the stride and a 32-bit
    // biSizeImage cannot overflow.
    if (stride * height > largest_bitmap_bytes)
        return nullptr;
    auto* bitmap = new gdi_bitmap;
    bitmap->width = width;
    bitmap->height = height;
    bitmap->bits_per_pixel = bits_per_pixel;
    bitmap->stride = int(stride);
    bitmap->top_down = top_down;
    // nothrow turns a failed allocation into a null result, and the () zero-fills the pixels.
    bitmap->memory.reset(new (std::nothrow) uint8_t[size_t(stride * height)]());
    if (!bitmap->memory) {
        delete bitmap;
        return nullptr;
    }
    bitmap->header.biSize = sizeof(BITMAPINFOHEADER);
    bitmap->header.biWidth = width;
    // A negative height marks a top-down bitmap, as the header format expects.
    bitmap->header.biHeight = top_down ? -height : height;
    bitmap->header.biPlanes = 1;
    bitmap->header.biBitCount = WORD(bits_per_pixel);
    bitmap->header.biCompression = BI_RGB;
    bitmap->header.biSizeImage = DWORD(stride * height);
    return bitmap;
}

HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE, DWORD)
{
    // The pointer is cleared first, so every failure leaves the caller's pointer null.
    if (bits)
        *bits = nullptr;
    if (!info)
        return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    int depth = h.biBitCount;
    // INT32_MIN is refused because negating it below would overflow.
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN ||
        !valid_depth(depth))
        return nullptr;
    bool bitfields = h.biCompression == BI_BITFIELDS;
    if (h.biCompression != BI_RGB && !(bitfields && (depth == 16 || depth == 32)))
        return nullptr;
    bool top_down = h.biHeight < 0;
    gdi_bitmap* bitmap = new_bitmap(h.biWidth, top_down ? -h.biHeight : h.biHeight, depth, top_down);
    if (!bitmap)
        return nullptr;
    bitmap->dib = true;
    bitmap->header = h;
    // The caller's header is kept, but its size is reset and biSizeImage is recomputed from the
    // padded stride.
    bitmap->header.biSize = sizeof(BITMAPINFOHEADER);
    bitmap->header.biSizeImage = DWORD(bitmap->stride) * DWORD(bitmap->height);
    // The colour masks or the colour table start right after the header, at the size the caller
    // gave, so a larger header is stepped over.
    const auto* after_header = reinterpret_cast<const uint8_t*>(info) + h.biSize;
    if (bitfields && depth == 16) {
        DWORD green = 0;
        // The masks come in the order red, green, blue; a green mask of 0x07E0 marks the 5-6-5
        // layout.
        std::memcpy(&green, after_header + 4, sizeof green);
        bitmap->green_six_bits = green == 0x07E0;
    }
    if (depth <= 8) {
        // The table has 2^depth entries unless biClrUsed asks for fewer: 8 bits with biClrUsed 16
        // reads 16 entries.
        uint32_t count = 1u << depth;
        if (h.biClrUsed > 0 && h.biClrUsed < count)
            count = h.biClrUsed;
        bitmap->colours.resize(count);
        if (usage == DIB_PAL_COLORS) {
            // The table holds indices into the context's palette.
            const gdi_palette* palette = dc ? dc->state.palette : nullptr;
            for (uint32_t i = 0; i < count; ++i) {
                WORD index = 0;
                std::memcpy(&index, after_header + 2 * i, sizeof index);
                // An index the palette lacks, or a context without a palette, leaves that entry
                // black.
                if (palette && index < palette->entries.size()) {
                    const PALETTEENTRY& e = palette->entries[index];
                    bitmap->colours[i] = RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0};
                }
            }
        } else {
            std::memcpy(bitmap->colours.data(), after_header, count * sizeof(RGBQUAD));
        }
    }
    if (bits)
        *bits = bitmap->memory.get();
    return bitmap;
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height)
{
    // A memory context gives the depth of its selected bitmap; any other context gets 32 bits.
    int depth = 32;
    if (dc && dc->kind == dc_kind::memory && dc->state.bitmap)
        depth = dc->state.bitmap->bits_per_pixel;
    // A zero width or height gives a 1x1 monochrome bitmap.
    if (width == 0 || height == 0) {
        width = height = 1;
        depth = 1;
    }
    gdi_bitmap* bitmap = new_bitmap(width, height, depth, true);
    // A monochrome bitmap gets a black and white table; other indexed depths copy the table of the
    // context's bitmap.
    if (bitmap && depth == 1)
        bitmap->colours = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
    else if (bitmap && depth <= 8)
        bitmap->colours = dc->state.bitmap->colours;
    return bitmap;
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits)
{
    if (planes != 1)
        return nullptr;
    gdi_bitmap* bitmap = new_bitmap(width, height, int(bits_per_pixel), true);
    if (!bitmap)
        return nullptr;
    if (bits_per_pixel == 1)
        bitmap->colours = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
    if (bits) {
        // The rows given are padded to 16 bits, not 32.
        size_t row_bytes = (size_t(width) * bits_per_pixel + 15) / 16 * 2;
        for (int y = 0; y < height; ++y)
            std::memcpy(bitmap->row(y), static_cast<const uint8_t*>(bits) + row_bytes * size_t(y), row_bytes);
    }
    return bitmap;
}

static gdi_bitmap* indexed_bitmap_of(HDC dc)
{
    // Colour tables can be reached only through a memory context that holds a DIB of at most 8
    // bits.
    if (!dc || dc->kind != dc_kind::memory || !dc->state.bitmap || !dc->state.bitmap->dib ||
        dc->state.bitmap->bits_per_pixel > 8)
        return nullptr;
    return dc->state.bitmap;
}

UINT GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colours)
{
    gdi_bitmap* bitmap = indexed_bitmap_of(dc);
    if (!bitmap || !colours || start >= bitmap->colours.size())
        return 0;
    // The count is clipped to the table: with 16 entries, start 10 and count 20 copy 6.
    UINT n = std::min<UINT>(count, UINT(bitmap->colours.size()) - start);
    std::memcpy(colours, bitmap->colours.data() + start, n * sizeof(RGBQUAD));
    return n;
}

UINT SetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colours)
{
    gdi_bitmap* bitmap = indexed_bitmap_of(dc);
    if (!bitmap || !colours || start >= bitmap->colours.size())
        return 0;
    UINT n = std::min<UINT>(count, UINT(bitmap->colours.size()) - start);
    std::memcpy(bitmap->colours.data() + start, colours, n * sizeof(RGBQUAD));
    return n;
}

bool bitmap_surface(HBITMAP handle, pixel_surface* surface)
{
    auto* bitmap = object_as<gdi_bitmap>(handle);
    if (!bitmap || !bitmap->dib || bitmap->bits_per_pixel != 32 || !surface)
        return false;
    surface->pixels = reinterpret_cast<uint32_t*>(bitmap->row(0));
    surface->width = bitmap->width;
    surface->height = bitmap->height;
    // The stride is counted in pixels. It is negative for bottom-up bitmaps, whose rows run
    // backwards in memory from row 0.
    surface->stride = (bitmap->top_down ? bitmap->stride : -bitmap->stride) / 4;
    return true;
}

bool take_bitmap_dirty(HBITMAP handle)
{
    auto* bitmap = object_as<gdi_bitmap>(handle);
    if (!bitmap)
        return false;
    // Reading clears the flag, so each change is reported once.
    bool dirty = bitmap->dirty;
    bitmap->dirty = false;
    return dirty;
}
