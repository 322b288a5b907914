// The 3-D cursor, the rulers and the grid in the modelling window.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "compat/gdi/gdi.h"
#include "compat/gdi/window_dc.h"
#include "scene/cursor_hide_scope.h"
#include "scene/cursor_tracking.h"
#include "scene/pane_transforms.h"
#include "views/modelling_window_fixture.h"

namespace {

constexpr uint32_t rgb_mask = 0x00FFFFFFu;

// The buffer is nine spaces and a terminator, which is exactly the field width the expected
// strings use. The formatter writes into it in place.
std::string formatted(int32_t value, int32_t scale)
{
    char text[] = "         ";
    format_cursor_value(value, scale, text);
    return text;
}

// Each row turns a display value into a cursor value with cursor_value_of and formats it at a
// scale. Only the shown rows fix the rule. Scale 1 keeps three decimals, 10 keeps two, 100 keeps
// one and 1000 or more keeps none, and extra digits are cut, not rounded. So 1.256 at scale 100
// gives "1.2", and -123 at scale 10000 gives "-123". A value that needs more than nine characters,
// including its sign, comes out as nine '#'. NaN and infinity also come out as nine '#'.
TEST(format_cursor_value, right_aligned_digits_cut_to_the_scale)
{
    struct row {
        double display;
        int32_t scale;
        const char* expected;
    } rows[] = {
        {1.256, 100, "      1.2"},   // 12.56 mm in cm: cut, not rounded
        {12.5, 1, "   12.500"},
        {-0.05, 10, "    -0.05"},    // the sign right before the leading zero
        {3000000.0, 1, "#########"},
        {0.0, 1000, "        0"},
        {0.0004, 1, "    0.000"},
        {-123.0, 10000, "     -123"},
        {99999.999, 1, "99999.999"},
        {999999.999, 1, "#########"},  // ten digits and a point do not fit
        {-99999.999, 1, "#########"},  // the sign does not fit
        {std::numeric_limits<double>::quiet_NaN(), 1, "#########"},
        {std::numeric_limits<double>::infinity(), 10, "#########"},
    };
    // SCOPED_TRACE names the display value and scale of a failing row, so one bad row does not
    // hide the others.
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.display << " at scale " << r.scale);
        EXPECT_EQ(formatted(cursor_value_of(r.display), r.scale), r.expected);
    }
}

// Gives the tests four helpers: a fresh snapshot of the host window's pixels, colour comparison
// without the top byte, a repaint that waits for idle, and the text of one cursor field.
class cursor_test : public modelling_window_test {
protected:
    pixel_buffer pixels() { return window_pixels(window_->host_window()); }
    uint32_t colour(const pixel_buffer& p, int x, int y) { return p.at(x, y) & rgb_mask; }
    // The pixels are read only after run_until_idle, so a snapshot taken next includes what the
    // redraw painted.
    void repaint()
    {
        window_->redraw();
        run_until_idle();
    }
    // Uses the same nine-character buffer shape as formatted(), so field text compares directly
    // with nine-character literals.
    std::string field(int32_t index)
    {
        char text[] = "         ";
        figure_->cursor_field_text(index, text);
        return text;
    }
};

// With relative off, field 0 shows the absolute x of 1000. Setting relative makes the fields
// offsets from relative_origin. x becomes 1000 - 1000 = 0 and y becomes -20 - (-24) = 4. Field 3
// becomes the length of (0, 4, 3), which is sqrt(0 + 16 + 9) = 5. A NaN x must turn both the x
// field and that length into '#', not into garbage digits.
TEST_F(cursor_test, fields_show_the_cursor_the_distance_and_the_scale)
{
    figure_->cursor.position = {1000, -20, 3};
    figure_->cursor.relative_origin = {1000, -24, 0};
    EXPECT_EQ(field(0), "     1000");
    EXPECT_EQ(field(4), "       10");
    figure_->cursor.relative = 1;
    EXPECT_EQ(field(0), "        0");
    EXPECT_EQ(field(1), "        4");
    EXPECT_EQ(field(3), "        5");
    // A degenerate mapping leaves the field readable.
    figure_->cursor.position.x = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(field(0), "#########");
    EXPECT_EQ(field(3), "#########");
}

// The installed hook writes here. Each row resets it to -1, so -1 afterwards means the hook was
// not called for that move.
int32_t reported_fields = -1;

// Snap is on. A press at (263, 147) is not in a ruler: the position snaps to (550, 0, 0) and the
// hook reports 1. A press at (10, 150) is in a ruler: track_cursor returns true, the position
// becomes (0, 0, 50) and the hook reports 5. Repeating that same press leaves the hook uncalled
// (-1), because the position has not changed.
TEST_F(cursor_test, tracking_snaps_and_takes_the_ruler_axis_from_the_relative_origin)
{
    // The hook is removed at the end of the test so later tests do not write into reported_fields.
    refresh_cursor_fields.install([](figure_class*, int32_t fields) { reported_fields = fields; });
    figure_->settings.snap = 1;
    struct row {
        int32_t x, y;
        vec3 expected;
        bool in_ruler;
        int32_t fields;
    } rows[] = {{263, 147, {550, 0, 0}, false, 1}, {10, 150, {0, 0, 50}, true, 5}, {10, 150, {0, 0, 50}, true, -1}};
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.x << ", " << r.y);
        reported_fields = -1;
        EXPECT_EQ(track_cursor(true, 0, r.x, r.y, figure_), r.in_ruler);
        EXPECT_FLOAT_EQ(figure_->cursor.position.x, r.expected.x);
        EXPECT_FLOAT_EQ(figure_->cursor.position.y, r.expected.y);
        EXPECT_FLOAT_EQ(figure_->cursor.position.z, r.expected.z);
        EXPECT_EQ(reported_fields, r.fields);
    }
    // Ending tracking returns false and clears tracking. It also sets z back to 0, where the ruler
    // row had left it at 50.
    EXPECT_FALSE(track_cursor(false, 0, 0, 0, figure_));
    EXPECT_EQ(figure_->cursor.tracking, 0);
    EXPECT_FLOAT_EQ(figure_->cursor.position.z, 0.0f);
    refresh_cursor_fields.install(nullptr);
}

// For each cursor mode the cross must change the pixels a few pixels from the cursor and leave one
// 30 pixels along the row alone. Hiding it with cursor_hide_scope must bring back every one of the
// 800 x 600 pixels exactly as they were before.
TEST_F(cursor_test, the_cursor_is_drawn_by_exclusive_or_and_hiding_restores_the_panes)
{
    for (int32_t mode : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        preference_values.cursor_mode = mode;
        // The baseline is repainted with the cursor hidden, so `before` holds no cross. toggle
        // flips the shown state, which is why it runs only when the cross is shown.
        if (figure_->cursor.drawer.shown)
            figure_->cursor.drawer.toggle();
        repaint();
        const pixel_buffer before = pixels();
        track_cursor(true, 0, 263, 147, figure_);
        ASSERT_EQ(figure_->cursor.drawer.shown, 1);
        const pixel_buffer drawn = pixels();
        // The cursor's world position is projected into the top pane and rounded, so the arm
        // checks below land on the cross's own row and column.
        int32_t x, y;
        {
            float p[2];
            world_to_top_pixel(*figure_, figure_->cursor.position, false, p);
            x = static_cast<int32_t>(std::lround(p[0]));
            y = static_cast<int32_t>(std::lround(p[1]));
        }
        // An arm of the cross a few pixels from the cursor, and the ruler mark.
        EXPECT_NE(colour(drawn, x + 4, y), colour(before, x + 4, y));
        EXPECT_NE(colour(drawn, x, y + 4), colour(before, x, y + 4));
        EXPECT_EQ(colour(drawn, x + 30, y), colour(before, x + 30, y));
        save(("cursor_mode_" + std::to_string(mode)).c_str());
        {
            // The scope hides the cross for its lifetime. Because of the &&, differing counts
            // every mismatch, but only the first five are reported.
            cursor_hide_scope hidden(figure_);
            EXPECT_EQ(figure_->cursor.drawer.shown, 0);
            const pixel_buffer erased = pixels();
            int32_t differing = 0;
            for (int32_t yy = 0; yy < 600; ++yy)
                for (int32_t xx = 0; xx < 800; ++xx)
                    if (colour(erased, xx, yy) != colour(before, xx, yy) && differing++ < 5)
                        ADD_FAILURE() << "differs at " << xx << ", " << yy << ": " << std::hex << colour(erased, xx, yy)
                                      << " was " << colour(before, xx, yy) << " drawn " << colour(drawn, xx, yy);
            EXPECT_EQ(differing, 0);
        }
        // Leaving the scope puts the cross back as it was.
        EXPECT_EQ(figure_->cursor.drawer.shown, 1);
        // This scope lasts to the end of the loop body, so the next mode starts with tracking
        // ended and the cross hidden.
        track_cursor(false, 0, 0, 0, figure_);
        cursor_hide_scope hidden(figure_);
    }
}

// For each row, track_cursor must present only the area the cursor covers. The check is a
// GDI-marked pixel in the far corner that must survive. Apart from that pixel, the window must
// then match a full repaint of the panes. The rows cover the top pane, the perspective pane on two
// working planes, the large cursor and an edited point.
TEST_F(cursor_test, the_cursor_reaches_the_window_through_the_area_it_covers)
{
    // pane_rect(3) is the perspective pane. The press lands (37, 23) off its centre, so it does
    // not fall on a centre line.
    const rectangle perspective = figure_->pane_rect(3);
    const point in_perspective{(perspective.left + perspective.right) / 2 + 37,
                               (perspective.top + perspective.bottom) / 2 + 23};
    struct row {
        const char* name;
        point at;
        int32_t working_plane;
        uint8_t large;
        bool edit_point;
    } rows[] = {
        {"top pane", {263, 147}, 1, 0, false},
        {"perspective pane, ground plane", in_perspective, 1, 0, false},
        {"perspective pane, view plane", in_perspective, 3, 0, false},
        {"large", {263, 147}, 1, 1, false},
        {"editing a point", {263, 147}, 1, 0, true},
    };
    // A pixel of the bottom ruler's corner: only a whole present paints it.
    const int32_t far_x = 799, far_y = 599;
    // The mark is painted straight into the window through GDI. A full present overwrites it with
    // pane content, so if it is still there after track_cursor, only part of the window was
    // presented.
    constexpr COLORREF marked = RGB(1, 2, 3);
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        figure_->working_plane = r.working_plane;
        figure_->cursor.large_cursor = r.large;
        // The point set up here is the same one the edited-point test uses. It makes tracking also
        // draw the curve from the point to the cursor.
        if (r.edit_point) {
            figure_->current_control_point = control_point_class({-1000, 0, 0});
            figure_->current_control_point.handle_kind = handle_kind_none;
        }
        repaint();
        // The first pass shows the cross at the press point. The second pass ends tracking and
        // must remove it through the same partial present.
        for (bool on : {true, false}) {
            SCOPED_TRACE(on ? "shown" : "moved back");
            HDC dc = GetDC(window_->host_window());
            SetPixel(dc, far_x, far_y, marked);
            ReleaseDC(window_->host_window(), dc);
            const pixel_buffer before = pixels();
            const uint32_t far_pixel = colour(before, far_x, far_y);
            track_cursor(on, 0, r.at.x, r.at.y, figure_);
            const pixel_buffer drawn = pixels();
            save((std::string("cursor_area_") + r.name + (on ? "" : " back")).c_str());
            EXPECT_EQ(colour(drawn, far_x, far_y), far_pixel);
            // A whole present of the panes with the cursor shows the same.
            repaint();
            const pixel_buffer whole = pixels();
            int32_t differing = 0, changed = 0;
            for (int32_t y = 0; y < 600; ++y)
                for (int32_t x = 0; x < 800; ++x) {
                    changed += colour(drawn, x, y) != colour(before, x, y);
                    if ((x != far_x || y != far_y) && colour(drawn, x, y) != colour(whole, x, y) && differing++ < 5)
                        ADD_FAILURE() << "not shown at " << x << ", " << y;
                }
            EXPECT_EQ(differing, 0);
            EXPECT_GT(changed, 0);
        }
        // Tracking, the cross and the edit mode are all reset so the next row starts from a plain
        // window.
        track_cursor(false, 0, 0, 0, figure_);
        cursor_hide_scope hidden(figure_);
        figure_->reset_edit_mode();
    }
}

// With large_cursor on, the horizontal arm must span the top pane. Pixels 20 in from both its left
// and right edges on the cursor's row change.
TEST_F(cursor_test, large_cursor_axes_cross_the_whole_pane)
{
    figure_->cursor.large_cursor = 1;
    repaint();
    const pixel_buffer before = pixels();
    track_cursor(true, 0, 263, 147, figure_);
    const pixel_buffer drawn = pixels();
    const rectangle top = figure_->pane_rect(1);
    float p[2];
    world_to_top_pixel(*figure_, figure_->cursor.position, false, p);
    const int32_t y = static_cast<int32_t>(std::lround(p[1]));
    EXPECT_NE(colour(drawn, top.left + 20, y), colour(before, top.left + 20, y));
    EXPECT_NE(colour(drawn, top.right - 20, y), colour(before, top.right - 20, y));
    save("cursor_large");
}

// The edited point is anchored at (-1000, 0, 0) with no handle. Along the anchor's row, 20 pixels
// out, the pixel changes but the one just below it does not, so the curve is one row thick there.
// The pixels directly above and below the anchor both change, so the marker spans more rows than
// the curve.
TEST_F(cursor_test, a_point_being_edited_shows_its_handle_and_the_curve_to_the_cursor)
{
    repaint();
    const pixel_buffer before = pixels();
    control_point_class& edited = figure_->current_control_point;
    edited = control_point_class({-1000, 0, 0});
    edited.handle_kind = handle_kind_none;
    track_cursor(true, 0, 263, 147, figure_);
    const pixel_buffer drawn = pixels();
    save("cursor_edit_point");
    float p[2];
    world_to_top_pixel(*figure_, edited.anchor_point, false, p);
    const int32_t x = static_cast<int32_t>(std::lround(p[0])), y = static_cast<int32_t>(std::lround(p[1]));
    // The curve runs along the row; the marker also covers the rows beside it.
    EXPECT_NE(colour(drawn, x + 20, y), colour(before, x + 20, y));
    EXPECT_EQ(colour(drawn, x + 20, y + 1), colour(before, x + 20, y + 1));
    EXPECT_NE(colour(drawn, x, y - 1), colour(before, x, y - 1));
    EXPECT_NE(colour(drawn, x, y + 1), colour(before, x, y + 1));
    track_cursor(false, 0, 0, 0, figure_);
    cursor_hide_scope hidden(figure_);
    figure_->reset_edit_mode();
}

// Three times a new window replaces the old one at the same place and size. After a repaint, each
// must match the first window pixel for pixel, labels included.
TEST_F(cursor_test, a_new_window_in_place_of_the_old_draws_the_same_labels)
{
    repaint();
    const pixel_buffer first = pixels();
    // The new window's OpenGL context may take the place the old one's had.
    for (int round = 0; round < 3; ++round) {
        // The figure takes the new window through owned_pointer_reset, and window_ follows it, so
        // later repaints and snapshots use the new window.
        window_ = new figure_window_class(figure_);
        figure_->figure_window.owned_pointer_reset(window_);
        window_->move_client_to(0, 0);
        window_->set_client_size(800, 600, 0);
        window_->show();
        run_until_idle();
        repaint();
        EXPECT_EQ(pixels().pixels(), first.pixels()) << "round " << round;
    }
}

// Rows of the left ruler's column x that are drawn in black.
std::vector<int32_t> black_rows(const pixel_buffer& p, int32_t x, int32_t top, int32_t bottom)
{
    std::vector<int32_t> rows;
    // Only exact black counts, with the top byte ignored. bottom is exclusive.
    for (int32_t y = top; y < bottom; ++y)
        if ((p.at(x, y) & rgb_mask) == 0)
            rows.push_back(y);
    return rows;
}

// Per scale, long ticks at column 9 must be evenly spaced. Scale 20 gives 50 pixels, 50 gives 100
// and 10000 gives 50. Short ticks at column 13 fall every tenth of that, 5 or 10 pixels.
TEST_F(cursor_test, long_ruler_ticks_come_every_50_or_100_pixels_by_the_scale)
{
    for (const auto& [scale, spacing] : {std::pair{20, 50}, std::pair{50, 100}, std::pair{10000, 50}}) {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        figure_->settings.units[0].scale1000 = scale;
        figure_->settings.grid = 1;
        // The pane mappings are rebuilt after the scale changes, so the repaint uses the new
        // scale.
        figure_->update_pane_transforms();
        repaint();
        const rectangle top = figure_->pane_rect(1);
        // Only third-level ticks reach client left + 9; the rows above the
        // stacked TOP label.
        const std::vector<int32_t> rows = black_rows(pixels(), 9, top.top + 25, top.bottom - 50);
        ASSERT_GE(rows.size(), 2u);
        for (size_t i = 1; i < rows.size(); ++i)
            EXPECT_EQ(rows[i] - rows[i - 1], spacing);
        // First-level ticks (reaching client left + 13) every tenth of that.
        const std::vector<int32_t> short_rows = black_rows(pixels(), 13, top.top + 25, top.bottom - 50);
        ASSERT_GE(short_rows.size(), 2u);
        for (size_t i = 1; i < short_rows.size(); ++i)
            EXPECT_EQ(short_rows[i] - short_rows[i - 1], spacing / 10);
        save(("rulers_grid_scale_" + std::to_string(scale)).c_str());
    }
}

// With the grid on, the grid row through the origin takes the x-axis colour and the column takes
// the z-axis colour. A minor line ten pixels off is 0xF2F2F2. With the grid off, the origin row
// matches a row three pixels below, so no axis line is drawn there.
TEST_F(cursor_test, the_grid_line_through_the_origin_takes_the_axis_colour)
{
    preference_values.x_axis_color = {1.0f, 0.0f, 0.0f};
    preference_values.z_axis_color = {0.0f, 0.0f, 1.0f};
    figure_->settings.grid = 1;
    repaint();
    float p[2];
    world_to_top_pixel(*figure_, {0, 0, 0}, false, p);
    const int32_t x = static_cast<int32_t>(std::lround(p[0])), y = static_cast<int32_t>(std::lround(p[1]));
    const pixel_buffer drawn = pixels();
    EXPECT_EQ(colour(drawn, x + 25, y), 0xFF0000u);  // the row: the x axis
    EXPECT_EQ(colour(drawn, x, y + 25), 0x0000FFu);  // the column: the z axis
    // A minor line ten pixels away.
    EXPECT_EQ(colour(drawn, x + 25, y + 10), 0xF2F2F2u);
    figure_->settings.grid = 0;
    repaint();
    EXPECT_EQ(colour(pixels(), x + 25, y), colour(pixels(), x + 25, y + 3));
}

}  // namespace
