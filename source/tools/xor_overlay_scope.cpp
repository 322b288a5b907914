#include "tools/xor_overlay_scope.h"

#include <algorithm>
#include <cmath>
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

overlay_extent_sink& overlay_extents()
{
    static overlay_extent_sink sink;
    return sink;
}

using swap_hint_function = void(APIENTRY*)(GLint, GLint, GLsizei, GLsizei);

// The innermost deferral of this thread's drawing.
thread_local overlay_present_deferral* active_deferral = nullptr;

}  // namespace

overlay_present_deferral* overlay_present_deferral::holding(const figure_window_class& window)
{
    for (overlay_present_deferral* d = active_deferral; d; d = d->outer_)
        if (d->window_ == &window)
            return d;
    return nullptr;
}

bool overlay_repainted_anyway(figure_window_class& window)
{
    return overlay_present_deferral::holding(window) && window.dirty_pane_mask == -1 && window.paint_pending();
}

overlay_present_deferral::overlay_present_deferral(figure_window_class* window)
    : window_(window), outer_(active_deferral)
{
    if (window_)
        active_deferral = this;
}

overlay_present_deferral::~overlay_present_deferral()
{
    if (!window_)
        return;
    active_deferral = outer_;
    if (!held_ || window_->paint_pending())
        return;
    // The present the overlays held, of the whole back image (their areas
    // are not known any more).
    try {
        opengl_scope_class present(window_->back_buffer.get(), *window_, GL_BACK, true, false);
    } catch (...) {
        // A destructor lets nothing pass; the next paint shows the panes.
    }
}

void overlay_extent_sink::start(batched_drawing_sink& batch)
{
    batch_ = &batch;
    for (extent& e : extents_)
        e = extent{};
    current_ = -1;
    all_whole_ = false;
    incomplete = false;
}

void overlay_extent_sink::pane(int32_t index, const GLint viewport[4], const mat4& projection)
{
    software_drawing_sink::pane(index, viewport, projection);
    batch_->pane(index, viewport, projection);
    current_ = index;
    std::copy(viewport, viewport + 4, viewport_);
}

void overlay_extent_sink::primitive(GLenum mode, const vec4* clip, int32_t count)
{
    batch_->colour = colour;
    batch_->point_size = point_size;
    batch_->primitive(mode, clip, count);
    if (current_ < 0 || current_ > 3) {
        all_whole_ = true;
        return;
    }
    extent& e = extents_[current_];
    if (e.whole)
        return;
    // Lines stray a pixel from their course; points reach half their size.
    const float margin = 2.0f + (mode == GL_POINTS ? point_size * 0.5f : 0.0f);
    const float half_width = 0.5f * static_cast<float>(viewport_[2]);
    const float half_height = 0.5f * static_cast<float>(viewport_[3]);
    for (int32_t i = 0; i < count; ++i) {
        const vec4& c = clip[i];
        // Behind the eye a segment's image is not the one between its ends'.
        if (!(c.w > 1e-6f)) {
            e.whole = true;
            return;
        }
        const float x = static_cast<float>(viewport_[0]) + (c.x / c.w + 1.0f) * half_width;
        const float y = static_cast<float>(viewport_[1]) + (c.y / c.w + 1.0f) * half_height;
        if (!std::isfinite(x) || !std::isfinite(y)) {
            e.whole = true;
            return;
        }
        if (e.right < e.left) {
            e.left = e.right = x;
            e.bottom = e.top = y;
        }
        e.left = std::min(e.left, x - margin);
        e.right = std::max(e.right, x + margin);
        e.bottom = std::min(e.bottom, y - margin);
        e.top = std::max(e.top, y + margin);
    }
}

void overlay_extent_sink::push_name(GLuint name)
{
    batch_->push_name(name);
}

void overlay_extent_sink::pop_name()
{
    batch_->pop_name();
}

bool overlay_extent_sink::make_way()
{
    // What follows goes straight to OpenGL, wherever it draws.
    all_whole_ = true;
    return batch_->make_way();
}

bool overlay_extent_sink::reached(int32_t pane, int32_t area[4]) const
{
    if (all_whole_ || incomplete || pane < 0 || pane > 3 || extents_[pane].whole)
        return false;
    const extent& e = extents_[pane];
    if (e.right < e.left) {
        area[0] = area[1] = area[2] = area[3] = 0;
        return true;
    }
    const float left = std::floor(e.left), bottom = std::floor(e.bottom);
    const float right = std::ceil(e.right), top = std::ceil(e.top);
    // Far outside the window the pane's own bounds hold.
    if (!(left > -1e6f && right < 1e6f && bottom > -1e6f && top < 1e6f))
        return false;
    area[0] = static_cast<int32_t>(left);
    area[1] = static_cast<int32_t>(bottom);
    area[2] = static_cast<int32_t>(right - left);
    area[3] = static_cast<int32_t>(top - bottom);
    return true;
}

xor_overlay_scope::xor_overlay_scope(figure_window_class& window, bool batched)
    : deferred_(hold_present(window)),
      cursor_scope_(figure_of(window), !cursor_drawer::drawn_with_panes()),
      // The back buffer the window paints into: its image when it keeps one.
      opengl_scope_(window.back_buffer.get(), window, GL_BACK, !deferred_, false),
      hints_(window, draw_flags),
      cursor_step_{cursor_drawer::drawn_with_panes() ? figure_of(window) : nullptr,
                   !window.back_buffer.get() && !deferred_},
      colour_{static_cast<uint8_t>(measuring_mode == 0)},
      logic_op_scope_(invert_setup(colour_.restore != 0, colour_.saved))
{
    hints_.deferred = deferred_;
    if (batched && batched_wireframes && !measuring_mode && !drawing_sink) {
        batched_drawing_sink& batch = overlay_batch();
        batch.forget();
        batch.order_free = true;
        overlay_extent_sink& extents = overlay_extents();
        extents.start(batch);
        batching_.emplace(extents);
        hints_.extents = &extents;
    }
}

bool xor_overlay_scope::hold_present(figure_window_class& window)
{
    overlay_present_deferral* deferral = overlay_present_deferral::holding(window);
    if (!deferral)
        return false;
    deferral->held_ = 1;
    return true;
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
    if (!figure || deferred)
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
        int32_t x = r.left, y = height - r.bottom, width = r.width(), high = r.height();
        int32_t area[4];
        if (extents && extents->reached(pane, area)) {
            // Only what the overlay reached, within the pane.
            const int32_t right = std::min(x + width, area[0] + area[2]);
            const int32_t top = std::min(y + high, area[1] + area[3]);
            x = std::max(x, area[0]);
            y = std::max(y, area[1]);
            width = right - x;
            high = top - y;
            if (width <= 0 || high <= 0)
                continue;
        }
        add_hint(x, y, width, high);
    }
}
