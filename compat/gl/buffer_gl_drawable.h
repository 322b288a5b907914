#pragma once
// A drawable over a plain pixel buffer that the caller owns: a window-like
// one when double-buffered, a bitmap-like one otherwise.

#include "compat/gl/gl_drawable.h"

class buffer_gl_drawable : public gl_drawable {
public:
    buffer_gl_drawable(const pixel_surface& pixels, bool double_buffered)
        : gl_drawable(double_buffered), pixels(pixels)
    {}
    ~buffer_gl_drawable() override;

    pixel_surface front_pixels() override { return pixels; }
    bool take_front_changed() override;
    void front_presented(int x, int y, int width, int height) override;

    pixel_surface pixels;
    bool front_changed = false;  // set by whoever draws on the pixels besides OpenGL
    int presented_count = 0;
    int last_presented[4] = {};  // x, y, width, height
};
