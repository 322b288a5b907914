#pragma once
// Copying a back buffer (bottom row first) to a front (top row first).

#include "compat/gl/gl_rect.h"
#include "compat/pixel_surface.h"

#include <cstdint>

// Copies the part of `area` (OpenGL window coordinates) that lies in both
// buffers; the back's top row goes to the front's top row. Answers the part
// copied, in front coordinates (top-left origin), empty when none.
gl_rect copy_gl_back_to_front(const uint32_t* back, int width, int height, const pixel_surface& front,
                              const gl_rect& area);
