/*
 * Checks that deleting a context made on a window keeps its OSMesa context for reuse. The next
 * create_gl_context_on for the same window at the same size hands back the same mesa pointer, with
 * all state reset as for a fresh context. Another window, or the same window at a new size, gets a
 * different one. A window's back buffer stays with the window rather than the context, so cleared
 * pixels outlive the context that cleared them.
 */
#include <gtest/gtest.h>

#include "gl_test_support.h"

namespace {

// A context deleted on a window comes back for the next one on that window
// at that size, and the program finds it as new.
TEST(gl_context_pool, a_kept_context_looks_new)
{
    test_drawable window(32, 24, 0, true);
    gl_context* first = create_gl_context_on(window.drawable);
    ASSERT_TRUE(make_gl_context_current(&window.drawable, first));
    // Kept to compare with the second context's pointer, which is how the test knows the kept
    // context was reused.
    osmesa_context* mesa = first->mesa;

    // Each call from here on leaves state that a fresh context would not have: enables, colour,
    // line width, viewport, a pushed matrix and attribute set, draw buffer, a display list, a
    // texture binding and selection mode.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_COLOR_LOGIC_OP);
    glColor3f(1, 0, 0);
    glLineWidth(3);
    glViewport(1, 1, 2, 2);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glTranslatef(5, 0, 0);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDrawBuffer(GL_FRONT);
    glNewList(5, GL_COMPILE);
    glEndList();
    GLuint texture = 3;
    glBindTexture(GL_TEXTURE_2D, texture);
    GLuint names[16];
    glSelectBuffer(16, names);
    glRenderMode(GL_SELECT);
    glEnable(0x1234);  // leaves an error behind
    make_gl_context_current(nullptr, nullptr);
    ASSERT_TRUE(delete_gl_context(first));

    gl_context* second = create_gl_context_on(window.drawable);
    // Same pointer: the context deleted above was handed back rather than a new one made.
    ASSERT_EQ(second->mesa, mesa);
    ASSERT_TRUE(make_gl_context_current(&window.drawable, second));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_LOGIC_OP));
    GLfloat colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    // A fresh context's current colour is white, so green at 1 rules out the red set before; the
    // other channels are only printed on failure.
    EXPECT_EQ(colour[1], 1.0f) << colour[0] << " " << colour[2] << " " << colour[3];
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 1.0f);
    GLint values[4] = {};
    glGetIntegerv(GL_VIEWPORT, values);
    // The viewport starts as the whole 32 x 24 window, not the 2 x 2 set before.
    EXPECT_EQ(values[2], 32);
    EXPECT_EQ(values[3], 24);
    glGetIntegerv(GL_MATRIX_MODE, values);
    EXPECT_EQ(values[0], GL_MODELVIEW);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, values);
    EXPECT_EQ(values[0], 1);
    GLfloat projection[16] = {};
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    // Element 12 is the x translation of the column-major matrix, so the 5 from glTranslatef must
    // be gone.
    EXPECT_EQ(projection[12], 0.0f);
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, values);
    EXPECT_EQ(values[0], 0);
    glGetIntegerv(GL_DRAW_BUFFER, values);
    // A double-buffered window starts out drawing to the back.
    EXPECT_EQ(values[0], GL_BACK);
    glGetIntegerv(GL_RENDER_MODE, values);
    EXPECT_EQ(values[0], GL_RENDER);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, values);
    EXPECT_EQ(values[0], 0);
    EXPECT_FALSE(glIsList(5));
    EXPECT_FALSE(glIsTexture(texture));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // Popping more than was pushed leaves the starting state where it is.
    glPopAttrib();
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, values);
    EXPECT_EQ(values[0], 0);

    make_gl_context_current(nullptr, nullptr);
    delete_gl_context(second);
}

TEST(gl_context_pool, only_the_same_window_at_the_same_size_takes_it)
{
    test_drawable window(32, 24, 0, true);
    test_drawable other(32, 24, 0, true);
    gl_context* first = create_gl_context_on(window.drawable);
    ASSERT_TRUE(make_gl_context_current(&window.drawable, first));
    osmesa_context* mesa = first->mesa;
    make_gl_context_current(nullptr, nullptr);
    delete_gl_context(first);

    gl_context* elsewhere = create_gl_context_on(other.drawable);
    // A second window of the same size does not take the kept context.
    EXPECT_NE(elsewhere->mesa, mesa);
    delete_gl_context(elsewhere);

    test_pixels larger(40, 24, 0);
    // Same window with a new width of 40, so the kept context no longer matches.
    window.drawable.pixels = larger.view();
    gl_context* resized = create_gl_context_on(window.drawable);
    EXPECT_NE(resized->mesa, mesa);
    delete_gl_context(resized);
}

TEST(gl_context_pool, the_back_buffer_outlives_the_context)
{
    test_drawable window(16, 16, 0, true);
    gl_context* first = create_gl_context_on(window.drawable);
    ASSERT_TRUE(make_gl_context_current(&window.drawable, first));
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    make_gl_context_current(nullptr, nullptr);
    delete_gl_context(first);

    // A second context, kept or new, finds the window's back buffer as it was.
    for (bool kept : {true, false}) {
        SCOPED_TRACE(kept ? "kept" : "new");
        // A kept context and a newly created one must both find the red left on the window's back
        // buffer.
        gl_context* next =
            kept ? create_gl_context_on(window.drawable) : create_gl_context(gl_window_pixel_format);
        ASSERT_TRUE(make_gl_context_current(&window.drawable, next));
        pixel_projection(16, 16);
        glColor3f(1, 1, 1);
        // A single white pixel at (0, 0); (8, 8) still red after the swap shows that the back
        // buffer's earlier contents survived.
        draw_row_line(0, 0, 0);
        swap_gl_buffers(window.drawable);
        EXPECT_EQ(window.pixels.at(0, 0), opaque_white);
        EXPECT_EQ(window.pixels.at(8, 8), opaque_red);
        make_gl_context_current(nullptr, nullptr);
        delete_gl_context(next);
    }
}

}  // namespace
