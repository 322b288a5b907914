/*
 * Implements the slider: a track with a thumb, optional markers beside it, ticks, a typed-value
 * box and a check box. mouse_down hit-tests these parts to pick one of three trackers or the value
 * dialog. The thumb tracker maps pointer travel through the range over length pixels and writes
 * entry.value. It then repaints at once and reports through the virtual hooks, each value passed
 * through filtered first. While markers are shown they bound the thumb, and the current value
 * bounds each marker. The hooks are empty here.
 */
#include "platform/slider_class.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "compat/message_box.h"
#include "foundation/math_constants.h"
#include "foundation/scalar_functions.h"
#include "platform/button_tracker_class.h"
#include "platform/capture_saver.h"
#include "platform/control_drawing.h"
#include "platform/control_text.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/mouse_tracker_class.h"
#include "platform/slider_dialogs.h"
#include "platform/system_colors.h"
#include "platform/window_class.h"

namespace {

// The modifier bit that, on a press inside the track, opens the value dialog instead of dragging.
constexpr uint32_t ctrl_bit = 4;

bool shows_label(const char* text)
{
    // Null, empty and '_'-prefixed labels are not drawn; edit_value still uses a '_' label, minus
    // the underscore, as the dialog caption.
    return text && text[0] && text[0] != '_';
}

// Paints through a context of the slider's window, when it shows.
template <typename Paint> void paint_now(slider_class* slider, Paint paint)
{
    // Drags paint directly rather than by invalidation, and only when the control paints and its
    // window has a host window.
    if (!slider->paints() || !slider->window->has_host_window())
        return;
    ktgraphic_context_class drawing(*slider->window);
    paint(&drawing);
}

}  // namespace

// Writes at most 32 bytes. Scaled values show in hundredths with a k: 0.034 gives 3.9, truncated
// to "3k". Anything over 5 characters becomes "#####": 123.456 gives "123.46", which is replaced.
void format_slider_value(double value, bool scaled, char* buffer)
{
    if (scaled)
        std::snprintf(buffer, 32, "%dk", static_cast<int32_t>(value * 100 + 0.5));
    else
        std::snprintf(buffer, 32, "%5.2lf", value);
    if (std::strlen(buffer) > 5)
        std::strcpy(buffer, "#####");
}

// Thumb drags.
class slider_class::slider_tracker_class : public mouse_tracker_class {
public:
    slider_tracker_class(slider_class* slider, int32_t x, int32_t y, uint32_t time)
        : mouse_tracker_class(slider->window, point{x, y}, time, tracker_plain), slider_(slider), start_x_(x),
          start_y_(y), start_value_(slider->entry.value)
    {
        // A press off the thumb records its distance from the thumb centre, so the first follow
        // moves the thumb under the pointer; a press on the thumb leaves grab_ at 0 and nothing
        // jumps.
        const rectangle thumb = slider->thumb_rect();
        if (!point{x, y}.is_in(thumb))
            grab_ =
                slider->vertical ? y - (thumb.top + thumb.bottom) / 2 : x - (thumb.left + thumb.right) / 2;
        // change_begins gets the value from before the drag; entry.begin then starts a fresh
        // entry, and follow applies the starting position.
        slider->change_begins(slider->filtered(static_cast<float>(slider->entry.value)));
        slider->entry.begin();
        follow(x, y);
    }

    void moved(int32_t x, int32_t y) override { follow(x, y); }
    // Ticks while the pointer rests keep reporting the unchanged value.
    void tick() override
    {
        slider_->value_unchanged(slider_->filtered(static_cast<float>(slider_->entry.value)));
    }
    void finished() override
    {
        // The second argument tells whether the drag ended at a different value than it started
        // with.
        slider_->value_changed(slider_->filtered(static_cast<float>(slider_->entry.value)),
                               slider_->entry.value != start_value_);
    }

private:
    void follow(int32_t x, int32_t y)
    {
        slider_class& s = *slider_;
        // The value moves by pixel travel times range over length; for example, range 0 to 1 and
        // length 100 turn 25 pixels into 0.25.
        const double range = static_cast<double>(s.maximum) - s.minimum;
        double v = start_value_;
        // Outside a band 20 pixels beyond the track across its width, v falls back to the start
        // value, so pulling the pointer away snaps the thumb back.
        if (!s.vertical) {
            if (y >= s.top - 20 && y < s.top + s.height + 20)
                v = start_value_ + (x - start_x_ + grab_) * range / s.length;
        } else if (x >= s.left - 20 && x < s.left + s.width + 20) {
            // Vertical values grow upward, so the pixel travel is subtracted.
            v = start_value_ - (y - start_y_ + grab_) * range / s.length;
        }
        v = std::clamp(v, static_cast<double>(s.minimum), static_cast<double>(s.maximum));
        // With markers shown the thumb stays between them; the max keeps the interval non-empty
        // when the upper marker lies below the lower.
        if (s.show_markers)
            v = std::clamp(v, static_cast<double>(s.lower_marker),
                           std::max<double>(s.lower_marker, s.upper_marker));
        // An unchanged value repaints nothing and reports value_unchanged instead of
        // value_changing.
        if (v == s.entry.value) {
            s.value_unchanged(s.filtered(static_cast<float>(v)));
            return;
        }
        // Stored before painting, because paint_track and draw_value read entry.value.
        s.entry.value = v;
        paint_now(slider_, [this](ktgraphic_context_class* context) {
            slider_->paint_track(context);
            slider_->draw_value(context);
        });
        s.value_changing(s.filtered(static_cast<float>(v)));
    }

    slider_class* slider_;
    int32_t start_x_, start_y_;
    double start_value_;
    int32_t grab_ = 0;
};

// Marker drags.
class slider_class::marker_tracker_class : public mouse_tracker_class {
public:
    marker_tracker_class(slider_class* slider, bool upper, int32_t x, int32_t y, uint32_t time)
        : mouse_tracker_class(slider->window, point{x, y}, time, tracker_plain), slider_(slider),
          upper_(upper), start_x_(x), start_y_(y), last_(slider->vertical ? y : x), start_(marker())
    {}

    void moved(int32_t x, int32_t y) override
    {
        slider_class& s = *slider_;
        const int32_t along = s.vertical ? y : x;
        // Repeated events at the same coordinate along the track are skipped.
        if (along == last_)
            return;
        last_ = along;
        const double range = static_cast<double>(s.maximum) - s.minimum;
        double m = start_;
        if (!s.vertical) {
            // The marker follows only while the pointer stays between 26 pixels above or left of
            // the track and 20 pixels past its top or left edge; otherwise it returns to where it
            // started.
            if (y >= s.top - 26 && y <= s.top + 20)
                m = start_ + range * (x - start_x_) / s.length;
        } else if (x >= s.left - 26 && x <= s.left + 20) {
            m = start_ + range * (start_y_ - y) / s.length;
        }
        m = std::clamp(m, static_cast<double>(s.minimum), static_cast<double>(s.maximum));
        // The upper marker cannot go below the current value, nor the lower marker above it.
        if (upper_)
            m = std::max(m, s.entry.value);
        else
            m = std::min(m, s.entry.value);
        marker() = static_cast<float>(m);
        // The strip is cleared to the face colour before both markers and the ticks are redrawn,
        // which erases the old marker.
        paint_now(slider_, [this](ktgraphic_context_class* context) {
            fill_rect_in(context, slider_->marker_strip(), face_color);
            slider_->paint_markers(context);
            slider_->paint_ticks(context);
        });
        s.markers_changing();
    }
    void finished() override
    {
        // Compared as float because the marker is stored as float; an unmoved marker fires no
        // changed hook, though markers_changing ran on each move.
        if (marker() == static_cast<float>(start_))
            return;
        if (upper_)
            slider_->upper_marker_changed();
        else
            slider_->lower_marker_changed();
    }

private:
    float& marker() { return upper_ ? slider_->upper_marker : slider_->lower_marker; }

    slider_class* slider_;
    bool upper_;
    int32_t start_x_, start_y_;
    int32_t last_;
    double start_;
};

// The check box below the slider, as a button.
class slider_class::box_tracker_class : public button_tracker_class {
public:
    box_tracker_class(slider_class* slider, int32_t x, int32_t y, uint32_t time)
        : button_tracker_class(slider->window, slider->check_box(), x, y, time), slider_(slider)
    {
        // Evaluates the start point so the box frame shows sunken at once.
        moved(x, y);
    }
    void inside_changed(bool inside) override
    {
        paint_now(slider_, [&](ktgraphic_context_class* context) {
            draw_3d_frame(context, area_.left, area_.top, area_.right, area_.bottom, inside);
        });
    }
    void finished() override
    {
        if (!inside_)
            return;
        // box_clicked runs before the box is repainted, so is_box_checked can already reflect the
        // new state.
        slider_->box_clicked();
        paint_now(slider_, [this](ktgraphic_context_class* context) { slider_->paint_check_box(context); });
    }

private:
    slider_class* slider_;
};

slider_class::slider_class(window_class* window, int32_t id, int32_t x, int32_t y, int32_t length,
                           bool vertical, const char* label, bool show_ticks)
    : focusible_class(window, id, x, y, 13, 13), length(length), show_ticks(show_ticks ? 1 : 0), label(label),
      vertical(vertical ? 1 : 0)
{
    // The 13 by 13 passed to the base is replaced: the track is 12 pixels across and length + 9
    // along, so a horizontal length of 100 gives 109 by 12.
    width = vertical ? 12 : length + 9;
    height = vertical ? length + 9 : 12;
    // fit_label only ever widens label_width.
    fit_label(label);
}

void slider_class::set_range(float low, float high)
{
    minimum = low;
    maximum = high;
}

void slider_class::set_value(float v)
{
    entry.value = v;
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

void slider_class::fit_label(const char* text)
{
    if (shows_label(text))
        label_width = std::max(label_width, control_text_width(window, font_kind, text));
}

float slider_class::filtered(float v) const
{
    // Unless small values are allowed, anything below geometric_zero, negatives included, is
    // reported as geometric_zero; entry.value itself is left as it is.
    if (!allow_small_values && v < geometric_zero)
        return geometric_zero;
    return v;
}

int32_t slider_class::offset_of(double v) const
{
    // Vertical offsets count down from the top, so the maximum sits at the top; for range 0 to 10,
    // length 100 and value 2.5, the offset is 25 horizontally and 75 vertically.
    v = std::clamp(v, static_cast<double>(minimum), static_cast<double>(maximum));
    const double range = static_cast<double>(maximum) - minimum;
    const double part = vertical ? (maximum - v) / range : (v - minimum) / range;
    return round_half_away(part * length);
}

rectangle slider_class::thumb_rect() const
{
    const int32_t o = offset_of(entry.value);
    // The thumb is 7 pixels along the track and 10 across, starting one pixel in from the offset.
    if (vertical)
        return {left + 1, top + o + 1, left + 11, top + o + 8};
    return {left + o + 1, top + 1, left + o + 8, top + 11};
}

rectangle slider_class::lower_marker_rect() const
{
    const int32_t o = offset_of(lower_marker);
    // Each marker is a 6-pixel square outside the track; at equal offsets the lower one sits 5
    // pixels toward the minimum end compared with the upper.
    if (vertical)
        return {left - 6, top + o + 4, left, top + o + 10};
    return {left + o - 1, top - 6, left + o + 5, top};
}

rectangle slider_class::upper_marker_rect() const
{
    const int32_t o = offset_of(upper_marker);
    if (vertical)
        return {left - 6, top + o - 1, left, top + o + 5};
    return {left + o + 4, top - 6, left + o + 10, top};
}

rectangle slider_class::marker_strip() const
{
    if (vertical)
        return {left - 6, top - 1, left, top + height + 1};
    // The strip spans the full track plus one pixel at each end, so it covers either marker
    // anywhere in range.
    return {left - 1, top - 6, left + width + 1, top};
}

int32_t slider_class::value_text_width() const
{
    // The fallback text of format_slider_value in font 1, used as the value box width.
    return control_text_width(window, 1, "#####");
}

rectangle slider_class::value_box() const
{
    const int32_t w5 = value_text_width();
    // Horizontal sliders put the value box left of the track; vertical ones centre it below, 2
    // pixels wider than the text.
    if (!vertical)
        return {left - w5, top, left, top + height};
    const int32_t box_left = left + (width - (w5 + 2)) / 2;
    const int32_t box_top = top + height + 1;
    return {box_left, box_top, box_left + w5 + 2, box_top + control_text_height(window, 1)};
}

rectangle slider_class::check_box() const
{
    return {left, top + height, left + 10, top + height + 10};
}

void slider_class::bounds(rectangle& out) const
{
    out = own_rect();
    if (accepts_typing)
        out.unite(value_box());
    if (show_box)
        out.unite(check_box());
    if (label_width > 0)
        out.left -= label_width + 3;
    // Ticks lie inside the marker strip, so they only extend the bounds, by 3 pixels, when markers
    // are off.
    if (show_markers)
        out.unite(marker_strip());
    else if (show_ticks) {
        if (vertical)
            out.left = std::min(out.left, left - 3);
        else
            out.top = std::min(out.top, top - 3);
    }
}

void slider_class::hit_bounds(rectangle& out) const
{
    bounds(out);
}

int32_t slider_class::label_gap() const
{
    // 31 pixels cleared the value text in the platform's small fixed font;
    // a wider font would cover the label's end.
    return accepts_typing ? std::max(31, value_text_width() + 3) : 3;
}

const rgb& slider_class::track_fill() const
{
    return custom_track ? track_colour : gray_text_color;
}

void slider_class::paint_track(ktgraphic_context_class* context)
{
    // A disabled slider leaves the track and thumb unfilled, but the thumb's grip line is still
    // drawn unless the thumb is hidden.
    if (enabled)
        fill_rect_in(context, own_rect().inset_by(1, 1), track_fill());
    if (thumb_hidden)
        return;
    const rectangle thumb = thumb_rect();
    if (enabled)
        fill_3d_box(context, thumb, false);
    if (vertical) {
        // The grip line crosses the thumb at its centre; a thumb from 31 to 38 gives y = 34.
        const int32_t y = (thumb.top + thumb.bottom) / 2;
        line_in(context, thumb.left + 1, y, thumb.right - 2, y, text_color_of(*this));
    } else {
        const int32_t x = (thumb.left + thumb.right) / 2;
        line_in(context, x, thumb.top + 1, x, thumb.bottom - 2, text_color_of(*this));
    }
}

void slider_class::paint_markers(ktgraphic_context_class* context)
{
    color_scope_class colour(*context, text_color_of(*this));
    for (bool upper : {false, true}) {
        const int32_t o = offset_of(upper ? upper_marker : lower_marker);
        // Each marker is six lines shrinking from 5 pixels to 0 away from the track; the lower
        // extends toward the minimum end, the upper toward the maximum.
        for (int32_t k = 0; k < 6; ++k) {
            if (!vertical) {
                const int32_t x = left + o + 4;
                const int32_t y = top - 1 - k;
                context->move_to(upper ? x : x - (5 - k), y);
                context->line_to(upper ? x + (5 - k) : x, y);
            } else {
                const int32_t y = top + o + 4;
                const int32_t x = left - 1 - k;
                context->move_to(x, upper ? y - (5 - k) : y);
                context->line_to(x, upper ? y : y + (5 - k));
            }
        }
    }
}

void slider_class::paint_ticks(ktgraphic_context_class* context)
{
    if (!show_ticks)
        return;
    color_scope_class colour(*context, text_color_of(*this));
    // Ticks mark both ends and the middle, offset by 4 to sit near the thumb centre; a length of
    // 100 gives 4, 54 and 104.
    const int32_t at[] = {4, 4 + length / 2, 4 + length};
    for (int32_t a : at) {
        if (vertical) {
            context->move_to(left - 3, top + a);
            context->line_to(left - 1, top + a);
        } else {
            context->move_to(left + a, top - 3);
            context->line_to(left + a, top - 1);
        }
    }
}

void slider_class::paint_check_box(ktgraphic_context_class* context)
{
    const rectangle box = check_box();
    fill_3d_box(context, box, false);
    // A checked box shows an X from corner to corner.
    if (is_box_checked()) {
        color_scope_class colour(*context, text_color_of(*this));
        context->move_to(box.left + 1, box.top + 1);
        context->line_to(box.right - 2, box.bottom - 2);
        context->move_to(box.left + 1, box.bottom - 2);
        context->line_to(box.right - 2, box.top + 1);
    }
}

void slider_class::draw(ktgraphic_context_class* context)
{
    if (!paints())
        return;
    refresh_if_flagged();
    // The sunken background goes first. The label is drawn outside own_rect: left of a horizontal
    // track, or below a vertical one and right-aligned, with 16 more pixels to the left when
    // typing is accepted.
    fill_3d_box(context, own_rect(), true);
    if (shows_label(label)) {
        color_scope_class colour(*context, text_color_of(*this));
        if (vertical)
            draw_control_text_at(context, font_kind, label,
                                 left + width - (accepts_typing ? 16 : 0) - label_width, top + height + 10);
        else
            draw_control_text_at(context, font_kind, label, left - label_gap() - label_width,
                                 top + height - 3);
    }
    paint_track(context);
    if (show_markers) {
        // Only vertical sliders clear their marker strip before drawing the markers.
        if (vertical)
            fill_rect_in(context, marker_strip(), face_color);
        paint_markers(context);
    }
    paint_ticks(context);
    draw_value(context);
    if (show_box)
        paint_check_box(context);
}

void slider_class::draw_value(ktgraphic_context_class* context)
{
    if (!accepts_typing)
        return;
    const rectangle box = value_box();
    // In reset look the box acts as a Reset button, greyed when disabled or when nothing can be
    // reset.
    if (reset_look) {
        fill_3d_box(context, box, false);
        color_scope_class colour(*context, enabled && can_reset() ? text_color : gray_text_color);
        draw_control_text(context, 1, "Reset", box, 1);
        return;
    }
    const bool focus = has_focus();
    fill_rect_in(context, box, focus ? selection_color : face_color);
    // A disabled slider or a hidden thumb leaves the box empty.
    if (!enabled || thumb_hidden)
        return;
    char text[32];
    format_slider_value(entry.value, scaled_display, text);
    color_scope_class colour(*context, focus ? selection_text_color : text_color);
    draw_control_text(context, 1, text, box, 2);
}

bool slider_class::set_enabled(uint8_t value)
{
    // Focus is dropped before disabling, so the slider does not stay focused through this path.
    if (!value && has_focus())
        drop_focus();
    return focusible_class::set_enabled(value);
}

void slider_class::mouse_down(int32_t, int32_t x, int32_t y, uint32_t modifiers, uint32_t time)
{
    if (!enabled)
        return;
    const point p{x, y};
    // The value box is tested before the check box, so where the two overlap the value box wins.
    if (accepts_typing && p.is_in(value_box())) {
        // A press focuses the box for typing; in reset look it resets and repaints, but only when
        // can_reset allows it.
        if (!reset_look) {
            set_focus();
        } else if (can_reset()) {
            reset();
            invalidate(false);
        }
        return;
    }
    if (show_box && p.is_in(check_box())) {
        active_tracker_holder::set(new box_tracker_class(this, x, y, time));
        return;
    }
    // Markers are hit-tested only outside the track, so a press on the track always drives the
    // thumb.
    if (!p.is_in(own_rect())) {
        if (show_markers && p.is_in(lower_marker_rect()))
            active_tracker_holder::set(new marker_tracker_class(this, false, x, y, time));
        else if (show_markers && p.is_in(upper_marker_rect()))
            active_tracker_holder::set(new marker_tracker_class(this, true, x, y, time));
        return;
    }
    if (modifiers & ctrl_bit) {
        edit_value();
        return;
    }
    // A press on the track reveals a hidden thumb before the drag starts.
    thumb_hidden = 0;
    active_tracker_holder::set(new slider_tracker_class(this, x, y, time));
}

void slider_class::begin_entry()
{
    entry.begin();
}

void slider_class::key(char character)
{
    // in_entry is 1 while the hooks below run and returns to its earlier value afterward.
    const uint8_t was_in_entry = in_entry;
    in_entry = 1;
    change_begins(static_cast<float>(entry.value));
    // The entry is told whether the display is scaled before it takes the character.
    entry.hundredths = scaled_display;
    typed_entry_step(entry, character);
    redraw();
    const float v = filtered(static_cast<float>(entry.value));
    // Each key reports a full change, value_changing and then value_changed with changed true,
    // even when the value did not move.
    value_changing(v);
    value_changed(v, true);
    in_entry = was_in_entry;
}

void slider_class::apply_dialog_value(double v)
{
    // change_begins gets the value from before the dialog's value replaces it.
    change_begins(static_cast<float>(entry.value));
    entry.value = v;
    const float f = filtered(static_cast<float>(v));
    value_changing(f);
    value_changed(f, true);
}

void slider_class::edit_value()
{
    capture_saver saver;
    const char* caption = label ? (label[0] == '_' ? label + 1 : label) : nullptr;
    // With markers, the dialog edits both markers and the value. The value is applied first and
    // markers_changing runs after, but lower_marker_changed and upper_marker_changed do not.
    if (show_markers) {
        ktslider2_dialog_class dialog(caption);
        dialog.minimum = lower_marker;
        dialog.value = static_cast<float>(entry.value);
        dialog.maximum = upper_marker;
        if (dialog.DoModal() == IDOK) {
            apply_dialog_value(dialog.value);
            set_markers(dialog.minimum, dialog.maximum);
            markers_changing();
        }
    } else {
        ktslider_dialog_class dialog(caption);
        // Scaled values are shown in the dialog multiplied by 100000 and divided back on OK;
        // 0.00025 edits as 25.
        dialog.value = static_cast<float>(scaled_display ? entry.value * 100000.0 : entry.value);
        if (dialog.DoModal() == IDOK) {
            // OK in the plain dialog shows the thumb again; the marker dialog leaves thumb_hidden
            // as it was.
            thumb_hidden = 0;
            apply_dialog_value(scaled_display ? dialog.value * 0.00001 : dialog.value);
        }
    }
    // Repaints whether or not the dialog was confirmed.
    invalidate(false);
}

// The default hooks do nothing; with is_box_checked at 0 and can_reset false, the box never shows
// its X and Reset stays grey and inert.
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
