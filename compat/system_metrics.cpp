/*
 * Answers screen and monitor queries from atomics that the presenter sets. There is a single
 * monitor, whose handle is the address of a static placeholder. Its bounds are the screen and its
 * work area is the stored rectangle, or the whole screen when that is empty. GetSystemMetrics
 * gives fixed frame sizes, and AdjustWindowRectEx grows a client rectangle by frame_insets.
 */
#include "compat/system_metrics.h"

#include <atomic>

#include "compat/non_client.h"
#include "compat/window_placement.h"

namespace {

// These values hold until set_screen_size is called.
std::atomic<int> screen_width{1920};
std::atomic<int> screen_height{1080};
// The desktop without its panels; empty: the whole screen.
std::atomic<int> work_left{0}, work_top{0}, work_right{0}, work_bottom{0};

// Only this object's address is used: it becomes the one HMONITOR, and GetMonitorInfoA accepts
// nothing else.
struct monitor_record_holder {
} the_monitor;

HMONITOR primary()
{
    return reinterpret_cast<HMONITOR>(&the_monitor);
}

RECT screen_rect()
{
    return RECT{0, 0, screen_width.load(), screen_height.load()};
}

}  // namespace

void set_screen_size(int width, int height)
{
    screen_width = width;
    screen_height = height;
}

void set_work_area(const RECT& area)
{
    work_left = area.left;
    work_top = area.top;
    work_right = area.right;
    work_bottom = area.bottom;
}

RECT work_area()
{
    const RECT area{work_left.load(), work_top.load(), work_right.load(), work_bottom.load()};
    // An area never set (all zeros) or inverted is empty, so the whole screen is answered.
    if (area.right <= area.left || area.bottom <= area.top)
        return screen_rect();
    return area;
}

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXVIRTUALSCREEN:
    // With one monitor, the screen size serves as the full-screen, virtual-screen and largest
    // tracking size alike.
    case SM_CXMAXTRACK: return screen_width;
    case SM_CYSCREEN:
    case SM_CYFULLSCREEN:
    case SM_CYVIRTUALSCREEN:
    case SM_CYMAXTRACK: return screen_height;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    // Scroll bar widths, arrow heights and thumb lengths all share one 16-pixel size.
    case SM_CXHTHUMB: return 16;
    case SM_CYCAPTION: return 19;
    case SM_CYSMCAPTION: return 15;
    case SM_CYMENU: return 19;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXMINTRACK: return 112;
    case SM_CYMINTRACK: return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CMOUSEBUTTONS: return 3;
    case SM_CMONITORS: return 1;
    // Unlisted indices answer 0, including SM_XVIRTUALSCREEN and SM_YVIRTUALSCREEN, since the
    // screen starts at 0, 0.
    default: return 0;
    }
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD ex_style)
{
    if (!rect)
        return FALSE;
    // Each side moves outward by its own inset. A client {0,0,100,50} with insets of 4 on each
    // side and 23 on top becomes {-4,-23,104,54}.
    RECT insets = frame_insets(style, ex_style, menu != FALSE);
    rect->left -= insets.left;
    rect->top -= insets.top;
    rect->right += insets.right;
    rect->bottom += insets.bottom;
    return TRUE;
}

BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu)
{
    return AdjustWindowRectEx(rect, style, menu, 0);
}

HMONITOR MonitorFromRect(const RECT* rect, DWORD flags)
{
    RECT screen = screen_rect();
    RECT common;
    // Any overlap with the screen picks the monitor; a null rect goes straight to the flags.
    if (rect && IntersectRect(&common, rect, &screen))
        return primary();
    // MONITOR_DEFAULTTOPRIMARY and MONITOR_DEFAULTTONEAREST both answer the one monitor.
    return flags == MONITOR_DEFAULTTONULL ? nullptr : primary();
}

HMONITOR MonitorFromPoint(POINT point, DWORD flags)
{
    RECT screen = screen_rect();
    if (PtInRect(&screen, point))
        return primary();
    return flags == MONITOR_DEFAULTTONULL ? nullptr : primary();
}

HMONITOR MonitorFromWindow(HWND window, DWORD flags)
{
    RECT rect;
    // A window whose rectangle cannot be read is decided by the flags alone.
    if (!GetWindowRect(window, &rect))
        return flags == MONITOR_DEFAULTTONULL ? nullptr : primary();
    return MonitorFromRect(&rect, flags);
}

BOOL GetMonitorInfoA(HMONITOR monitor, MONITORINFO* info)
{
    // Any other handle, null included, fails and leaves info untouched; cbSize is not checked.
    if (monitor != primary() || !info)
        return FALSE;
    info->rcMonitor = screen_rect();
    info->rcWork = work_area();
    info->dwFlags = MONITORINFOF_PRIMARY;
    return TRUE;
}
