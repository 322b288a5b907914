/*
 * Lets OpenGL draw on a 32-bit DIB section: its front pixels are the bitmap's own, and changes are
 * read from the bitmap's dirty flag.
 */
#include "compat/gl/bitmap_gl_drawable.h"

#include "compat/gdi/surface_dc.h"
#include "compat/gl/gl_context.h"

bitmap_gl_drawable::~bitmap_gl_drawable()
{
    forget_gl_drawable(this, false);
}

pixel_surface bitmap_gl_drawable::front_pixels()
{
    pixel_surface surface;
    if (!bitmap_surface(bitmap, &surface))
        return {};
    return surface;
}

bool bitmap_gl_drawable::take_front_changed()
{
    return take_bitmap_dirty(bitmap);
}
