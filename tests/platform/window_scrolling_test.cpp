/*
 * Checks the scroll steps, and how the scroll origin is clamped when the content shrinks.
 */
#include "window_fixture.h"

using window_scrolling = platform_window_test;

// A line moves 4 pixels and a page moves half of the 100-pixel view, 50, so the origin goes from 0
// to 4 and then to 54. A page up brings it back to 4, one line up brings it to 0, and the second
// line up is held at 0.
TEST_F(window_scrolling, lines_move_four_pixels_and_pages_half_the_visible_height)
{
    recording_window* window = make_window(window_scroll_bar_y | window_scrolls_y, 100, 100, 200, 100);
    window->set_content_size(200, 1000);
    ASSERT_EQ(window->client_rect().height(), 100);

    window->handle_scroll(1, scroll_line_down);
    EXPECT_EQ(window->scroll_y, 4);
    window->handle_scroll(1, scroll_page_down);
    EXPECT_EQ(window->scroll_y, 54);
    window->handle_scroll(1, scroll_page_up);
    window->handle_scroll(1, scroll_line_up);
    window->handle_scroll(1, scroll_line_up);
    EXPECT_EQ(window->scroll_y, 0);
    EXPECT_EQ(window->scroll_x, 0);
}

// With 300 pixels of content in a 100-pixel view, the largest origin is 200, so 700 is clamped to
// 200. Content of 50, shorter than the view, gives 0. Each change is reported through scrolled
// with the new origin.
TEST_F(window_scrolling, shrinking_the_content_below_the_origin_clamps_it_and_tells_the_window)
{
    recording_window* window = make_window(window_scroll_bar_y | window_scrolls_y, 100, 100, 200, 100);
    window->set_content_size(200, 1000);
    window->scroll_to(0, 700, true, false);
    ASSERT_EQ(window->scroll_y, 700);
    window->scrolls.clear();

    window->set_content_size(200, 300);
    EXPECT_EQ(window->scroll_y, 200);
    ASSERT_FALSE(window->scrolls.empty());
    EXPECT_EQ(window->scrolls.back(), (point{0, 200}));

    window->scrolls.clear();
    window->set_content_size(200, 50);
    EXPECT_EQ(window->scroll_y, 0);
    EXPECT_EQ(window->scrolls.back(), (point{0, 0}));
}
