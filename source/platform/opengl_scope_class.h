#pragma once
// Scoped OpenGL drawing on a window: into its back buffer (swapped to the
// window at the end when the back buffer is to be kept), its front buffer,
// or an image standing in for a kept back buffer (drawn into the window at
// the end).

#include <cstdint>

class offscreen_class;
class ktwindow_class;

class opengl_scope_class {
public:
    // buffer: GL_NONE, GL_FRONT or GL_BACK. With hide_cursor the pointer is
    // hidden meanwhile and, when swaps do not copy, drawing goes to the front.
    opengl_scope_class(offscreen_class* offscreen, ktwindow_class& window, uint32_t buffer, bool keep_back_buffer,
                       bool hide_cursor);
    // A failed swap is 414 (once everything else has ended), unless the scope
    // ends because of another exception.
    ~opengl_scope_class() noexcept(false);
    opengl_scope_class(const opengl_scope_class&) = delete;
    opengl_scope_class& operator=(const opengl_scope_class&) = delete;

    uint8_t swap_at_end = 0;
    offscreen_class* offscreen = nullptr;
    ktwindow_class& window;
    uint32_t draw_buffer = 0;
    uint8_t hide_cursor = 0;
};
