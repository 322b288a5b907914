#pragma once
// Copying a back buffer (bottom row first) to a front (top row first).

#include "compat/gl/gl_rect.h"
#include "compat/pixel_surface.h"

#include <cstdint>

struct gl_context;

// The part of `area` (OpenGL window coordinates) that lies in a back buffer
// of width x height and in the front, in front coordinates (top-left
// origin; the back's top row is the front's top row); empty when none.
gl_rect clip_gl_swap_area(int width, int height, const pixel_surface& front, const gl_rect& area);

// Copies that part from a back buffer in memory, and answers it.
gl_rect copy_gl_back_to_front(const uint32_t* back, int width, int height, const pixel_surface& front,
                              const gl_rect& area);

// Copies that part from the back renderbuffer of a window context, current
// on this thread, and answers it.
gl_rect read_gl_back_to_front(gl_context& context, const pixel_surface& front, const gl_rect& area);
