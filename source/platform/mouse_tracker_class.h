#pragma once
// A mouse drag: holds the capture from the press until it finishes. One is
// active at a time; the hosts hand it every move and press, the idle tick a
// timed step.

#include <cstdint>

#include "compat/win_types.h"
#include "foundation/point.h"

class ktwindow_class;

// Kinds: 0 plain, 1 sticky after the first move, 2 sticky from the start.
// Without the "Sticky Mouse" preference every kind is plain.
constexpr int32_t tracker_plain = 0;
constexpr int32_t tracker_sticky_after_move = 1;
constexpr int32_t tracker_sticky = 2;

class mouse_tracker_class {
public:
    mouse_tracker_class(ktwindow_class* window, point press, uint32_t press_tick, int32_t kind);
    mouse_tracker_class(const mouse_tracker_class&) = delete;
    mouse_tracker_class& operator=(const mouse_tracker_class&) = delete;

    // Slots in order.
    virtual ~mouse_tracker_class();
    // Content coordinates.
    virtual void moved(int32_t x, int32_t y);
    // True when the tracker stays active.
    virtual bool started();
    virtual void tick();
    virtual void finished();

    // The host's entry for pointer moves (content coordinates).
    void pointer_moved_to(int32_t x, int32_t y);
    // The idle tick's entry, after it set now.
    void tick_step();
    // Once: gives the capture back to the window that had it, or releases it.
    void release_capture();

    // Ends the active tracker: finished runs inside the catch ladder, then it is deleted.
    static void finish();
    // The left button's release: finishes the active tracker unless it is sticky.
    static void end_on_release();

    ktwindow_class* window;
    uint8_t sticky_after_move = 0;
    uint8_t sticky = 0;
    int32_t hold_ms = 0;
    uint32_t now = 0;
    uint8_t held = 0;
    int32_t last_x = 0;
    int32_t last_y = 0;
    uint32_t start_tick = 0;
    HWND previous_capture = nullptr;
    uint8_t capture_released = 0;
    uint8_t has_moved = 0;  // the pointer has left the press point
};

// The single active tracker.
struct active_tracker_holder {
    static mouse_tracker_class* get();
    // Deletes the one active before (without finished); a new one then gets started.
    static void set(mouse_tracker_class* tracker);
};

// While false, a tracker's base started ends it at once unless it is sticky.
extern bool trackers_stay_active;
