/*
 * Keeps the one focused control of the program in a file-scope pointer: set_focus swaps it and
 * repaints the old and new holder, focus_step walks the window's control list around to the next
 * candidate, and the free functions act on whichever control holds it. The destructor and
 * forget_focus_within clear the pointer so it stops naming a control that goes.
 */
#include "platform/focusible_class.h"

#include "compat/input_focus.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/slider_class.h"
#include "platform/window_class.h"

namespace {
focusible_class* focused = nullptr;
}  // namespace

focusible_class::~focusible_class()
{
    if (focused == this)
        focused = nullptr;
}

void focusible_class::value_changed(int32_t) {}
void focusible_class::key(char) {}
void focusible_class::draw_value(ktgraphic_context_class*) {}
void focusible_class::begin_entry() {}
void focusible_class::end_entry() {}

bool focusible_class::has_focus() const
{
    return focused == this;
}

void focusible_class::repaint_value()
{
    if (!paints() || !window->has_host_window())
        return;
    ktgraphic_context_class drawing(*window);
    draw_value(&drawing);
}

void focusible_class::set_focus()
{
    if (!focusable)
        return;
    // focused changes before the previous holder repaints, so its draw_value already sees
    // has_focus false.
    focusible_class* previous = focused;
    focused = this;
    if (previous && previous != this)
        previous->repaint_value();
    repaint_value();
    if (window && window->has_host_window())
        SetFocus(window->host_window());
    begin_entry();
}

void focusible_class::focus_step(int32_t direction)
{
    if (!window)
        return;
    const auto& controls = window->controls;
    const int32_t count = controls.count;
    if (count < 2)
        return;
    int32_t index = controls.index_of(this);
    if (index < 0)
        return;
    const rectangle shown = window->client_rect().moved(window->scroll_origin());
    for (int32_t step = 1; step < count; ++step) {
        // Adding count keeps the index non-negative going back: with 5 controls, index 0 and
        // direction -1 give (0 - 1 + 5) % 5 = 4. The count - 1 steps visit every other control
        // once.
        index = (index + direction + count) % count;
        auto* candidate = dynamic_cast<focusible_class*>(controls.unchecked(index));
        if (!candidate || !candidate->focusable || !candidate->enabled || !candidate->accepts_typing)
            continue;
        rectangle r;
        candidate->bounds(r);
        // A control scrolled out of the client area is passed over.
        if (!r.intersects(shown))
            continue;
        candidate->set_focus();
        return;
    }
}

void focusible_class::focus_next()
{
    focus_step(1);
}

void focusible_class::focus_previous()
{
    focus_step(-1);
}

void focusible_class::take_focus()
{
    if (!enabled)
        return;
    if (window) {
        window->show();
        window->activate_top_level();
    }
    set_focus();
}

void focusible_class::activate_or_edit()
{
    if (!enabled)
        return;
    if (!accepts_typing) {
        if (auto* slider = dynamic_cast<slider_class*>(this))
            slider->edit_value();
        return;
    }
    take_focus();
}

focusible_class* focused_control()
{
    return focused;
}

void drop_focus()
{
    focusible_class* control = focused;
    if (!control)
        return;
    // The entry ends while the control still holds the focus; the repaint comes after it is
    // forgotten, so it shows without the focus.
    control->end_entry();
    focused = nullptr;
    control->invalidate(false);
}

void move_focus(bool previous)
{
    if (!focused)
        return;
    if (previous)
        focused->focus_previous();
    else
        focused->focus_next();
}

void forget_focus_within(ktwindow_class* window)
{
    if (focused && focused->window && is_window_or_descendant(focused->window, window))
        focused = nullptr;
}
