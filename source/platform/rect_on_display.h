#pragma once
// Whether a rectangle of screen coordinates lies on a display: the window
// layouts stored by an earlier run move a window only onto a screen that is
// still there.

#include "foundation/rectangle.h"

// With a display, any overlap with a monitor counts (the monitor lookup
// without default). Headless there is no monitor to ask: the primary
// screen's size decides (right and bottom above 0, left and top inside it).
bool rect_on_display(const rectangle& rect);
