#pragma once
// The time axis that every pane of the motion window draws along: pixels per
// frame (zoom z > 0) or frames per pixel (z = -m, m >= 2), with time -L (the
// leading frames) at the left edge of each time control.

#include <cstdint>

class figure_class;

struct motion_time_axis {
    int32_t zoom = 1;
    int32_t leading = 0;
    int32_t total = 0;
    int32_t trailing = 0;
    bool snap = false;

    // From the figure's zoom, snap and frame counts; the defaults without one.
    static motion_time_axis of(const figure_class* figure);

    // The pixel length of k frames.
    int32_t px(int32_t k) const;
    // The pixel position of a time, rounded half away from zero.
    int32_t pos(double t) const;
    // Where time 0 lies from a control's left edge.
    int32_t origin() const { return px(leading); }
    // From time -L to N + T - 1.
    int32_t width() const { return px(total + trailing - 1) + px(leading) + 1; }
    // The time at a pixel offset from the origin; whole frames while snapping.
    double time_at(int32_t d) const;
    // A frame count from a pixel distance, as a move tracker reads it.
    double frames_of(int32_t d) const { return time_at(d); }
};

constexpr int32_t motion_zoom_limit = 100;

// The next zoom in or out from z with the click's modifier bits.
int32_t motion_zoom_step(int32_t z, bool zoom_in, uint32_t modifiers);
// "X %d" or "1/%d".
void format_motion_zoom(char* buffer, int32_t size, int32_t z);
