#pragma once
// OpenGL on a 32-bit DIB section: it draws on the bitmap's own pixels.

#include "compat/gdi/gdi_types.h"
#include "compat/gl/gl_drawable.h"

class bitmap_gl_drawable : public gl_drawable {
public:
    explicit bitmap_gl_drawable(HBITMAP bitmap) : gl_drawable(false), bitmap(bitmap) {}
    ~bitmap_gl_drawable() override;

    pixel_surface front_pixels() override;
    // What the painter drew since OpenGL last looked.
    bool take_front_changed() override;

    const HBITMAP bitmap;
};
