#pragma once
// The record an HWND points to. Only the platform layer reads it; the program
// goes through the functions of the window headers.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "compat/pixel_buffer.h"
#include "compat/win_rect.h"
#include "compat/window_classes.h"

class message_queue;

struct window_class_record {
    std::string name;
    UINT style = 0;
    WNDPROC procedure = nullptr;
    HCURSOR cursor = nullptr;
    HINSTANCE instance = nullptr;
};

// One standard scroll bar of a window (SB_HORZ or SB_VERT).
struct scroll_bar_state {
    int min = 0;
    int max = 100;
    UINT page = 0;
    int pos = 0;
    int track_pos = 0;
    bool disabled = false;  // shown greyed by SIF_DISABLENOSCROLL
};

struct window_handle {
    const window_class_record* window_class = nullptr;
    WNDPROC procedure = nullptr;
    DWORD style = 0;
    DWORD ex_style = 0;
    HWND parent = nullptr;  // the desktop record for a top-level window
    HWND owner = nullptr;
    std::vector<HWND> children;  // in z-order, the topmost first
    RECT window_rect;            // in the parent's client coordinates (the screen's for top-level windows)
    RECT client_rect;            // in window coordinates: the window's own top-left is (0, 0)
    std::string text;
    UINT_PTR id = 0;  // child id; for top-level windows their menu
    LONG_PTR user_data = 0;
    std::map<std::string, HANDLE> properties;
    scroll_bar_state scroll[2];
    message_queue* queue = nullptr;
    DWORD thread_id = 0;

    // Painting.
    RECT update_rect;  // client coordinates; empty when nothing waits
    bool erase_pending = false;
    bool frame_pending = false;  // the non-client area waits for WM_NCPAINT
    pixel_buffer surface;        // the whole window, non-client area included

    // State.
    bool created = false;  // WM_NCCREATE answered
    bool destroying = false;
    bool minimized = false;
    bool maximized = false;
    bool caption_active = false;  // as WM_NCACTIVATE last said
    LRESULT pressed_box = 0;      // the caption box held down (HTCLOSE ...), 0 for none
    RECT normal_rect;             // the restored rectangle while minimised or maximised

    // The top-level window's composed frame and what of it waits to be shown.
    pixel_buffer frame;
    RECT damage;
    void* native = nullptr;  // the presenter's own record of a top-level window

    // OpenGL's side of the window (compat/gl), made on first use; ends first.
    std::shared_ptr<void> gl_drawable;
};

// The desktop: parent of every top-level window, never destroyed.
HWND desktop_window();
bool is_top_level(HWND window);
// The window still exists (any thread may ask).
bool is_live_window(HWND window);
