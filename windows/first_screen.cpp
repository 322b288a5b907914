#include "windows/first_screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "compat/CWnd.h"
#include "compat/automation.h"
#include "compat/display.h"
#include "compat/x11/x11_presenter.h"

namespace {

// The root window's pixels, read back from the server.
bool take_display_pixels(pixel_buffer& pixels)
{
    x11_presenter* presenter = current_x11_presenter();
    if (!presenter)
        return false;
    auto* display = static_cast<Display*>(presenter->native_display());
    XSync(display, False);
    Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, root, &attributes))
        return false;
    XImage* image = XGetImage(display, root, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return false;
    pixels = pixel_buffer(attributes.width, attributes.height);
    pixel_surface surface = pixels.surface();
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
            surface.at(x, y) = static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
    XDestroyImage(image);
    return true;
}

}  // namespace

bool save_first_screen(const char* path)
{
    pixel_buffer pixels;
    if (!display_connected() || !take_display_pixels(pixels)) {
        CWnd* main_window = AfxGetMainWnd();
        if (!main_window || !main_window->m_hWnd)
            return false;
        pixels = window_pixels(main_window->m_hWnd, true);
    }
    return save_png(path, pixels);
}
