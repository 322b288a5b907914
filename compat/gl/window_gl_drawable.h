#pragma once
// OpenGL on a window: the front is the window's client area on its surface.

#include "compat/gl/gl_drawable.h"
#include "compat/win_types.h"

class window_gl_drawable : public gl_drawable {
public:
    explicit window_gl_drawable(HWND window) : gl_drawable(true), window(window) {}
    ~window_gl_drawable() override;

    pixel_surface front_pixels() override;
    // Anyone may have painted the window: its pixels are always taken.
    bool take_front_changed() override { return true; }
    void front_presented(int x, int y, int width, int height) override;

    const HWND window;
};
