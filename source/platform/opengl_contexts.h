#pragma once
// OpenGL rendering contexts for windows and images, on the calling thread.
// Drawing on a window runs between begin_gl_on_window and end_gl_on_window,
// which hold the OpenGL lock and the window's device context in between.

#include <cstdint>

#include "compat/win_types.h"

using HGLRC = struct gl_context*;
class ktwindow_class;
class ktoffscreen_class;

// What the chosen pixel format offers.
struct gl_format_report {
    uint8_t copy_swap = 0;        // the back buffer is kept on swap
    uint8_t not_accelerated = 0;
    int32_t depth_bits = 0;
};

// Kind 0 for windows (double-buffered; with copy swap first when wanted and
// the preference allows it), 1 for bitmaps; any other kind, and every failing
// step, is 414.
HGLRC choose_gl_pixel_format(bool copy_swap_wanted, HDC dc, int32_t kind, gl_format_report* report);
// Takes the window's device context when it holds none; the context becomes
// the window's, the report goes into its fields.
HGLRC create_window_gl_context(ktwindow_class& window, int32_t kind);
HGLRC create_offscreen_gl_context(ktoffscreen_class& offscreen);
bool make_gl_current(HDC dc, HGLRC context);
bool make_window_gl_current(ktwindow_class& window, HGLRC context);
// True for none, else whether it was deleted (compat's own, declared again
// here; the window deletes its context so).
bool delete_gl_context(HGLRC context);
// 414 without the window's device context; answers whether it swapped.
bool swap_window_gl_buffers(ktwindow_class& window);

// Enters the OpenGL lock (left by end_gl_on_window, or here on failure), takes
// the device context, makes (on first use) and makes current the window's
// context, pushes all attributes and turns the scissor test off.
void begin_gl_on_window(ktwindow_class& window, int32_t kind);
// Pops the attributes, lets the context go, releases the device context and
// leaves the lock; 414 for a window that did not begin.
void end_gl_on_window(ktwindow_class& window);
