/*
 * A control that paints its string on the button face colour and reports itself disabled. The text
 * is stored so that an empty one reads back as null.
 */
#include "platform/static_text_class.h"

#include "platform/control_drawing.h"
#include "platform/control_text.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/system_colors.h"
#include "platform/window_class.h"

static_text_class::static_text_class(window_class* window, int32_t id, int32_t x, int32_t y, int32_t width,
                                     int32_t height, const char* text)
    : control_class(window, id, x, y, width, height)
{
    set_text(text);
    if (this->width == 0)
        this->width = control_text_width(window, font_kind, this->text()) + 2;
}

void static_text_class::draw(ktgraphic_context_class* context)
{
    if (!paints())
        return;
    refresh_if_flagged();
    fill_rect_in(context, own_rect(), face_color);
    color_scope_class colour(*context, text_color_of(*this));
    draw_control_text(context, font_kind, text(), own_rect(), 0);
}

uint8_t static_text_class::is_enabled() const
{
    return 0;
}

void static_text_class::set_text(const char* text)
{
    // A null is stored as an empty string, so text() returns null again for it.
    text_.set_text(text ? text : "");
}

const char* static_text_class::text() const
{
    return text_.c_str()[0] ? text_.c_str() : nullptr;
}
