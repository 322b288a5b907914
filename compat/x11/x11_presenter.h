#pragma once
// Shows top-level windows as X windows that the desktop's window manager
// decorates (with no window manager running, the frames the program draws
// show instead), their composed frames put with MIT-SHM, and turns X input
// into the platform's input. No X11 header here: the X types stay in the source.

#include <memory>

#include "compat/pixel_buffer.h"
#include "compat/presenter.h"

class x11_presenter : public presenter {
public:
    // Null when the display cannot be opened or has no 24-bit true-colour visual.
    static std::unique_ptr<x11_presenter> connect(const char* display_name);
    ~x11_presenter() override;

    void window_changed(HWND top) override;
    void window_destroyed(HWND top) override;
    pixel_surface frame_target(HWND top) override;
    void present(HWND top, const RECT& area) override;
    void read_events() override;
    int event_fd() const override;
    bool events_queued() const override;
    void cursor_changed(HCURSOR cursor) override;
    void pointer_moved(POINT screen_point) override;
    bool shows_windows() const override { return true; }

    // The whole screen as the server shows it (desktop and other programs
    // included); false when it cannot be read.
    bool read_screen(pixel_buffer& pixels) const;

    // For tests that look at the X side: the Display* and a top-level window's X window.
    void* native_display() const;
    unsigned long native_window(HWND top) const;
    bool uses_shared_memory() const;
    // A window manager was running when the display was connected.
    bool window_manager_running() const;

    struct state;

private:
    explicit x11_presenter(std::unique_ptr<state> state);
    std::unique_ptr<state> state_;
};

// The presenter that connect_display installed, or null.
x11_presenter* current_x11_presenter();
