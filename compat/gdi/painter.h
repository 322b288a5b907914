#pragma once
// Writes runs and pixels of one drawing call into a context's surface,
// within its visible area, through a binary raster operation. Coordinates
// here are device coordinates.

#include "compat/gdi/device_context.h"
#include "compat/gdi/paint_surface.h"

#include <vector>

struct gdi_brush;

// A brush resolved to pixel values of one surface.
struct brush_fill {
    bool none = true;
    uint32_t value = 0;  // when there is no pattern
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pattern;
    POINT origin{0, 0};
};

class painter {
public:
    explicit painter(device_context& dc);
    ~painter();
    painter(const painter&) = delete;
    painter& operator=(const painter&) = delete;

    // False when nothing can be drawn (no pixels, or all clipped away).
    bool can_draw() const { return m_can_draw; }
    const paint_surface& surface() const { return m_surface; }
    const std::vector<RECT>& clip() const { return m_clip; }
    // The box around everything visible (empty when nothing can be drawn).
    const RECT& bounds() const { return m_bounds; }
    void set_rop2(int rop) { m_rop = rop; }
    uint32_t native(COLORREF colour) const { return native_from_colour(m_surface, colour); }
    brush_fill fill_of(const gdi_brush* brush) const;

    // Pixels x0 to x1 - 1 of row y.
    void span(int y, int x0, int x1, uint32_t value);
    void span(int y, int x0, int x1, const brush_fill& fill);
    void fill(const RECT& r, uint32_t value);
    void fill(const RECT& r, const brush_fill& fill);
    void plot(int x, int y, uint32_t value);
    bool visible(int x, int y) const;
    // Whether plain 32-bit copying may write the box (inclusive corners)
    // directly: it lies within one clip rectangle and the mode copies.
    bool direct_copy(int left, int top, int right, int bottom) const;
    // For callers that wrote pixels themselves.
    void mark_drawn() { m_drew = true; }

private:
    // Calls f(a, b) for each part of x0..x1 - 1 on row y inside the clip.
    template <class F> void clipped(int y, int x0, int x1, F f);
    void run(int y, int x0, int x1, uint32_t value);
    void pattern_run(int y, int x0, int x1, const brush_fill& fill);

    device_context& m_dc;
    paint_surface m_surface;
    const std::vector<RECT>& m_clip;
    RECT m_bounds{0, 0, 0, 0};
    bool m_can_draw = false;
    bool m_drew = false;
    int m_rop;
    uint32_t m_mask;
};

// Logical to device coordinates.
inline POINT device_point(const device_context& dc, int x, int y)
{
    return POINT{x + dc.state.viewport.x, y + dc.state.viewport.y};
}
inline RECT device_rect(const device_context& dc, const RECT& r)
{
    return RECT{r.left + dc.state.viewport.x, r.top + dc.state.viewport.y, r.right + dc.state.viewport.x,
                r.bottom + dc.state.viewport.y};
}
