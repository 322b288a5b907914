#include "tools/xor_overlay_scope.h"

#include <exception>

#include "compat/gl/gl.h"
#include "compat/gl/wgl.h"
#include "platform/gl_batches.h"
#include "scene/figure_class.h"
#include "scene/wireframe_drawing.h"
#include "views/figure_window_class.h"

namespace {

figure_class* figure_of(figure_window_class& window)
{
    return window.figure;
}

// The colour is set and the logic operation chosen before the enable scope
// is made, which then owns switching it off.
GLenum invert_setup(bool restore, float* saved)
{
    if (restore)
        glGetFloatv(GL_CURRENT_COLOR, saved);
    glColor3f(1.0f, 1.0f, 1.0f);
    glLogicOp(GL_INVERT);
    return GL_COLOR_LOGIC_OP;
}

// Kept from scope to scope: its arrays then need no new memory.
batched_drawing_sink& overlay_batch()
{
    static batched_drawing_sink batch;
    return batch;
}

using swap_hint_function = void(APIENTRY*)(GLint, GLint, GLsizei, GLsizei);

}  // namespace

xor_overlay_scope::xor_overlay_scope(figure_window_class& window, bool batched)
    : cursor_scope_(figure_of(window), !cursor_drawer::drawn_with_panes()),
      // The back buffer the window paints into: its image when it keeps one.
      opengl_scope_(window.back_buffer.get(), window, GL_BACK, true, false),
      hints_(window, draw_flags),
      cursor_step_{cursor_drawer::drawn_with_panes() ? figure_of(window) : nullptr, !window.back_buffer.get()},
      colour_{static_cast<uint8_t>(measuring_mode == 0)},
      logic_op_scope_(invert_setup(colour_.restore != 0, colour_.saved))
{
    if (batched && batched_wireframes && !measuring_mode && !drawing_sink) {
        batched_drawing_sink& batch = overlay_batch();
        batch.forget();
        batch.order_free = true;
        batching_.emplace(batch);
    }
}

xor_overlay_scope::cursor_step::~cursor_step()
{
    // Exclusive-or images commute: the cursor's move drawn after the overlay
    // leaves the same pixels as before it.
    if (!figure)
        return;
    cursor_drawer& drawer = figure->cursor.drawer;
    if (drawer.stale && drawer.enabled)
        drawer.redraw_in_scope(hint);
}

xor_overlay_scope::~xor_overlay_scope() noexcept(false)
{
    if (batching_) {
        batching_.reset();
        if (std::uncaught_exceptions() == 0)
            overlay_batch().flush();
    }
    glFinish();
    // The members end in reverse: the logic operation, the colour, the
    // hints, the OpenGL scope (which presents), the cursor.
}

xor_overlay_scope::colour_restorer::~colour_restorer()
{
    if (restore)
        glColor4fv(saved);
}

xor_overlay_scope::present_hints::~present_hints()
{
    figure_class* figure = window.figure;
    if (!figure)
        return;
    auto add_hint = reinterpret_cast<swap_hint_function>(wglGetProcAddress("glAddSwapHintRectWIN"));
    if (!add_hint)
        return;
    const int32_t height = window.client_rect().height();
    for (int32_t pane = 0; pane < 4; ++pane) {
        if (!(flags & (1 << pane)))
            continue;
        const rectangle r = figure->pane_rect(pane);
        if (r.right <= r.left || r.bottom <= r.top)
            continue;
        add_hint(r.left, height - r.bottom, r.width(), r.height());
    }
}
