/*
 * A focusable number field that draws its typed_entry value as text and feeds typed keys into that
 * entry. A click only takes the focus while the field is enabled. key steps the entry, and only a
 * changed value causes a repaint and a value_changed report. The setters each store one entry
 * setting and repaint without reporting a change.
 */
#include "platform/number_class.h"

#include "platform/control_drawing.h"
#include "platform/control_text.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/system_colors.h"

number_class::number_class(window_class* window, int32_t id, int32_t x, int32_t y, int32_t width,
                           int32_t height, int32_t kind)
    : focusible_class(window, id, x, y, width, height)
{
    // A height of 0 is replaced by 14; any other height is kept as given.
    if (this->height == 0)
        this->height = 14;
    entry.kind = kind;
}

void number_class::draw(ktgraphic_context_class* context)
{
    if (!paints())
        return;
    refresh_if_flagged();
    const bool focus = has_focus();
    // A focused field uses the selection colours for both its background and its text.
    fill_rect_in(context, own_rect(), focus ? selection_color : face_color);
    char text[16];
    format_entry_value(entry, text);
    // The text colour object lives until the function returns, so it covers the text draw below.
    color_scope_class colour(*context, focus ? selection_text_color : text_color_of(*this));
    draw_control_text_at(context, 1, text, left + 1, top + 10);
}

void number_class::draw_value(ktgraphic_context_class* context)
{
    draw(context);
}

void number_class::mouse_down(int32_t, int32_t, int32_t, uint32_t, uint32_t)
{
    if (enabled)
        set_focus();
}

void number_class::begin_entry()
{
    entry.begin();
}

void number_class::key(char character)
{
    // The value before the keystroke is kept so the step's effect can be tested.
    const double before = entry.value;
    typed_entry_step(entry, character);
    // A key that leaves the value unchanged causes neither a repaint nor a value_changed call.
    if (entry.value == before)
        return;
    invalidate(false);
    value_changed(0);
}

void number_class::set_value(double v)
{
    // Unlike key, this stores the value without calling value_changed, so a value set from code
    // raises no change notice.
    entry.value = v;
    invalidate(false);
}

void number_class::set_kind(int32_t kind)
{
    entry.kind = kind;
    invalidate(false);
}

void number_class::set_drop_frame(uint8_t drop_frame)
{
    entry.drop_frame = drop_frame;
    invalidate(false);
}

void number_class::set_frame_rate(int32_t frames_per_second)
{
    entry.frames_per_second = frames_per_second;
    invalidate(false);
}
