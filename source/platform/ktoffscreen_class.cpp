#include "platform/ktoffscreen_class.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "compat/clipboard/clipboard.h"
#include "compat/gdi/gdi_types.h"
#include "compat/gdi/paint_surface.h"
#include "compat/gdi/stretch_filter.h"
#include "compat/global_memory.h"
#include "foundation/errors.h"
#include "foundation/point.h"
#include "foundation/rectangle.h"
#include "platform/offscreen_pixels.h"

namespace {

// The graphics layer makes no bitmap above this many bytes of pixels.
constexpr int64_t largest_store = int64_t(1) << 30;

int32_t stride_for(int32_t width, int32_t bits_per_pixel)
{
    return static_cast<int32_t>((static_cast<int64_t>(width) * bits_per_pixel + 31) / 32 * 4);
}

COLORREF colour_ref(const rgb& colour)
{
    return RGB(color_channel_byte(colour.x), color_channel_byte(colour.y), color_channel_byte(colour.z));
}

}  // namespace

ktoffscreen_class::ktoffscreen_class(int32_t w, int32_t h, int32_t depth, const palette_entry* palette)
{
    create_bitmap(w, h, depth, palette);
}

ktoffscreen_class::ktoffscreen_class(const ktoffscreen_class& other) : shared_object_class()
{
    const std::vector<palette_entry> table = other.palette();
    create_bitmap(other.width, other.height, other.bits_per_pixel_, table.empty() ? nullptr : table.data());
    draw_from(other);
}

ktoffscreen_class::ktoffscreen_class(const void* packed_dib, const void* separate_bits)
{
    BITMAPINFOHEADER head;
    std::memcpy(&head, packed_dib, sizeof head);
    const int32_t depth = head.biBitCount;
    if (head.biSize < sizeof head || head.biCompression != BI_RGB || head.biHeight <= 0 || head.biWidth < 0 ||
        !(depth == 8 || depth == 16 || depth == 24 || depth == 32))
        throw zolve_error(414, "ktoffscreen_class", __LINE__);
    const auto* bytes = static_cast<const uint8_t*>(packed_dib);
    const uint8_t* table = bytes + head.biSize;
    int32_t colours = 0;
    palette_entry entries[256];
    if (depth == 8) {
        colours = head.biClrUsed == 0 || head.biClrUsed > 256 ? 256 : static_cast<int32_t>(head.biClrUsed);
        for (int32_t i = 0; i < colours; ++i) {
            const uint8_t* q = table + 4 * i;
            entries[i] = {q[3], q[2], q[1], q[0]};
        }
        for (int32_t i = colours; i < 256; ++i)
            entries[i] = {255, 0, 0, 0};
    }
    create_bitmap(head.biWidth, head.biHeight, depth, depth == 8 ? entries : nullptr);
    const uint8_t* source = separate_bits ? static_cast<const uint8_t*>(separate_bits) : table + 4 * colours;
    if (bits_)
        std::memcpy(bits_, source, static_cast<size_t>(row_stride_) * static_cast<size_t>(height));
}

ktoffscreen_class::~ktoffscreen_class()
{
    std::free(bits_);
}

void ktoffscreen_class::create_bitmap(int32_t w, int32_t h, int32_t depth, const palette_entry* palette)
{
    if (w < 0 || h < 0 || !(depth == 0 || depth == 8 || depth == 16 || depth == 24 || depth == 32))
        throw zolve_error(414, "ktoffscreen_class", __LINE__);
    width = w;
    height = h;
    bits_per_pixel_ = depth;
    row_stride_ = stride_for(w, depth);
    if (depth == 8) {
        colour_table_.reset(new RGBQUAD[256]);
        colour_count_ = 256;
        for (int32_t i = 0; i < 256; ++i) {
            const palette_entry e = palette ? palette[i] : palette_entry{255, uint8_t(i), uint8_t(i), uint8_t(i)};
            colour_table_[i] = {e.blue, e.green, e.red, e.alpha};
        }
    }
    const int64_t bytes = static_cast<int64_t>(row_stride_) * h;
    if (depth == 0 || bytes == 0)
        return;
    if (bytes > largest_store)
        throw zolve_error(415, "ktoffscreen_class", __LINE__);
    bits_ = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(bytes), 1));
    if (!bits_)
        throw zolve_error(415, "ktoffscreen_class", __LINE__);
    // Cleared to 0 is the clear colour black (table entry 0 is black or the
    // nearest to it only for the grey ramp and tables that start black).
    if (depth == 8 && palette)
        fill(clear_colour);
}

point ktoffscreen_class::size() const
{
    return {width, height};
}

std::vector<palette_entry> ktoffscreen_class::palette() const
{
    std::vector<palette_entry> entries;
    if (bits_per_pixel_ == 0 || bits_per_pixel_ > 8)
        return entries;
    entries.resize(256, palette_entry{255, 0, 0, 0});
    for (int32_t i = 0; i < colour_count_; ++i) {
        const RGBQUAD& q = colour_table_[i];
        entries[size_t(i)] = {q.rgbReserved, q.rgbRed, q.rgbGreen, q.rgbBlue};
    }
    return entries;
}

paint_surface ktoffscreen_class::surface() const
{
    paint_surface s;
    if (!bits_)
        return s;
    s.top = bits_ + static_cast<ptrdiff_t>(height - 1) * row_stride_;
    s.stride = -static_cast<ptrdiff_t>(row_stride_);
    s.width = width;
    s.height = height;
    s.bits_per_pixel = bits_per_pixel_;
    s.colours = colour_table_.get();
    s.colour_count = colour_count_;
    return s;
}

uint8_t* ktoffscreen_class::index_address(int32_t x, int32_t y) const
{
    if (bits_per_pixel_ != 8 || !bits_)
        return nullptr;
    x -= origin_x;
    y -= origin_y;
    if (x < 0 || y < 0 || x >= width || y >= height)
        return nullptr;
    return bits_ + static_cast<int64_t>(height - 1 - y) * row_stride_ + x;
}

uint8_t* ktoffscreen_class::row_address(int32_t y) const
{
    y -= origin_y;
    // A row outside the image would address memory of someone else.
    if (!bits_ || y < 0 || y >= height)
        throw zolve_error(414, "ktoffscreen_class", __LINE__);
    return bits_ + static_cast<int64_t>(height - 1 - y) * row_stride_;
}

rgb ktoffscreen_class::colour_of_pixel(uint32_t pixel)
{
    constexpr float to_float = 0.00392156862745098f;
    return {float(pixel >> 16 & 0xFF) * to_float, float(pixel >> 8 & 0xFF) * to_float, float(pixel & 0xFF) * to_float};
}

uint32_t ktoffscreen_class::get_pixel(int32_t x, int32_t y) const
{
    if (const uint8_t* p = pixel_address(x, y)) {
        uint32_t value;
        std::memcpy(&value, p, 4);
        return value;
    }
    const int32_t sx = x - origin_x, sy = y - origin_y;
    if (!bits_ || sx < 0 || sy < 0 || sx >= width || sy >= height)
        return 0;
    const paint_surface s = surface();
    return pixel_from_colour(colour_from_native(s, read_native(s, sx, sy))) | 0xFF000000u;
}

uint8_t ktoffscreen_class::get_grey(int32_t x, int32_t y) const
{
    if (const uint8_t* p = index_address(x, y))
        return *p;
    const uint32_t v = get_pixel(x, y);
    return static_cast<uint8_t>(((v >> 16 & 0xFF) + 2 * (v >> 8 & 0xFF) + (v & 0xFF) + 2) / 4);
}

void ktoffscreen_class::set_pixel(int32_t x, int32_t y, uint32_t pixel)
{
    if (uint8_t* p = pixel_address(x, y)) {
        std::memcpy(p, &pixel, 4);
        return;
    }
    const int32_t sx = x - origin_x, sy = y - origin_y;
    if (!bits_ || sx < 0 || sy < 0 || sx >= width || sy >= height)
        return;
    const paint_surface s = surface();
    write_native(s, sx, sy, native_from_colour(s, colour_from_pixel(pixel & 0xFFFFFF)));
}

void ktoffscreen_class::set_pixel_colour(int32_t x, int32_t y, const rgb& colour)
{
    set_pixel(x, y, make_pixel(color_channel_byte(colour.z), color_channel_byte(colour.y),
                               color_channel_byte(colour.x), 255));
}

void ktoffscreen_class::blend_pixel_under(int32_t x, int32_t y, uint32_t pixel)
{
    const uint32_t d = get_pixel(x, y);
    const uint32_t k = 255 - (d >> 24);
    uint32_t result = d & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t c = (d >> shift & 0xFF) + (pixel >> shift & 0xFF) * k / 255;
        result |= std::min(c, 255u) << shift;
    }
    set_pixel(x, y, result);
}

void ktoffscreen_class::write_block(int32_t x, int32_t y, int32_t w, int32_t h, const uint32_t* pixels)
{
    if (bits_per_pixel_ != 32 || !bits_)
        return;
    for (int32_t row = 0; row < h; ++row)
        for (int32_t col = 0; col < w; ++col)
            if (uint8_t* p = pixel_address(x + col, y + row))
                std::memcpy(p, &pixels[static_cast<int64_t>(row) * w + col], 4);
}

void ktoffscreen_class::fill_rows(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t pixel, int32_t field)
{
    if (bits_per_pixel_ != 32 || !bits_)
        return;
    const int32_t step = field == 0 ? 1 : 2;
    // Cut at the right edge (and, not to write before the row, at the left).
    int32_t left = x - origin_x;
    int32_t right = static_cast<int32_t>(std::min<int64_t>(int64_t(left) + w, width));
    left = std::max(left, 0);
    if (right <= left || h <= 0)
        return;
    int32_t row = field_row(y - origin_y, field);
    for (int32_t i = 0; i < h && row < height; ++i, row += step) {
        if (row < 0)
            continue;
        uint32_t* line = reinterpret_cast<uint32_t*>(bits_ + static_cast<int64_t>(height - 1 - row) * row_stride_);
        std::fill(line + left, line + right, pixel);
    }
}

void ktoffscreen_class::read_block(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t* out, int32_t field) const
{
    if (!bits_ || (bits_per_pixel_ != 32 && bits_per_pixel_ != 8) || w <= 0)
        return;
    const int32_t step = field == 0 ? 1 : 2;
    int32_t row = field_row(y - origin_y, field);
    for (int32_t i = 0; i < h && row < height; ++i, row += step) {
        if (row < 0)
            continue;
        const uint8_t* line = bits_ + static_cast<int64_t>(height - 1 - row) * row_stride_;
        uint32_t* target = out + static_cast<int64_t>(i) * w;
        for (int32_t col = 0; col < w; ++col) {
            const int64_t sx = int64_t(x) - origin_x + col;
            if (sx < 0 || sx >= width)
                continue;
            if (bits_per_pixel_ == 32) {
                std::memcpy(&target[col], line + sx * 4, 4);
            } else {
                const uint8_t v = line[sx];
                target[col] = make_pixel(v, v, v, 255);
            }
        }
    }
}

void ktoffscreen_class::fill(const rgb& colour)
{
    if (!bits_)
        return;
    const paint_surface s = surface();
    const uint32_t value = native_from_colour(s, colour_ref(colour));
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            write_native(s, x, y, value);
}

void ktoffscreen_class::draw_from(const ktoffscreen_class& other)
{
    const rectangle from{other.origin_x, other.origin_y, other.origin_x + other.width, other.origin_y + other.height};
    const rectangle to{origin_x, origin_y, origin_x + width, origin_y + height};
    blit_from(other, from, to);
}

void ktoffscreen_class::blit_from(const ktoffscreen_class& other, const rectangle& from, const rectangle& to)
{
    if (!bits_ || !other.bits_)
        return;
    const int32_t sw = from.width(), sh = from.height(), dw = to.width(), dh = to.height();
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0)
        return;
    const paint_surface source = other.surface();
    const paint_surface target = surface();
    const int32_t sx = from.left - other.origin_x, sy = from.top - other.origin_y;
    const int32_t dx = to.left - origin_x, dy = to.top - origin_y;
    auto put = [&](int32_t x, int32_t y, uint32_t colour_pixel) {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return;
        if (bits_per_pixel_ == 32)
            target.row32(y)[x] = colour_pixel;
        else
            write_native(target, x, y, native_from_colour(target, colour_from_pixel(colour_pixel)));
    };
    if (sw == dw && sh == dh) {
        // A plain copy between equal depths keeps the values (and the fourth
        // byte of 32-bit pixels); other copies go by colour.
        const bool same_values =
            other.bits_per_pixel_ == bits_per_pixel_ &&
            (bits_per_pixel_ != 8 ||
             std::memcmp(other.colour_table_.get(), colour_table_.get(), 256 * sizeof(RGBQUAD)) == 0);
        for (int32_t y = 0; y < dh; ++y)
            for (int32_t x = 0; x < dw; ++x) {
                const int32_t px = sx + x, py = sy + y, tx = dx + x, ty = dy + y;
                if (px < 0 || py < 0 || px >= other.width || py >= other.height || tx < 0 || ty < 0 ||
                    tx >= width || ty >= height)
                    continue;
                if (!same_values)
                    put(tx, ty, pixel_from_colour(colour_from_native(source, read_native(source, px, py))));
                else if (bits_per_pixel_ == 32)
                    target.row32(ty)[tx] = source.row32(py)[px];
                else
                    write_native(target, tx, ty, read_native(source, px, py));
            }
        return;
    }
    // A stretch larger than any image is a caller's mistake, not memory to spend.
    if (int64_t(dw) * dh > (int64_t(1) << 28))
        return;
    std::vector<uint32_t> stretched(static_cast<size_t>(dw) * static_cast<size_t>(dh));
    stretch_area_mean(source, sx, sy, sw, sh, dw, dh, stretched.data());
    for (int32_t y = 0; y < dh; ++y)
        for (int32_t x = 0; x < dw; ++x)
            put(dx + x, dy + y, stretched[size_t(y) * size_t(dw) + size_t(x)]);
}

void ktoffscreen_class::copy_to_clipboard() const
{
    if (!bits_)
        return;
    const int32_t table_bytes = bits_per_pixel_ == 8 ? 256 * 4 : 0;
    const size_t pixel_bytes = static_cast<size_t>(row_stride_) * static_cast<size_t>(height);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(BITMAPINFOHEADER) + table_bytes + pixel_bytes);
    if (!block)
        throw zolve_error(415, "ktoffscreen_class", __LINE__);
    auto* bytes = static_cast<uint8_t*>(GlobalLock(block));
    BITMAPINFOHEADER head{};
    head.biSize = sizeof head;
    head.biWidth = width;
    head.biHeight = height;
    head.biPlanes = 1;
    head.biBitCount = static_cast<WORD>(bits_per_pixel_);
    head.biCompression = BI_RGB;
    head.biSizeImage = static_cast<DWORD>(pixel_bytes);
    std::memcpy(bytes, &head, sizeof head);
    if (table_bytes)
        std::memcpy(bytes + sizeof head, colour_table_.get(), static_cast<size_t>(table_bytes));
    std::memcpy(bytes + sizeof head + table_bytes, bits_, pixel_bytes);
    GlobalUnlock(block);
    if (!OpenClipboard(nullptr)) {
        GlobalFree(block);
        return;
    }
    EmptyClipboard();
    if (!SetClipboardData(CF_DIB, block))
        GlobalFree(block);
    CloseClipboard();
}

std::vector<offscreen_drag_request>& offscreen_drag_requests()
{
    static std::vector<offscreen_drag_request> requests;
    return requests;
}

void ktoffscreen_class::drag_image(const rectangle& area)
{
    offscreen_drag_requests().push_back({this, area.left, area.top, area.right, area.bottom});
}
