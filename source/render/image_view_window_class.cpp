/*
 * Draws the figure's rendered images in the image window's scrolling view and drives partial
 * renders. The renderer's updates are batched in pending_update_record: update adds a rectangle,
 * tick invalidates the union at most once per flush_interval, and flush forces out what is left.
 * laid_out converts the view's size to image pixels through the scale in sixteenths, writes it
 * into the rendering setting when the window follows its size, and sets the content size. A left
 * press with Z or Ctrl starts a tracker that inverts a band while dragging and renders the band's
 * image area on release; a plain press drags the kept image.
 */
#include "render/image_view_window_class.h"

#include <algorithm>

#include "compat/tick_count.h"
#include "foundation/errors.h"
#include "foundation/lock_guard.h"
#include "platform/keys.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/offscreen_class.h"
#include "render/image_size_dialog_class.h"
#include "render/image_toolbar_window_class.h"
#include "render/image_window_class.h"
#include "render/start_rendering.h"
#include "scene/figure_class.h"
#include "scene/rendering_settings_record.h"
#include "scene/view_projection.h"

// ---- Pending updates

void pending_update_record::reset()
{
    // With last_flush at 0, the next tick flushes at once.
    lock_guard hold(&lock, "imagewindow", __LINE__);
    rect = {0, 0, 0, 0};
    last_flush = 0;
}

void pending_update_record::add(const rectangle& area)
{
    lock_guard hold(&lock, "imagewindow", __LINE__);
    // An empty pending rectangle is replaced rather than united, so the origin is not pulled into
    // the area.
    rect = rect.is_empty() ? area : rect.united(area);
}

void pending_update_record::tick()
{
    rectangle due;
    {
        lock_guard hold(&lock, "imagewindow", __LINE__);
        const uint32_t now = GetTickCount();
        // The unsigned difference stays correct when the tick count wraps, and a last_flush of 0
        // always lets the flush through.
        if (now - last_flush <= flush_interval && last_flush != 0)
            return;
        due = rect;
        rect = {0, 0, 0, 0};
        last_flush = now;
    }
    // Invalidating after the lock is released keeps window calls out of the lock; the qualified
    // call uses window_class's invalidate_rect directly, not an override.
    if (!due.is_empty())
        view->window_class::invalidate_rect(due);
}

void pending_update_record::flush()
{
    rectangle due;
    {
        lock_guard hold(&lock, "imagewindow", __LINE__);
        due = rect;
        rect = {0, 0, 0, 0};
    }
    if (!due.is_empty())
        view->window_class::invalidate_rect(due);
}

rectangle pending_update_record::pending()
{
    lock_guard hold(&lock, "imagewindow", __LINE__);
    return rect;
}

// ---- The view

image_view_window_class::image_view_window_class(image_window_class* owner)
    : window_class(creation_flags, owner), image_window(owner)
{
    popup_menu_id = rendering_menu_id;
}

figure_class* image_view_window_class::figure() const
{
    return image_window->figure;
}

void image_view_window_class::draw(ktgraphic_context_class* context, const rectangle&)
{
    // The client rectangle is moved into content coordinates by the scroll origin, which is what
    // the drawing expects.
    const rectangle client = client_rect().moved_back(scroll_origin());
    draw_rendered_images(*context, *figure(), client);
}

bool image_view_window_class::mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t tick,
                                         bool double_click)
{
    switch (button) {
    case 0:
        // Z or Ctrl starts a band selection for a partial render, and Shift adds render_all;
        // without them the press drags the kept image.
        if (modifiers & (modifier_z | modifier_ctrl)) {
            active_tracker_holder::set(
                new partial_rendering_tracker_class(this, x, y, tick, (modifiers & modifier_shift) != 0));
        } else {
            figure_class* owner = figure();
            lock_guard hold(&owner->kept_image_lock, "imagewindow", __LINE__);
            if (offscreen_class* kept = owner->kept_image.get()) {
                const int32_t scale = owner->current_rendering_settings().image_scale;
                // Drags the whole image at its shown size, bounds times scale over 16; for
                // example, 300 pixels at scale 32 becomes 600.
                kept->drag_image(kept->bounds().scaled(scale).divided(16));
            }
        }
        return true;
    case 1: return window_class::mouse_down(button, x, y, modifiers, tick, double_click);
    // Buttons other than 0 and 1 throw 414.
    default: throw zolve_error(414, "imagewindow", 160);
    }
}

void image_view_window_class::size_changed(int32_t width, int32_t height, int32_t flag)
{
    window_class::size_changed(width, height, flag);
    // Resizes that the image window makes itself are skipped, so they do not feed back into the
    // setting's size.
    if (!image_window->sizing_itself)
        laid_out(width, height);
}

void image_view_window_class::laid_out(int32_t width, int32_t height)
{
    figure_class* owner = figure();
    rendering_settings_record& setting = owner->current_rendering_settings();
    const int64_t scale = std::max(setting.image_scale, 1);
    // Screen to image pixels: a 600-pixel view is 300 image pixels at scale 32 and 1200 at scale
    // 8; a scale below 1 counts as 1.
    const int32_t w = int32_t(width * int64_t{16} / scale), h = int32_t(height * int64_t{16} / scale);
    // The layout size is recorded only when remember is set.
    if (remember) {
        last_layout_size[0] = w;
        last_layout_size[1] = h;
    }
    // A new size is taken only when it fits the scale's limits; the toolbar and the figure
    // window's view are then refreshed for it.
    if (image_window->follow && (w != setting.width || h != setting.height) &&
        image_size_fits(w, h, setting.image_scale)) {
        setting.width = w;
        setting.height = h;
        image_window->refresh_toolbar();
        if (owner->figure_window) {
            update_view_matrices(*owner);
            owner->figure_window->redraw();
        }
    }
    // A kept image's own size wins over the setting, so the scroll area covers what was actually
    // rendered.
    point extent{setting.width, setting.height};
    {
        lock_guard hold(&owner->kept_image_lock, "imagewindow", __LINE__);
        if (owner->kept_image)
            extent = {owner->kept_image->width, owner->kept_image->height};
    }
    // Back to screen pixels for the scroll area; for example, 300 image pixels at scale 32 gives
    // 600.
    set_content_size(int32_t(extent.x * scale / 16), int32_t(extent.y * scale / 16));
    redraw();
}

void image_view_window_class::tile_started(const rectangle& window_rect, const rgb& color)
{
    // A started tile is filled with its colour and framed in black.
    queue_paint_rect(color, window_rect);
    queue_frame_rect(rgb_black, window_rect);
}

void image_view_window_class::update(const rectangle& window_rect)
{
    pending.add(window_rect);
    pending.tick();
}

// ---- Partial rendering

partial_rendering_tracker_class::partial_rendering_tracker_class(image_view_window_class* view, int32_t x,
                                                                 int32_t y, uint32_t tick, bool render_all)
    : mouse_tracker_class(view, point{x, y}, tick, tracker_plain), view(view), figure(view->figure()), press_x(x),
      press_y(y), current_x(x), current_y(y), render_all(render_all)
{}

partial_rendering_tracker_class::~partial_rendering_tracker_class() = default;

// Puts the corners in order and widens a zero-width or zero-height band to one, so a click without
// a drag still gives a 1 x 1 area.
rectangle partial_rendering_tracker_class::normalized(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    rectangle r{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
    if (r.right == r.left)
        ++r.right;
    if (r.bottom == r.top)
        ++r.bottom;
    return r;
}

rectangle partial_rendering_tracker_class::image_area(const rectangle& band, int32_t scale)
{
    const int64_t s = std::max(scale, 1);
    // Example: at scale 32 a band from 100 to 300 screen pixels covers image pixels 50 to 150.
    auto to_image = [s](int32_t v) { return int32_t(int64_t{v} * 16 / s); };
    return normalized(to_image(band.left), to_image(band.top), to_image(band.right), to_image(band.bottom));
}

void partial_rendering_tracker_class::invert()
{
    // Drawing the band a second time inverts it back, so drawn_ records whether it is currently
    // visible.
    view->band = normalized(press_x, press_y, current_x, current_y);
    view->invert_band();
    drawn_ = !drawn_;
}

bool partial_rendering_tracker_class::started()
{
    invert();
    return mouse_tracker_class::started();
}

void partial_rendering_tracker_class::moved(int32_t x, int32_t y)
{
    // The old band is erased before the corner moves and the new one is drawn.
    if (drawn_)
        invert();
    current_x = x;
    current_y = y;
    invert();
}

void partial_rendering_tracker_class::finished()
{
    // The band is erased before rendering starts, so it is not left inverted over the image.
    if (drawn_)
        invert();
    const rectangle band = normalized(press_x, press_y, current_x, current_y);
    const rectangle area = image_area(band, figure->current_rendering_settings().image_scale);
    // The band is converted to image pixels at the current scale before it is passed on, together
    // with the Shift choice.
    start_rendering(figure, false, area, render_all, default_rendering_parameters(), false);
}
