/*
 * Draws into a device context's surface through its visible region and current binary raster
 * operation. The constructor takes a snapshot of the surface, the clip rectangles, the raster
 * operation and the pixel mask, and every drawing call uses that snapshot. Spans are clipped
 * against each clip rectangle and then written, with fast paths for 32-bit pixels. The destructor
 * marks the surface dirty only if something was drawn.
 */
#include "compat/gdi/painter.h"

#include "compat/gdi/gdi_brush.h"
#include "compat/gdi/raster_ops.h"

#include <algorithm>

painter::painter(device_context& dc)
    : m_dc(dc), m_surface(dc.surface()), m_clip(dc.visible().rects()), m_rop(dc.state.rop2),
      m_mask(m_surface.mask())
{
    // A surface without pixels or an empty clip makes every drawing call a no-op. In that case
    // m_bounds is never set, so the checks on m_can_draw must come first.
    m_can_draw = m_surface.top && !m_clip.empty();
    if (m_can_draw)
        m_bounds = dc.visible().bounds();
}

painter::~painter()
{
    if (m_drew)
        m_surface.touch();
}

brush_fill painter::fill_of(const gdi_brush* brush) const
{
    brush_fill f;
    // A null brush and a BS_NULL brush both give a fill that draws nothing. A pattern brush with
    // no pattern data falls back to its solid colour.
    if (!brush || brush->style == BS_NULL)
        return f;
    f.none = false;
    f.origin = m_dc.state.brush_origin;
    if (brush->style != BS_PATTERN || brush->pattern.empty()) {
        f.value = native(brush->colour);
        return f;
    }
    f.width = brush->pattern_width;
    f.height = brush->pattern_height;
    f.pattern.reserve(brush->pattern.size());
    uint32_t fore = native(m_dc.state.text_colour);
    uint32_t back = native(m_dc.state.bk_colour);
    for (COLORREF c : brush->pattern)
        f.pattern.push_back(brush->monochrome ? (c ? back : fore) : native(c));
    return f;
}

bool painter::visible(int x, int y) const
{
    if (x < m_bounds.left || x >= m_bounds.right || y < m_bounds.top || y >= m_bounds.bottom)
        return false;
    // When the region is a single rectangle, the bounds check above already decides the answer.
    if (m_clip.size() == 1)
        return true;
    for (const RECT& r : m_clip)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return true;
    return false;
}

// The box is inclusive on every side, so right must lie strictly inside a clip rectangle. When the
// whole box fits in one rectangle, and the surface is 32-bit with a plain copy, callers may store
// pixels directly without checking each one.
bool painter::direct_copy(int left, int top, int right, int bottom) const
{
    if (!m_can_draw || !m_surface.is_32() || m_rop != R2_COPYPEN)
        return false;
    for (const RECT& r : m_clip)
        if (left >= r.left && right < r.right && top >= r.top && bottom < r.bottom)
            return true;
    return false;
}

void painter::plot(int x, int y, uint32_t value)
{
    if (!m_can_draw || !visible(x, y))
        return;
    m_drew = true;
    if (m_surface.is_32()) {
        uint32_t& p = m_surface.row32(y)[x];
        // Only the low three bytes are passed to the raster operation and kept, which holds the
        // fourth byte at 0.
        p = apply_rop2(m_rop, value, p & 0xFFFFFF) & 0xFFFFFF;
        return;
    }
    write_native(m_surface, x, y, apply_rop2(m_rop, value, read_native(m_surface, x, y)) & m_mask);
}

template <class F> void painter::clipped(int y, int x0, int x1, F f)
{
    if (!m_can_draw || y < m_bounds.top || y >= m_bounds.bottom)
        return;
    // The span is cut separately against each clip rectangle on row y, and f gets each non-empty
    // piece.
    for (const RECT& r : m_clip) {
        if (y < r.top || y >= r.bottom)
            continue;
        int a = std::max<int>(x0, r.left);
        int b = std::min<int>(x1, r.right);
        if (a < b)
            f(a, b);
    }
}

void painter::span(int y, int x0, int x1, uint32_t value)
{
    clipped(y, x0, x1, [&](int a, int b) { run(y, a, b, value); });
}

void painter::span(int y, int x0, int x1, const brush_fill& f)
{
    if (f.none)
        return;
    if (f.pattern.empty())
        span(y, x0, x1, f.value);
    else
        clipped(y, x0, x1, [&](int a, int b) { pattern_run(y, a, b, f); });
}

void painter::fill(const RECT& r, uint32_t value)
{
    int top = std::max<int>(r.top, m_bounds.top);
    int bottom = std::min<int>(r.bottom, m_bounds.bottom);
    for (int y = top; y < bottom; ++y)
        span(y, r.left, r.right, value);
}

void painter::fill(const RECT& r, const brush_fill& f)
{
    if (f.none)
        return;
    int top = std::max<int>(r.top, m_bounds.top);
    int bottom = std::min<int>(r.bottom, m_bounds.bottom);
    for (int y = top; y < bottom; ++y)
        span(y, r.left, r.right, f);
}

void painter::run(int y, int x0, int x1, uint32_t value)
{
    m_drew = true;
    if (m_surface.is_32()) {
        uint32_t* p = m_surface.row32(y) + x0;
        int n = x1 - x0;
        value &= 0xFFFFFF;
        // Copy, XOR, NOT and no-op are done inline. Other raster operations go through apply_rop2
        // per pixel.
        switch (m_rop) {
        case R2_COPYPEN: std::fill_n(p, n, value); break;
        case R2_XORPEN:
            for (int i = 0; i < n; ++i)
                p[i] = (p[i] ^ value) & 0xFFFFFF;
            break;
        case R2_NOT:
            for (int i = 0; i < n; ++i)
                p[i] = ~p[i] & 0xFFFFFF;
            break;
        case R2_NOP: break;
        default:
            for (int i = 0; i < n; ++i)
                p[i] = apply_rop2(m_rop, value, p[i] & 0xFFFFFF) & 0xFFFFFF;
            break;
        }
        return;
    }
    for (int x = x0; x < x1; ++x)
        write_native(m_surface, x, y, apply_rop2(m_rop, value, read_native(m_surface, x, y)) & m_mask);
}

// Gives a remainder that is never negative, so positions left of or above the brush origin still
// tile: wrap(-1, 8) is 7.
static int wrap(int v, int n)
{
    int r = v % n;
    return r < 0 ? r + n : r;
}

void painter::pattern_run(int y, int x0, int x1, const brush_fill& f)
{
    m_drew = true;
    // The pattern row and column are measured from the brush origin, so adjacent fills line up.
    // With origin (2, 0) and width 8, x0=0 starts at pattern column 6.
    const uint32_t* row = f.pattern.data() + size_t(wrap(y - f.origin.y, f.height)) * size_t(f.width);
    int px = wrap(x0 - f.origin.x, f.width);
    for (int x = x0; x < x1; ++x) {
        uint32_t value = row[px];
        if (++px == f.width)
            px = 0;
        if (m_surface.is_32()) {
            uint32_t& p = m_surface.row32(y)[x];
            p = apply_rop2(m_rop, value, p & 0xFFFFFF) & 0xFFFFFF;
        } else {
            write_native(m_surface, x, y, apply_rop2(m_rop, value, read_native(m_surface, x, y)) & m_mask);
        }
    }
}
