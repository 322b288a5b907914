#pragma once
// Where top-level windows are shown. Without a display the headless presenter
// keeps each composed frame in memory; under X11 each top-level window is an X
// window (compat/x11/).

#include "compat/pixel_surface.h"
#include "compat/win_rect.h"

class presenter {
public:
    virtual ~presenter() = default;
    // Shown, hidden, moved, resized, retitled or restacked.
    virtual void window_changed(HWND top) {}
    virtual void window_destroyed(HWND top) {}
    // Where the top-level window's frame is composed (sized as the window).
    virtual pixel_surface frame_target(HWND top);
    // Shows an area (window coordinates) of the composed frame.
    virtual void present(HWND top, const RECT& area) {}
    // Turns waiting native events into input.
    virtual void read_events() {}
    // Readable when native events wait; -1 for none.
    virtual int event_fd() const { return -1; }
    // Native events already read from event_fd but not yet turned into input:
    // waiting on the descriptor would not see them.
    virtual bool events_queued() const { return false; }
    virtual void cursor_changed(HCURSOR cursor) {}
    virtual void pointer_moved(POINT screen_point) {}
    // True when a person may see the windows (X11): modal loops then wait for them.
    virtual bool shows_windows() const { return false; }
};

presenter& current_presenter();
// Null puts the headless presenter back. Answers the previous one.
presenter* install_presenter(presenter* replacement);
