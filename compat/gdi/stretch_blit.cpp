// StretchBlt and StretchDIBits: the source resampled to the destination's
// size (nearest, or the area mean in HALFTONE mode), then blitted.

#include "compat/gdi/blit_source.h"
#include "compat/gdi/device_context.h"
#include "compat/gdi/gdi.h"
#include "compat/gdi/painter.h"
#include "compat/gdi/raster_ops.h"
#include "compat/gdi/stretch_filter.h"

#include <cstdlib>
#include <vector>

static void stretch_to(device_context& dc, int x, int y, int width, int height, const blit_source& source,
                       int sx, int sy, int sw, int sh, DWORD rop)
{
    if (width == 0 || height == 0 || sw == 0 || sh == 0)
        return;
    // A negative size runs from the pixel at x (or y) leftwards (upwards);
    // mirroring either side mirrors the copy.
    bool mirror_x = (width < 0) != (sw < 0);
    bool mirror_y = (height < 0) != (sh < 0);
    if (width < 0) {
        x += width + 1;
        width = -width;
    }
    if (height < 0) {
        y += height + 1;
        height = -height;
    }
    if (sw < 0) {
        sx += sw + 1;
        sw = -sw;
    }
    if (sh < 0) {
        sy += sh + 1;
        sh = -sh;
    }
    RECT r = device_rect(dc, RECT{x, y, x + width, y + height});
    if (width == sw && height == sh && !mirror_x && !mirror_y) {
        blit_to(dc, r, &source, sx, sy, rop);
        return;
    }
    // Resample only the part that can show.
    RECT shown = rect_intersection(r, dc.visible().bounds());
    if (rect_is_empty(shown) || int64_t(width) * height > (int64_t(1) << 28))
        return;
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    blit_source resampled;
    resampled.surface.top = reinterpret_cast<uint8_t*>(pixels.data());
    resampled.surface.stride = ptrdiff_t(width) * 4;
    resampled.surface.width = width;
    resampled.surface.height = height;
    if (dc.state.stretch_mode == HALFTONE) {
        stretch_area_mean(source.surface, sx, sy, mirror_x ? -sw : sw, mirror_y ? -sh : sh, width, height,
                          pixels.data());
    } else {
        stretch_nearest(source.surface, sx, sy, mirror_x ? -sw : sw, mirror_y ? -sh : sh, width, height,
                        pixels.data());
        // The nearest pixels keep the source's own values and meaning.
        resampled = source;
        resampled.surface.top = reinterpret_cast<uint8_t*>(pixels.data());
        resampled.surface.stride = ptrdiff_t(width) * 4;
        resampled.surface.width = width;
        resampled.surface.height = height;
        if (source.surface.bits_per_pixel != 32) {
            // Held as 32-bit words: turn them into colours the blit can read.
            for (uint32_t& v : pixels)
                v = source.surface.bits_per_pixel == 1 && source.from_context
                        ? (v ? 0xFFFFFF : 0)
                        : pixel_from_colour(colour_from_native(source.surface, v));
            resampled.surface.bits_per_pixel = 32;
            resampled.surface.colours = nullptr;
            resampled.surface.colour_count = 0;
            if (source.surface.bits_per_pixel == 1 && source.from_context) {
                // Keep the one-bit meaning: map white and black through the
                // destination's colours here.
                uint32_t text = pixel_from_colour(dc.state.text_colour);
                uint32_t back = pixel_from_colour(dc.state.bk_colour);
                for (uint32_t& v : pixels)
                    v = v ? back : text;
                resampled.from_context = false;
            }
        }
    }
    blit_to(dc, r, &resampled, 0, 0, rop);
}

BOOL StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int sx, int sy, int sw, int sh,
                DWORD rop)
{
    if (!dc)
        return FALSE;
    if (!rop3_uses_source(rop3_code(rop)))
        return PatBlt(dc, x, y, width, height, rop);
    if (!source)
        return FALSE;
    blit_source s;
    s.surface = source->surface();
    s.from_context = true;
    s.background = source->state.bk_colour;
    POINT from = device_point(*source, sx, sy);
    stretch_to(*dc, x, y, width, height, s, from.x, from.y, sw, sh, rop);
    return TRUE;
}

int StretchDIBits(HDC dc, int x, int y, int width, int height, int sx, int sy, int sw, int sh,
                  const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop)
{
    blit_source s;
    int top_row = 0;
    if (!dc || usage != DIB_RGB_COLORS ||
        !dib_source(info, bits, 0, UINT(std::abs(info ? info->bmiHeader.biHeight : 0)), &s, &top_row))
        return 0;
    // A bottom-up DIB counts source rows from its bottom.
    int source_top = info->bmiHeader.biHeight < 0 ? sy : s.surface.height - sy - sh;
    stretch_to(*dc, x, y, width, height, s, sx, source_top, sw, sh, rop);
    return height < 0 ? -height : height;
}
