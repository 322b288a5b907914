#include "platform/slider_class.h"

#include "foundation/math_constants.h"

slider_class::slider_class(window_class* window, int32_t id, int32_t x, int32_t y, int32_t length,
                           bool vertical, const char* label, bool show_ticks)
    : focusible_class(window, id, x, y, vertical ? 12 : length + 9, vertical ? length + 9 : 12),
      length(length), show_ticks(show_ticks ? 1 : 0), label(label), vertical(vertical ? 1 : 0)
{}

void slider_class::set_range(float low, float high)
{
    minimum = low;
    maximum = high;
}

void slider_class::set_value(float v)
{
    value = v;
}

void slider_class::set_markers(float lower, float upper)
{
    lower_marker = lower;
    upper_marker = upper;
    show_markers = 1;
}

void slider_class::set_label(const char* text)
{
    label = text;
}

float slider_class::filtered(float v) const
{
    if (!allow_small_values && v < geometric_zero)
        return geometric_zero;
    return v;
}

void slider_class::change_begins(float) {}
void slider_class::value_changing(float) {}
void slider_class::value_changed(float, bool) {}
void slider_class::value_unchanged(float) {}
void slider_class::markers_changing() {}
void slider_class::lower_marker_changed() {}
void slider_class::upper_marker_changed() {}
void slider_class::box_clicked() {}
uint8_t slider_class::is_box_checked()
{
    return 0;
}
void slider_class::reset() {}
bool slider_class::can_reset()
{
    return false;
}
