#pragma once
// Where the parts of a standard scroll bar lie, and what a press on each does.

#include "compat/win_rect.h"

struct scroll_bar_layout {
    RECT bar;             // window coordinates
    RECT back_arrow;      // up or left
    RECT forward_arrow;   // down or right
    RECT thumb;           // empty when there is none
    int track_start = 0;  // along the bar, window coordinates
    int track_length = 0;
    int thumb_length = 0;
    bool vertical = false;
    bool enabled = false;
};

scroll_bar_layout layout_scroll_bar(HWND window, int bar);
// The scroll code of the part under a window point (SB_LINEUP … SB_THUMBTRACK), or -1.
int scroll_part_at(const scroll_bar_layout& layout, POINT window_point);
// The position for the thumb's leading edge at offset pixels into the track.
int scroll_position_at(HWND window, int bar, const scroll_bar_layout& layout, int offset);
// Starts the drag of a press on a standard scroll bar (screen point).
void begin_scroll_bar_tracking(HWND window, int bar, POINT screen_point);
void paint_scroll_bar(HWND window, int bar);
