/*
 * Implements the window base. It owns its controls and deletes them last to first on destruction.
 * It paints its background and then the shown controls, each temporarily shifted by the control
 * offset. A left press goes to the first shown, enabled control whose hit area holds it, and hover
 * is tracked per control in mouse_move. Other threads draw through a queue of action objects
 * guarded by queue_lock, which idle empties on the user-interface thread.
 */
#include "platform/window_class.h"

#include "foundation/catch_ladder.h"
#include "foundation/errors.h"
#include "foundation/ktthread_class.h"
#include "foundation/lock_guard.h"
#include "platform/control_class.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/system_colors.h"
#include "platform/tool_window_table.h"
#include "platform/window_hooks.h"

namespace {

// Moves a control by minus the window's control offset for a scope. With no
// offset nothing is touched, so a press that deletes its control is safe.
class control_shift {
public:
    control_shift(control_class* control, int32_t dx, int32_t dy) : control_(control), dx_(dx), dy_(dy)
    {
        if (dx_ || dy_) {
            control_->left -= dx_;
            control_->top -= dy_;
        }
    }
    ~control_shift()
    {
        if (dx_ || dy_) {
            control_->left += dx_;
            control_->top += dy_;
        }
    }
    control_shift(const control_shift&) = delete;
    control_shift& operator=(const control_shift&) = delete;

private:
    control_class* control_;
    int32_t dx_, dy_;
};

bool shows(const control_class* control)
{
    return control->visible && !control->suppressed;
}

// hit_area picks the control's hit bounds over its plain bounds.
bool holds(control_class* control, point p, bool hit_area)
{
    rectangle r;
    if (hit_area)
        control->hit_bounds(r);
    else
        control->bounds(r);
    return p.is_in(r);
}

}  // namespace

window_class::window_class(uint32_t flags, ktwindow_class* parent, int32_t menu_id)
    : ktwindow_class(flags, parent, nullptr, menu_id)
{
}

window_class::~window_class()
{
    {
        // The queue is emptied under its lock, so a thread queueing at that moment waits. After
        // this, forget_tool_window clears any table entry that points here.
        lock_guard guard(&queue_lock, __FILE__, __LINE__);
        for (action_class* action : actions)
            delete action;
        actions.clear();
    }
    for (int32_t i = controls.count - 1; i >= 0; --i)
        delete controls.unchecked(i);
    controls.clear();
    forget_tool_window(this);
}

void window_class::draw(ktgraphic_context_class* context, const rectangle& clip)
{
    paint_background(context);
    // Only the controls that meet the paint area: a small change repaints little.
    const rectangle area = clip.moved(scroll_origin());
    paint_controls(context, clip.is_empty() ? nullptr : &area);
}

void window_class::pointer_entered()
{
    ktwindow_class::pointer_entered();
    // Entry only resets the flags; no control's pointer_left runs.
    for (control_class* control : controls)
        control->hovering = 0;
}

void window_class::pointer_moved(int32_t x, int32_t y)
{
    mouse_move(x, y);
}

void window_class::pointer_left()
{
    ktwindow_class::pointer_left();
    for (control_class* control : controls)
        if (control->tracks_hovering && control->hovering) {
            control->hovering = 0;
            control->pointer_left();
        }
}

bool window_class::mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t tick,
                              bool double_click)
{
    if (ktwindow_class::mouse_down(button, x, y, modifiers, tick, double_click))
        return true;
    // A press that the base does not take first clears the active image box.
    clear_active_image_box(true);
    const point p{x, y};
    bool hit = false;
    if (button == 0) {
        for (int32_t i = 0; i < controls.count; ++i) {
            control_class* control = controls.unchecked(i);
            if (!shows(control))
                continue;
            control_shift shift(control, control_offset_x, control_offset_y);
            // hit records that the plain bounds hold the point, even for a disabled control. Only
            // the first enabled control whose hit area holds the point gets the press, and the
            // loop stops there.
            if (holds(control, p, false))
                hit = true;
            if (control->is_enabled() && holds(control, p, true)) {
                control->mouse_down(0, x, y, modifiers, tick);
                break;
            }
        }
    } else if (button == 1) {
        // The right button opens the pop-up menu only when the window has one, and then counts as
        // a hit; any other button throws.
        if (popup_menu_id) {
            open_window_popup_menu(this, popup_menu_id, x, y);
            hit = true;
        }
    } else {
        throw zolve_error(414, "window_class", __LINE__);
    }
    return hit;
}

void window_class::mouse_move(int32_t x, int32_t y)
{
    // The base is called explicitly because this class's pointer_moved calls mouse_move, so
    // calling the override would recurse without end.
    ktwindow_class::pointer_moved(x, y);
    const point p{x, y};
    for (int32_t i = 0; i < controls.count; ++i) {
        control_class* control = controls.unchecked(i);
        if (!control->tracks_hovering)
            continue;
        // The loop does not stop at a hit, so overlapping controls may all hover. A control that
        // is left, hidden or suppressed gets pointer_left once.
        if (shows(control) && holds(control, p, true)) {
            if (!control->hovering)
                control->pointer_entered();
            control->pointer_moved(x, y);
            control->hovering = 1;
        } else if (control->hovering) {
            control->pointer_left();
            control->hovering = 0;
        }
    }
}

void window_class::idle()
{
    ktwindow_class::idle();
    run_actions();
}

void window_class::refresh()
{
    // With suppress_show, the window's own controls are skipped and its pending flag is kept, yet
    // child windows are still refreshed. A control whose refresh answers true has its bounds
    // invalidated.
    if (!suppress_show) {
        refresh_pending = 0;
        for (int32_t i = 0; i < controls.count; ++i) {
            control_class* control = controls.unchecked(i);
            if (control->refresh()) {
                rectangle r;
                control->bounds(r);
                invalidate_rect(r);
            }
        }
    }
    for (int32_t i = 0; i < children.count; ++i)
        children.unchecked(i)->refresh();
}

void window_class::selection_changed() {}

void window_class::redraw()
{
    invalidate_all();
}

void window_class::invalidate_rect(const rectangle& rect)
{
    // Off the main thread, the invalidation waits in the queue until idle runs it.
    if (is_main_thread())
        ktwindow_class::invalidate_rect(rect);
    else
        queue_action(new invalidate_class(rect));
}

void window_class::paint_background(ktgraphic_context_class* context)
{
    const rectangle whole = client_rect();
    color_scope_class colour(*context, face_color);
    context->fill_rect(whole);
}

void window_class::paint_controls(ktgraphic_context_class* context, const rectangle* area)
{
    for (int32_t i = 0; i < controls.count; ++i) {
        control_class* control = controls.unchecked(i);
        if (!shows(control))
            continue;
        // The bounds are read while shifted, so the area test uses painted positions.
        control_shift shift(control, control_offset_x, control_offset_y);
        if (area) {
            rectangle r;
            control->bounds(r);
            if (!r.intersects(*area))
                continue;
        }
        control->draw(context);
    }
}

control_class* window_class::control_at(point p)
{
    for (int32_t i = 0; i < controls.count; ++i)
        if (holds(controls.unchecked(i), p, false))
            return controls.unchecked(i);
    return nullptr;
}

// Places each shown control after the previous one. When one ends past the right edge, the nearest
// shown control at or before it that allows a break starts a new row, and everything from it is
// laid out again. With a right edge of 100 and three controls 40 wide, the third breakable, they
// land at x 1, 41, 81. The third ends at 121, so it moves to x 1 on the row at 14, and the answer
// is 28.
int32_t window_class::flow_controls()
{
    constexpr int32_t row_height = 14;
    const int32_t right_edge = client_rect().right;
    int32_t x = 1;
    int32_t row_top = 0;
    int32_t rows = 0;
    int32_t row_start = -1;  // the first control of the current row
    for (int32_t i = 0; i < controls.count; ++i) {
        control_class* control = controls.unchecked(i);
        if (!shows(control))
            continue;
        if (row_start < 0) {
            row_start = i;
            rows = rows ? rows : 1;
        }
        control->move_to(x, row_top);
        x = control->left + control->width;
        if (x <= right_edge)
            continue;
        int32_t k = i;
        while (k >= 0 && !(shows(controls.unchecked(k)) && controls.unchecked(k)->row_break_allowed))
            --k;
        // A break point at the row's own start would only repeat the row, so the overflow then
        // stays where it is.
        if (k > row_start) {
            row_top += row_height;
            x = 1;
            ++rows;
            row_start = k;
            i = k - 1;  // lay out again from that control
        }
    }
    return rows * row_height;
}

void window_class::invert_band(bool)
{
    ktgraphic_context_class drawing(*this);
    invert_mode_scope_class invert(drawing);
    drawing.frame_rect(band);
}

void window_class::invert_line(point from, point to)
{
    ktgraphic_context_class drawing(*this);
    invert_mode_scope_class invert(drawing);
    drawing.move_to(from.x, from.y);
    drawing.line_to(to.x, to.y);
}

void window_class::queue_paint_rect(const rgb& colour, const rectangle& rect)
{
    queue_action(new paint_rect_class(colour, rect));
}

void window_class::queue_frame_rect(const rgb& colour, const rectangle& rect)
{
    queue_action(new frame_rect_class(colour, rect));
}

void window_class::queue_action(action_class* action)
{
    // The queue owns the request from the call on: if appending fails, it is deleted before the
    // exception goes on.
    lock_guard guard(&queue_lock, __FILE__, __LINE__);
    try {
        actions.push_back(action);
    } catch (...) {
        delete action;
        throw;
    }
}

void window_class::run_actions()
{
    // Other threads' queue_action calls wait until this loop ends.
    lock_guard guard(&queue_lock, __FILE__, __LINE__);
    // Each request leaves the queue before it runs: one that throws would
    // otherwise run again, with all before it, at every idle step.
    while (actions.count > 0) {
        action_class* action = actions[0];
        actions.remove_at(0);
        run_final([&] { action->run(this); });
        delete action;
    }
}

int32_t window_class::queued_action_count()
{
    lock_guard guard(&queue_lock, __FILE__, __LINE__);
    return actions.count;
}

void window_class::paint_rect_class::run(window_class* window)
{
    ktgraphic_context_class drawing(*window);
    color_scope_class scope(drawing, colour);
    drawing.fill_rect(rect);
}

void window_class::frame_rect_class::run(window_class* window)
{
    ktgraphic_context_class drawing(*window);
    color_scope_class scope(drawing, colour);
    drawing.frame_rect(rect, false);
}

void window_class::invalidate_class::run(window_class* window)
{
    // The qualified call draws directly, with no second thread check.
    window->ktwindow_class::invalidate_rect(rect);
}
