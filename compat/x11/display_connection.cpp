/*
 * Owns the one X11 presenter of the process. connect_display opens it at most once, unless
 * headless mode is asked for or there is no display to open, and installs it as the current
 * presenter; disconnect_display uninstalls it before destroying it. Connecting after windows exist
 * creates X windows for the visible top-level ones and damages them whole, so the next present
 * draws them.
 */
#include <cstdlib>
#include <memory>
#include <vector>

#include "compat/display.h"
#include "compat/window_handle.h"
#include "compat/window_placement.h"
#include "compat/window_registry.h"
#include "compat/window_styles.h"
#include "compat/window_surface.h"
#include "compat/x11/x11_presenter.h"

namespace {

std::unique_ptr<x11_presenter>& connected()
{
    static std::unique_ptr<x11_presenter> presenter;
    return presenter;
}

}  // namespace

bool connect_display(const char* display_name)
{
    // A second call keeps the existing connection.
    if (connected())
        return true;
    const char* headless = std::getenv("ZOLVE_HEADLESS");
    // Headless mode is on when the variable is set, non-empty, and does not start with '0'.
    if (headless && *headless && *headless != '0')
        return false;
    // Without a name and without DISPLAY there is nothing to open.
    if (!display_name && !std::getenv("DISPLAY"))
        return false;
    connected() = x11_presenter::connect(display_name);
    if (!connected())
        return false;
    install_presenter(connected().get());
    // Windows made before the connection appear now.
    for (HWND top : desktop_window()->children) {
        if (top->style & WS_VISIBLE) {
            connected()->window_changed(top);
            damage_window_area(top, RECT{0, 0, rect_width(top->window_rect), rect_height(top->window_rect)});
        }
    }
    return true;
}

void disconnect_display()
{
    if (!connected())
        return;
    // Uninstalled before the reset, so nothing reaches the presenter while it is being destroyed.
    install_presenter(nullptr);
    connected().reset();
}

bool display_connected()
{
    return connected() != nullptr;
}

x11_presenter* current_x11_presenter()
{
    return connected().get();
}
