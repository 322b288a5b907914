#pragma once
// The drawing side of the figure's 3-D cursor.

#include <cstdint>

#include "foundation/vec3.h"

struct cursor_drawer {
    uint8_t large = 0;
    uint8_t tool_shows_points = 0;
    uint8_t enabled = 1;  // cleared while a cursor_hide_scope lives
    uint8_t shown = 0;    // the cursor is drawn now
    vec3 position;
};
