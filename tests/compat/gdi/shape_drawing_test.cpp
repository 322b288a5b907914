/*
 * Checks which pixels the shapes cover on a canvas that starts white: rectangles, frames, fills,
 * polygons, ellipses, arcs and pies. It also covers pattern and system colour brushes, pixel reads
 * and writes, and edges. Clipping must not change the pixels that show, and shapes with far-off
 * coordinates must draw only what shows. The colour constants are in the canvas' 0x00RRGGBB order,
 * not COLORREF order.
 */
#include "gdi_canvas.h"

#include <gtest/gtest.h>

constexpr uint32_t white = 0x00FFFFFF;
constexpr uint32_t black = 0x00000000;
constexpr uint32_t red = 0x00FF0000;

TEST(shape_drawing, frame_rect_touches_only_the_outer_rows_and_columns)
{
    gdi_canvas c(12, 12);
    RECT r{0, 0, 10, 10};
    FrameRect(c.dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            // Right and bottom are exclusive, so the frame's far edges are column 9 and row 9.
            bool edge = (x == 0 || x == 9 || y == 0 || y == 9) && x < 10 && y < 10;
            EXPECT_EQ(c.at(x, y), edge ? black : white) << x << "," << y;
        }
}

TEST(shape_drawing, rectangle_outlines_with_the_pen_and_fills_inside)
{
    gdi_canvas c(12, 12);
    selected_object brush(c.dc, CreateSolidBrush(RGB(255, 0, 0)));
    // The pen outline and brush interior together cover columns 1 to 5 and rows 1 to 4, the 5 x 4
    // pixels counted below; column 6 and row 5 stay white.
    Rectangle(c.dc, 1, 1, 6, 5);
    EXPECT_EQ(c.at(1, 1), black);
    EXPECT_EQ(c.at(5, 4), black);
    EXPECT_EQ(c.at(2, 2), red);
    EXPECT_EQ(c.at(4, 3), red);
    EXPECT_EQ(c.at(6, 1), white);
    EXPECT_EQ(c.at(1, 5), white);
    EXPECT_EQ(c.count_not(white), 5 * 4);
}

TEST(shape_drawing, rectangle_without_pen_fills_one_pixel_less_each_way)
{
    gdi_canvas c(12, 12);
    selected_object brush(c.dc, CreateSolidBrush(RGB(255, 0, 0)));
    SelectObject(c.dc, GetStockObject(NULL_PEN));
    // With no pen, the fill alone covers columns 0 to 2 and rows 0 and 1, the 3 x 2 pixels
    // counted.
    Rectangle(c.dc, 0, 0, 4, 3);
    EXPECT_EQ(c.count_not(white), 3 * 2);
    EXPECT_EQ(c.at(2, 1), red);
    EXPECT_EQ(c.at(3, 0), white);
}

TEST(shape_drawing, fill_rect_fills_left_top_inclusive_right_bottom_exclusive)
{
    gdi_canvas c(8, 8);
    RECT r{2, 3, 5, 4};
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    SetROP2(c.dc, R2_XORPEN);  // FillRect copies whatever the mode
    FillRect(c.dc, &r, brush);
    DeleteObject(brush);
    EXPECT_EQ(c.pixels_not(white), (std::vector<std::string>{"2,3", "3,3", "4,3"}));
    // Under R2_XORPEN, red drawn on white would give 0x0000FFFF, so reading exact red shows the
    // fill was copied.
    EXPECT_EQ(c.at(2, 3), red);
}

TEST(shape_drawing, system_colour_number_stands_for_its_brush)
{
    gdi_canvas c(4, 4);
    RECT r{0, 0, 1, 1};
    // The handle's value is the colour index plus one, the Win32 convention that keeps index 0
    // from being a null handle.
    FillRect(c.dc, &r, reinterpret_cast<HBRUSH>(uintptr_t(COLOR_BTNFACE + 1)));
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(GetPixel(c.dc, 0, 0), face);
}

TEST(shape_drawing, pattern_brush_repeats_from_the_brush_origin)
{
    gdi_canvas c(8, 8);
    // A 2 x 2 one-bit pattern: 0 bits draw in the text colour, 1 bits in the background colour.
    const uint16_t rows[2] = {0x0040, 0x0080};  // 16-bit padded rows: 01, 10
    HBITMAP pattern = CreateBitmap(2, 2, 1, 1, rows);
    HBRUSH brush = CreatePatternBrush(pattern);
    DeleteObject(pattern);  // the brush keeps its own copy
    SetTextColor(c.dc, RGB(0, 0, 0));
    SetBkColor(c.dc, RGB(255, 0, 0));
    RECT r{0, 0, 4, 2};
    // With the origin at 0, pixel (x, y) takes pattern column x mod 2 and row y mod 2. So (0,0) is
    // a 0 bit and black, (1,0) a 1 bit and red, and (2,0) repeats (0,0).
    FillRect(c.dc, &r, brush);
    EXPECT_EQ(c.at(0, 0), black);
    EXPECT_EQ(c.at(1, 0), red);
    EXPECT_EQ(c.at(2, 0), black);
    EXPECT_EQ(c.at(0, 1), red);
    EXPECT_EQ(c.at(1, 1), black);
    SetBrushOrgEx(c.dc, 1, 0, nullptr);
    RECT s{0, 4, 2, 5};
    // Moving the origin to x 1 shifts the pattern: (0,4) now takes column 1 of row 0, a 1 bit, so
    // it is red.
    FillRect(c.dc, &s, brush);
    EXPECT_EQ(c.at(0, 4), red);
    EXPECT_EQ(c.at(1, 4), black);
    DeleteObject(brush);
}

TEST(shape_drawing, ellipse_is_symmetric_and_stays_in_its_box)
{
    for (int size : {1, 2, 3, 7, 10, 15}) {
        SCOPED_TRACE(size);
        gdi_canvas c(20, 20);
        SelectObject(c.dc, GetStockObject(NULL_BRUSH));
        Ellipse(c.dc, 2, 3, 2 + size, 3 + size);
        bool top_row = false, left_column = false;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                bool set = c.at(x, y) != white;
                if (set) {
                    EXPECT_TRUE(x >= 2 && x < 2 + size && y >= 3 && y < 3 + size) << x << "," << y;
                    // Mirrors about the box centre: for size 7 the box spans x 2 to 8, so x 3 maps
                    // to 7.
                    int mx = 2 + (2 + size - 1) - x;
                    int my = 3 + (3 + size - 1) - y;
                    EXPECT_NE(c.at(mx, y), white);
                    EXPECT_NE(c.at(x, my), white);
                    EXPECT_NE(c.at(y - 3 + 2, x - 2 + 3), white);  // a circle is symmetric about its diagonal
                }
                top_row |= set && y == 3;
                left_column |= set && x == 2;
            }
        // Both flags show the shape reaches the top row and left column of its box, not merely
        // that it stays inside.
        EXPECT_TRUE(top_row);
        EXPECT_TRUE(left_column);
    }
}

TEST(shape_drawing, ellipse_outline_is_closed)
{
    gdi_canvas c(24, 24);
    SelectObject(c.dc, GetStockObject(NULL_BRUSH));
    Ellipse(c.dc, 1, 1, 21, 13);
    // A flood from the centre (four neighbours, as the outline is one pixel
    // thin with diagonal steps) must not escape.
    std::vector<char> seen(24 * 24, 0);
    // (11, 7) is the centre of the box from (1,1) to (21,13).
    std::vector<std::pair<int, int>> stack{{11, 7}};
    bool escaped = false;
    while (!stack.empty()) {
        auto [x, y] = stack.back();
        stack.pop_back();
        // Stepping off the canvas means some path led through a gap in the outline.
        if (x < 0 || y < 0 || x >= 24 || y >= 24) {
            escaped = true;
            continue;
        }
        if (seen[y * 24 + x] || c.at(x, y) != white)
            continue;
        seen[y * 24 + x] = 1;
        for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
            stack.push_back({x + dx, y + dy});
    }
    EXPECT_FALSE(escaped);
}

TEST(shape_drawing, full_arc_matches_ellipse_outline_and_half_arc_keeps_its_side)
{
    gdi_canvas whole(20, 20), arc(20, 20), half(20, 20);
    SelectObject(whole.dc, GetStockObject(NULL_BRUSH));
    Ellipse(whole.dc, 2, 2, 17, 17);
    // Equal start and end points draw the whole ellipse, which must match the unfilled Ellipse
    // pixel for pixel.
    Arc(arc.dc, 2, 2, 17, 17, 9, 2, 9, 2);
    EXPECT_EQ(arc.snapshot(), whole.snapshot());
    // Counterclockwise from the right to the left: the upper half.
    Arc(half.dc, 2, 2, 17, 17, 17, 9, 2, 9);
    // (9,2) lies on the top of the box and (9,16) on its bottom.
    EXPECT_NE(half.at(9, 2), white);
    EXPECT_EQ(half.at(9, 16), white);
}

TEST(shape_drawing, pie_fills_its_sector_only)
{
    gdi_canvas c(20, 20);
    selected_object brush(c.dc, CreateSolidBrush(RGB(255, 0, 0)));
    // From the right edge counterclockwise to the top: the upper right quarter.
    Pie(c.dc, 0, 0, 20, 20, 20, 10, 10, 0);
    // (14,5) is in the upper right quarter; (5,5) in the upper left and (14,14) in the lower right
    // lie outside the sector.
    EXPECT_EQ(c.at(14, 5), red);
    EXPECT_EQ(c.at(5, 5), white);
    EXPECT_EQ(c.at(14, 14), white);
}

TEST(shape_drawing, polygon_fill_modes_differ_in_the_star_centre)
{
    const POINT star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
    for (int mode : {ALTERNATE, WINDING}) {
        SCOPED_TRACE(mode);
        gdi_canvas c(21, 21);
        SelectObject(c.dc, GetStockObject(NULL_PEN));
        selected_object brush(c.dc, CreateSolidBrush(RGB(255, 0, 0)));
        SetPolyFillMode(c.dc, mode);
        Polygon(c.dc, star, 5);
        EXPECT_EQ(c.at(10, 3), red);  // a point of the star
        // (10,11) is in the inner pentagon, which the outline winds around twice: WINDING fills
        // it, ALTERNATE leaves it as a hole.
        EXPECT_EQ(c.at(10, 11), mode == WINDING ? red : white);
    }
}

TEST(shape_drawing, polygon_square_fills_its_pixel_centres)
{
    gdi_canvas c(12, 12);
    SelectObject(c.dc, GetStockObject(NULL_PEN));
    SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
    const POINT square[] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};
    Polygon(c.dc, square, 4);
    // Pixels whose centres lie inside are filled: columns 1 to 4 and rows 1 to 3, 4 x 3 in all.
    EXPECT_EQ(c.count_not(white), 4 * 3);
    EXPECT_EQ(c.at(1, 1), black);
    EXPECT_EQ(c.at(4, 3), black);
}

TEST(shape_drawing, set_pixel_and_get_pixel)
{
    gdi_canvas c(4, 4);
    EXPECT_EQ(SetPixel(c.dc, 1, 2, RGB(10, 20, 30)), RGB(10, 20, 30));
    EXPECT_EQ(GetPixel(c.dc, 1, 2), RGB(10, 20, 30));
    // COLORREF is 0x00BBGGRR while the canvas keeps 0x00RRGGBB, so RGB(10, 20, 30) reads here as
    // 0x000A141E.
    EXPECT_EQ(c.at(1, 2), 0x000A141Eu);
    // x 4 is one past the 4-pixel width, and x -1 is before it; both out-of-range calls give
    // CLR_INVALID.
    EXPECT_EQ(GetPixel(c.dc, 4, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(c.dc, -1, 0, 0), CLR_INVALID);
}

TEST(shape_drawing, draw_edge_adjusts_the_rectangle_inwards)
{
    gdi_canvas c(10, 10);
    RECT r{0, 0, 10, 10};
    DrawEdge(c.dc, &r, EDGE_SUNKEN, BF_RECT | BF_MIDDLE | 0x2000);
    // The sunken edge is two pixels thick on each side, so the rectangle shrinks from 0..10 to
    // 2..8.
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.bottom, 8);
    // The outer top-left pixel takes the shadow colour, the outer bottom-right the highlight, and
    // the middle the face colour.
    EXPECT_EQ(GetPixel(c.dc, 0, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(GetPixel(c.dc, 9, 9), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(GetPixel(c.dc, 5, 5), GetSysColor(COLOR_BTNFACE));
}

TEST(shape_drawing, a_clipped_ellipse_or_pie_keeps_its_pixels)
{
    const POINT view{30, 40};  // where the small canvas looks into the large one
    for (bool pie : {false, true}) {
        SCOPED_TRACE(pie ? "pie" : "ellipse");
        gdi_canvas whole(120, 120), part(40, 40);
        // The device origin moves to (-30,-40), so logical (30,40) lands at the small canvas'
        // (0,0) and most of the shape is clipped.
        SetViewportOrgEx(part.dc, -view.x, -view.y, nullptr);
        for (gdi_canvas* c : {&whole, &part}) {
            if (pie)
                Pie(c->dc, 5, 10, 110, 100, 100, 10, 5, 100);
            else
                Ellipse(c->dc, 5, 10, 110, 100);
        }
        int differing = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                differing += part.at(x, y) != whole.at(view.x + x, view.y + y);
        // Any differing pixel would mean clipping changed how the shape was rasterised.
        EXPECT_EQ(differing, 0);
    }
}

TEST(shape_drawing, shapes_reaching_far_outside_draw_only_what_shows)
{
    // Each would walk two billion rows or columns if drawing were not limited to what shows.
    const int far = 1000000000;
    gdi_canvas c(50, 50, 0x00123456);
    {
        SCOPED_TRACE("ellipse");
        Ellipse(c.dc, -far, -far, far, far);
        EXPECT_EQ(c.count_not(white), 0);  // all brush; the outline is far away
    }
    // The refill restores the marker colour so each case counts only its own pixels.
    c.fill(0x00123456);
    {
        SCOPED_TRACE("polygon");
        POINT triangle[] = {{-far, -far}, {far, 0}, {0, far}};
        Polygon(c.dc, triangle, 3);
        // The triangle covers the whole canvas, so the white brush repaints every pixel and its
        // outline lies off the canvas.
        EXPECT_EQ(c.count_not(white), 0);
    }
    c.fill(0x00123456);
    {
        SCOPED_TRACE("arc and focus rectangle");
        Arc(c.dc, -far, -far, far, far, 0, 0, 10, 10);
        RECT focus{-far, -far, far, far};
        DrawFocusRect(c.dc, &focus);
        // The arc's ellipse and the focus rectangle's edges all lie far off the canvas, so no
        // pixel changes.
        EXPECT_EQ(c.count_not(0x00123456), 0);
    }
}
