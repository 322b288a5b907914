/*
 * Implements the base control. The constructor resolves placement codes against the window's last
 * control and appends the new control to the window's list. live_control_count counts controls
 * from construction to destruction. The virtual defaults draw a diagonal in the text colour,
 * ignore mouse and pointer events, and report that refresh changed nothing. redraw paints at once,
 * while invalidate and set_visible ask the window to repaint the bounds later. invalidate(true)
 * sets refresh_before_paint, and the next draw clears it and refreshes through refresh_if_flagged.
 */
#include "platform/control_class.h"

#include "platform/control_drawing.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/window_class.h"

int32_t live_control_count = 0;

namespace {

// Bits 28 to 30 hold the code and the low 28 bits hold a non-negative offset n.
constexpr int32_t code_mask = 0x70000000;
constexpr int32_t offset_mask = 0x0FFFFFFF;

// The 0x1 rule first, then the result tested for the 0x2 rule.
int32_t place(int32_t value, int32_t same, int32_t after, bool has_after)
{
    if ((value & code_mask) == place_same)
        value = same + (value & offset_mask);
    if (has_after && (value & code_mask) == place_after)
        value = after + (value & offset_mask);
    return value;
}

}  // namespace

control_class::control_class(window_class* window, int32_t id, int32_t x, int32_t y, int32_t width,
                             int32_t height)
    : id(id), left(x), top(y), width(width), height(height), window(window)
{
    // A control with a negative id or no window keeps its coordinates as given and joins no list.
    if (id >= 0 && window) {
        rectangle previous;
        int32_t previous_width = 0, previous_height = 0;
        // For the first control, the codes resolve against a default rectangle and sizes of 0.
        if (window->controls.count > 0) {
            const control_class* last = window->controls.last();
            previous = last->own_rect();
            previous_width = last->width;
            previous_height = last->height;
        }
        left = place(x, previous.left, previous.right, true);
        top = place(y, previous.top, previous.bottom, true);
        this->width = place(width, previous_width, 0, false);
        this->height = place(height, previous_height, 0, false);
        // The control is appended only after placement, so the next control measures against its
        // final rectangle.
        window->controls.append(this);
    }
    ++live_control_count;
}

control_class::~control_class()
{
    --live_control_count;
}

void control_class::draw_frame(ktgraphic_context_class* context, bool sunken)
{
    draw_3d_frame(context, left, top, left + width, top + height, sunken);
}

void control_class::redraw()
{
    // Nothing is drawn while the window is hidden or has no host window.
    if (!window || !window->is_visible() || !window->has_host_window())
        return;
    ktgraphic_context_class drawing(*window);
    draw(&drawing);
}

bool control_class::paints() const
{
    // A zero width or height counts as not painting.
    return window && window->is_visible() && visible && !suppressed && width != 0 && height != 0;
}

void control_class::refresh_if_flagged()
{
    if (refresh_before_paint) {
        // The flag is cleared before refresh runs.
        refresh_before_paint = 0;
        refresh();
    }
}

void control_class::draw(ktgraphic_context_class* context)
{
    if (!paints())
        return;
    refresh_if_flagged();
    color_scope_class colour(*context, text_color_of(*this));
    context->move_to(left, top);
    // The diagonal's end is inclusive, ending at width - 1 and height - 1.
    context->line_to(left + width - 1, top + height - 1);
}

bool control_class::set_enabled(uint8_t value)
{
    // Only truth values are compared, so setting 2 over 1 reports no change, and the stored value
    // is 0 or 1.
    bool changed = (enabled != 0) != (value != 0);
    enabled = value ? 1 : 0;
    return changed;
}

void control_class::mouse_down(int32_t, int32_t, int32_t, uint32_t, uint32_t) {}

void control_class::move_to(int32_t x, int32_t y)
{
    // Because -1 is the keep sentinel, -1 itself can never be set as a coordinate.
    if (x != -1)
        left = x;
    if (y != -1)
        top = y;
}

void control_class::bounds(rectangle& out) const
{
    out = own_rect();
}

void control_class::hit_bounds(rectangle& out) const
{
    bounds(out);
}

uint8_t control_class::is_enabled() const
{
    return enabled;
}

bool control_class::refresh()
{
    return false;
}

void control_class::pointer_entered() {}
void control_class::pointer_moved(int32_t, int32_t) {}
void control_class::pointer_left() {}

void control_class::set_visible(uint8_t value, bool repaint)
{
    // The value is normalised first, so 2 and 1 compare as equal.
    value = value ? 1 : 0;
    if (visible == value)
        return;
    visible = value;
    if (repaint && window) {
        rectangle r;
        bounds(r);
        window->invalidate_rect(r);
    }
}

void control_class::invalidate(bool refresh_first)
{
    // The flag is set even without a window, so the next draw still refreshes.
    if (refresh_first)
        refresh_before_paint = 1;
    if (!window)
        return;
    rectangle r;
    bounds(r);
    window->invalidate_rect(r);
}
