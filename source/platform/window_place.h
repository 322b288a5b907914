#pragma once
// Where a window's client area is: its top-left corner in screen coordinates
// and its size, with what the window records and the layout need to know
// about the window besides.

#include <cstdint>

#include "foundation/point.h"

struct window_place {
    point position{0, 0};  // the client area's top-left corner on the screen
    point size{0, 0};      // the client area's width and height
    uint8_t visible = 0;
    uint8_t sizing_frame = 0;  // the frame style has a sizing border (bit 0x2 or 0x4)
};
