/*
 * Tests double-buffered windows. Drawing to the back reaches the surface only at swap_gl_buffers,
 * which copies the whole back or only the clipped swap-hint rectangles. Drawing to the front
 * writes the surface directly. The back buffer and its shared depth buffer belong to the window,
 * so the back keeps its contents across swaps, contexts and the painter's drawing, and takes the
 * window's new size. The gl_window fixture makes one context current on a 40 x 30 window
 * pre-filled with a painted value and sets a pixel projection whose y counts down from the top.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gl_test_support.h"

namespace {

struct gl_window : ::testing::Test {
    static constexpr int width = 40;
    static constexpr int height = 30;
    static constexpr uint32_t painted = 0x00123456u;  // what the painter left on the surface
    test_drawable window{width, height, painted, true};
    gl_context* context = create_gl_context(gl_window_pixel_format);

    void SetUp() override
    {
        ASSERT_NE(context, nullptr);
        ASSERT_TRUE(make_gl_context_current(&window.drawable, context));
        pixel_projection(width, height);
    }
    void TearDown() override
    {
        EXPECT_TRUE(make_gl_context_current(nullptr, nullptr));
        EXPECT_TRUE(delete_gl_context(context));
    }
    void clear(float red, float green, float blue)
    {
        glClearColor(red, green, blue, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Reads the surface itself, not the back buffer, with y counted from the top.
    uint32_t front(int x, int y) { return window.pixels.at(x, y); }
};

TEST_F(gl_window, drawing_reaches_the_surface_only_at_the_swap)
{
    clear(1, 0, 0);
    glColor3f(1, 1, 1);
    draw_row_line(5, 0, width - 1);
    glFinish();
    // Even after glFinish, the surface still holds the painter's value before the swap.
    EXPECT_EQ(front(0, 0), painted);
    EXPECT_EQ(front(3, 5), painted);

    EXPECT_TRUE(swap_gl_buffers(window.drawable));
    EXPECT_EQ(front(0, 0), opaque_red);
    EXPECT_EQ(front(width - 1, height - 1), opaque_red);
    for (int x : {0, 17, width - 1}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(front(x, 5), opaque_white);
        EXPECT_EQ(front(x, 4), opaque_red);
        EXPECT_EQ(front(x, 6), opaque_red);
    }
    // The swap must have presented the surface at least once.
    EXPECT_GE(window.drawable.presented_count, 1);
}

TEST_F(gl_window, the_back_buffer_survives_a_swap)
{
    clear(1, 0, 0);
    swap_gl_buffers(window.drawable);
    window.pixels.at(7, 7) = painted;  // the painter draws on the surface
    glColor3f(1, 1, 1);
    draw_row_line(2, 0, 3);
    swap_gl_buffers(window.drawable);
    EXPECT_EQ(front(7, 7), opaque_red);  // the red of the back, kept
    EXPECT_EQ(front(2, 2), opaque_white);
}

TEST_F(gl_window, a_hint_rectangle_limits_the_swap)
{
    clear(0, 0, 1);
    // OpenGL's y goes up: rows 10..14 from the top are y 15..19 from the bottom.
    add_gl_swap_hint(4, height - 15, 6, 5);
    swap_gl_buffers(window.drawable);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The hint covers x 4 to 9 and OpenGL y 15 to 19; with 30 rows that is surface rows 29
            // - 19 = 10 to 29 - 15 = 14.
            bool inside = x >= 4 && x < 10 && y >= 10 && y < 15;
            // Inside the hint the pixel is blue with full alpha; outside it, the painter's value
            // stays.
            ASSERT_EQ(front(x, y), inside ? 0xFF0000FFu : painted) << x << "," << y;
        }
    // last_presented starts with the rectangle's left and top in surface coordinates: (4, 10).
    EXPECT_EQ(window.drawable.last_presented[0], 4);
    EXPECT_EQ(window.drawable.last_presented[1], 10);

    // The hints were used up: the next swap copies everything.
    swap_gl_buffers(window.drawable);
    EXPECT_EQ(front(0, 0), 0xFF0000FFu);
}

TEST_F(gl_window, hint_rectangles_outside_the_window_are_clipped)
{
    clear(0, 1, 0);
    // Clipped to x 0 to 2 and OpenGL y 0 to 2, which are surface rows 27 to 29 at the bottom left.
    add_gl_swap_hint(-5, -5, 8, 8);
    // Clipped to x 38 to 39 and OpenGL y 28 to 29, which are surface rows 0 and 1 at the top
    // right.
    add_gl_swap_hint(width - 2, height - 2, 100, 100);
    swap_gl_buffers(window.drawable);
    EXPECT_EQ(front(0, height - 1), 0xFF00FF00u);
    EXPECT_EQ(front(2, height - 3), 0xFF00FF00u);
    EXPECT_EQ(front(3, height - 4), painted);
    EXPECT_EQ(front(width - 1, 0), 0xFF00FF00u);
    EXPECT_EQ(front(width - 3, 1), painted);
}

TEST_F(gl_window, inverting_twice_on_the_front_restores_it)
{
    // Each pixel of row 8 gets a distinct value with zero alpha, e.g. x 10 gives 0x00321E0A.
    for (int x = 0; x < width; ++x)
        window.pixels.at(x, 8) = 0x00000000u + static_cast<uint32_t>(x) * 0x00050301u;
    // Marks the surface as changed by the painter, so the front drawing below inverts these values
    // and not older ones.
    window.drawable.front_changed = true;
    glDrawBuffer(GL_FRONT);
    glEnable(GL_COLOR_LOGIC_OP);
    glLogicOp(GL_INVERT);
    draw_row_line(8, 0, width - 1);
    glFlush();
    // The inversion covers all 32 bits, alpha included, and is already on the surface after
    // glFlush.
    EXPECT_EQ(front(10, 8), ~(static_cast<uint32_t>(10) * 0x00050301u));
    EXPECT_EQ(front(10, 9), painted);  // the front is the surface: no back pixels leak in
    draw_row_line(8, 0, width - 1);
    glFinish();
    // Inverting twice gives back each original value.
    for (int x = 0; x < width; ++x)
        ASSERT_EQ(front(x, 8), static_cast<uint32_t>(x) * 0x00050301u) << x;
    EXPECT_EQ(front(0, 0), painted);
    glDisable(GL_COLOR_LOGIC_OP);
    glDrawBuffer(GL_BACK);
}

TEST_F(gl_window, front_drawing_leaves_the_back_buffer_alone)
{
    clear(1, 0, 0);
    glDrawBuffer(GL_FRONT);
    glColor3f(1, 1, 1);
    draw_row_line(3, 0, width - 1);
    glFlush();
    // Front drawing is on the surface after glFlush, with no swap.
    EXPECT_EQ(front(0, 3), opaque_white);
    EXPECT_EQ(front(0, 4), painted);
    glDrawBuffer(GL_BACK);
    swap_gl_buffers(window.drawable);
    // The swap copies the red back over row 3, so the white line never reached the back.
    EXPECT_EQ(front(0, 3), opaque_red);
}

TEST_F(gl_window, reading_and_copying_between_front_and_back)
{
    clear(1, 0, 0);
    window.pixels.at(1, height - 1) = 0x00ABCDEFu;  // bottom row, seen from OpenGL at y 0
    window.drawable.front_changed = true;
    uint32_t read = 0;
    glReadBuffer(GL_FRONT);
    // A front read returns the painter's pixel unchanged, zero alpha included.
    glReadPixels(1, 0, 1, 1, GL_BGRA, GL_UNSIGNED_BYTE, &read);
    EXPECT_EQ(read, 0x00ABCDEFu);
    glReadBuffer(GL_BACK);
    glReadPixels(1, 0, 1, 1, GL_BGRA, GL_UNSIGNED_BYTE, &read);
    EXPECT_EQ(read, opaque_red);

    // Back to front: the red block lands on the surface at the raster position.
    glDrawBuffer(GL_FRONT);
    glRasterPos2f(20.0f, 20.0f);  // pixel (20, 19) from the top is OpenGL's (20, 10)
    // The source is the read buffer, still GL_BACK from above. The 4 x 2 block covers OpenGL rows
    // 10 and 11, which are surface rows 19 and 18, in columns 20 to 23.
    glCopyPixels(0, 0, 4, 2, GL_COLOR);
    glFinish();
    EXPECT_EQ(front(20, 19), opaque_red);
    EXPECT_EQ(front(23, 18), opaque_red);
    EXPECT_EQ(front(24, 18), painted);
    EXPECT_EQ(front(20, 17), painted);
    glDrawBuffer(GL_BACK);
}

TEST_F(gl_window, pushed_attributes_bring_the_draw_buffer_back)
{
    GLint buffer = 0;
    glGetIntegerv(GL_DRAW_BUFFER, &buffer);
    // A double-buffered window context starts with GL_BACK as its draw buffer.
    EXPECT_EQ(buffer, GL_BACK);
    GLint doubled = 0;
    glGetIntegerv(GL_DOUBLEBUFFER, &doubled);
    EXPECT_EQ(doubled, 1);

    clear(1, 0, 0);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDrawBuffer(GL_FRONT);
    glGetIntegerv(GL_DRAW_BUFFER, &buffer);
    EXPECT_EQ(buffer, GL_FRONT);
    // Popping GL_ALL_ATTRIB_BITS brings the draw buffer back to GL_BACK.
    glPopAttrib();
    glGetIntegerv(GL_DRAW_BUFFER, &buffer);
    EXPECT_EQ(buffer, GL_BACK);
    glColor3f(1, 1, 1);
    draw_row_line(0, 0, 0);
    glFinish();
    EXPECT_EQ(front(0, 0), painted);  // went to the back
    swap_gl_buffers(window.drawable);
    EXPECT_EQ(front(0, 0), opaque_white);
    EXPECT_EQ(front(1, 0), opaque_red);
}

// Distinct pixels, alpha included, for the back buffer: x, y from the top left.
uint32_t pattern(int x, int y)
{
    // Alpha is (x * 7 + y * 3) & 0xFF, red is x, green is y and blue is (x ^ y) * 5 & 0xFF; e.g.
    // (2, 3) gives 0x17020305. Red and green alone keep pixels apart for x and y below 256.
    return static_cast<uint32_t>((x * 7 + y * 3) & 0xFF) << 24 | static_cast<uint32_t>(x) << 16 |
           static_cast<uint32_t>(y) << 8 | static_cast<uint32_t>((x ^ y) * 5 & 0xFF);
}

void draw_pattern(int width, int height)
{
    std::vector<uint32_t> rows;  // bottom row first
    // Surface row height - 1 goes first because glDrawPixels fills upward from the raster
    // position.
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x)
            rows.push_back(pattern(x, y));
    pixel_projection(width, height);
    // Under the pixel projection, y = height is the bottom edge at OpenGL window y 0, so the image
    // fills the whole window.
    glRasterPos2f(0.0f, static_cast<float>(height));
    glDrawPixels(width, height, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
}

TEST(gl_windows, a_hinted_swap_copies_only_its_rectangles_as_a_full_swap_would)
{
    constexpr int width = 37;
    constexpr int height = 23;
    constexpr uint32_t painted = 0x00123456u;
    struct hint {
        int x, y, width, height;  // OpenGL window coordinates
    };
    struct row {
        const char* name;
        bool bottom_up;
        std::vector<hint> hints;
    };
    // Hints are in OpenGL window coordinates. For example, (5, 3, 11, 7) on 23 rows covers x 5 to
    // 15 and surface rows 22 - 9 = 13 to 22 - 3 = 19. The bottom-up rows check that the surface's
    // storage order does not change what gets copied.
    const row rows[] = {
        {"one inside", false, {{5, 3, 11, 7}}},
        {"one inside, bottom-up surface", true, {{5, 3, 11, 7}}},
        {"two apart", false, {{0, 0, 4, 4}, {20, 10, 17, 13}}},
        {"overlapping the edges", false, {{-3, 18, 10, 10}, {30, -2, 20, 5}}},
        {"overlapping the edges, bottom-up surface", true, {{-3, 18, 10, 10}, {30, -2, 20, 5}}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        test_drawable window(width, height, painted, true, r.bottom_up);
        gl_context* context = create_gl_context(gl_window_pixel_format);
        ASSERT_TRUE(make_gl_context_current(&window.drawable, context));
        draw_pattern(width, height);
        // A full swap comes first, to record what every pixel holds after a swap.
        ASSERT_TRUE(swap_gl_buffers(window.drawable));
        std::vector<uint32_t> full;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                full.push_back(window.pixels.at(x, y));
                ASSERT_EQ(full.back(), pattern(x, y)) << x << "," << y;
            }

        // Repainting the whole surface means only the pixels the hinted swap copies can differ
        // from painted.
        std::fill(window.pixels.memory.begin(), window.pixels.memory.end(), painted);
        for (const hint& h : r.hints)
            add_gl_swap_hint(h.x, h.y, h.width, h.height);
        ASSERT_TRUE(swap_gl_buffers(window.drawable));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                bool inside = false;
                for (const hint& h : r.hints)  // OpenGL's rows go up
                    inside |= x >= h.x && x < h.x + h.width && height - 1 - y >= h.y &&
                              height - 1 - y < h.y + h.height;
                // Inside any hint the pixel must match the full swap; everywhere else the
                // painter's value must stay.
                uint32_t expected = inside ? full[static_cast<size_t>(y) * width + x] : painted;
                ASSERT_EQ(window.pixels.at(x, y), expected) << x << "," << y;
            }
        make_gl_context_current(nullptr, nullptr);
        delete_gl_context(context);
    }
}

TEST(gl_windows, the_back_buffer_outlives_the_context_that_drew_it)
{
    // After the first context clears the back to red and is released, one of three paths follows:
    // a swap with no context current, drawing with a second context while the first still exists,
    // or drawing with one after deleting the first.
    enum class then { swap_with_no_context, next_context, next_context_after_deleting };
    for (then step : {then::swap_with_no_context, then::next_context, then::next_context_after_deleting}) {
        SCOPED_TRACE(static_cast<int>(step));
        test_drawable window(16, 12, 0, true);
        gl_context* first = create_gl_context(gl_window_pixel_format);
        ASSERT_TRUE(make_gl_context_current(&window.drawable, first));
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ASSERT_TRUE(make_gl_context_current(nullptr, nullptr));
        if (step == then::next_context_after_deleting) {
            ASSERT_TRUE(delete_gl_context(first));
        }
        if (step == then::swap_with_no_context) {
            // A swap succeeds with no context current and presents the red.
            ASSERT_TRUE(swap_gl_buffers(window.drawable));
            EXPECT_EQ(window.pixels.at(3, 3), opaque_red);
        } else {
            gl_context* second = create_gl_context(gl_window_pixel_format);
            ASSERT_TRUE(make_gl_context_current(&window.drawable, second));
            pixel_projection(16, 12);
            glColor3f(1, 1, 1);
            draw_row_line(5, 0, 15);
            ASSERT_TRUE(swap_gl_buffers(window.drawable));
            EXPECT_EQ(window.pixels.at(3, 5), opaque_white);
            // Around the new white row, the red from the first context is still in the back
            // buffer.
            EXPECT_EQ(window.pixels.at(3, 3), opaque_red);
            EXPECT_EQ(window.pixels.at(15, 11), opaque_red);
            make_gl_context_current(nullptr, nullptr);
            EXPECT_TRUE(delete_gl_context(second));
        }
        // The first context is deleted here unless the third path already deleted it.
        if (step != then::next_context_after_deleting) {
            EXPECT_TRUE(delete_gl_context(first));
        }
    }
}

// Hints name what was drawn since the context was made current; drawing an
// earlier session left on the back without a swap still reaches the front.
TEST(gl_windows, a_hinted_swap_after_an_unswapped_session_copies_everything)
{
    enum class before { swapped, left_unswapped };
    for (before step : {before::swapped, before::left_unswapped}) {
        SCOPED_TRACE(static_cast<int>(step));
        test_drawable window(16, 12, 0, true);
        gl_context* context = create_gl_context(gl_window_pixel_format);
        ASSERT_TRUE(make_gl_context_current(&window.drawable, context));
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        if (step == before::swapped) {
            ASSERT_TRUE(swap_gl_buffers(window.drawable));
        }
        ASSERT_TRUE(make_gl_context_current(nullptr, nullptr));
        window.pixels.at(3, 3) = 0x00123456u;  // the painter draws on the surface

        ASSERT_TRUE(make_gl_context_current(&window.drawable, context));
        pixel_projection(16, 12);
        glColor3f(1, 1, 1);
        draw_row_line(8, 0, 15);
        // Hint (0, 3, 16, 1) is OpenGL row 3, which is surface row 12 - 1 - 3 = 8, the row just
        // drawn.
        add_gl_swap_hint(0, 12 - 9, 16, 1);
        ASSERT_TRUE(swap_gl_buffers(window.drawable));
        EXPECT_EQ(window.pixels.at(5, 8), opaque_white);
        // After a swapped session the hint is honoured and the painter's pixel stays; after an
        // unswapped one the whole back is copied, red included.
        EXPECT_EQ(window.pixels.at(3, 3), step == before::swapped ? 0x00123456u : opaque_red);

        // That swap brought the front up to date: hints hold again.
        window.pixels.at(3, 3) = 0x00123456u;
        add_gl_swap_hint(0, 12 - 9, 16, 1);
        ASSERT_TRUE(swap_gl_buffers(window.drawable));
        // This time the hint holds and the painter's pixel survives.
        EXPECT_EQ(window.pixels.at(3, 3), 0x00123456u);
        make_gl_context_current(nullptr, nullptr);
        EXPECT_TRUE(delete_gl_context(context));
    }
}

TEST_F(gl_window, front_and_back_share_one_depth_buffer)
{
    GLint bits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &bits);
    // The window format carries 24 depth bits and 8 stencil bits.
    EXPECT_EQ(bits, 24);
    glGetIntegerv(GL_STENCIL_BITS, &bits);
    EXPECT_EQ(bits, 8);
    auto square_at = [](float depth, float red, float green, float blue) {
        glColor3f(red, green, blue);
        glBegin(GL_QUADS);
        glVertex3f(10, 10, depth);
        glVertex3f(20, 10, depth);
        glVertex3f(20, 20, depth);
        glVertex3f(10, 20, depth);
        glEnd();
    };
    clear(0, 0, 0);
    // Depth is cleared separately because clear() clears only the colour.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    square_at(0.5f, 1, 0, 0);   // near (the projection turns z around)
    square_at(-0.5f, 0, 1, 0);  // far: hidden
    glDrawBuffer(GL_FRONT);
    // Drawn on the front under the same depth test, so the back's near square hides it there too
    // and the surface keeps its painted value.
    square_at(-0.5f, 0, 0, 1);  // hidden by the back's square as well
    glFinish();
    EXPECT_EQ(front(15, 15), painted);
    glDrawBuffer(GL_BACK);
    glDisable(GL_DEPTH_TEST);
    swap_gl_buffers(window.drawable);
    // After the swap the near red square shows, and (5, 5), outside the squares, has the black
    // clear colour.
    EXPECT_EQ(front(15, 15), opaque_red);
    EXPECT_EQ(front(5, 5), opaque_black);
}

TEST(gl_windows, each_window_keeps_its_back_buffer)
{
    // One context on two windows of one size, one back renderbuffer: the
    // windows must not see each other's pixels.
    test_drawable first(16, 16, 0, true);
    test_drawable second(16, 16, 0, true);
    gl_context* context = create_gl_context(gl_window_pixel_format);
    ASSERT_TRUE(make_gl_context_current(&first.drawable, context));
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The same context moves to the second window, which gets its own back buffer of the same
    // size.
    ASSERT_TRUE(make_gl_context_current(&second.drawable, context));
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    swap_gl_buffers(second.drawable);
    ASSERT_TRUE(make_gl_context_current(&first.drawable, context));
    pixel_projection(16, 16);
    glColor3f(1, 1, 1);
    draw_row_line(0, 0, 0);
    swap_gl_buffers(first.drawable);
    EXPECT_EQ(first.pixels.at(0, 0), opaque_white);
    EXPECT_EQ(first.pixels.at(5, 5), opaque_red);
    // The second window keeps its green even though the first was swapped after it.
    EXPECT_EQ(second.pixels.at(5, 5), 0xFF00FF00u);
    make_gl_context_current(nullptr, nullptr);
    delete_gl_context(context);
}

TEST(gl_windows, a_resized_window_gets_a_back_buffer_of_its_size)
{
    test_pixels small(8, 8, 0);
    test_pixels large(24, 12, 0);
    buffer_gl_drawable window(small.view(), true);
    window.pixel_format = gl_window_pixel_format;
    gl_context* context = create_gl_context(gl_window_pixel_format);
    // First made current at 8 x 8.
    ASSERT_TRUE(make_gl_context_current(&window, context));
    make_gl_context_current(nullptr, nullptr);
    // The drawable now views a 24 x 12 buffer, and the next make-current sees the new size.
    window.pixels = large.view();
    ASSERT_TRUE(make_gl_context_current(&window, context));
    glViewport(0, 0, 24, 12);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    swap_gl_buffers(window);
    // back_width follows the new surface width.
    EXPECT_EQ(window.back_width, 24);
    EXPECT_EQ(large.at(23, 11), opaque_red);
    make_gl_context_current(nullptr, nullptr);
    delete_gl_context(context);
}

}  // namespace
