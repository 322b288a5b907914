#pragma once
// Which buffer of its drawable a current context's OSMesa writes, and moving
// between them without losing pixels. Internal to compat/gl.

#include "compat/gl/gl_context.h"

// The buffer the program means by a glDrawBuffer/glReadBuffer value.
gl_buffer named_gl_buffer(const gl_context& context, GLenum mode);

// Binds OSMesa to the buffer, loading its pixels when the colour buffer
// holds other ones (or the front was drawn on by someone else).
// The context must be current with a drawable.
bool attach_gl_buffer(gl_context& context, gl_buffer buffer);

// Finishes OpenGL's work on the attached front so the drawable's memory is
// up to date, and reports it written. A window context's back stays in its
// renderbuffer.
void settle_gl_buffer(gl_context& context);

// Settles, then attaches the other buffer when it differs.
void switch_gl_buffer(gl_context& context, gl_buffer buffer);

// Forgets what the colour buffer holds of the drawable's buffer (its pixels
// changed under OpenGL), so the next attach loads them.
void forget_resident_pixels(gl_context& context, const gl_drawable& drawable, gl_buffer buffer);

// Binds OSMesa again to what the context, current on this thread, draws on
// (after another context was current for a moment).
void rebind_gl_context(gl_context& context);

// Reads the back pixels a window context holds for the drawable into the
// drawable's memory; the context's OSMesa must be current on this thread.
void read_held_back_pixels(gl_context& holder, gl_drawable& drawable);

// Brings the drawable's back pixels into its memory from the context that
// holds them, unless that context is current on another thread.
void save_back_pixels(gl_drawable& drawable);


// Puts a window context's colour texture on its framebuffer (bound).
void attach_gl_colour_texture(GLuint texture);

// A window context's framebuffer, colour textures and depth buffer at that
// size, made at first use and bound; a new size loses their pixels. False
// when OpenGL has none that large.
bool fit_gl_targets(gl_targets& targets, int width, int height);
