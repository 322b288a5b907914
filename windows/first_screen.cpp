/*
 * Saves a PNG of the first screen. It reads the X server's screen when a display and presenter can
 * read it, and otherwise takes the main window's pixels.
 */
#include "windows/first_screen.h"

#include "compat/CWnd.h"
#include "compat/automation.h"
#include "compat/display.h"
#include "compat/x11/x11_presenter.h"

bool save_first_screen(const char* path)
{
    pixel_buffer pixels;
    x11_presenter* presenter = display_connected() ? current_x11_presenter() : nullptr;
    if (!presenter || !presenter->read_screen(pixels)) {
        CWnd* main_window = AfxGetMainWnd();
        if (!main_window || !main_window->m_hWnd)
            return false;
        pixels = window_pixels(main_window->m_hWnd, true);
    }
    return save_png(path, pixels);
}
