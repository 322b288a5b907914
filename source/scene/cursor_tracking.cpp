// The 3-D cursor's position: moves, tracking of the pointer, the control
// bar's texts, and the scopes that hide or show its image.

#include "scene/cursor_tracking.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "foundation/errors.h"
#include "scene/cursor_hide_scope.h"
#include "scene/figure_class.h"
#include "scene/pane_transforms.h"
#include "scene/tool_mode_notice.h"

namespace {

// The modifier bits that count as origin keys; a change in them alone forces a report in
// track_cursor.
constexpr uint32_t modifier_z = 0x1;
constexpr uint32_t modifier_ctrl = 0x4;

}  // namespace

bool track_cursor(bool on, uint32_t modifiers, int32_t x, int32_t y, figure_class* figure, vec3* out_mid)
{
    if (!figure)
        return false;
    cursor_class& cursor = figure->cursor;
    bool in_ruler = false;
    // When on, the cursor follows the pointer at (x, y); when off, it returns to the relative
    // origin.
    if (on) {
        bool take[3] = {true, true, true};
        const int32_t pane = figure->pane_at(x, y);
        // Within 15 pixels of the left edge or the bottom, the pointer is on a ruler; an axis
        // marked false keeps the relative origin's value. The left ruler of pane 0, for example,
        // keeps z, and pane 3 keeps all three.
        if (x < 15) {
            in_ruler = true;
            switch (pane) {
            case 0: take[2] = false; break;
            case 1:
            case 2: take[0] = false; break;
            case 3: take[0] = take[1] = take[2] = false; break;
            default: throw zolve_error(414, "figure1", 246);
            }
        }
        if (y > figure->client_rect().bottom - 15) {
            in_ruler = true;
            switch (pane) {
            case 0:
            case 2: take[1] = false; break;
            case 1: take[2] = false; break;
            case 3: take[0] = take[1] = take[2] = false; break;
            default: throw zolve_error(414, "figure1", 256);
            }
        }
        // A pane outside 0-3 throws error 414 even when the pointer is on neither ruler.
        if (pane < 0 || pane > 3)
            throw zolve_error(414, "figure1", 246);
        const int32_t mode = figure->pane_drag_mode(modifiers);
        tool_mode_notice* tool = figure->current_click_handler.get();
        // The tool's cursor-hit constraint applies only outside drag modes 4 and 5.
        const bool constrain = mode != 4 && mode != 5 && tool && tool->uses_cursor_hit();
        vec3 point = cursor.relative_origin;
        vec3 reference;
        // point starts as the relative origin. screen_to_world returns whether it constrained the
        // point, and only then is the reference passed on to snap_point.
        const bool constrained = figure->screen_to_world(pane, x, y, point, out_mid, constrain, &reference);
        point = figure->snap_point(pane, point, constrained ? &reference : nullptr);
        for (int axis = 0; axis < 3; ++axis)
            cursor.position[axis] = take[axis] ? point[axis] : cursor.relative_origin[axis];
        cursor.tracking = 1;
    } else {
        // Turning tracking off while not tracking does nothing and returns false.
        if (!cursor.tracking)
            return false;
        cursor.tracking = 0;
        cursor.position = cursor.relative_origin;
    }
    const uint8_t origin_keys = (modifiers & (modifier_z | modifier_ctrl)) != 0 ? 1 : 0;
    int32_t changed = 0;
    // changed holds one bit for each axis that differs from the last report (x 1, y 2, z 4); a
    // move in x and z gives 5.
    for (int axis = 0; axis < 3; ++axis)
        if (cursor.position[axis] != cursor.last_shown_position[axis])
            changed |= 1 << axis;
    // Redraws and refreshes only when the position or the origin keys have changed; a change in
    // the keys alone refreshes with changed 0.
    if (changed != 0 || origin_keys != cursor.origin_keys_at_last_report) {
        cursor.drawer.update();
        refresh_cursor_fields(figure, changed);
        cursor.last_shown_position = cursor.position;
    }
    cursor.origin_keys_at_last_report = origin_keys;
    return in_ruler;
}

int32_t cursor_value_of(double display_value)
{
    // Thousandths of the display value, rounded; 12.3456, for example, gives 12346.
    const double thousandths = display_value * 1000.0;
    // NaN and infinities come from a degenerate perspective mapping; their
    // conversion to an integer would be undefined.
    if (!std::isfinite(thousandths) || std::fabs(thousandths) >= 2147483647.0)
        return cursor_value_overflow;
    return static_cast<int32_t>(std::round(thousandths));
}

void format_cursor_value(int32_t value, int32_t scale, char* text)
{
    if (!text)
        return;
    // The field's width is the length of the text already there; the number is written
    // right-aligned and never widens the field.
    const int32_t length = static_cast<int32_t>(std::strlen(text));
    auto overflow = [&] { std::memset(text, '#', static_cast<size_t>(length)); };
    if (value == cursor_value_overflow) {
        overflow();
        return;
    }
    const char* pattern;
    int32_t digits_value;
    // The scale picks the decimals: a multiple of 1000 shows none, of 100 one, of 10 two,
    // otherwise three. The value is truncated to match, so scale 500 with value 12346 gives
    // pattern 0.0 and digits 123, shown as 12.3.
    if (scale % 1000 == 0) {
        pattern = "0";
        digits_value = value / 1000;
    } else if (scale % 100 == 0) {
        pattern = "0.0";
        digits_value = value / 100;
    } else if (scale % 10 == 0) {
        pattern = "0.00";
        digits_value = value / 10;
    } else {
        pattern = "0.000";
        digits_value = value;
    }
    const int32_t pattern_length = static_cast<int32_t>(std::strlen(pattern));
    if (pattern_length > length) {
        overflow();
        return;
    }
    // Spaces first, then the pattern right-aligned, so a zero shows as the pattern itself; a small
    // negative value that truncates to zero shows without a sign.
    std::memset(text, ' ', static_cast<size_t>(length));
    const int32_t start = length - pattern_length;
    std::memcpy(text + start, pattern, static_cast<size_t>(pattern_length));
    if (digits_value == 0)
        return;
    const char* point = std::strchr(pattern, '.');
    const int32_t point_at = point ? start + static_cast<int32_t>(point - pattern) : -1;
    // Negating in unsigned arithmetic keeps the magnitude of the most negative int32_t from
    // overflowing.
    uint32_t magnitude = digits_value < 0 ? 0u - static_cast<uint32_t>(digits_value) : static_cast<uint32_t>(digits_value);
    int32_t at = length - 1;
    int32_t first_digit = at;
    // Digits are written right to left over the pattern's zeros, stepping over the point; more
    // digits than the field holds fill it with '#'.
    while (magnitude != 0) {
        if (at == point_at)
            --at;
        if (at < 0) {
            overflow();
            return;
        }
        text[at] = static_cast<char>('0' + magnitude % 10);
        first_digit = at;
        magnitude /= 10;
        --at;
    }
    if (digits_value < 0) {
        // The sign goes before the leftmost digit or the pattern's start, whichever lies further
        // left, so -50 at scale 1 shows as -0.050.
        const int32_t sign_at = (first_digit < start ? first_digit : start) - 1;
        if (sign_at < 0) {
            overflow();
            return;
        }
        text[sign_at] = '-';
    }
}

void figure_class::cursor_field_text(int32_t index, char* text) const
{
    const int32_t scale = settings.units[0].scale1000;
    int32_t value;
    // Index 0-2 gives that axis and index 4 the scale itself; any other index gives the vector's
    // length, measured from the relative origin when relative is set.
    if (index == 4) {
        value = scale;
    } else {
        vec3 v = cursor.position;
        if (cursor.relative)
            v = v - cursor.relative_origin;
        double length;
        if (index >= 0 && index <= 2)
            length = v[index];
        else
            length = std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y +
                               static_cast<double>(v.z) * v.z);
        // Converted to display units, then to rounded thousandths.
        value = cursor_value_of(length * display_unit_factor(settings.units[0].unit));
    }
    format_cursor_value(value, scale, text);
}

// ---- Scopes

cursor_hide_scope::cursor_hide_scope(figure_class* figure, bool hide) : figure_(hide ? figure : nullptr)
{
    // With hide false, figure_ is null, and the constructor and destructor both do nothing.
    if (!figure_)
        return;
    cursor_drawer& drawer = figure_->cursor.drawer;
    was_enabled_ = drawer.enabled;
    was_shown_ = drawer.shown;
    // Erased before enabled is cleared, because toggle finds no window while the drawer is
    // disabled.
    if (drawer.shown)
        drawer.toggle();
    drawer.enabled = 0;
}

cursor_hide_scope::~cursor_hide_scope()
{
    if (!figure_)
        return;
    cursor_drawer& drawer = figure_->cursor.drawer;
    drawer.enabled = was_enabled_;
    // Draws again only when the drawer was enabled and shown before and nothing has shown it
    // since.
    if (was_enabled_ && was_shown_ && !drawer.shown) {
        try {
            drawer.toggle();
        } catch (...) {
            // A destructor lets nothing pass; toggle reports its own failures.
        }
    }
}

cursor_draw_deferral::cursor_draw_deferral(figure_class* figure) : figure_(figure)
{
    // A count, so deferrals nest and only the outermost one to end draws.
    if (figure_)
        ++figure_->cursor.drawer.deferred;
}

cursor_draw_deferral::~cursor_draw_deferral()
{
    if (!figure_)
        return;
    cursor_drawer& drawer = figure_->cursor.drawer;
    --drawer.deferred;
    // Draws only when the last deferral ends with moves held back and no paint is pending; a
    // pending paint draws the image in its own scope.
    if (drawer.deferred || !drawer.stale)
        return;
    if (figure_->figure_window && figure_->figure_window->paint_pending())
        return;
    try {
        drawer.update();
    } catch (...) {
        // A destructor lets nothing pass; the drawer reports its own failures.
    }
}

cursor_show_scope::cursor_show_scope(figure_class* figure) : figure_(figure)
{
    if (!figure_)
        return;
    cursor_drawer& drawer = figure_->cursor.drawer;
    was_enabled_ = drawer.enabled;
    was_shown_ = drawer.shown;
    // Enabled first, so that toggle can find the window.
    drawer.enabled = 1;
    if (!drawer.shown)
        drawer.toggle();
}

cursor_show_scope::~cursor_show_scope()
{
    if (!figure_)
        return;
    cursor_drawer& drawer = figure_->cursor.drawer;
    // Erases at the end only when the scope enabled a drawer that was disabled and the image is
    // still shown; a drawer that was already enabled is left as it is.
    if (!was_enabled_ && drawer.shown) {
        try {
            drawer.toggle();
        } catch (...) {
        }
    }
    drawer.enabled = was_enabled_;
}
