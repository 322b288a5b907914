/*
 * Runs one OpenGL drawing pass on a window: the constructor picks where drawing goes and the
 * destructor undoes it in reverse order. With an image, the pass draws either to the window's
 * front buffer or into the image, which is copied into the window at the end when the back buffer
 * is to be kept. Without one, it draws to the window's back or front buffer and swaps at the end
 * when asked, hiding the cursor for the pass.
 */
#include "platform/opengl_scope_class.h"

#include <exception>

#include "compat/cursors.h"
#include "compat/gl/gl.h"
#include "foundation/errors.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/ktwindow_class.h"
#include "platform/offscreen_class.h"
#include "platform/opengl_contexts.h"

opengl_scope_class::opengl_scope_class(offscreen_class* image, ktwindow_class& target, uint32_t buffer,
                                       bool keep_back_buffer, bool hide)
    : swap_at_end(buffer == GL_BACK && keep_back_buffer),
      offscreen(image),
      window(target),
      draw_buffer(buffer),
      hide_cursor(hide)
{
    if (offscreen) {
        if (buffer == GL_FRONT) {
            swap_at_end = 0;
            begin_gl_on_window(window, 0);
            glDrawBuffer(GL_FRONT);
        } else {
            offscreen->begin_gl();
            // The image stands in for a back buffer that is kept.
            if (buffer == GL_BACK)
                window.copy_swap = 1;
        }
        return;
    }
    // ShowCursor keeps a count, so this hide is matched by one show, either just below when begin
    // fails or in the destructor.
    if (hide_cursor)
        ShowCursor(FALSE);
    try {
        begin_gl_on_window(window, 0);
    } catch (...) {
        if (hide_cursor)
            ShowCursor(TRUE);
        throw;
    }
    if (buffer != GL_NONE) {
        // A cursor drawn over a back buffer that is not kept would be lost at the swap.
        if (hide_cursor && !window.copy_swap) {
            draw_buffer = GL_FRONT;
            swap_at_end = 0;
        }
        glDrawBuffer(draw_buffer);
    }
}

opengl_scope_class::~opengl_scope_class() noexcept(false)
{
    if (offscreen) {
        if (draw_buffer == GL_FRONT) {
            end_gl_on_window(window);
            return;
        }
        offscreen->end_gl();
        if (draw_buffer == GL_BACK && swap_at_end) {
            ktgraphic_context_class context(window);
            context.draw_offscreen_at(*offscreen, 0, 0);
        }
        return;
    }
    // A pass without a swap counts as swapped, so only a failed swap can raise 414.
    bool swapped = true;
    if (swap_at_end)
        swapped = swap_window_gl_buffers(window);
    if (draw_buffer == GL_FRONT)
        glDrawBuffer(GL_BACK);
    end_gl_on_window(window);
    if (hide_cursor) {
        glFinish();
        ShowCursor(TRUE);
    }
    // The throw is skipped while another exception unwinds, because a second throw from a
    // destructor then ends the program.
    if (!swapped && std::uncaught_exceptions() == 0)
        throw zolve_error(414, "opengl_scope_class", __LINE__);
}
