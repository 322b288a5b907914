#pragma once
// The base of every control of the toolkit: a rectangle inside a window that
// paints itself, takes clicks and re-reads its value from the document.
// A control with an id of 0 or more is placed relative to the previous
// control of its window and joins the window's list, which owns it.

#include "foundation/rectangle.h"

#include <cstdint>

class ktgraphic_context_class;
class window_class;

// Placement codes for x, y, width and height (the low 28 bits an offset n):
// x: previous left + n / previous right + n; y: previous top + n / previous
// bottom + n; width and height: previous size + n (the 0x2 form is literal).
constexpr int32_t place_same = 0x10000000;
constexpr int32_t place_after = 0x20000000;

class control_class {
public:
    control_class(window_class* window, int32_t id, int32_t x, int32_t y, int32_t width, int32_t height);
    control_class(const control_class&) = delete;
    control_class& operator=(const control_class&) = delete;

    // Slots in order.
    virtual void draw_frame(ktgraphic_context_class* context, bool sunken);
    virtual ~control_class();
    // Draws at once on a context of the window, when the window is shown.
    virtual void redraw();
    virtual void draw(ktgraphic_context_class* context);
    // Stores the flag; true when it changed (no repaint).
    virtual bool set_enabled(uint8_t enabled);
    virtual void mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t time);
    // -1 keeps that coordinate.
    virtual void move_to(int32_t x, int32_t y);
    virtual void bounds(rectangle& out) const;
    virtual void hit_bounds(rectangle& out) const;
    virtual uint8_t is_enabled() const;
    // Re-reads the value from the document; true when it changed.
    virtual bool refresh();
    virtual void pointer_entered();
    virtual void pointer_moved(int32_t x, int32_t y);
    virtual void pointer_left();

    // Repaints the bounds when asked and the flag changed.
    void set_visible(uint8_t visible, bool repaint);
    // After a change of the value: the bounds are painted again (at once on
    // the user-interface thread, queued from others).
    void invalidate(bool refresh_first);
    // Whether a paint shows it: window shown, visible, not suppressed, not empty.
    bool paints() const;
    // The paint's first step: refresh when flagged.
    void refresh_if_flagged();
    rectangle own_rect() const { return {left, top, left + width, top + height}; }

    int32_t id;
    int32_t left, top;
    int32_t width, height;
    uint8_t enabled = 1;
    uint8_t visible = 1;
    uint8_t suppressed = 0;
    int32_t font_kind = 0;
    window_class* window;
    uint8_t refresh_before_paint = 0;
    uint8_t tracks_hovering = 0;
    uint8_t hovering = 0;
    // window_class::flow_controls may start a new row at this control.
    uint8_t row_break_allowed = 1;
};

// Raised by every control constructor, lowered by every destructor.
extern int32_t live_control_count;
