#include "compat/system_drag.h"

namespace {

std::unique_ptr<system_drag>& active()
{
    static std::unique_ptr<system_drag> drag;
    return drag;
}

}  // namespace

void begin_system_drag(std::unique_ptr<system_drag> drag)
{
    active() = std::move(drag);
}

system_drag* active_system_drag()
{
    return active().get();
}

void end_system_drag(POINT screen_point)
{
    // Taken out first: the release may start another drag or destroy windows.
    std::unique_ptr<system_drag> drag = std::move(active());
    if (drag)
        drag->released(screen_point);
}

void forget_system_drag_of(HWND window)
{
    if (active() && active()->uses(window))
        active().reset();
}
