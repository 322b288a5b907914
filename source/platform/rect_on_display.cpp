/*
 * Checks a screen rectangle against the monitors when a display is connected, or else against the
 * primary screen's bounds from the system metrics.
 */
#include "platform/rect_on_display.h"

#include "compat/display.h"
#include "compat/system_metrics.h"

bool rect_on_display(const rectangle& rect)
{
    if (display_connected()) {
        RECT r{rect.left, rect.top, rect.right, rect.bottom};
        return MonitorFromRect(&r, MONITOR_DEFAULTTONULL) != nullptr;
    }
    return rect.right > 0 && rect.bottom > 0 && rect.left < GetSystemMetrics(SM_CXSCREEN) &&
           rect.top < GetSystemMetrics(SM_CYSCREEN);
}
