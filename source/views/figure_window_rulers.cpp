// Paint steps of the modelling window around the wireframes: the rulers
// with their ticks, the axis labels and the grid of the orthographic panes.
// Drawn in client pixels (the paint's projection: integers address pixel
// centres, y downwards).

#include <algorithm>
#include <cmath>

#include "compat/gdi/gdi.h"
#include "compat/gl/gl.h"
#include "foundation/preference_values.h"
#include "platform/gl_glyphs.h"
#include "platform/gl_scopes.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/ktwindow_class.h"
#include "scene/figure_class.h"
#include "scene/pane_transforms.h"
#include "views/figure_window_class.h"

namespace {

// Whether v lies within t (as a fraction of step) of a multiple of step.
bool near_multiple(double v, double step, double t)
{
    if (step <= 0.0)
        return false;
    const double q = v / step;
    const double f = q - std::floor(q);
    return f < t || f > 1.0 - t;
}

// The world value of a row (vertical = true) or column of an orthographic
// pane, in display units.
double display_value(const figure_class& figure, int32_t pane, int32_t pixel, bool row)
{
    vec3 w{0, 0, 0};
    const rectangle& r = figure.panes.panes[pane].pixels;
    if (row)
        ortho_pane_to_world(figure, pane, static_cast<float>(r.left), static_cast<float>(pixel), w);
    else
        ortho_pane_to_world(figure, pane, static_cast<float>(pixel), static_cast<float>(r.top), w);
    // Which world axis the rows and columns of each pane carry.
    static constexpr int32_t row_axis[3] = {1, 2, 1};
    static constexpr int32_t column_axis[3] = {2, 0, 0};
    const float value = w[row ? row_axis[pane] : column_axis[pane]];
    return static_cast<double>(value) * display_unit_factor(figure.settings.units[0].unit);
}

// 0 no tick, else the tick level 1-3 of a value, by the scale's leading digit.
int32_t tick_level(double v, int32_t leading_digit, double scale)
{
    struct level {
        double pixels, t;
    };
    static constexpr level small_digit[3] = {{5, 0.1}, {10, 0.05}, {50, 0.01}};
    static constexpr level digit_5[3] = {{10, 0.05}, {20, 0.025}, {100, 0.005}};
    const level* levels = leading_digit == 1 || leading_digit == 2 ? small_digit : leading_digit == 5 ? digit_5 : nullptr;
    if (!levels)
        return 0;
    int32_t matched = 0;
    for (int32_t i = 0; i < 3; ++i) {
        if (!near_multiple(v, levels[i].pixels * scale * 0.001, levels[i].t))
            break;
        matched = i + 1;
    }
    return matched;
}

// Pixels [x0, x1) of a row, or [y0, y1) of a column.
void row_span(int32_t y, int32_t x0, int32_t x1)
{
    glVertex2f(static_cast<float>(x0) - 0.5f, static_cast<float>(y));
    glVertex2f(static_cast<float>(x1) - 0.5f, static_cast<float>(y));
}

void column_span(int32_t x, int32_t y0, int32_t y1)
{
    glVertex2f(static_cast<float>(x), static_cast<float>(y0) - 0.5f);
    glVertex2f(static_cast<float>(x), static_cast<float>(y1) - 0.5f);
}

// A solid arrow of seven one-pixel rows (or columns) 2, 4, 6, 8, 6, 4, 2
// long, from its base towards its tip (dx or dy is the pointing direction).
void draw_arrow(int32_t base_x, int32_t base_y, int32_t dx, int32_t dy)
{
    static constexpr int32_t lengths[7] = {2, 4, 6, 8, 6, 4, 2};
    glBegin(GL_LINES);
    for (int32_t i = 0; i < 7; ++i) {
        const int32_t n = lengths[i];
        if (dx != 0) {
            const int32_t y = base_y + i - 3;
            if (dx > 0)
                row_span(y, base_x + 1, base_x + 1 + n);
            else
                row_span(y, base_x - n + 1, base_x + 1);
        } else {
            const int32_t x = base_x + i - 3;
            if (dy > 0)
                column_span(x, base_y, base_y + n);
            else
                column_span(x, base_y - n + 1, base_y + 1);
        }
    }
    glEnd();
}

void text_at(ktwindow_class& window, int32_t x, int32_t y, const char* text)
{
    glRasterPos2f(static_cast<float>(x), static_cast<float>(y));
    draw_gl_text(window, text);
}

}  // namespace

void draw_rulers(figure_class& figure, ktwindow_class& window)
{
    const rectangle c = figure.client_rect();
    const rgb& colour = preference_values.ruler_color;
    gl_color_scope saved;
    glColor3f(colour.x, colour.y, colour.z);
    const int32_t d = figure.scale_leading_digit();
    const double scale = figure.settings.units[0].scale1000;
    static constexpr int32_t left_start[4] = {0, 13, 11, 9};
    static constexpr int32_t bottom_end[4] = {0, 14, 12, 10};
    glBegin(GL_LINES);
    // The left ruler: rows of the top pane (z) and the front pane (y).
    for (int32_t pane : {1, 2}) {
        const rectangle& r = figure.panes.panes[pane].pixels;
        if (r.is_empty())
            continue;
        for (int32_t y = r.top; y < r.bottom; ++y)
            if (const int32_t level = tick_level(display_value(figure, pane, y, true), d, scale))
                row_span(y, c.left + left_start[level], c.left + 14);
    }
    // The bottom ruler: columns of the front pane (x) and the side pane (z).
    for (int32_t pane : {2, 0}) {
        const rectangle& r = figure.panes.panes[pane].pixels;
        if (r.is_empty())
            continue;
        for (int32_t x = r.left; x < r.right; ++x)
            if (const int32_t level = tick_level(display_value(figure, pane, x, false), d, scale))
                column_span(x, c.bottom - 15, c.bottom - bottom_end[level]);
    }
    glEnd();
    draw_axis_labels(figure, window);
}

void draw_axis_labels(figure_class& figure, ktwindow_class& window)
{
    const rectangle side = figure.pane_rect(0);
    if (side.width() >= 50) {
        text_at(window, side.left + 2, side.bottom + 14, "SIDE");
        draw_arrow(side.right - 1, side.bottom + 9, -1, 0);
        text_at(window, side.right - 15, side.bottom + 14, "Z");
    }
    const rectangle front = figure.pane_rect(2);
    const rectangle top = figure.pane_rect(1);
    // Measured for faces larger than the 6 x 8 one the places were made for.
    int32_t front_width = 30;
    int32_t letter_pitch = 8;
    if (front.width() >= 50 || top.height() >= 50) {
        ktgraphic_context_class context(window);
        front_width = std::max(front_width, context.text_width("FRONT") + 2);
        TEXTMETRICA metrics{};
        if (GetTextMetricsA(context.device, &metrics))
            letter_pitch = std::max<int32_t>(letter_pitch, metrics.tmAscent - metrics.tmInternalLeading + 2);
    }
    if (front.width() >= 50) {
        // Ends where a 6-pixel face would end: wider faces would run into "SIDE".
        const int32_t width = front_width;
        text_at(window, front.right - width, front.bottom + 14, "FRONT");
        text_at(window, front.left + 3, front.bottom + 14, "X");
        draw_arrow(front.left - 8, front.bottom + 9, 1, 0);
    }
    if (front.height() >= 50) {
        text_at(window, front.left - 14, front.bottom - 4, "Y");
        draw_arrow(front.left - 12, front.bottom + 5, 0, -1);
    }
    if (top.height() >= 50) {
        // One letter above the other, "P" on the pane's last rows; a capital
        // taller than 6 rows would run into the next one 8 rows apart.
        text_at(window, top.left - 14, top.bottom - 2 - 2 * letter_pitch, "T");
        text_at(window, top.left - 14, top.bottom - 2 - letter_pitch, "O");
        text_at(window, top.left - 14, top.bottom - 2, "P");
        text_at(window, top.left - 14, top.top + 18, "Z");
        draw_arrow(top.left - 12, top.top, 0, 1);
    }
}

void draw_grid(figure_class& figure, int32_t pane_mask)
{
    if (!figure.settings.grid)
        return;
    const int32_t d = figure.scale_leading_digit();
    const double scale = figure.settings.units[0].scale1000;
    const double step = figure_class::grid_step_pixels * scale * 0.001;
    const double major = d == 5 ? scale * 0.1 : scale * 0.05;
    const double major_t = d == 5 ? 0.005 : 0.01;
    const preference_values_record& p = preference_values;
    // The axis a row or column line stands for, by pane.
    const rgb* row_axis[3] = {&p.z_axis_color, &p.x_axis_color, &p.x_axis_color};
    const rgb* column_axis[3] = {&p.y_axis_color, &p.z_axis_color, &p.y_axis_color};
    gl_color_scope saved;
    for (int32_t pane = 0; pane < 3; ++pane) {
        const rectangle& r = figure.panes.panes[pane].pixels;
        if (!(pane_mask & (1 << pane)) || r.is_empty())
            continue;
        auto colour_of = [&](double v, const rgb* axis) {
            if (std::fabs(v) <= step / 100.0)
                return axis;
            return near_multiple(v, major, major_t) ? &p.major_grid_color : &p.minor_grid_color;
        };
        glBegin(GL_LINES);
        for (int32_t y = r.top; y < r.bottom; ++y) {
            const double v = display_value(figure, pane, y, true);
            if (!near_multiple(v, step, 0.05))
                continue;
            const rgb* c = colour_of(v, row_axis[pane]);
            glColor3f(c->x, c->y, c->z);
            row_span(y, r.left, r.right);
        }
        for (int32_t x = r.left; x < r.right; ++x) {
            const double v = display_value(figure, pane, x, false);
            if (!near_multiple(v, step, 0.05))
                continue;
            const rgb* c = colour_of(v, column_axis[pane]);
            glColor3f(c->x, c->y, c->z);
            column_span(x, r.top, r.bottom);
        }
        glEnd();
    }
}
