#pragma once
// Moving pixels between memory and the current colour buffer (OSMesa's or a
// window context's renderbuffer), whatever state the program left OpenGL in.

#include "compat/pixel_surface.h"

#include <GL/gl.h>

// Loads the pixels, top row at the top, size clipped to the colour buffer.
// Nothing happens outside GL_RENDER mode (nothing would be drawn).
void upload_gl_pixels(const pixel_surface& source);

// The colour buffer's pixels as a view: the back buffer layout (bottom row
// first, packed) of a width x height buffer.
pixel_surface bottom_up_gl_pixels(uint32_t* pixels, int width, int height);

// Reads a rectangle of the colour buffer as it is (no pixel transfer), BGRA,
// rows packed bottom first.
void read_gl_pixels_as_stored(int x, int y, int width, int height, uint32_t* out);
// Draws packed BGRA rows at the current raster position with the program's
// pixel transfer and zoom (as glCopyPixels would) but packed unpacking.
void draw_gl_pixels_at_raster(int width, int height, const uint32_t* pixels);

// Draws the pixels of packed BGRA rows (bottom first, row_length pixels
// apart) whose alpha is not 0 at window position x, y, as they are (no
// pixel transfer, no zoom); pixels of alpha 0 leave the buffer alone.
// Fragment state the caller set (scissor) applies.
void draw_covered_gl_pixels(int x, int y, int width, int height, int row_length, const uint32_t* pixels);

// What OpenGL calls the colour buffer compat has bound: OSMesa's front, or
// the framebuffer object's attachment.
GLenum gl_colour_buffer_name();

// Reads the colour buffer's rectangle at x, y (OpenGL window coordinates)
// into the target with its top row at target_top, left at target_x (from
// the top left, whatever the target's row order). No clipping.
void read_gl_pixels_into(int x, int y, int width, int height, const pixel_surface& target, int target_x,
                         int target_top);
