#include "platform/control_class.h"

#include "platform/window_class.h"

int32_t live_control_count = 0;

control_class::control_class(window_class* window, int32_t id, int32_t x, int32_t y, int32_t width,
                             int32_t height)
    : id(id), left(x), top(y), width(width), height(height), window(window)
{
    if (id >= 0 && window)
        window->controls.append(this);
    ++live_control_count;
}

control_class::~control_class()
{
    --live_control_count;
}

void control_class::draw_frame(ktgraphic_context_class*, bool) {}

void control_class::redraw()
{
    draw(nullptr);
}

void control_class::draw(ktgraphic_context_class*)
{
    if (!visible || suppressed || width == 0 || height == 0)
        return;
    if (refresh_before_paint) {
        refresh_before_paint = 0;
        refresh();
    }
}

bool control_class::set_enabled(uint8_t value)
{
    bool changed = (enabled != 0) != (value != 0);
    enabled = value ? 1 : 0;
    return changed;
}

void control_class::mouse_down(int32_t, int32_t, int32_t, uint32_t, uint32_t) {}

void control_class::move_to(int32_t x, int32_t y)
{
    if (x != -1)
        left = x;
    if (y != -1)
        top = y;
}

void control_class::bounds(rectangle& out) const
{
    out = rectangle{left, top, left + width, top + height};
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
