/*
 * Checks line drawing pixel by pixel: the end point is left out, lines set exact pixels in each
 * direction, polylines join segments, and pen colour, null pen and dotted pens behave under
 * transparent and opaque backgrounds. It also covers wide pens, the viewport origin, and far or
 * clipped lines, which must give the same pixels as an unclipped drawing.
 */
#include "gdi_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>

constexpr uint32_t white = 0x00FFFFFF;
constexpr uint32_t black = 0x00000000;

TEST(line_drawing, horizontal_line_leaves_out_its_end_pixel)
{
    gdi_canvas c(16, 4);
    MoveToEx(c.dc, 0, 0, nullptr);
    LineTo(c.dc, 10, 0);
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(c.at(x, 0), black) << x;
    EXPECT_EQ(c.at(10, 0), white);
    // Ten pixels, 0 to 9, and nothing else; the current position still moves to the end point.
    EXPECT_EQ(c.count_not(white), 10);
    POINT position{};
    GetCurrentPositionEx(c.dc, &position);
    EXPECT_EQ(position.x, 10);
    EXPECT_EQ(position.y, 0);
}

TEST(line_drawing, lines_in_every_direction_set_exactly_their_pixels)
{
    struct row {
        POINT from, to;
        std::vector<std::string> pixels;
    };
    const row rows[] = {
        {{0, 0}, {4, 4}, {"0,0", "1,1", "2,2", "3,3"}},
        {{4, 4}, {0, 0}, {"1,1", "2,2", "3,3", "4,4"}},
        {{0, 4}, {4, 0}, {"3,1", "2,2", "1,3", "0,4"}},
        {{2, 0}, {2, 3}, {"2,0", "2,1", "2,2"}},
        {{3, 2}, {0, 2}, {"1,2", "2,2", "3,2"}},
        {{0, 0}, {4, 2}, {"0,0", "1,1", "2,1", "3,2"}},
        {{1, 1}, {1, 1}, {}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::to_string(r.from.x) + "," + std::to_string(r.from.y) + " to " +
                     std::to_string(r.to.x) + "," + std::to_string(r.to.y));
        gdi_canvas c(6, 6);
        MoveToEx(c.dc, r.from.x, r.from.y, nullptr);
        LineTo(c.dc, r.to.x, r.to.y);
        std::vector<std::string> expected = r.pixels;
        // Sorts into row order, y then x, as pixels_not reports; "3,1" comes before "2,2".
        std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
            auto y = [](const std::string& s) { return std::stoi(s.substr(s.find(',') + 1)); };
            auto x = [](const std::string& s) { return std::stoi(s.substr(0, s.find(','))); };
            return y(a) != y(b) ? y(a) < y(b) : x(a) < x(b);
        });
        EXPECT_EQ(c.pixels_not(white), expected);
    }
}

TEST(line_drawing, polyline_joins_segments_without_drawing_the_last_point)
{
    gdi_canvas c(8, 8);
    POINT points[] = {{0, 0}, {3, 0}, {3, 3}};
    Polyline(c.dc, points, 3);
    // Each segment leaves out its own end, but the next one starts there, so only the final point
    // (3,3) is missing.
    EXPECT_EQ(c.pixels_not(white), (std::vector<std::string>{"0,0", "1,0", "2,0", "3,0", "3,1", "3,2"}));
}

TEST(line_drawing, pen_colour_and_null_pen)
{
    gdi_canvas c(8, 2);
    {
        selected_object pen(c.dc, CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
        MoveToEx(c.dc, 0, 0, nullptr);
        LineTo(c.dc, 3, 0);
    }
    EXPECT_EQ(c.at(0, 0), 0x00FF0000u);  // red in the third byte
    SelectObject(c.dc, GetStockObject(NULL_PEN));
    MoveToEx(c.dc, 0, 1, nullptr);
    LineTo(c.dc, 5, 1);
    EXPECT_EQ(c.at(0, 1), white);
}

TEST(line_drawing, dotted_pen_alternates_and_fills_gaps_only_when_opaque)
{
    gdi_canvas c(12, 2);
    selected_object pen(c.dc, CreatePen(PS_DOT, 1, RGB(0, 0, 0)));
    SetBkColor(c.dc, RGB(255, 0, 0));
    SetBkMode(c.dc, TRANSPARENT);
    MoveToEx(c.dc, 0, 0, nullptr);
    LineTo(c.dc, 12, 0);
    int drawn = 0;
    for (int x = 0; x < 12; ++x)
        drawn += c.at(x, 0) == black;
    EXPECT_GT(drawn, 0);
    EXPECT_LT(drawn, 12);
    // In transparent mode the gaps stay white, so only the dashes changed pixels.
    EXPECT_EQ(c.count_not(white), drawn);
    SetBkMode(c.dc, OPAQUE);
    MoveToEx(c.dc, 0, 1, nullptr);
    LineTo(c.dc, 12, 1);
    for (int x = 0; x < 12; ++x)
        EXPECT_EQ(c.at(x, 1), c.at(x, 0) == black ? black : 0x00FF0000u) << x;
}

TEST(line_drawing, wide_pen_covers_a_band_around_the_line)
{
    gdi_canvas c(20, 20);
    selected_object pen(c.dc, CreatePen(PS_SOLID, 5, RGB(0, 0, 0)));
    MoveToEx(c.dc, 5, 10, nullptr);
    LineTo(c.dc, 15, 10);
    for (int y = 8; y <= 12; ++y)
        EXPECT_EQ(c.at(10, y), black) << y;
    EXPECT_EQ(c.at(10, 7), white);
    EXPECT_EQ(c.at(10, 13), white);
    // Round ends reach half the width beyond both end points.
    EXPECT_EQ(c.at(3, 10), black);
    EXPECT_EQ(c.at(17, 10), black);
    // Unlike thin lines, the wide line reaches past its end point: 15 + 2 = 17 is black.
    EXPECT_EQ(c.at(2, 10), white);
}

TEST(line_drawing, viewport_origin_shifts_drawing)
{
    gdi_canvas c(8, 8);
    SetViewportOrgEx(c.dc, 2, 3, nullptr);
    MoveToEx(c.dc, 0, 0, nullptr);
    LineTo(c.dc, 2, 0);
    // Logical (0,0) to (2,0) lands at device x 2 and 3 on row 3.
    EXPECT_EQ(c.pixels_not(white), (std::vector<std::string>{"2,3", "3,3"}));
}

// Drawing seen through a small canvas must give the pixels a large canvas
// gets at the same place: clipping changes where a line is walked, never its pixels.
TEST(line_drawing, a_clipped_line_keeps_its_pixels_and_dashes)
{
    struct row {
        POINT from, to;
        int style;
    };
    const row rows[] = {
        {{0, 5}, {2000, 50}, PS_SOLID},   {{2000, 3}, {0, 57}, PS_SOLID}, {{1013, 0}, {1031, 60}, PS_SOLID},
        {{1040, 60}, {1001, 0}, PS_SOLID}, {{0, 5}, {2000, 50}, PS_DOT},   {{2000, 3}, {0, 57}, PS_DASHDOT},
        {{990, 2}, {1070, 44}, PS_DASH},
    };
    const POINT view{1000, 5};  // where the small canvas looks into the large one
    for (const row& r : rows) {
        SCOPED_TRACE(std::to_string(r.from.x) + "," + std::to_string(r.from.y) + " to " +
                     std::to_string(r.to.x) + "," + std::to_string(r.to.y) + " style " +
                     std::to_string(r.style));
        // The large canvas holds every end point unclipped, and the small one shows it through an
        // offset.
        gdi_canvas whole(2001, 61), part(50, 50);
        selected_object whole_pen(whole.dc, CreatePen(r.style, 1, black));
        selected_object part_pen(part.dc, CreatePen(r.style, 1, black));
        // Part pixel (x,y) shows logical point (1000 + x, 5 + y), the same place as in the whole
        // canvas.
        SetViewportOrgEx(part.dc, -view.x, -view.y, nullptr);
        for (gdi_canvas* c : {&whole, &part}) {
            MoveToEx(c->dc, r.from.x, r.from.y, nullptr);
            LineTo(c->dc, r.to.x, r.to.y);
        }
        int differing = 0;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 50; ++x)
                differing += part.at(x, y) != whole.at(view.x + x, view.y + y);
        EXPECT_EQ(differing, 0);
    }
}

TEST(line_drawing, a_line_from_far_outside_draws_only_what_shows)
{
    // 2 * far is 2000000000, still below the int maximum of 2147483647.
    const int far = 1000000000;
    gdi_canvas c(50, 50);
    MoveToEx(c.dc, -far, 10, nullptr);
    LineTo(c.dc, far, 20);  // walking two billion steps would not end in time
    for (int x = 0; x < 50; ++x)
        EXPECT_NE(c.at(x, 15), white) << x;  // the line's middle rows
    // Exactly one pixel in each of the 50 columns.
    EXPECT_EQ(c.count_not(white), 50);
    gdi_canvas wide(50, 50);
    selected_object pen(wide.dc, CreatePen(PS_SOLID, 3, black));
    MoveToEx(wide.dc, 20, -2 * far, nullptr);
    LineTo(wide.dc, 20, 2 * far);
    // A 3-wide vertical line over 50 rows covers columns 19 to 21, 150 pixels.
    EXPECT_EQ(wide.count_not(white), 3 * 50);
}
