/*
 * Checks ktgraphic_context_class by drawing on a gdi_canvas, a small bitmap device context that
 * starts white unless a fill colour is given and is read back pixel by pixel as 0x00RRGGBB. Each
 * test builds a context on the canvas's dc, draws, and then compares exact pixels or counts. Scope
 * classes for colour, clip, font, invert mode and pattern change one setting while they live and
 * restore it when they end, so the checks on restored state come after the closing brace. The
 * context holds gdi_lock for its whole life. ktmetafile_class recording and the standard palette's
 * nearest-index lookup are checked here as well.
 */
#include <gtest/gtest.h>

#include <string>

#include "compat/gdi/gdi_canvas.h"
#include "foundation/errors.h"
#include "foundation/gdi_lock.h"
#include "foundation/point.h"
#include "foundation/rectangle.h"
#include "foundation/string_table.h"
#include "foundation/shared_pointer_template.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/ktoffscreen_class.h"
#include "platform/standard_palette.h"
#include "support/expect_zolve_error.h"
#include "support/lock_probe.h"

namespace {

// These compare with canvas.at, which returns red in the third byte from the low end. That is why
// 0x00FF0000 means red.
constexpr uint32_t white = 0x00FFFFFF;
constexpr uint32_t black = 0x00000000;

}  // namespace

// While the context lives the lock is not free for another thread, and it is free again once the
// context ends. A null dc raises error 414 and must not leave the lock held.
TEST(ktgraphic_context_class, holds_the_drawing_lock_for_its_life)
{
    gdi_canvas canvas(4, 4);
    {
        ktgraphic_context_class context(canvas.dc);
        EXPECT_FALSE(free_for_another_thread(gdi_lock));
    }
    EXPECT_TRUE(free_for_another_thread(gdi_lock));
    expect_zolve_error_in(414, "ktgraphic_context_class", [] { ktgraphic_context_class context(nullptr); });
    EXPECT_TRUE(free_for_another_thread(gdi_lock));
}

TEST(ktgraphic_context_class, frame_rect_sets_exactly_the_outline)
{
    gdi_canvas canvas(12, 12);
    {
        ktgraphic_context_class context(canvas.dc);
        context.frame_rect({0, 0, 10, 10});
    }
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            // The right and bottom edges are exclusive, so a 0..10 frame marks columns and rows 0
            // and 9 and leaves everything from 10 on white.
            const bool edge = x < 10 && y < 10 && (x == 0 || x == 9 || y == 0 || y == 9);
            EXPECT_EQ(canvas.at(x, y), edge ? black : white) << x << "," << y;
        }
}

TEST(ktgraphic_context_class, frame_rect_check_mark_strokes)
{
    gdi_canvas canvas(12, 12);
    {
        ktgraphic_context_class context(canvas.dc);
        // Passing true draws a check mark inside the frame rather than only its outline.
        context.frame_rect({0, 0, 12, 12}, true);
    }
    // (2, 5) to (4, 7) to (8, 3): the second stroke's end is left out.
    for (const point p : {point{2, 5}, point{3, 6}, point{4, 7}, point{5, 6}, point{7, 4}})
        EXPECT_EQ(canvas.at(p.x, p.y), black) << p.x << "," << p.y;
    EXPECT_EQ(canvas.at(8, 3), white);
}

TEST(ktgraphic_context_class, lines_include_their_end_pixel)
{
    gdi_canvas canvas(8, 8);
    ktgraphic_context_class context(canvas.dc);
    context.move_to(1, 1);
    context.line_to(4, 1);
    // Unlike GDI's LineTo, line_to also sets its end pixel. The pen position then moves to the
    // end, so pos_x is 4. A zero-length line still sets its single pixel.
    EXPECT_EQ(canvas.pixels_not(white), (std::vector<std::string>{"1,1", "2,1", "3,1", "4,1"}));
    EXPECT_EQ(context.pos_x, 4);
    canvas.fill(white);
    context.move_to(5, 5);
    context.line_to(5, 5);
    EXPECT_EQ(canvas.pixels_not(white), (std::vector<std::string>{"5,5"}));
}

TEST(ktgraphic_context_class, every_kind_of_drawing_lands_in_content_coordinates)
{
    // The same drawing with and without a scroll origin of (30, 20), moved by it.
    const point scroll{30, 20};
    shared_pointer_template<ktoffscreen_class> mask(new ktoffscreen_class(4, 4, 32, nullptr));
    mask->fill(rgb_white);
    mask->set_pixel(1, 2, 0);
    auto draw = [&](ktgraphic_context_class& c, point at) {
        c.draw_masked(*mask, {at.x + 30, at.y, at.x + 34, at.y + 4}, {1, 0, 0});
        c.move_to(at.x + 20, at.y + 20);
        c.draw_text("Ag");
        c.draw_text_in_rect("x", {at.x + 24, at.y + 8, at.x + 34, at.y + 18}, 1);
        c.fill_rect({at.x + 1, at.y + 1, at.x + 5, at.y + 4});
        c.frame_rect({at.x + 6, at.y, at.x + 12, at.y + 6});
        c.move_to(at.x, at.y + 8);
        c.line_to(at.x + 10, at.y + 12);
        c.fill_ellipse({at.x + 12, at.y + 2, at.x + 20, at.y + 9});
        c.draw_circle({at.x + 2, at.y + 12, at.x + 12, at.y + 22});
    };
    gdi_canvas plain(40, 30), scrolled(40, 30);

    {
        ktgraphic_context_class c(plain.dc);
        draw(c, {2, 3});
    }
    {
        ktgraphic_context_class c(scrolled.dc, &scroll);
        EXPECT_EQ(c.origin(), (point{-30, -20}));
        draw(c, {32, 23});
    }
    EXPECT_GT(plain.count_not(white), 40);
    // The mask's black pixel is at (1, 2) and the mask is drawn at x 2 + 30 = 32, y 3. That puts
    // the red pixel at (33, 5).
    EXPECT_EQ(plain.at(33, 5), 0x00FF0000u);  // the mask's one black pixel
    EXPECT_EQ(plain.snapshot(), scrolled.snapshot());
}

TEST(ktgraphic_context_class, rectangles_are_cut_to_the_drawable_limit)
{
    gdi_canvas canvas(6, 6);
    ktgraphic_context_class context(canvas.dc);
    color_scope_class red(context, {1, 0, 0});
    // The huge rectangle is cut down to the 6-pixel canvas width and to bottom 3, which gives 6 ×
    // 3 = 18 red pixels.
    context.fill_rect({-100000, -100000, 100000, 3});
    EXPECT_EQ(canvas.count_not(white), 6 * 3);
    canvas.fill(white);
    // A zero-width rectangle and one lying wholly beyond the drawable limit must both draw
    // nothing.
    context.fill_rect({4, 4, 4, 9});  // empty
    context.fill_rect({20000, 0, 30000, 5});  // beyond the limit
    EXPECT_EQ(canvas.count_not(white), 0);
}

TEST(ktgraphic_context_class, text_in_a_rectangle)
{
    gdi_canvas canvas(80, 20);
    ktgraphic_context_class context(canvas.dc);
    // An alignment of 3 raises error 414. A rectangle that reaches past the limit is skipped whole
    // rather than cut, and null text draws nothing.
    expect_zolve_error_in(414, "ktgraphic_context_class", [&] { context.draw_text_in_rect("A", {0, 0, 80, 20}, 3); });
    context.draw_text_in_rect("Wide", {0, 0, 80, 20000}, 0);  // past the limit: skipped whole
    context.draw_text_in_rect(nullptr, {0, 0, 80, 20}, 0);
    EXPECT_EQ(canvas.count_not(white), 0);
    // Left, centred and right put the ink at the left edge, the middle and the right edge.
    int first_column[3] = {};
    for (int alignment = 0; alignment < 3; ++alignment) {
        SCOPED_TRACE(alignment);
        canvas.fill(white);
        context.draw_text_in_rect("II", {0, 0, 80, 20}, alignment);
        // 80 works as "no ink found", because every real column is smaller. The scan then keeps
        // the leftmost non-white x.
        first_column[alignment] = 80;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 80; ++x)
                if (canvas.at(x, y) != white)
                    first_column[alignment] = std::min(first_column[alignment], x);
    }
    // In the 80-wide rectangle, left-aligned ink starts below x 5, centred ink between 30 and 40,
    // and right-aligned ink past 65.
    EXPECT_LT(first_column[0], 5);
    EXPECT_GT(first_column[1], 30);
    EXPECT_LT(first_column[1], 40);
    EXPECT_GT(first_column[2], 65);
    EXPECT_GT(context.text_width("II"), 0);
    EXPECT_EQ(context.text_width(nullptr), 0);
    EXPECT_GT(context.text_height(), 0);
}

TEST(ktgraphic_context_class, draw_text_moves_the_position_past_the_text)
{
    gdi_canvas canvas(80, 20);
    ktgraphic_context_class context(canvas.dc);
    context.move_to(2, 15);
    context.draw_text("Ab");
    POINT position{};
    GetCurrentPositionEx(canvas.dc, &position);
    // Drawing text moves the current position right by exactly the text's width, here 2 +
    // width("Ab"), and leaves y at 15.
    EXPECT_EQ(position.x, 2 + context.text_width("Ab"));
    EXPECT_EQ(position.y, 15);
    EXPECT_GT(canvas.count_not(white), 0);
}

TEST(ktgraphic_context_class, pixels)
{
    // The canvas starts at 0x806040. get_pixel returns each channel as a float in 0..1, with x red
    // and z blue.
    gdi_canvas canvas(4, 4, 0x00806040);
    ktgraphic_context_class context(canvas.dc);
    const rgb read = context.get_pixel(1, 1);
    EXPECT_FLOAT_EQ(read.x, 0x80 / 255.0f);
    EXPECT_FLOAT_EQ(read.z, 0x40 / 255.0f);
    // 0.5 becomes 0x80, so (1, 0.5, 0) reads back as 0x00FF8000. The byte form takes blue, green,
    // red, so {1, 2, 3} reads back as 0x030201.
    context.set_pixel(0, 0, {1.0f, 0.5f, 0.0f});
    EXPECT_EQ(canvas.at(0, 0), 0x00FF8000u);
    const uint8_t bytes[3] = {1, 2, 3};
    context.set_pixel_bytes(2, 0, bytes);
    EXPECT_EQ(canvas.at(2, 0), 0x00030201u);
    // Sums above 1 stay at full strength instead of wrapping to dark.
    context.add_pixel(1, 1, {0.75f, 0.0f, 0.1f});
    EXPECT_EQ(canvas.at(1, 1), 0x00FF605Au);
    const uint8_t more[3] = {0xFF, 0x10, 0x00};
    context.add_pixel_bytes(1, 1, more);
    EXPECT_EQ(canvas.at(1, 1), 0x00FF70FFu);
}

TEST(ktgraphic_context_class, nested_colour_scopes_restore_the_outer_colour)
{
    gdi_canvas canvas(6, 2);
    ktgraphic_context_class context(canvas.dc);
    {
        // Blue 1.5 is held at 1. The scope built with two false flags leaves the colour as it was,
        // so the first fill is still blue, 0x000000FF. Each scope puts back the colour that was
        // current when it began, ending with black.
        color_scope_class red(context, {1, 0, 0});
        EXPECT_EQ(GetTextColor(canvas.dc), RGB(255, 0, 0));
        {
            color_scope_class blue(context, {0, 0, 1.5f});
            EXPECT_EQ(context.colour, (rgb{0, 0, 1}));
            EXPECT_EQ(GetTextColor(canvas.dc), RGB(0, 0, 255));
            color_scope_class ignored(context, {0, 1, 0}, false, false);
            context.fill_rect({0, 0, 2, 2});
        }
        EXPECT_EQ(context.colour, (rgb{1, 0, 0}));
        EXPECT_EQ(GetTextColor(canvas.dc), RGB(255, 0, 0));
        context.fill_rect({2, 0, 4, 2});
    }
    EXPECT_EQ(context.colour, (rgb{0, 0, 0}));
    EXPECT_EQ(GetTextColor(canvas.dc), RGB(0, 0, 0));
    context.fill_rect({4, 0, 6, 2});
    EXPECT_EQ(canvas.at(0, 0), 0x000000FFu);
    EXPECT_EQ(canvas.at(2, 0), 0x00FF0000u);
    EXPECT_EQ(canvas.at(4, 0), black);
}

TEST(ktgraphic_context_class, invert_and_erase)
{
    gdi_canvas canvas(4, 1, 0x00102030);
    ktgraphic_context_class context(canvas.dc);
    // Inverting flips all 24 bits, so 0x102030 becomes 0xEFDFCF. The right edge at 2 is exclusive,
    // so pixel 2 keeps its colour.
    context.invert_rect({0, 0, 2, 1});
    EXPECT_EQ(canvas.at(0, 0), 0x00EFDFCFu);
    EXPECT_EQ(canvas.at(2, 0), 0x00102030u);
    {
        invert_mode_scope_class off(context, false);
        EXPECT_EQ(GetROP2(canvas.dc), R2_COPYPEN);
    }
    SetBkColor(canvas.dc, RGB(1, 2, 3));
    // erase_rect paints the dc's background colour, set here to 0x010203, over columns 1 and 2
    // only.
    context.erase_rect({1, 0, 3, 1});
    EXPECT_EQ(canvas.at(1, 0), 0x00010203u);
    EXPECT_EQ(canvas.at(2, 0), 0x00010203u);
    EXPECT_EQ(canvas.at(3, 0), 0x00102030u);
}

TEST(ktgraphic_context_class, clip_scope_keeps_drawing_inside_and_restores)
{
    gdi_canvas canvas(8, 8);
    ktgraphic_context_class context(canvas.dc);
    color_scope_class red(context, {1, 0, 0});
    {
        // rect_visible is true when the rectangle overlaps the clip, even partly. The full-canvas
        // fill lands only in the 2×2 clip.
        clip_scope_class clip(context, {2, 2, 4, 4});
        EXPECT_TRUE(context.rect_visible({3, 3, 10, 10}));
        EXPECT_FALSE(context.rect_visible({5, 5, 10, 10}));
        context.fill_rect({0, 0, 8, 8});
    }
    EXPECT_EQ(canvas.pixels_not(white), (std::vector<std::string>{"2,2", "3,2", "2,3", "3,3"}));
    // No clip before: none after.
    context.fill_rect({0, 0, 8, 8});
    EXPECT_EQ(canvas.count_not(white), 64);
    // A clip before: that one after.
    canvas.fill(white);
    // When a clip was already set, the scope must restore that one, not remove clipping, so only
    // (0, 0) gets painted.
    IntersectClipRect(canvas.dc, 0, 0, 1, 1);
    { clip_scope_class clip(context, {2, 2, 4, 4}); }
    context.fill_rect({0, 0, 8, 8});
    EXPECT_EQ(canvas.pixels_not(white), (std::vector<std::string>{"0,0"}));
}

TEST(ktgraphic_context_class, shared_fonts_and_patterns)
{
    // The string table, the fonts and the brushes are set up in this order before any scope uses
    // them. Deleting them afterwards makes both lookups return null.
    load_string_table();
    create_shared_fonts();
    create_pattern_brushes();
    gdi_canvas canvas(40, 20);
    {
        ktgraphic_context_class context(canvas.dc);
        int32_t widths[4];
        for (int kind = 0; kind < 4; ++kind) {
            font_scope_class font(context, kind);
            EXPECT_NE(shared_font(kind), nullptr);
            widths[kind] = context.text_width("iiii");
        }
        // The monospace font's i is as wide as any letter.
        EXPECT_GT(widths[1], widths[0]);
        {
            // Font kind 4 and small fonts of size 6 are only checked to leave a usable text
            // height.
            font_scope_class none(context, 4);
            small_fonts_scope_class small(context, 6);
            EXPECT_GT(context.text_height(), 0);
        }
        for (int i = 0; i < 5; ++i)
            EXPECT_NE(pattern_brush(i), nullptr);
        {
            pattern_brush_scope_class pattern(context);
            context.fill_rect({0, 0, 8, 8});
        }
        context.frame_rect_with_brush({10, 0, 20, 10}, pattern_brush(0));
        // A null brush is accepted here without failing.
        context.frame_rect_with_brush({10, 0, 20, 10}, nullptr);
    }
    EXPECT_GT(canvas.count_not(white), 0);
    delete_pattern_brushes();
    delete_shared_fonts();
    EXPECT_EQ(shared_font(0), nullptr);
    EXPECT_EQ(pattern_brush(4), nullptr);
}

TEST(ktmetafile_class, records_and_closes_to_a_picture)
{
    // The first close returns the recorded picture and sets closed. A second close returns null.
    // The caller owns the picture and frees it with DeleteEnhMetaFile.
    enhanced_metafile* picture = nullptr;
    {
        ktmetafile_class metafile;
        metafile.fill_rect({0, 0, 10, 10});
        picture = metafile.close();
        EXPECT_EQ(metafile.closed, 1);
        EXPECT_EQ(metafile.close(), nullptr);
    }
    EXPECT_NE(picture, nullptr);
    DeleteEnhMetaFile(picture);
    // Never closed: the destructor ends the recording.
    ktmetafile_class().fill_rect({0, 0, 1, 1});
    EXPECT_TRUE(free_for_another_thread(gdi_lock));
}

TEST(standard_palette, entries_and_nearest_index)
{
    const palette_entry* table = standard_palette();
    EXPECT_EQ(table[0], (palette_entry{255, 0, 0, 0}));
    EXPECT_EQ(table[14], (palette_entry{255, 0xEE, 0xEE, 0xEE}));
    EXPECT_EQ(table[15], (palette_entry{255, 128, 0, 0}));
    EXPECT_EQ(table[135], (palette_entry{255, 255, 0, 0}));
    EXPECT_EQ(table[255], (palette_entry{255, 255, 255, 255}));
    struct row {
        rgb colour;
        int32_t index;
    };
    // A hue just short of a full turn is almost pure red, yet its nearest entry is 254, not 135,
    // the exact red.
    rgb almost_red;
    almost_red.set_rgb_from_hsv(0.998f, 1.0f, 1.0f);
    const row rows[] = {
        {{1, 0, 0}, 135},  {{0, 0, 0}, 0},    {{1, 1, 1}, 255},        {almost_red, 254},
        {{0.5f, 0, 0}, 15}, {{0.5f, 0.5f, 0.5f}, 8}, {{0, 1, 0}, 135 + 40}, {{0.2f, 0.1f, 0.1f}, 3},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.colour.x << " " << r.colour.y << " " << r.colour.z);
        EXPECT_EQ(nearest_palette_index(r.colour), r.index);
    }
}
