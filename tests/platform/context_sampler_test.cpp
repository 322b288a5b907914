// A context sampler on a window: fonts of the four kinds, frames, a circle,
// pattern frames and a masked glyph. Saved as a PNG when ZOLVE_PNG_DIR is set.

#include "foundation/shared_pointer_template.h"
#include "foundation/string_table.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/offscreen_class.h"
#include "support/snapshot.h"
#include "window_fixture.h"

namespace {

uint32_t client_pixel(ktwindow_class* window, int32_t x, int32_t y)
{
    return window_pixels(window->host_window()).at(x, y) & 0xFFFFFF;
}

}  // namespace

namespace {

// Every kind of drawing of a context, for a person to look at.
void draw_sampler(ktgraphic_context_class& c)
{
    {
        color_scope_class paper(c, {0.93f, 0.93f, 0.9f});
        c.fill_rect({0, 0, 360, 220});
    }
    const char* names[4] = {"Small font 0123", "Monospace font 0123", "Arial font 0123", "Message font 0123"};
    for (int kind = 0; kind < 4; ++kind) {
        font_scope_class font(c, kind);
        c.move_to(10, 20 + 20 * kind);
        c.draw_text(names[kind]);
    }
    {
        small_fonts_scope_class small(c, 6);
        c.draw_text_in_rect("Small Fonts, right", {10, 100, 200, 116}, 2);
    }
    {
        color_scope_class blue(c, {0.1f, 0.2f, 0.8f});
        c.frame_rect({220, 10, 240, 30});
        c.frame_rect({250, 10, 262, 22}, true);
        c.draw_circle({220, 40, 260, 80});
        c.move_to(270, 40);
        c.line_to(340, 80);
    }
    {
        color_scope_class red(c, {0.9f, 0.1f, 0.1f});
        c.fill_ellipse({280, 90, 340, 120});
    }
    for (int i = 0; i < 4; ++i)
        c.frame_rect_with_brush({10 + 40 * i, 130, 40 + 40 * i, 160}, pattern_brush(i));
    {
        pattern_brush_scope_class pattern(c);
        c.fill_rect({180, 130, 240, 160});
    }
    c.invert_rect({250, 130, 300, 160});
    // A glyph as a black-and-white mask, painted green.
    shared_pointer_template<offscreen_class> mask(new offscreen_class(40, 40));
    mask->fill(rgb_white);
    {
        ktgraphic_context_class on_mask(*mask);
        color_scope_class black(on_mask, rgb_black);
        on_mask.fill_ellipse({4, 4, 36, 36});
        color_scope_class white(on_mask, rgb_white);
        on_mask.fill_rect({12, 12, 28, 28});
    }
    c.draw_masked(*mask, {10, 170, 50, 210}, {0.1f, 0.6f, 0.2f});
    {
        font_scope_class font(c, 0);
        c.draw_text_in_rect("masked glyph", {60, 170, 200, 210}, 0);
    }
}

}  // namespace

TEST_F(platform_window_test, context_sampler)
{
    load_string_table();
    create_shared_fonts();
    create_pattern_brushes();
    recording_window* window = make_window(0, 20, 20, 360, 220);
    window->set_title("Context sampler");
    {
        ktgraphic_context_class context(*window);
        draw_sampler(context);
    }
    run_until_idle();
    // The frame drew its two corners and nothing past them.
    EXPECT_EQ(client_pixel(window, 220, 10), 0x1A33CCu);
    EXPECT_EQ(client_pixel(window, 239, 29), 0x1A33CCu);
    EXPECT_NE(client_pixel(window, 240, 30), 0x1A33CCu);
    // The masked glyph: green ring, paper in its middle.
    EXPECT_EQ(client_pixel(window, 30, 190), client_pixel(window, 5, 5));
    EXPECT_NE(client_pixel(window, 14, 190), client_pixel(window, 5, 5));
    save_snapshot(window->host_window(), "context_sampler");
    delete_pattern_brushes();
    delete_shared_fonts();
}
