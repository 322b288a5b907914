/*
 * Draws and runs the floating ruler window. draw works out on every paint whether the window is
 * horizontal. It then hands the active figure's scale to draw_ruler_scale, which draws three
 * passes of ticks and then the 100-pixel labels built by ruler_label through a per-unit table of
 * label rows. The direction button's picture and position follow the direction found by that
 * paint. A click on the button flips the reversed flag for that direction and asks for a refresh.
 * create_ruler_window replaces the table entry, records the single window, and must build the
 * controls before any picture is set.
 */
#include "toolwindows/ruler_window/ruler_window.h"

#include <cstdio>

#include "foundation/errors.h"
#include "foundation/string_table.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/ktoffscreen_class.h"
#include "platform/program_state.h"
#include "platform/tool_window_table.h"
#include "scene/figure_class.h"
#include "toolwindows/tool_window_creators.h"
#include "toolwindows/tool_window_mouse_down.h"

namespace {

constexpr const char* here = "rulers";
// A sizable floating tool window without a caption, dragged by its background.
constexpr uint32_t ruler_flags =
    window_tool | window_resizable | window_no_caption | window_background_drag | window_hidden_with_tools;
constexpr int32_t close_id = 0;
constexpr int32_t direction_id = 1;

// A step is labelled by the first row whose divisor divides it exactly, so larger units are used
// only for round steps.
struct label_row {
    int32_t divisor;  // the first row whose divisor divides the step wins; 0 always
    double factor;
    const char* format;
};

// Per unit: the value per 100 pixels is step x factor.
const label_row mm_rows[] = {{10000000, 0.0000001, "%.0f km"},
                             {10000, 0.0001, "%.0f m"},
                             {100, 0.01, "%.0f cm"},
                             {10, 0.1, "%.0f mm"},
                             {0, 0.1, "%.1f mm"}};
const label_row cm_rows[] = {
    {1000000, 0.000001, "%.0f km"}, {1000, 0.001, "%.0f m"}, {10, 0.1, "%.0f cm"}, {0, 1.0, "%.0f mm"}};
const label_row m_rows[] = {{10000, 0.0001, "%.0f km"}, {10, 0.1, "%.0f m"}, {0, 0.1, "%.1f m"}};
const label_row km_rows[] = {{10, 0.1, "%.0f km"}, {0, 0.1, "%.1f km"}};
const label_row inch_rows[] = {{10, 0.1, "%.0f inch"}, {0, 0.1, "%.1f inch"}};
const label_row foot_rows[] = {{10, 0.1, "%.0f foot"}, {0, 0.1, "%.1f foot"}};
const label_row yard_rows[] = {{10, 0.1, "%.0f yard"}, {0, 0.1, "%.1f yard"}};
const label_row mile_rows[] = {{10, 0.1, "%.0f mile"}, {0, 0.1, "%.1f mile"}};
const label_row* const unit_rows[] = {mm_rows, cm_rows, m_rows, km_rows, inch_rows, foot_rows, yard_rows,
                                      mile_rows};

// Walks the unit's rows until a divisor divides the step or the 0 sentinel stops the walk. Example
// for mm with step 500: 500 % 10000000 and 500 % 10000 are nonzero, and 500 % 100 is 0, so the cm
// row (factor 0.01) is chosen. Any unit outside 0..7 throws 414.
const label_row& label_row_of(int32_t unit, int32_t step)
{
    if (unit < 0 || unit > 7)
        throw zolve_error(414, here, __LINE__);
    const label_row* row = unit_rows[unit];
    while (row->divisor != 0 && step % row->divisor != 0)
        ++row;
    return *row;
}

}  // namespace

void ruler_label(int32_t unit, int32_t step, int32_t k, char* out)
{
    const label_row& row = label_row_of(unit, step);
    // Continuing the example, k = 2 gives 2 * (500 * 0.01) = 10 and the text "10 cm". The output
    // is cut at 32 bytes.
    std::snprintf(out, 32, row.format, k * (step * row.factor));
}

void ruler_tick_spacings(int32_t leading_digit, int32_t spacings[3])
{
    static const int32_t small[3] = {5, 10, 50};
    static const int32_t large[3] = {10, 20, 100};
    const int32_t* chosen = nullptr;
    if (leading_digit == 1 || leading_digit == 2)
        chosen = small;
    else if (leading_digit == 5)
        chosen = large;
    else
        throw zolve_error(414, here, __LINE__);
    for (int32_t i = 0; i < 3; ++i)
        spacings[i] = chosen[i];
}

void draw_ruler_scale(ktgraphic_context_class* context, const figure_class& figure, const rectangle& client,
                      bool horizontal, bool reversed)
{
    int32_t spacings[3];
    ruler_tick_spacings(figure.scale_leading_digit(), spacings);
    // The length per 100 pixels is read from the first unit setting's scale1000.
    const int32_t step = figure.settings.units[0].scale1000;
    // Checked before anything is drawn.
    label_row_of(figure.unit(), step);

    // Ticks at both long edges: a position along the ruler, and the edge lines across it.
    auto tick = [&](int32_t at, int32_t length) {
        if (horizontal) {
            context->move_to(at, client.top);
            context->line_to(at, client.top + length);
            // The far-edge tick starts on the last pixel inside bottom (or right) and grows inward
            // by the same length as the near-edge tick.
            context->move_to(at, client.bottom - 1);
            context->line_to(at, client.bottom - length - 1);
        } else {
            context->move_to(client.left, at);
            context->line_to(client.left + length, at);
            context->move_to(client.right - 1, at);
            context->line_to(client.right - length - 1, at);
        }
    };
    const int32_t end = horizontal ? client.right : client.bottom;
    // Pass 0 draws short ticks (length 2) at the smallest spacing, and passes 1 and 2 redraw the
    // coarser positions at lengths 4 and 6. A forward run starts at -1; a reversed run counts down
    // from the far end to 0.
    for (int32_t pass = 0; pass < 3; ++pass) {
        const int32_t spacing = spacings[pass];
        const int32_t length = 2 * (pass + 1);
        if (!reversed)
            for (int32_t at = -1; at < end; at += spacing)
                tick(at, length);
        else
            for (int32_t at = end; at >= 0; at -= spacing)
                tick(at, length);
    }

    small_fonts_scope_class font(*context, 9);
    const int32_t extent = horizontal ? client.width() : client.height();
    // Reversed labels run toward the start, where the buttons sit. Stopping 40 pixels short keeps
    // the labels off them. Example: extent 190 gives limit 150, so only k = 1 is labelled, at 90.
    const int32_t limit = reversed ? extent - 40 : extent;
    char text[32];
    for (int32_t k = 1; 100 * k < limit; ++k) {
        ruler_label(figure.unit(), step, k, text);
        const int32_t along = reversed ? extent - 100 * k : 100 * k;
        // Labels sit at a fixed offset across the ruler; along it they are shifted so the text
        // lies next to its tick.
        if (horizontal)
            context->move_to(along - 3, 15);
        else
            context->move_to(8, along + 2);
        context->draw_text(text);
    }
}

// ---- The buttons

void RulerPushButton::clicked(uint32_t)
{
    if (id == close_id) {
        window->close();
        return;
    }
    if (id != direction_id)
        throw zolve_error(414, here, __LINE__);
    // A reference to the flag of the direction this window last painted in, so each direction
    // keeps its own reversal.
    uint8_t& reversed = ruler_horizontal ? ruler_reversed_horizontal : ruler_reversed_vertical;
    reversed = reversed ? 0 : 1;
    // Marks the window for the next refresh pass, whose override repaints the whole scale.
    window->refresh_pending = 1;
}

// ---- The window

ruler_window_class::ruler_window_class() : window_class(ruler_flags, nullptr) {}

ruler_window_class::~ruler_window_class()
{
    // Clears the global pointer only if it still names this window, so it never dangles after
    // deletion.
    if (ruler_window == this)
        ruler_window = nullptr;
}

void ruler_window_class::draw(ktgraphic_context_class* context, const rectangle&)
{
    paint_background(context);
    const rectangle client = client_rect();
    // Recomputed on every paint, so resizing can turn the ruler. A square window counts as
    // vertical.
    ruler_horizontal = client.height() < client.width() ? 1 : 0;
    figure_class* figure = active_figure();
    if (figure)
        draw_ruler_scale(context, *figure, client, ruler_horizontal != 0,
                         (ruler_horizontal ? ruler_reversed_horizontal : ruler_reversed_vertical) != 0);
    // The picture is set first because it also resizes the button. The button then moves to stay
    // next to the close button along the ruler's length.
    set_ruler_direction_picture(ruler_horizontal ? ruler_horizontal_bitmap : ruler_vertical_bitmap);
    if (ruler_horizontal)
        direction_button->move_to(20, 6);
    else
        direction_button->move_to(6, 20);
    // With no active figure there is no scale to reverse, so the button is disabled.
    direction_button->set_enabled(figure ? 1 : 0);
    paint_controls(context);
}

bool ruler_window_class::close()
{
    // Closing hides the tool window through the shared helper, which receives "show_ruler_window";
    // the window is not destroyed.
    return hide_tool_window(this, nullptr, "show_ruler_window");
}

point ruler_window_class::minimum_track_size()
{
    return {50, 29};
}

void ruler_window_class::size_changed(int32_t width, int32_t height, int32_t flag)
{
    window_class::size_changed(width, height, flag);
    // Both the ticks and the label count depend on the size, so the whole window is redrawn.
    redraw();
}

void ruler_window_class::refresh()
{
    window_class::refresh();
    redraw();
}

void ruler_window_class::build_controls()
{
    // Only the close button gets a fixed picture here. The direction button's picture comes from
    // set_ruler_direction_picture, which needs the button to exist.
    close_button = new RulerPushButton(this, close_id, 6, 6, 11, 11, nullptr);
    close_button->set_picture(new ktoffscreen_class(ruler_close_bitmap));
    direction_button = new RulerPushButton(this, direction_id, 20, 6, 11, 11, nullptr);
}

void ruler_window_class::set_ruler_direction_picture(int32_t bitmap)
{
    // A paint gives the picture each time: loaded only when it changes.
    if (bitmap == direction_bitmap)
        return;
    auto* picture = new ktoffscreen_class(bitmap);
    direction_button->set_picture(picture);
    direction_button->set_size(picture->width, picture->height);
    direction_bitmap = bitmap;
}

void create_ruler_window()
{
    auto* window = new ruler_window_class;
    window->set_title(resource_text(395));
    // Any earlier window in the ruler slot is deleted before the new one takes its place.
    delete tool_window_table[ruler_entry];
    tool_window_table[ruler_entry] = window;
    ruler_window = window;
    window->build_controls();
    // direction_bitmap starts at 0, so this first call always loads the horizontal picture. The
    // 190 x 23 client size that follows is wider than high, which matches it.
    window->set_ruler_direction_picture(ruler_horizontal_bitmap);
    window->set_client_size(190, 23, 0);
    place_tool_window(window);
}
