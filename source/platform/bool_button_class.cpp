/*
 * Implements an on/off control drawn either as a check box with an optional masked picture or as a
 * disclosure triangle. A press inside an enabled button installs a nested tracker that draws the
 * frame pressed or raised as the pointer enters and leaves. On release inside, the tracker clears
 * mixed, inverts value, redraws and calls value_changed with the press's modifiers, with the
 * capture released during the call. toggle makes the same change from code, while set_value only
 * stores the value.
 */
#include "platform/bool_button_class.h"

#include "platform/button_tracker_class.h"
#include "platform/capture_saver.h"
#include "platform/control_drawing.h"
#include "platform/control_text.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/ktoffscreen_class.h"
#include "platform/mouse_tracker_class.h"
#include "platform/system_colors.h"
#include "platform/window_class.h"

class bool_button_class::mouse_tracker_class : public button_tracker_class {
public:
    mouse_tracker_class(bool_button_class* button, int32_t x, int32_t y, uint32_t modifiers, uint32_t time)
        : button_tracker_class(*button, x, y, time), button_(button), modifiers_(modifiers)
    {
        // Calling moved with the press point sets inside_ and draws the initial pressed frame,
        // which cannot happen in the base constructor.
        moved(x, y);
    }

    void finished() override
    {
        // A release outside the button changes nothing.
        if (!inside_)
            return;
        button_->mixed = 0;
        button_->value = button_->value ? 0 : 1;
        button_->redraw();
        // The capture is released during the owner's hook and restored afterwards, so a dialog
        // opened from value_changed receives the mouse.
        capture_saver saver;
        button_->value_changed(modifiers_);
    }

private:
    void inside_changed(bool inside) override
    {
        if (!button_->paints())
            return;
        ktgraphic_context_class drawing(*button_->window);
        ktgraphic_context_class* context = &drawing;
        if (inside)
            draw_3d_frame(context, area_.left, area_.top, area_.right, area_.bottom, true);
        else if (button_->disclosure_style)
            frame_rect_in(context, area_, face_color);
        else
            draw_3d_frame(context, area_.left, area_.top, area_.right, area_.bottom, false);
    }

    bool_button_class* button_;
    uint32_t modifiers_;
};

bool_button_class::bool_button_class(window_class* window, int32_t id, int32_t x, int32_t y, int32_t width,
                                     int32_t height, const char* label)
    : control_class(window, id, x, y, width, height), label(label)
{
    // The defaults are taken from the member fields after the base constructor has stored the
    // arguments.
    if (this->height == 0)
        this->height = 14;
    if (this->width == 0)
        this->width = control_text_width(window, font_kind, label) + 15;
}

bool_button_class::~bool_button_class()
{
    delete picture;
}

void bool_button_class::draw(ktgraphic_context_class* context)
{
    if (!paints())
        return;
    refresh_if_flagged();
    if (disclosure_style)
        draw_disclosure(context);
    else
        draw_check_box(context);
}

void bool_button_class::draw_disclosure(ktgraphic_context_class* context)
{
    fill_rect_in(context, own_rect(), face_color);
    color_scope_class colour(*context, text_color_of(*this));
    // When on, horizontal lines that widen upwards form a downward triangle, and when off,
    // vertical lines that widen leftwards form a right-pointing one. A height of 14 gives 6 lines,
    // with i running from 0 to 5.
    if (value) {
        for (int32_t i = 0; i < height / 2 - 1; ++i) {
            const int32_t y = top + height - 5 - i;
            context->move_to(left + width / 2 - i, y);
            context->line_to(left + width / 2 + i, y);
        }
    } else {
        for (int32_t i = 0; i < width / 2 - 1; ++i) {
            const int32_t x = left + width - 5 - i;
            context->move_to(x, top + height / 2 - i);
            context->line_to(x, top + height / 2 + i);
        }
    }
}

void bool_button_class::draw_check_box(ktgraphic_context_class* context)
{
    fill_3d_box(context, own_rect(), false);
    const rgb& ink = text_color_of(*this);
    // The box is 8 by 8 and centred vertically, so a height of 14 puts it from top + 3 to top +
    // 11.
    const rectangle box{left + 3, top + (height - 8) / 2, left + 11, top + (height - 8) / 2 + 8};
    color_scope_class colour(*context, ink);
    context->frame_rect(box);
    // The mixed state takes precedence over value and shows a dash instead of a cross.
    if (mixed) {
        const int32_t middle = (box.top + box.bottom) / 2;
        context->move_to(box.left + 2, middle);
        context->line_to(box.right - 3, middle);
    } else if (value) {
        context->move_to(box.left, box.top);
        context->line_to(box.right - 1, box.bottom - 1);
        context->move_to(box.left, box.bottom - 1);
        context->line_to(box.right - 1, box.top);
    }
    draw_control_text(context, font_kind, label,
                      rectangle{left + height - 2, top, left + width, top + height}, 0);
    if (picture && picture->width > 0 && picture->height > 0)
        draw_masked_picture(context, *picture, left + 14, top + (height - picture->height) / 2, ink);
}

void bool_button_class::mouse_down(int32_t, int32_t x, int32_t y, uint32_t modifiers, uint32_t time)
{
    // Presses outside the button's own rectangle are ignored even when they are delivered to it.
    if (!enabled || !point{x, y}.is_in(own_rect()))
        return;
    active_tracker_holder::set(new mouse_tracker_class(this, x, y, modifiers, time));
}

void bool_button_class::value_changed(uint32_t) {}

void bool_button_class::set_value(uint8_t new_value)
{
    // Any nonzero value is stored as 1.
    value = new_value ? 1 : 0;
}

void bool_button_class::toggle()
{
    if (!enabled)
        return;
    value = value ? 0 : 1;
    invalidate(false);
    value_changed(0);
}

void bool_button_class::set_picture(ktoffscreen_class* new_picture)
{
    // Setting the same pointer again does not delete the picture that is still in use.
    if (picture != new_picture)
        delete picture;
    picture = new_picture;
}
