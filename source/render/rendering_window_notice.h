#pragma once
// What a rendering asks of the figure's image window: show itself, its
// toolbar's refresh, busy light and elapsed time, its title, and the view's
// repaints, content size and pending updates. The image window implements
// it; every operation may be called from the renderer's thread, so a window
// queues what must run on the user-interface thread. The bodies here do
// nothing, as for a figure without a window.

#include <string>

#include "foundation/point.h"

class figure_class;
class tile_display_sink;

class rendering_window_notice {
public:
    virtual ~rendering_window_notice() = default;

    // Shows the window and activates the top-level window that holds it.
    virtual void show_and_activate() {}
    // The toolbar re-reads the figure at the next idle step.
    virtual void refresh_toolbar() {}
    // The toolbar's busy light: flashing from start to stop, one step per tick.
    virtual void start_busy_light() {}
    virtual void tick_busy_light() {}
    virtual void stop_busy_light() {}
    // The elapsed-time text re-reads the figure's elapsed time.
    virtual void refresh_elapsed_time() {}
    // The window's title (frame ranges show the frame in it).
    virtual std::string window_title() const { return {}; }
    virtual void set_window_title(const std::string& text) { (void)text; }
    // The view repaints from the figure's images.
    virtual void redraw_view() {}
    // The view's scrolled content, in screen pixels.
    virtual void set_view_content_size(const point& size) { (void)size; }
    // The view's pending-update rectangle empties; the next tick flushes at once.
    virtual void reset_pending_updates() {}
    // The view repaints what the pass left pending at once, before effectors run.
    virtual void flush_pending_updates() {}
    // Where the workers show their tiles and rows; null shows nothing.
    virtual tile_display_sink* tile_display() { return nullptr; }
    // Lays the window out again (the pixel ratio changed).
    virtual void lay_out() {}
    // The view takes the current setting's image size at its display scale.
    virtual void fit_view_to_image() {}

protected:
    rendering_window_notice() = default;
    rendering_window_notice(const rendering_window_notice&) = default;
    rendering_window_notice& operator=(const rendering_window_notice&) = default;
};

// The figure's image window as a rendering sees it; null without one.
rendering_window_notice* rendering_window_of(const figure_class* figure);
