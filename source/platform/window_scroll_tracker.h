#pragma once
// Scrolling a window's content by hand: the content follows the pointer.

#include "platform/ktwindow_class.h"
#include "platform/mouse_tracker_class.h"

class ktwindow_class::scroll_tracker_class : public mouse_tracker_class {
public:
    scroll_tracker_class(ktwindow_class* window, point press, uint32_t press_tick);

    void moved(int32_t x, int32_t y) override;

    // The pointer's last client position.
    int32_t grab_x;
    int32_t grab_y;
};
