/*
 * Tracks whether the pointer is inside a fixed area during a press and calls the subclass's
 * inside_changed only when that state flips. The area is either given directly or taken from a
 * control's bounds, and inside_ starts false.
 */
#include "platform/button_tracker_class.h"

#include "platform/control_class.h"
#include "platform/window_class.h"

namespace {

rectangle bounds_of(const control_class& control)
{
    rectangle bounds;
    control.bounds(bounds);
    return bounds;
}

}  // namespace

button_tracker_class::button_tracker_class(ktwindow_class* window, const rectangle& area, int32_t x, int32_t y,
                                           uint32_t time)
    : mouse_tracker_class(window, point{x, y}, time, tracker_plain), area_(area)
{
}

// Delegates to the area constructor, using the control's bounds and the window it belongs to.
button_tracker_class::button_tracker_class(const control_class& control, int32_t x, int32_t y, uint32_t time)
    : button_tracker_class(control.window, bounds_of(control), x, y, time)
{
}

void button_tracker_class::moved(int32_t x, int32_t y)
{
    const bool inside = point{x, y}.is_in(area_);
    // Repeated moves that stay on the same side of the edge cause no redraw.
    if (inside == inside_)
        return;
    inside_ = inside;
    inside_changed(inside);
}
