/*
 * Implements a graph control that draws one height per pixel column as a curve, keys as small
 * squares on vertical lines, and an optional vertical current-time marker. scaled_time turns a
 * time into a pixel offset. key_position, hit_key, visit_keys_in_rect and draw all go through
 * scaled_time, so drawing, hit tests and rectangle selection agree on where each key lies.
 * set_length sizes both the width and the column list from a step count. draw_curve reads only the
 * columns that lie within both the width and the list. Selection and rectangle hits come through
 * the virtual is_key_selected and key_in_rect.
 */
#include "platform/graph_class.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "foundation/scalar_functions.h"
#include "platform/control_drawing.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/system_colors.h"

graph_colors graph_color_preferences;

namespace {

// Compares bit patterns, because a NaN is never equal to itself under ==. Only the exact quiet NaN
// from numeric_limits means "no time"; a NaN with any other bit pattern counts as a time.
bool is_no_time(float time)
{
    const float none = std::numeric_limits<float>::quiet_NaN();
    return std::memcmp(&time, &none, sizeof time) == 0;
}

}  // namespace

graph_class::graph_class(window_class* window, int32_t id, int32_t x, int32_t y, int32_t width,
                         int32_t height)
    : control_class(window, id, x, y, width, height), current_time(std::numeric_limits<float>::quiet_NaN())
{
    // this->width is the control's width, which the parameter hides; each pixel gets one column of
    // height 0.
    for (int32_t i = 0; i < this->width; ++i)
        columns.append(0);
}

// A positive scale is pixels per time step: scale 3 and time 2.4 give 7.2, so 7. A negative scale
// is time steps per pixel: scale -4 and time 10.8 give 2.7, so 3.
int32_t graph_class::scaled_time(float time) const
{
    return scale > 0 ? round_half_away(static_cast<double>(time) * scale)
                     : round_half_away(static_cast<double>(time) / -scale);
}

point graph_class::key_position(const graph_key& key) const
{
    // The y axis counts up from the bottom row: value 0 lands on top + height - 1, and value
    // height - 1 lands on top.
    return {left + x_offset + scaled_time(key.time), top + height - round_half_away(key.value) - 1};
}

void graph_class::bounds(rectangle& out) const
{
    out = own_rect().inset_by(-5, -5);
    if (height < 4)
        out.bottom += 1;
}

void graph_class::hit_bounds(rectangle& out) const
{
    out = own_rect().inset_by(-3, -3);
}

void graph_class::mouse_down(int32_t, int32_t, int32_t, uint32_t, uint32_t) {}
void graph_class::key_in_rect(int32_t) {}

uint8_t graph_class::is_key_selected(int32_t)
{
    return 1;
}

void graph_class::set_column(int32_t index, int32_t value)
{
    // An index outside the columns would write past the list.
    if (index < 0 || index >= columns.count)
        return;
    columns[index] = value;
}

// The first and last steps fall on the first and last pixels. For example, 5 steps at scale 3 give
// 4 * 3 + 1 = 13 columns, and 5 steps at scale -2 give 4 / 2 + 1 = 3. Zero or negative steps give
// width 0 and no columns. Kept columns keep their heights, and added ones are 0.
void graph_class::set_length(int32_t steps)
{
    int32_t count = 0;
    if (steps > 0)
        count = scale > 0 ? (steps - 1) * scale + 1 : (steps - 1) / -scale + 1;
    width = count;
    while (columns.count > count)
        columns.remove_last();
    while (columns.count < count)
        columns.append(0);
}

void graph_class::set_current_time(float time)
{
    current_time = time;
    invalidate(false);
}

int32_t graph_class::hit_key(point p, bool prefer_selected)
{
    // A key holds the point when the point is within 2 pixels of it on both axes, which is a 5 x 5
    // square.
    auto holds = [&](int32_t i) {
        const point k = key_position(keys[i]);
        return p.x >= k.x - 2 && p.x <= k.x + 2 && p.y >= k.y - 2 && p.y <= k.y + 2;
    };
    // A selected key wins over an unselected one drawn at the same spot; otherwise the lowest
    // index wins.
    if (prefer_selected)
        for (int32_t i = 0; i < keys.count; ++i)
            if (is_key_selected(i) && holds(i))
                return i;
    for (int32_t i = 0; i < keys.count; ++i)
        if (holds(i))
            return i;
    return -1;
}

void graph_class::visit_keys_in_rect()
{
    for (int32_t i = 0; i < keys.count; ++i) {
        // Unlike key_position, this leaves out left and x_offset, so selection is tested in the
        // control's own unshifted coordinates.
        const int32_t x = scaled_time(keys[i].time);
        const int32_t y = height - round_half_away(keys[i].value) - 1;
        if (x < selection.left || x > selection.right)
            continue;
        // A strip under 4 pixels high tests only the horizontal range.
        if (height >= 4 && (y < selection.top || y > selection.bottom))
            continue;
        key_in_rect(i);
    }
}

void graph_class::draw(ktgraphic_context_class* context)
{
    if (!paints())
        return;
    refresh_if_flagged();
    const graph_colors& colours = graph_color_preferences;
    // The background reaches 2 pixels past each side, but a strip of 3 pixels or fewer grows by
    // only 1 vertically.
    const rectangle back = height > 3 ? rectangle{left - 2, top - 2, left + width + 2, top + height + 2}
                                      : rectangle{left - 2, top - 1, left + width + 2, top + height + 1};
    fill_rect_in(context, back, enabled ? colours.background : face_color);
    // A disabled graph shows only the face-coloured fill: no marker, curve or keys.
    if (!enabled)
        return;
    if (!is_no_time(current_time)) {
        const int32_t x = left + x_offset + scaled_time(current_time);
        line_in(context, x, top - 1, x, top + height + 1, colours.curve);
    }
    if (width > 0)
        draw_curve(context);
    // Keys are drawn last so that they sit on top of the curve and the marker.
    for (int32_t i = 0; i < keys.count; ++i) {
        const point k = key_position(keys[i]);
        line_in(context, k.x, top, k.x, top + height, colours.curve);
        fill_rect_in(context, rectangle{k.x - 1, k.y - 1, k.x + 2, k.y + 2},
                     is_key_selected(i) ? colours.selected_key : colours.key);
    }
}

void graph_class::draw_curve(ktgraphic_context_class* context)
{
    const graph_colors& colours = graph_color_preferences;
    // Columns before the first key and after the last are in the curve colour.
    int32_t first = width, last = width - 1;
    // With fewer than two keys, first = width and last = width - 1, so the keyed range is empty.
    // With width 10 and keys at offsets 2 and 6, the ranges are columns 0-1, 2-6 and 7-9.
    if (keys.count >= 2) {
        first = key_position(keys[0]).x - left;
        last = key_position(keys[keys.count - 1]).x - left;
    }
    // Draws the columns' three ranges (the keyed one empty without two keys) in their colours.
    const auto in_colours = [&](const auto& draw) {
        draw(0, first - 1, colours.curve);
        draw(first, last, colours.keyed_range);
        draw(last + 1, width - 1, colours.curve);
    };
    // A thin strip draws one line at mid-height per range and ignores the column heights.
    if (height <= 3) {
        const int32_t y = top + height / 2;
        auto segment = [&](int32_t from, int32_t to, const rgb& colour) {
            if (to >= from)
                line_in(context, left + from, y, left + to, y, colour);
        };
        in_colours(segment);
        return;
    }
    const int32_t visible_columns = std::min(width, columns.count);
    auto part = [&](int32_t from, int32_t to, const rgb& colour) {
        from = std::max(from, 0);
        to = std::min(to, visible_columns - 1);
        if (to < from)
            return;
        color_scope_class scope(*context, colour);
        pen_up = 1;
        for (int32_t i = from; i <= to; ++i) {
            // Heights outside the box are clamped to its top or bottom edge.
            const int32_t y = std::clamp(top + height - columns[i] - 1, top, top + height);
            // When connected, each range is one stroke. Otherwise every column gets its own
            // move_to, so each column draws a lone dot.
            if (!connected || pen_up) {
                context->move_to(left + i, y);
                pen_up = 0;
            }
            context->line_to(left + i, y);
        }
        // pen_up is reset so that the next range starts a new stroke instead of joining this one.
        pen_up = 1;
    };
    in_colours(part);
}

void draw_diamond_outline(ktgraphic_context_class* context, point c, int32_t r)
{
    context->move_to(c.x, c.y - r);
    context->line_to(c.x - r, c.y);
    context->line_to(c.x, c.y + r);
    context->line_to(c.x + r, c.y);
    context->line_to(c.x, c.y - r);
}

void fill_diamond(ktgraphic_context_class* context, point c, int32_t r)
{
    // Each row c.y plus or minus i spans a half-width of r - i; row 0 is drawn twice.
    for (int32_t i = 0; i <= r; ++i) {
        context->move_to(c.x - r + i, c.y + i);
        context->line_to(c.x + r - i, c.y + i);
        context->move_to(c.x - r + i, c.y - i);
        context->line_to(c.x + r - i, c.y - i);
    }
}
