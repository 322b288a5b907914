/*
 * Keeps an off-screen bitmap selected into its own memory device context. The bitmap is either a
 * DIB section, whose pixel bytes bits_ addresses directly, or a bitmap without bits_, reachable
 * only through GDI calls. Constructors that make a section first build a packed header in header_
 * (info header, optional bit-field masks, colour table). make_section turns that header into the
 * section and sets width, height, depth, stride, colour table and green_six_bits_ from it. Pixels
 * are stored bottom-up, so accessors subtract origin_x/origin_y and map image row y to stored row
 * height-1-y. release undoes the selections and deletes the GDI objects.
 */
#include "platform/ktoffscreen_class.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "compat/bitmap_resources.h"
#include "compat/clipboard/clipboard.h"
#include "compat/cursors.h"
#include "compat/gdi/gdi.h"
#include "compat/gdi/gdi_types.h"
#include "compat/gdi/paint_surface.h"
#include "compat/gdi/stretch_filter.h"
#include "compat/global_memory.h"
#include "foundation/errors.h"
#include "foundation/gdi_lock.h"
#include "foundation/lock_guard.h"
#include "foundation/point.h"
#include "foundation/rectangle.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/offscreen_pixels.h"

namespace {

// Both the size of a plain header and the offset at which masks and the colour table begin in
// header_.
constexpr size_t info_header_bytes = sizeof(BITMAPINFOHEADER);
// The graphics layer makes no bitmap above this many bytes of pixels.
constexpr int64_t largest_store = int64_t(1) << 30;

bool valid_depth(int32_t depth)
{
    return depth == 1 || depth == 4 || depth == 8 || depth == 16 || depth == 24 || depth == 32;
}

int64_t stride_for(int32_t width, int32_t bits_per_pixel)
{
    // Rows are padded to a multiple of 4 bytes: width 3 at 24 bits gives (72+31)/32*4 = 12 bytes.
    // The math is done in 64 bits so wide images cannot overflow.
    return (static_cast<int64_t>(width) * bits_per_pixel + 31) / 32 * 4;
}

COLORREF colour_ref(const rgb& colour)
{
    // The x, y and z channels go into the red, green and blue bytes of the COLORREF.
    return RGB(color_channel_byte(colour.x), color_channel_byte(colour.y), color_channel_byte(colour.z));
}

BITMAPINFOHEADER read_header(const uint8_t* bytes)
{
    BITMAPINFOHEADER head;
    // Copied out with memcpy so a header can be read from a byte buffer of any alignment.
    std::memcpy(&head, bytes, sizeof head);
    return head;
}

void write_header(std::vector<uint8_t>& block, const BITMAPINFOHEADER& head)
{
    std::memcpy(block.data(), &head, sizeof head);
}

// The masks a BI_BITFIELDS image may have: those the pixel store keeps.
bool standard_masks(int32_t depth, const uint8_t* masks)
{
    uint32_t m[3];
    std::memcpy(m, masks, sizeof m);
    // Accepts only 8-8-8 masks at 32 bits and 5-5-5 or 5-6-5 masks at 16 bits; any other depth is
    // refused.
    if (depth == 32)
        return m[0] == 0xFF0000 && m[1] == 0xFF00 && m[2] == 0xFF;
    if (depth == 16)
        return m[2] == 0x1F && ((m[0] == 0x7C00 && m[1] == 0x3E0) || (m[0] == 0xF800 && m[1] == 0x7E0));
    return false;
}

}  // namespace

// Making the bitmap

ktoffscreen_class::ktoffscreen_class(int32_t w, int32_t h, int32_t depth, const palette_entry* palette)
{
    create_bitmap(w, h, depth, palette);
}

ktoffscreen_class::ktoffscreen_class(const ktoffscreen_class& other) : shared_object_class()
{
    // The copy takes the size, depth and colour table of the other bitmap and then its pixels
    // through draw_from. For a bitmap of depth 0, palette is empty, so no table is passed.
    const std::vector<palette_entry> table = other.palette();
    create_bitmap(other.width, other.height, other.bits_per_pixel_, table.empty() ? nullptr : table.data());
    draw_from(other);
}

ktoffscreen_class::ktoffscreen_class(const void* packed_dib, size_t size, const void* separate_bits,
                                     size_t bits_size)
{
    // Every count and size is outside data: checked against the block before use.
    const auto* bytes = static_cast<const uint8_t*>(packed_dib);
    // The block must at least hold a plain info header before any field is read.
    if (!bytes || size < info_header_bytes)
        throw zolve_error(414, "ktoffscreen_class", __LINE__);
    BITMAPINFOHEADER head = read_header(bytes);
    const int32_t depth = head.biBitCount;
    const bool bitfields = head.biCompression == BI_BITFIELDS;
    // A header must lie inside the block and have a positive width, a non-zero height other than
    // INT32_MIN, one plane and a supported depth. Its compression must be BI_RGB, or BI_BITFIELDS
    // at 16 or 32 bits.
    if (head.biSize < info_header_bytes || head.biSize > size || head.biWidth <= 0 || head.biHeight == 0 ||
        head.biHeight == INT32_MIN || head.biPlanes != 1 || !valid_depth(depth) ||
        !(head.biCompression == BI_RGB || (bitfields && (depth == 16 || depth == 32))))
        throw zolve_error(414, "ktoffscreen_class", __LINE__);
    // Masks follow a plain header; the longer headers hold them at the same place.
    if (bitfields && head.biSize != info_header_bytes && head.biSize < info_header_bytes + 12)
        throw zolve_error(414, "ktoffscreen_class", __LINE__);
    const uint64_t mask_bytes = bitfields ? 12 : 0;
    const uint8_t* masks = bytes + info_header_bytes;
    // An indexed depth caps the table at 2^depth entries (16 at 4 bits); deeper images may carry
    // an optional table of up to 256 entries.
    const uint64_t most_colours = depth <= 8 ? uint64_t(1) << depth : 256;
    if (head.biClrUsed > most_colours)
        throw zolve_error(414, "ktoffscreen_class", __LINE__);
    // biClrUsed 0 means a full table for indexed depths and no table above 8 bits.
    const uint64_t colours = head.biClrUsed ? head.biClrUsed : depth <= 8 ? most_colours : 0;
    // Masks sit after a plain 40-byte header but inside a longer one, so only a plain header
    // pushes the table past them. A 16-bit BI_BITFIELDS image with a plain header and no table has
    // table_at 52 and pixels_at 52.
    const uint64_t table_at = uint64_t(head.biSize) + (head.biSize == info_header_bytes ? mask_bytes : 0);
    const uint64_t pixels_at = table_at + 4 * colours;
    if (pixels_at > size || (bitfields && !standard_masks(depth, masks)))
        throw zolve_error(414, "ktoffscreen_class", __LINE__);
    const bool top_down = head.biHeight < 0;
    // A negative height marks rows stored top-down; INT32_MIN was rejected above, so the negation
    // cannot overflow.
    const int64_t rows = top_down ? -int64_t(head.biHeight) : head.biHeight;
    const uint64_t stride = uint64_t(stride_for(head.biWidth, depth));
    const uint64_t pixel_bytes = stride * uint64_t(rows);
    // With separate_bits the pixels come from that buffer of bits_size bytes; otherwise they are
    // what follows the table, and pixels_at <= size was checked so the subtraction cannot wrap.
    const uint64_t available = separate_bits ? bits_size : size - pixels_at;
    if (pixel_bytes > available || (head.biSizeImage != 0 && head.biSizeImage < pixel_bytes))
        throw zolve_error(414, "ktoffscreen_class", __LINE__);

    // The copy: a plain header, the masks, the colour table.
    header_.assign(info_header_bytes + mask_bytes + 4 * colours, 0);
    // The stored header is plain, with a positive height and the actual colour count, so
    // make_section and copy_to_clipboard see one layout.
    head.biSize = info_header_bytes;
    head.biHeight = static_cast<int32_t>(rows);  // the store is bottom-up
    head.biClrUsed = static_cast<DWORD>(colours);
    write_header(header_, head);
    std::memcpy(header_.data() + info_header_bytes, masks, mask_bytes);
    std::memcpy(header_.data() + info_header_bytes + mask_bytes, bytes + table_at, 4 * colours);
    make_section(414);

    const uint8_t* source = separate_bits ? static_cast<const uint8_t*>(separate_bits) : bytes + pixels_at;
    if (!bits_)
        return;
    for (int64_t y = 0; y < rows; ++y) {
        // Stored row 0 is the bottom row, so a top-down source is read from its last row upwards.
        const int64_t from = top_down ? rows - 1 - y : y;
        std::memcpy(bits_ + y * row_stride_, source + from * int64_t(stride), size_t(stride));
    }
}

// Wraps an existing GDI bitmap without header_ or bits_, so pixel access goes through GDI; release
// deletes it unless detach_bitmap hands it back first.
ktoffscreen_class::ktoffscreen_class(gdi_object* bitmap)
{
    BITMAP info{};
    if (!bitmap || GetObjectA(bitmap, sizeof info, &info) == 0)
        throw zolve_error(414, "ktoffscreen_class", __LINE__);
    if (info.bmWidth <= 0 || info.bmHeight <= 0)
        throw zolve_error(414, "ktoffscreen_class", __LINE__);
    make_dc();
    width = info.bmWidth;
    height = info.bmHeight;
    select_bitmap(bitmap);
}

ktoffscreen_class::ktoffscreen_class(int32_t resource_id)
{
    // Only ids in 1..65535 fit MAKEINTRESOURCEA; any other id throws without loading.
    HBITMAP loaded = resource_id > 0 && resource_id <= 0xFFFF
                         ? LoadBitmapA(nullptr, MAKEINTRESOURCEA(static_cast<uintptr_t>(resource_id)))
                         : nullptr;
    if (!loaded)
        throw zolve_error(414, "ktoffscreen_class", __LINE__);
    DIBSECTION section{};
    GetObjectA(loaded, sizeof section, &section);
    const BITMAPINFOHEADER& head = section.dsBmih;
    // Indexed depths get a full table of 2^depth entries; deeper bitmaps get none.
    const int32_t colours = head.biBitCount <= 8 ? 1 << head.biBitCount : 0;
    header_.assign(info_header_bytes + 4 * size_t(colours), 0);
    BITMAPINFOHEADER stored = head;
    stored.biClrUsed = static_cast<DWORD>(colours);
    write_header(header_, stored);
    try {
        make_dc();
        if (colours) {
            // GetDIBColorTable reads from the bitmap selected into the DC, so the loaded bitmap is
            // selected only for the read and the previous object is put back.
            HGDIOBJ held = SelectObject(dc_, loaded);
            GetDIBColorTable(dc_, 0, UINT(colours), reinterpret_cast<RGBQUAD*>(header_.data() + info_header_bytes));
            SelectObject(dc_, held);
        }
        make_section(414);
        if (colours) {
            // The palette stays selected until release puts saved_palette_ back and deletes it.
            palette_ = create_palette();
            saved_palette_ = SelectPalette(dc_, palette_, FALSE);
            RealizePalette(dc_);
        }
        if (bits_ && section.dsBm.bmBits)
            std::memcpy(bits_, section.dsBm.bmBits, size_t(row_stride_) * size_t(height));
    } catch (...) {
        release();
        DeleteObject(loaded);
        throw;
    }
    DeleteObject(loaded);
}

ktoffscreen_class::~ktoffscreen_class()
{
    release();
}

// Objects are deselected before they are deleted, and the DC goes last. Every handle is then
// cleared, so a second call, such as the destructor after a failed constructor, does nothing.
void ktoffscreen_class::release()
{
    if (dc_) {
        if (previous_object_)
            SelectObject(dc_, previous_object_);
        if (saved_palette_)
            SelectPalette(dc_, saved_palette_, FALSE);
    }
    if (bitmap_)
        DeleteObject(bitmap_);
    if (palette_)
        DeleteObject(palette_);
    if (dc_)
        DeleteDC(dc_);
    dc_ = nullptr;
    bitmap_ = previous_object_ = palette_ = saved_palette_ = nullptr;
    bits_ = nullptr;
}

void ktoffscreen_class::make_dc()
{
    if (dc_)
        return;
    // A DC compatible with the screen. Transparent background mode keeps text drawn into it from
    // painting a background box.
    dc_ = CreateCompatibleDC(nullptr);
    if (!dc_)
        throw zolve_error(414, "ktoffscreen_class", __LINE__);
    SetBkMode(dc_, TRANSPARENT);
}

void ktoffscreen_class::select_bitmap(gdi_object* bitmap)
{
    bitmap_ = bitmap;
    // The object displaced from the DC is kept so release and detach_bitmap can put it back.
    previous_object_ = SelectObject(dc_, bitmap);
}

// The error code is a parameter so a caller can report a refused section as 414 or 415.
void ktoffscreen_class::make_section(int32_t error_when_refused)
{
    make_dc();
    const BITMAPINFOHEADER head = read_header(header_.data());
    width = head.biWidth;
    height = head.biHeight;
    bits_per_pixel_ = head.biBitCount;
    row_stride_ = static_cast<int32_t>(stride_for(width, bits_per_pixel_));
    green_six_bits_ = false;
    if (head.biCompression == BI_BITFIELDS && bits_per_pixel_ == 16) {
        uint32_t green;
        // The second mask follows the first at offset 44; a green mask of 0x7E0 marks a 5-6-5
        // image.
        std::memcpy(&green, header_.data() + info_header_bytes + 4, 4);
        green_six_bits_ = green == 0x7E0;
    }
    colour_count_ = 0;
    colour_table_.reset();
    if (bits_per_pixel_ <= 8) {
        // The table always has 256 zeroed entries, so the 256-entry comparison in blit_from and
        // the loop in palette stay in bounds for any colour count.
        colour_table_.reset(new RGBQUAD[256]());
        // A 4-bit header with biClrUsed 0 gives 16 colours.
        colour_count_ = static_cast<int32_t>(head.biClrUsed ? head.biClrUsed : 1u << bits_per_pixel_);
        const size_t masks = head.biCompression == BI_BITFIELDS ? 12 : 0;
        std::memcpy(colour_table_.get(), header_.data() + info_header_bytes + masks,
                    sizeof(RGBQUAD) * size_t(colour_count_));
    }
    // A zero-sized image keeps a DC but gets no section, so bits_ stays null and pixel operations
    // do nothing.
    if (width == 0 || height == 0)
        return;
    void* memory = nullptr;
    HBITMAP section = CreateDIBSection(dc_, reinterpret_cast<const BITMAPINFO*>(header_.data()), DIB_RGB_COLORS,
                                       &memory, nullptr, 0);
    if (!section) {
        release();  // no destructor runs for a constructor that throws
        throw zolve_error(error_when_refused, "ktoffscreen_class", __LINE__);
    }
    bits_ = static_cast<uint8_t*>(memory);
    BITMAPINFOHEADER stored = head;
    // biSizeImage is written back so header_ matches the bytes copy_to_clipboard appends.
    stored.biSizeImage = static_cast<DWORD>(int64_t(row_stride_) * height);
    write_header(header_, stored);
    select_bitmap(section);
}

void ktoffscreen_class::create_bitmap(int32_t w, int32_t h, int32_t depth, const palette_entry* palette)
{
    // Depth 0 asks for a device-compatible bitmap. 16384 by 16384 at 32 bits is exactly 1<<30
    // bytes and passes the size limit; one more row is refused with 415.
    if (w < 0 || h < 0 || !(depth == 0 || valid_depth(depth)))
        throw zolve_error(414, "ktoffscreen_class", __LINE__);
    // A size the graphics layer refuses is memory that cannot be had.
    if (stride_for(w, depth) * h > largest_store)
        throw zolve_error(415, "ktoffscreen_class", __LINE__);
    if (depth == 0) {
        make_dc();
        width = w;
        height = h;
        if (w > 0 && h > 0) {
            HBITMAP bitmap = CreateCompatibleBitmap(dc_, w, h);
            if (!bitmap) {
                release();
                throw zolve_error(415, "ktoffscreen_class", __LINE__);
            }
            select_bitmap(bitmap);
        }
        return;
    }
    const int32_t colours = depth <= 8 ? 1 << depth : 0;
    header_.assign(info_header_bytes + 4 * size_t(colours), 0);
    BITMAPINFOHEADER head{};
    head.biSize = info_header_bytes;
    head.biWidth = w;
    head.biHeight = h;
    head.biPlanes = 1;
    head.biBitCount = static_cast<WORD>(depth);
    head.biCompression = BI_RGB;
    head.biXPelsPerMeter = head.biYPelsPerMeter = 96 * 39;
    head.biClrUsed = static_cast<DWORD>(colours);
    write_header(header_, head);
    auto* table = reinterpret_cast<RGBQUAD*>(header_.data() + info_header_bytes);
    for (int32_t i = 0; i < colours; ++i) {
        // Without a table: the grey ramp over the depth's levels.
        const auto grey = static_cast<uint8_t>(i * 255 / (colours - 1));
        const palette_entry e = palette ? palette[i] : palette_entry{255, grey, grey, grey};
        // palette_entry holds alpha, red, green, blue, and RGBQUAD wants blue, green, red,
        // reserved, so the fields are reordered.
        table[i] = {e.blue, e.green, e.red, e.alpha};
    }
    make_section(415);
    // Cleared to 0 is the clear colour black (table entry 0 is black or the
    // nearest to it only for the grey ramp and tables that start black).
    if (depth <= 8 && palette)
        fill(clear_colour);
}

gdi_object* ktoffscreen_class::create_palette() const
{
    if (colour_count_ == 0)
        return nullptr;
    // LOGPALETTE is variable-length, so it is built inside a byte buffer sized for colour_count_
    // entries.
    std::vector<uint8_t> block(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * size_t(colour_count_));
    auto* log = reinterpret_cast<LOGPALETTE*>(block.data());
    log->palVersion = 0x300;
    log->palNumEntries = static_cast<WORD>(colour_count_);
    for (int32_t i = 0; i < colour_count_; ++i) {
        const RGBQUAD& q = colour_table_[i];
        log->palPalEntry[i] = {q.rgbRed, q.rgbGreen, q.rgbBlue, 0};
    }
    return CreatePalette(log);
}

// Hands the bitmap to the caller. It is deselected and forgotten, so release no longer deletes it,
// and bits_ is cleared so pixel operations stop touching its memory.
gdi_object* ktoffscreen_class::detach_bitmap()
{
    gdi_object* bitmap = bitmap_;
    if (dc_ && previous_object_)
        SelectObject(dc_, previous_object_);
    previous_object_ = nullptr;
    bitmap_ = nullptr;
    bits_ = nullptr;
    return bitmap;
}

point ktoffscreen_class::size() const
{
    return {width, height};
}

std::vector<palette_entry> ktoffscreen_class::palette() const
{
    std::vector<palette_entry> entries;
    // Non-indexed bitmaps have no palette. Indexed ones always give 256 entries, those past
    // colour_count_ being opaque black.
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
    // top points at the last stored row, which is image row 0, and the stride is negative, so the
    // surface walks rows top-down.
    s.top = bits_ + static_cast<ptrdiff_t>(height - 1) * row_stride_;
    s.stride = -static_cast<ptrdiff_t>(row_stride_);
    s.width = width;
    s.height = height;
    s.bits_per_pixel = bits_per_pixel_;
    s.colours = colour_table_.get();
    s.colour_count = colour_count_;
    s.green_six_bits = green_six_bits_;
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
    // Row y counted from the top sits at stored row height-1-y.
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
    // The factor is 1/255, mapping each byte to 0..1.
    constexpr float to_float = 0.00392156862745098f;
    return {float(pixel >> 16 & 0xFF) * to_float, float(pixel >> 8 & 0xFF) * to_float, float(pixel & 0xFF) * to_float};
}

uint32_t ktoffscreen_class::get_pixel(int32_t x, int32_t y) const
{
    // When pixel_address gives memory, its four bytes are returned as they are.
    if (const uint8_t* p = pixel_address(x, y)) {
        uint32_t value;
        std::memcpy(&value, p, 4);
        return value;
    }
    const int32_t sx = x - origin_x, sy = y - origin_y;
    if (sx < 0 || sy < 0 || sx >= width || sy >= height)
        return 0;
    if (!bits_) {
        if (!bitmap_)
            return 0;
        lock_guard hold(&gdi_lock, "ktoffscreen_class", __LINE__);
        // A bitmap without bits_ is read through GDI under gdi_lock, and the result is made fully
        // opaque.
        return pixel_from_colour(GetPixel(dc_, sx, sy)) | 0xFF000000u;
    }
    const paint_surface s = surface();
    return pixel_from_colour(colour_from_native(s, read_native(s, sx, sy))) | 0xFF000000u;
}

uint8_t ktoffscreen_class::get_grey(int32_t x, int32_t y) const
{
    if (const uint8_t* p = index_address(x, y))
        return *p;
    const uint32_t v = get_pixel(x, y);
    // Weighs red, green and blue 1:2:1 and rounds. Red 10, green 20 and blue 30 give
    // (10+40+30+2)/4 = 20.
    return static_cast<uint8_t>(((v >> 16 & 0xFF) + 2 * (v >> 8 & 0xFF) + (v & 0xFF) + 2) / 4);
}

void ktoffscreen_class::set_pixel(int32_t x, int32_t y, uint32_t pixel)
{
    if (uint8_t* p = pixel_address(x, y)) {
        std::memcpy(p, &pixel, 4);
        return;
    }
    const int32_t sx = x - origin_x, sy = y - origin_y;
    if (sx < 0 || sy < 0 || sx >= width || sy >= height)
        return;
    if (!bits_) {
        if (bitmap_) {
            // A bitmap without bits_ can only be written through a graphics context on this
            // object.
            ktgraphic_context_class context(*this);
            const uint8_t bgr[3] = {uint8_t(pixel), uint8_t(pixel >> 8), uint8_t(pixel >> 16)};
            context.set_pixel_bytes(sx, sy, bgr);
        }
        return;
    }
    const paint_surface s = surface();
    // The alpha byte is dropped before conversion to the native format.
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
    // k is what remains uncovered by the destination; each source channel adds in proportion. With
    // destination alpha 128, k is 127, and a source channel of 200 adds 99. The destination alpha
    // is kept.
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
    if (bits_per_pixel_ != 32 || !bits_ || w <= 0 || h <= 0)
        return;
    // The block's columns inside the image, counted from its left edge.
    const int64_t left = std::max<int64_t>(0, int64_t(origin_x) - x);
    const int64_t right = std::min<int64_t>(w, int64_t(origin_x) + width - x);
    if (right <= left)
        return;
    for (int32_t row = 0; row < h; ++row) {
        // Rows above the image are skipped; the first row below it ends the loop.
        const int64_t image_row = int64_t(y) - origin_y + row;
        if (image_row < 0)
            continue;
        if (image_row >= height)
            break;
        uint8_t* line = bits_ + (height - 1 - image_row) * row_stride_ + (int64_t(x) - origin_x + left) * 4;
        std::memcpy(line, pixels + int64_t(row) * w + left, size_t(right - left) * 4);
    }
}

void ktoffscreen_class::fill_rows(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t pixel, int32_t field)
{
    if (bits_per_pixel_ != 32 || !bits_)
        return;
    // A non-zero field writes every second row, starting where field_row places it.
    const int32_t step = field == 0 ? 1 : 2;
    // Cut at the right edge (and, not to write before the row, at the left).
    int32_t left = x - origin_x;
    // right is computed from the unclamped left so that a block starting left of the image keeps
    // its true right edge.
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
    // Only 32-bit and 8-bit images are read; entries of out outside the image are left as they
    // were.
    if (!bits_ || (bits_per_pixel_ != 32 && bits_per_pixel_ != 8) || w <= 0)
        return;
    const int32_t step = field == 0 ? 1 : 2;
    int32_t row = field_row(y - origin_y, field);
    for (int32_t i = 0; i < h && row < height; ++i, row += step) {
        if (row < 0)
            continue;
        const uint8_t* line = bits_ + static_cast<int64_t>(height - 1 - row) * row_stride_;
        uint32_t* target = out + static_cast<int64_t>(i) * w;
        // 8-bit values are expanded to opaque grey pixels below.
        if (bits_per_pixel_ == 32) {
            const int64_t left = std::max<int64_t>(0, int64_t(origin_x) - x);
            const int64_t right = std::min<int64_t>(w, int64_t(origin_x) + width - x);
            if (right > left)
                std::memcpy(target + left, line + (int64_t(x) - origin_x + left) * 4, size_t(right - left) * 4);
            continue;
        }
        for (int32_t col = 0; col < w; ++col) {
            const int64_t sx = int64_t(x) - origin_x + col;
            if (sx < 0 || sx >= width)
                continue;
            const uint8_t v = line[sx];
            target[col] = make_pixel(v, v, v, 255);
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
    // Maps the whole source onto the whole target, stretching when their sizes differ.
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
    // put clips to the target and converts to its native format unless the target has 32 bits.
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
    // Rectangles of different sizes are resampled into a temporary top-down buffer, then written
    // through put.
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
    // The header the bitmap was made of (masks and colour table included).
    const size_t head_bytes = header_.size();
    // header_ followed by the pixel rows forms the packed DIB that CF_DIB expects.
    const size_t pixel_bytes = static_cast<size_t>(row_stride_) * static_cast<size_t>(height);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, head_bytes + pixel_bytes);
    if (!block)
        throw zolve_error(415, "ktoffscreen_class", __LINE__);
    auto* bytes = static_cast<uint8_t*>(GlobalLock(block));
    std::memcpy(bytes, header_.data(), head_bytes);
    std::memcpy(bytes + head_bytes, bits_, pixel_bytes);
    GlobalUnlock(block);
    if (!OpenClipboard(nullptr)) {
        GlobalFree(block);
        return;
    }
    EmptyClipboard();
    // After a successful SetClipboardData the clipboard owns the block, so it is freed only on
    // failure.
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
    // Only queues the request with a pointer to this object; the object must outlive whatever
    // processes offscreen_drag_requests.
    offscreen_drag_requests().push_back({this, area.left, area.top, area.right, area.bottom});
}
