#pragma once
// A device context: what it draws into, the selected objects and the drawing
// state, with the stack of states SaveDC keeps.

#include "compat/gdi/gdi_types.h"
#include "compat/gdi/paint_surface.h"
#include "compat/gdi/rect_list.h"
#include "compat/pixel_surface.h"

#include <vector>

struct gdi_pen;
struct gdi_brush;
struct gdi_font;
struct gdi_bitmap;
struct gdi_palette;

enum class dc_kind { memory, view, metafile };

struct dc_state {
    gdi_pen* pen = nullptr;
    gdi_brush* brush = nullptr;
    gdi_font* font = nullptr;
    gdi_bitmap* bitmap = nullptr;
    gdi_palette* palette = nullptr;
    POINT position{0, 0};
    int rop2 = R2_COPYPEN;
    int bk_mode = OPAQUE;
    COLORREF bk_colour = RGB(255, 255, 255);
    COLORREF text_colour = RGB(0, 0, 0);
    UINT text_align = TA_LEFT | TA_TOP | TA_NOUPDATECP;
    int stretch_mode = BLACKONWHITE;
    int fill_mode = ALTERNATE;
    POINT brush_origin{0, 0};
    POINT viewport{0, 0};
    // The clip region in device coordinates, when there is one.
    bool clipped = false;
    rect_list clip;
};

struct device_context {
    explicit device_context(dc_kind k);
    ~device_context();
    device_context(const device_context&) = delete;
    device_context& operator=(const device_context&) = delete;

    dc_kind kind;
    dc_state state;
    std::vector<dc_state> saved;
    pixel_surface view;
    bool* view_dirty = nullptr;
    // A context on a window: which, and whether it covers the whole window or
    // its client area; whether it drew, for marking the window at release.
    HWND window = nullptr;
    bool whole_window = false;
    bool drew = false;
    // Where a styled pen is in its dash pattern, carried from line to line.
    int style_phase = 0;

    paint_surface surface() const;
    // The pixels drawing may reach: the surface less what the clip region leaves out.
    const rect_list& visible();
    void clip_changed() { m_visible_valid = false; }
    // Keeps drawing inside the rectangle (device coordinates) whatever clip
    // is selected, as a paint context keeps to the area being painted.
    void limit(const RECT& area);
    // Replaces the object of its kind in the state, returning the previous one.
    HGDIOBJ select(HGDIOBJ object);

private:
    bool m_limited = false;
    int m_visible_width = 0;  // the surface size m_visible was made for
    int m_visible_height = 0;
    RECT m_limit{};
    bool m_visible_valid = false;
    rect_list m_visible;
};

// The pixels a window's context draws on now: the window's surface is
// remade when it changes size, while a program may keep its context.
pixel_surface window_dc_view(HWND window, bool whole_window);

// The context behind a handle that draws; null for a null handle.
device_context* drawing_context(HDC dc);
// Counts (or stops counting) the selected objects of a state as held.
void hold_state_objects(const dc_state& state);
void release_state_objects(const dc_state& state);
