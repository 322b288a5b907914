#pragma once
// Which buffer of its drawable a current context's OSMesa writes, and moving
// between them without losing pixels. Internal to compat/gl.

#include "compat/gl/gl_context.h"

// The buffer the program means by a glDrawBuffer/glReadBuffer value.
gl_buffer named_gl_buffer(const gl_context& context, GLenum mode);

// Binds OSMesa to the buffer, loading its pixels when OSMesa's colour
// buffer holds other ones (or the front was drawn on by someone else).
// The context must be current with a drawable.
bool attach_gl_buffer(gl_context& context, gl_buffer buffer);

// Finishes OpenGL's work so the attached buffer's memory is up to date; a
// written front is reported to its drawable.
void settle_gl_buffer(gl_context& context);

// Settles, then attaches the other buffer when it differs.
void switch_gl_buffer(gl_context& context, gl_buffer buffer);

// Forgets what OSMesa's colour buffer holds for the drawable's size (its
// pixels changed under OpenGL), so the next attach loads them.
void forget_resident_pixels(gl_context& context, const gl_drawable& drawable, gl_buffer buffer);
