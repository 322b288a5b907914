/*
 * Copies or combines pixels into a context's surface by a ternary raster operation, for PatBlt,
 * BitBlt and SetDIBitsToDevice. Each entry point builds a blit_source, either from another context
 * through source_of or from a DIB's header and bits through dib_source, and passes it to blit_to
 * with a rectangle in device coordinates. Sourceless operations that match a pen mode become
 * painter fills. The rest are clipped to the source's extent and the painter's clip pieces, then
 * each source row is converted through converter and merged with the brush pattern and the
 * destination pixel by combine.
 */
#include "compat/gdi/blit_source.h"

#include "compat/gdi/device_context.h"
#include "compat/gdi/gdi.h"
#include "compat/gdi/gdi_bitmap.h"
#include "compat/gdi/painter.h"
#include "compat/gdi/raster_ops.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Turns source pixel values into destination pixel values.
struct converter {
    const blit_source& from;
    const paint_surface& to;
    // Destination-native forms of the context's text and background colours, used when a one-bit
    // context source spreads into colour.
    uint32_t text;
    uint32_t back;
    bool same_format;

    converter(const blit_source& f, const paint_surface& t, const device_context& dc)
        : from(f), to(t), text(native_from_colour(t, dc.state.text_colour)),
          back(native_from_colour(t, dc.state.bk_colour))
    {
        const paint_surface& s = f.surface;
        // True when the depths and the 16-bit green layout match and, at 8 bits or fewer, the
        // colour tables agree in count and RGB bytes (the reserved byte is skipped by comparing
        // only 3). Pixel values then pass through unchanged.
        same_format = s.bits_per_pixel == t.bits_per_pixel && s.green_six_bits == t.green_six_bits &&
                      (s.bits_per_pixel > 8 ||
                       (s.colour_count == t.colour_count &&
                        std::equal(s.colours, s.colours + s.colour_count, t.colours,
                                   [](RGBQUAD a, RGBQUAD b) { return std::memcmp(&a, &b, 3) == 0; })));
    }

    // The cases are tried in order: unchanged values, then a one-bit context source into colour (0
    // gives text, any other value gives back), then a colour context source into one bit (1 where
    // the colour equals from.background), else a round trip through COLORREF.
    uint32_t operator()(uint32_t v) const
    {
        const paint_surface& s = from.surface;
        if (same_format)
            return v;
        if (from.from_context && s.bits_per_pixel == 1 && to.bits_per_pixel != 1)
            return v ? back : text;
        if (from.from_context && to.bits_per_pixel == 1 && s.bits_per_pixel != 1)
            return colour_from_native(s, v) == from.background ? 1 : 0;
        return native_from_colour(to, colour_from_native(s, v));
    }
};

// Reads n converted pixels from (x, y) into out, and the caller keeps them inside the surface.
// 32-bit rows are read directly with the top byte dropped, and other depths go through read_native
// one pixel at a time.
void read_row(const paint_surface& s, int x, int y, int n, const converter& convert, uint32_t* out)
{
    if (s.is_32()) {
        const uint32_t* p = s.row32(y) + x;
        if (convert.same_format) {
            for (int i = 0; i < n; ++i)
                out[i] = p[i] & 0xFFFFFF;
            return;
        }
        for (int i = 0; i < n; ++i)
            out[i] = convert(p[i] & 0xFFFFFF);
        return;
    }
    for (int i = 0; i < n; ++i)
        out[i] = convert(read_native(s, x + i, y));
}

// Operations without a source map onto the pen operations.
int rop2_for(uint32_t code)
{
    // 0 means the code has no pen equivalent, because no R2_ mode is 0, so blit_to takes the
    // general path. For example 0xF0 (pattern copy) becomes R2_COPYPEN.
    switch (code) {
    case 0xF0: return R2_COPYPEN;
    case 0x5A: return R2_XORPEN;
    case 0x55: return R2_NOT;
    case 0x00: return R2_BLACK;
    case 0xFF: return R2_WHITE;
    case 0x0F: return R2_NOTCOPYPEN;
    case 0xAA: return R2_NOP;
    default: return 0;
    }
}

uint32_t combine(uint32_t code, uint32_t p, uint32_t s, uint32_t d)
{
    // Common codes are computed inline and all others go to apply_rop3. Results may carry bits
    // above the pixel's depth (for example ~s), which the caller masks off.
    switch (code) {
    case 0xCC: return s;
    case 0x88: return s & d;
    case 0xEE: return s | d;
    case 0x66: return s ^ d;
    case 0x33: return ~s;
    case 0x44: return s & ~d;
    case 0x11: return ~(s | d);
    case 0xC0: return p & s;
    case 0xBB: return ~s | d;
    default: return apply_rop3(code, p, s, d);
    }
}

}  // namespace

void blit_to(device_context& dc, RECT r, const blit_source* source, int sx, int sy, DWORD rop)
{
    uint32_t code = rop3_code(rop);
    bool uses_source = rop3_uses_source(code);
    bool uses_pattern = rop3_uses_pattern(code);
    // A source-reading operation with no source draws nothing.
    if (uses_source && !source)
        return;
    painter p(dc);
    if (!p.can_draw() || rect_is_empty(r))
        return;
    if (!uses_source) {
        int rop2 = rop2_for(code);
        if (rop2) {
            p.set_rop2(rop2);
            // Only these modes use the fill colour. The others ignore it, so 0 is passed.
            if (rop2 == R2_COPYPEN || rop2 == R2_XORPEN || rop2 == R2_NOTCOPYPEN)
                p.fill(r, p.fill_of(dc.state.brush));
            else
                p.fill(r, 0u);
            return;
        }
    }
    const paint_surface& to = p.surface();
    int dx = 0, dy = 0;  // source position minus destination position
    if (uses_source) {
        // For example, sx 10 and r.left 4 give dx 6, so destination column 4 reads source column
        // 10.
        dx = sx - r.left;
        dy = sy - r.top;
        // Only where the source has pixels.
        r = rect_intersection(r, RECT{-dx, -dy, source->surface.width - dx, source->surface.height - dy});
        // The clamp keeps destination x where x + dx lies in 0..width-1. With width 100 and dx 6,
        // x runs from -6 to 93. An empty result means the source lies entirely outside.
        if (rect_is_empty(r))
            return;
    }
    brush_fill pattern = uses_pattern ? p.fill_of(dc.state.brush) : brush_fill{};
    // A default source lets converter be built when there is none. Its pixels are never read,
    // since every read is guarded by uses_source.
    blit_source none;
    converter convert(source ? *source : none, to, dc);
    // Equal first row and stride means source and destination are the same pixels, so rows may
    // overlap.
    bool same_pixels = uses_source && source->surface.top == to.top && source->surface.stride == to.stride;
    // Used for depths below 32, so combine's extra high bits never reach write_native.
    uint32_t mask = to.mask();
    // Sized for the whole rectangle, and no clip piece is wider.
    std::vector<uint32_t> row_buffer(size_t(r.right - r.left));
    std::vector<RECT> pieces;
    for (const RECT& clip : p.clip()) {
        RECT piece = rect_intersection(clip, r);
        if (!rect_is_empty(piece))
            pieces.push_back(piece);
    }
    // Moving pixels down within one surface goes bottom-up, so no row is read
    // after it was written.
    bool upward = same_pixels && dy < 0;
    // The pieces are taken in reverse order too, and rows within each piece run bottom to top.
    if (upward)
        std::reverse(pieces.begin(), pieces.end());
    for (const RECT& piece : pieces) {
        int n = piece.right - piece.left;
        for (int k = 0; k < piece.bottom - piece.top; ++k) {
            int y = upward ? piece.bottom - 1 - k : piece.top + k;
            // A plain copy between 32-bit surfaces of one format moves whole rows with memmove,
            // which copes with overlap within a row and keeps the top byte as it is.
            if (code == 0xCC && to.is_32() && convert.same_format) {
                std::memmove(to.row32(y) + piece.left, source->surface.row32(y + dy) + piece.left + dx,
                             size_t(n) * 4);
                continue;
            }
            uint32_t* src = row_buffer.data();
            if (uses_source)
                read_row(source->surface, piece.left + dx, y + dy, n, convert, src);
            uint32_t solid = pattern.value;
            for (int i = 0; i < n; ++i) {
                int x = piece.left + i;
                uint32_t pat = solid;
                if (!pattern.pattern.empty()) {
                    // The double modulo keeps the index non-negative left of or above the brush
                    // origin. For example, with height 8 and y - origin.y = -3, the result is (-3
                    // % 8 + 8) % 8 = 5.
                    int py = ((y - pattern.origin.y) % pattern.height + pattern.height) % pattern.height;
                    int px = ((x - pattern.origin.x) % pattern.width + pattern.width) % pattern.width;
                    pat = pattern.pattern[size_t(py * pattern.width + px)];
                }
                uint32_t s = uses_source ? src[i] : 0;
                if (to.is_32()) {
                    uint32_t& d = to.row32(y)[x];
                    // The stored result always has its top byte cleared.
                    d = combine(code, pat, s, d & 0xFFFFFF) & 0xFFFFFF;
                } else {
                    write_native(to, x, y, combine(code, pat, s, read_native(to, x, y)) & mask);
                }
            }
        }
    }
    // Marks the surface only if some piece survived clipping.
    if (!pieces.empty())
        p.mark_drawn();
}

// from_context enables converter's one-bit rules, with the source context's background colour as
// the colour that maps to 1.
static blit_source source_of(device_context& dc)
{
    blit_source s;
    s.surface = dc.surface();
    s.from_context = true;
    s.background = dc.state.bk_colour;
    return s;
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop)
{
    if (!dc)
        return FALSE;
    // rect_ordered swaps the corners, so a negative width or height still names a rectangle.
    blit_to(*dc, device_rect(*dc, rect_ordered(x, y, x + width, y + height)), nullptr, 0, 0, rop);
    return TRUE;
}

BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop)
{
    if (!dc)
        return FALSE;
    // Checked here so a missing source is reported as FALSE rather than drawing nothing and
    // returning TRUE.
    if (rop3_uses_source(rop3_code(rop)) && !source)
        return FALSE;
    RECT r = device_rect(*dc, RECT{x, y, x + width, y + height});
    if (!source) {
        blit_to(*dc, r, nullptr, 0, 0, rop);
        return TRUE;
    }
    blit_source s = source_of(*source);
    // The source point goes through the source context's own mapping, not the destination's.
    POINT from = device_point(*source, sx, sy);
    blit_to(*dc, r, &s, from.x, from.y, rop);
    return TRUE;
}

bool dib_source(const BITMAPINFO* info, const void* bits, UINT start_scan, UINT scan_lines, blit_source* out,
                int* top_row)
{
    if (!info || !bits)
        return false;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    int depth = h.biBitCount;
    // INT32_MIN is refused because negating it below would overflow.
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN ||
        !(depth == 1 || depth == 4 || depth == 8 || depth == 16 || depth == 24 || depth == 32) ||
        (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS))
        return false;
    int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    if (start_scan >= UINT(height))
        return false;
    // Clamped to the rows that remain. For example, height 100, start_scan 90 and scan_lines 20
    // give 10 lines.
    int lines = int(std::min<UINT>(scan_lines, UINT(height) - start_scan));
    int stride = dib_row_stride(h.biWidth, depth);
    paint_surface& s = out->surface;
    s.width = h.biWidth;
    s.height = lines;
    s.bits_per_pixel = depth;
    const auto* after = reinterpret_cast<const uint8_t*>(info) + h.biSize;
    if (h.biCompression == BI_BITFIELDS && depth == 16) {
        DWORD green = 0;
        // With BI_BITFIELDS the masks follow the header as red, green, blue, so the green mask is
        // the second DWORD. 0x07E0 marks a 5-6-5 layout.
        std::memcpy(&green, after + 4, sizeof green);
        s.green_six_bits = green == 0x07E0;
    }
    if (depth <= 8) {
        s.colours = reinterpret_cast<const RGBQUAD*>(after);
        // biClrUsed counts only when it is between 1 and 2^depth - 1. For example, depth 4 with
        // biClrUsed 0 gives 16 colours.
        s.colour_count = h.biClrUsed > 0 && h.biClrUsed < (1u << depth) ? int(h.biClrUsed) : 1 << depth;
    }
    auto* base = static_cast<uint8_t*>(const_cast<void*>(bits));
    // A top-down DIB starts at the first requested row. A bottom-up DIB stores its bottom row
    // first, so the surface starts at the chunk's top row and steps back. For example, height 100,
    // start_scan 10 and 20 lines give top_row 70.
    if (h.biHeight < 0) {
        s.top = base;
        s.stride = stride;
        *top_row = int(start_scan);
    } else {
        s.top = base + ptrdiff_t(lines - 1) * stride;
        s.stride = -ptrdiff_t(stride);
        *top_row = height - int(start_scan) - lines;
    }
    out->from_context = false;
    return true;
}

int SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int sx, int sy, UINT start_scan,
                      UINT scan_lines, const void* bits, const BITMAPINFO* info, UINT usage)
{
    blit_source s;
    int top_row = 0;
    // Only colour-table RGB values are accepted, and palette-index tables are refused.
    if (!dc || usage != DIB_RGB_COLORS || !dib_source(info, bits, start_scan, scan_lines, &s, &top_row))
        return 0;
    int full_height = info->bmiHeader.biHeight < 0 ? -info->bmiHeader.biHeight : info->bmiHeader.biHeight;
    // A bottom-up DIB counts source rows from its bottom.
    int source_top = info->bmiHeader.biHeight < 0 ? sy : full_height - sy - int(height);
    RECT r = device_rect(*dc, RECT{x, y, x + int(width), y + int(height)});
    // Subtracting top_row turns a whole-DIB row into a row of the partial surface. For example, a
    // bottom-up DIB of 100 rows with sy 0 and height 30 gives source_top 70, which is row 0 when
    // top_row is 70.
    blit_to(*dc, r, &s, sx, source_top - top_row, SRCCOPY);
    // Returns the rows the surface holds, whatever was clipped away.
    return s.surface.height;
}
