/*
 * Draws a progress bar as a sunken box with a raised filled part whose length is position divided
 * by maximum, and draws the label in the space to the bar's left. The bar reports itself as not
 * enabled.
 */
#include "platform/bar_class.h"

#include <algorithm>
#include <cmath>

#include "platform/control_drawing.h"
#include "platform/control_text.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/window_class.h"

bar_class::bar_class(window_class* window, int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                     const char* label)
    : control_class(window, id, x, y, width, height), label(label)
{}

void bar_class::draw(ktgraphic_context_class* context)
{
    if (!paints())
        return;
    refresh_if_flagged();
    const rectangle r = own_rect();
    fill_3d_box(context, r, true);
    fill_rect_in(context, r.inset_by(1, 1), light_grey_color);
    // A maximum of 0 counts as no progress instead of dividing by zero.
    const double part = maximum != 0 ? static_cast<double>(position) / maximum : 0.0;
    // For example, position 50, maximum 100 and width 103 give part 0.5 and x1 = left + 2 + 50 =
    // left + 52.
    const int32_t x1 = left + 2 + static_cast<int32_t>(std::lround(part * (width - 3)));
    if (x1 > left + 1)
        fill_3d_box(context, left + 1, top + 1, x1, top + height - 1, false);
    if (label) {
        color_scope_class colour(*context, black_color);
        // The label is laid out in a strip up to 500 pixels wide that ends one pixel left of the
        // bar.
        draw_control_text(context, font_kind, label, rectangle{left - 500, top, left - 1, top + height}, 2);
    }
}

uint8_t bar_class::is_enabled() const
{
    return 0;
}

void bar_class::set_maximum(int32_t value)
{
    maximum = value;
}

void bar_class::set_position(int32_t value)
{
    // max(maximum, 0) keeps the upper bound at or above the lower one, so a negative maximum
    // clamps every position to 0.
    value = std::clamp(value, 0, std::max(maximum, 0));
    if (value == position)
        return;
    position = value;
    redraw();
}

int32_t bar_class::label_width() const
{
    return control_text_width(window, font_kind, label) + 2;
}
