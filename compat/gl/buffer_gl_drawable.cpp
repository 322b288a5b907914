/*
 * Bookkeeping for a drawable over caller-owned pixels: destruction stops this thread's context on
 * it, settling its pixels first; the front-changed flag clears when read; presents are counted and
 * their last rectangle kept.
 */
#include "compat/gl/buffer_gl_drawable.h"

#include "compat/gl/gl_context.h"

buffer_gl_drawable::~buffer_gl_drawable()
{
    forget_gl_drawable(this, true);
}

bool buffer_gl_drawable::take_front_changed()
{
    bool changed = front_changed;
    front_changed = false;
    return changed;
}

void buffer_gl_drawable::front_presented(int x, int y, int width, int height)
{
    ++presented_count;
    last_presented[0] = x;
    last_presented[1] = y;
    last_presented[2] = width;
    last_presented[3] = height;
}
