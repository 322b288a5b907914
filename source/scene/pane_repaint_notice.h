#pragma once
// What the model tells a figure's modelling window: panes wait for a repaint.
// The window (views) implements it; the figure owns the window through it.

#include <cstdint>

#include "platform/window_place.h"

class offscreen_class;
class window_class;

class pane_repaint_notice {
public:
    virtual ~pane_repaint_notice() = default;

    // Bit n: pane n waits for a repaint; -1 all.
    virtual void invalidate_panes(int32_t mask) = 0;
    // Repaints every pane.
    void redraw() { invalidate_panes(-1); }
    // Whether a paint of the panes waits to run.
    virtual bool paint_pending() const { return false; }
    // The client area as the window record keeps it.
    virtual window_place client_place() const { return {}; }
    // The platform window the panes are drawn on (OpenGL scopes, picks);
    // null when there is none.
    virtual window_class* platform_window() { return nullptr; }
    // Whether the kept back buffer holds the panes as last drawn (a scroll
    // can then move it instead of drawing first).
    virtual bool panes_drawn() const { return false; }
    // The image that stands in for the window's kept back buffer, or null.
    virtual offscreen_class* back_buffer_image() { return nullptr; }
    // Shows the divider walking from one pixel point to another.
    virtual void animate_divider_move(const point& from, const point& to)
    {
        (void)from;
        (void)to;
    }

protected:
    pane_repaint_notice() = default;
    pane_repaint_notice(const pane_repaint_notice&) = default;
    pane_repaint_notice& operator=(const pane_repaint_notice&) = default;
};
