/*
 * Drags a window's content with the pointer: the tracker keeps the pointer's last client position
 * and, on each move, scrolls by how far the pointer travelled since then.
 */
#include "platform/window_scroll_tracker.h"

ktwindow_class::scroll_tracker_class::scroll_tracker_class(ktwindow_class* window, point press,
                                                           uint32_t press_tick)
    : mouse_tracker_class(window, press, press_tick, tracker_plain),
      grab_x(press.x - window->scroll_x),
      grab_y(press.y - window->scroll_y)
{
}

void ktwindow_class::scroll_tracker_class::moved(int32_t x, int32_t y)
{
    int32_t client_x = x - window->scroll_x;
    int32_t client_y = y - window->scroll_y;
    if (client_x == grab_x && client_y == grab_y)
        return;
    // Old minus new client position: a pointer moved 5 pixels right lowers scroll_x by 5.
    window->scroll_to(window->scroll_x + grab_x - client_x, window->scroll_y + grab_y - client_y, true, true);
    grab_x = client_x;
    grab_y = client_y;
}
