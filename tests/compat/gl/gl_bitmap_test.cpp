/*
 * Checks OpenGL on bitmap drawables, which use the single-buffered bitmap pixel format. Drawing
 * goes straight to the drawable's own pixels with no swap needed. Pixels written outside OpenGL
 * between two make-current calls survive the next drawing everywhere except where that drawing
 * lands.
 */
#include <gtest/gtest.h>

#include "gl_test_support.h"

namespace {

// A bitmap that the painter filled: OpenGL's lines land on it and every
// other pixel stays the painter's, bottom-up or top-down storage alike.
TEST(gl_bitmap, lines_keep_the_painters_pixels)
{
    // Both storage orders run, since row order must not change which surface row the line lands
    // on.
    for (bool bottom_up : {true, false}) {
        SCOPED_TRACE(bottom_up ? "bottom-up" : "top-down");
        test_drawable bitmap(20, 10, 0, false, bottom_up);
        gl_context* context = create_gl_context(gl_bitmap_pixel_format);
        ASSERT_TRUE(make_gl_context_current(&bitmap.drawable, context));
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();
        make_gl_context_current(nullptr, nullptr);

        // Each pixel gets a distinct value, e.g. (3, 4) holds 4 * 20 + 3 = 83, so any pixel OpenGL
        // overwrote or shifted fails the check below.
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x)
                bitmap.pixels.at(x, y) = static_cast<uint32_t>(y * 20 + x);
        // Set after the writes so that the next make-current takes the painter's pixels as the
        // bitmap's content; the check below relies on that.
        bitmap.drawable.front_changed = true;

        ASSERT_TRUE(make_gl_context_current(&bitmap.drawable, context));
        pixel_projection(20, 10);
        glColor3f(1, 1, 1);
        draw_row_line(2, 0, 19);
        glFlush();
        glFinish();
        make_gl_context_current(nullptr, nullptr);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x)
                ASSERT_EQ(bitmap.pixels.at(x, y), y == 2 ? opaque_white : static_cast<uint32_t>(y * 20 + x))
                    << x << "," << y;
        delete_gl_context(context);
    }
}

TEST(gl_bitmap, back_and_front_are_the_same_pixels)
{
    test_drawable bitmap(8, 8, 0, false);
    gl_context* context = create_gl_context(gl_bitmap_pixel_format);
    ASSERT_TRUE(make_gl_context_current(&bitmap.drawable, context));
    GLint doubled = 1;
    glGetIntegerv(GL_DOUBLEBUFFER, &doubled);
    // The bitmap format reports no double buffering, so drawing to GL_BACK still lands on the
    // bitmap's pixels by glFinish, and the swap after it still succeeds.
    EXPECT_EQ(doubled, 0);
    glDrawBuffer(GL_BACK);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    EXPECT_EQ(bitmap.pixels.at(3, 3), opaque_red);
    EXPECT_TRUE(swap_gl_buffers(bitmap.drawable));
    make_gl_context_current(nullptr, nullptr);
    delete_gl_context(context);
}

}  // namespace
