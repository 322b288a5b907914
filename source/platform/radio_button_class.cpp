/*
 * Implements the radio column. The labels are copied into one owned buffer and split at '|' into
 * row pointers, and each row is drawn with a circle sized from the row height. A press on an
 * enabled, unselected row starts a tracker. It selects that row only when released inside it, then
 * repaints and calls value_changed. Whether a row is available comes from the enabled_items bit
 * mask, which covers the first 32 rows only.
 */
#include "platform/radio_button_class.h"

#include <cstring>

#include "foundation/errors.h"
#include "platform/button_tracker_class.h"
#include "platform/control_drawing.h"
#include "platform/control_text.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/mouse_tracker_class.h"
#include "platform/system_colors.h"
#include "platform/window_class.h"

class radio_button_class::radio_button_tracker_class : public button_tracker_class {
public:
    radio_button_tracker_class(radio_button_class* radio, const rectangle& row, int32_t item, int32_t x,
                               int32_t y, uint32_t modifiers, uint32_t time)
        : button_tracker_class(radio->window, row, x, y, time), radio_(radio), item_(item), modifiers_(modifiers)
    {
        // moved evaluates the start point, so the row's frame shows sunken at once.
        moved(x, y);
    }

    void finished() override
    {
        if (!inside_)
            return;
        // The selection changes only on a release inside the row; value_changed gets the modifiers
        // captured at the press.
        radio_->selected = item_;
        radio_->redraw();
        radio_->value_changed(modifiers_);
    }

private:
    void inside_changed(bool inside) override
    {
        if (!radio_->paints())
            return;
        ktgraphic_context_class drawing(*radio_->window);
        draw_3d_frame(&drawing, area_.left, area_.top, area_.right, area_.bottom, inside);
    }

    radio_button_class* radio_;
    int32_t item_;
    uint32_t modifiers_;
};

radio_button_class::radio_button_class(window_class* window, int32_t id, int32_t x, int32_t y, int32_t width,
                                       int32_t row_height, const char* labels)
    : control_class(window, id, x, y, width, row_height)
{
    // A null labels string gives a single empty item.
    const size_t length = labels ? std::strlen(labels) : 0;
    labels_.reset(new char[length + 1]);
    if (length)
        std::memcpy(labels_.get(), labels, length);
    labels_[length] = 0;
    // The split is done in place: "A|B|C" becomes three pointers into the copy, each ending where
    // a '|' was; a trailing '|' adds an empty item.
    char* item = labels_.get();
    items.push_back(item);
    for (char* c = item; *c; ++c)
        if (*c == '|') {
            *c = 0;
            items.push_back(c + 1);
        }
    // At this point height still holds the row height passed in; for example, 0 with three items
    // gives 14 * 3 = 42.
    if (height == 0)
        height = 14;
    height *= item_count();
}

namespace {

// The circle of a row whose top-left corner is (x, y).
rectangle circle_rect(int32_t x, int32_t y, int32_t r)
{
    // Only row heights 10 to 16 and 18 have a circle; any other height, 17 included, throws when
    // the control is drawn.
    if (r >= 10 && r <= 14)
        return {x + 1, y + 1, x + r - 1, y + r - 1};
    if (r == 15 || r == 16)
        return {x + 2, y + 2, x + 14, y + 14};
    if (r == 18)
        return {x + 3, y + 3, x + 15, y + 15};
    throw zolve_error(414, "cntrls", 1637);
}

}  // namespace

void radio_button_class::draw(ktgraphic_context_class* context)
{
    if (!paints())
        return;
    refresh_if_flagged();
    const int32_t r = row_height();
    for (int32_t i = 0; i < item_count(); ++i) {
        const int32_t t = top + i * r;
        const rectangle row{left, t, left + width, t + r};
        const rectangle circle = circle_rect(left, t, r);
        fill_3d_box(context, row, false);
        // A display-only column shows only the selected row as available; otherwise bit i of
        // enabled_items decides, and rows 32 and above count as unavailable.
        const bool available = display_only ? i == selected : (i < 32 && (enabled_items >> i) & 1);
        color_scope_class colour(*context, enabled && available ? text_color : gray_text_color);
        context->draw_circle(circle);
        if (i == selected)
            context->fill_ellipse(
                rectangle{circle.left + 3, circle.top + 3, circle.right - 4, circle.bottom - 4});
        // The text starts one row height to the right, past the circle's square.
        draw_control_text(context, font_kind, items[i], rectangle{left + r, t, left + width, t + r}, 0);
    }
}

void radio_button_class::mouse_down(int32_t, int32_t x, int32_t y, uint32_t modifiers, uint32_t time)
{
    if (!enabled || display_only || !point{x, y}.is_in(own_rect()))
        return;
    const int32_t r = row_height();
    // Guards the division below when the height is 0 or negative.
    if (r <= 0)
        return;
    // For example, a row height of 14 and y = top + 30 gives row 2; presses on the selected row or
    // on a disabled row do nothing.
    const int32_t m = (y - top) / r;
    if (m == selected || m >= 32 || !((enabled_items >> m) & 1))
        return;
    const rectangle row{left, top + m * r, left + width, top + (m + 1) * r};
    active_tracker_holder::set(new radio_button_tracker_class(this, row, m, x, y, modifiers, time));
}

void radio_button_class::value_changed(uint32_t) {}

void radio_button_class::set_selected(int32_t index)
{
    selected = index;
}

bool radio_button_class::select(int32_t index)
{
    if (!enabled)
        return false;
    // There is no range check: an index outside the rows leaves no row dotted when drawn.
    selected = index;
    value_changed(0);
    return true;
}

void radio_button_class::set_label(int32_t index, const char* text)
{
    // Out-of-range indexes are ignored; the pointer is kept as given, so the text must outlive the
    // control.
    if (index >= 0 && index < item_count())
        items[static_cast<size_t>(index)] = text;
}
