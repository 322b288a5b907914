#pragma once
// Pixel buffers that stand for a window's surface or a bitmap, and OpenGL
// set up to draw in pixel coordinates on them.

#include <cstdint>
#include <vector>

#include "compat/gl/buffer_gl_drawable.h"
#include "compat/gl/gl.h"
#include "compat/gl/gl_context.h"

// A buffer of width x height pixels filled with one value; top-down unless
// bottom_up, then rows are stored bottom first as in a bitmap.
struct test_pixels {
    test_pixels(int width, int height, uint32_t fill, bool bottom_up = false)
        : width(width), height(height), bottom_up(bottom_up),
          memory(static_cast<size_t>(width) * height, fill)
    {}

    pixel_surface view()
    {
        pixel_surface pixels;
        pixels.width = width;
        pixels.height = height;
        pixels.stride = bottom_up ? -width : width;
        pixels.pixels = bottom_up ? &memory[static_cast<size_t>(height - 1) * width] : memory.data();
        return pixels;
    }
    // Pixel x, y counted from the top left, whatever the storage.
    uint32_t& at(int x, int y)
    {
        return memory[static_cast<size_t>(bottom_up ? height - 1 - y : y) * width + x];
    }

    int width;
    int height;
    bool bottom_up;
    std::vector<uint32_t> memory;
};

// A drawable over test pixels with its pixel format set.
struct test_drawable {
    test_drawable(int width, int height, uint32_t fill, bool window, bool bottom_up = false)
        : pixels(width, height, fill, bottom_up), drawable(pixels.view(), window)
    {
        drawable.pixel_format = window ? gl_window_pixel_format : gl_bitmap_pixel_format;
    }
    test_pixels pixels;
    buffer_gl_drawable drawable;
};

// OpenGL coordinates = pixel coordinates from the top left (pixel centres
// at x + 0.5, y + 0.5), as the modelling window sets them up.
inline void pixel_projection(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// A one-pixel line across row y, from x0 to x1 inclusive.
inline void draw_row_line(int y, int x0, int x1)
{
    glBegin(GL_LINES);
    glVertex2f(x0 + 0.0f, y + 0.5f);
    glVertex2f(x1 + 1.0f, y + 0.5f);
    glEnd();
}

// Colours as the buffers hold them: 0xAARRGGBB.
constexpr uint32_t opaque_red = 0xFFFF0000u;
constexpr uint32_t opaque_white = 0xFFFFFFFFu;
constexpr uint32_t opaque_black = 0xFF000000u;
