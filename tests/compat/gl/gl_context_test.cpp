/*
 * Exercises the context calls around make-current. A context may be current on only one thread at
 * a time, and a thread that ends with it current releases it. Deleting the current context stops
 * it. Make-current fails on drawables that are empty, too large or of another pixel format,
 * setting the last error. A drawable that goes away stops its context. Display lists can be shared
 * only before a context has been used.
 */
#include <gtest/gtest.h>

#include <thread>

#include "compat/gl/gl_errors.h"
#include "compat/gl/wgl.h"
#include "gl_test_support.h"

namespace {

TEST(gl_context, made_current_on_one_thread_at_a_time)
{
    test_drawable window(8, 8, 0, true);
    gl_context* context = create_gl_context(gl_window_pixel_format);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(make_gl_context_current(&window.drawable, context));
    EXPECT_EQ(current_gl_context(), context);
    EXPECT_EQ(current_gl_drawable(), &window.drawable);

    bool other_made_current = true;
    bool other_deleted = true;
    DWORD other_error = 0;
    // While this thread holds the context, the other thread must fail with ERROR_BUSY both to take
    // it and to delete it, and must see no current context of its own.
    std::thread([&] {
        other_made_current = make_gl_context_current(&window.drawable, context);
        other_error = GetLastError();
        other_deleted = delete_gl_context(context);
        EXPECT_EQ(current_gl_context(), nullptr);
    }).join();
    EXPECT_FALSE(other_made_current);
    EXPECT_EQ(other_error, ERROR_BUSY);
    EXPECT_FALSE(other_deleted);

    ASSERT_TRUE(make_gl_context_current(nullptr, nullptr));
    EXPECT_EQ(current_gl_context(), nullptr);
    // A thread that ends with the context current lets it go.
    std::thread([&] { other_made_current = make_gl_context_current(&window.drawable, context); }).join();
    // Deleting succeeds here only because the thread's exit released the context.
    EXPECT_TRUE(other_made_current);
    EXPECT_TRUE(delete_gl_context(context));
}

TEST(gl_context, deleting_the_current_context_stops_it)
{
    test_drawable window(8, 8, 0, true);
    gl_context* context = create_gl_context(gl_window_pixel_format);
    ASSERT_TRUE(make_gl_context_current(&window.drawable, context));
    // Deleting the current context also clears the thread's current context.
    EXPECT_TRUE(delete_gl_context(context));
    EXPECT_EQ(current_gl_context(), nullptr);
    // A null context deletes without failing here, while the WGL entry point reports failure for
    // the same null.
    EXPECT_TRUE(delete_gl_context(nullptr));
    EXPECT_FALSE(wglDeleteContext(nullptr));
}

TEST(gl_context, a_window_too_large_for_opengl_takes_no_context)
{
    // At 20000 pixels wide, make-current fails and leaves no context current, yet the context can
    // still be deleted.
    test_drawable window(20000, 2, 0, true);
    gl_context* context = create_gl_context(gl_window_pixel_format);
    EXPECT_FALSE(make_gl_context_current(&window.drawable, context));
    EXPECT_EQ(current_gl_context(), nullptr);
    EXPECT_TRUE(delete_gl_context(context));
}

TEST(gl_context, formats_must_match)
{
    struct row {
        const char* name;
        int context_format;
        int drawable_format;
        bool window;
        bool made_current;
    };
    // Each row gives the context's format, the format set on the drawable (0 for never set),
    // whether the drawable is a window, and whether make-current should succeed.
    const row rows[] = {
        {"window on window", gl_window_pixel_format, gl_window_pixel_format, true, true},
        {"bitmap on bitmap", gl_bitmap_pixel_format, gl_bitmap_pixel_format, false, true},
        {"window context on bitmap", gl_window_pixel_format, gl_bitmap_pixel_format, false, false},
        {"format never set", gl_window_pixel_format, 0, true, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        test_drawable target(8, 8, 0, r.window);
        target.drawable.pixel_format = r.drawable_format;
        gl_context* context = create_gl_context(r.context_format);
        ASSERT_NE(context, nullptr);
        EXPECT_EQ(make_gl_context_current(&target.drawable, context), r.made_current);
        if (!r.made_current) {
            // Every refused make-current in the table reports ERROR_INVALID_PIXEL_FORMAT.
            EXPECT_EQ(GetLastError(), ERROR_INVALID_PIXEL_FORMAT);
        }
        make_gl_context_current(nullptr, nullptr);
        EXPECT_TRUE(delete_gl_context(context));
    }
    // Zero, negative and one-past-the-count formats are refused at creation, with the same error
    // code.
    for (int format : {0, -1, gl_pixel_format_count + 1}) {
        SCOPED_TRACE(format);
        EXPECT_EQ(create_gl_context(format), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PIXEL_FORMAT);
    }
}

TEST(gl_context, a_drawable_that_goes_away_stops_its_context)
{
    gl_context* context = create_gl_context(gl_window_pixel_format);
    {
        // The drawable is destroyed at the end of this block while its context is still current on
        // this thread.
        test_drawable window(8, 8, 0, true);
        ASSERT_TRUE(make_gl_context_current(&window.drawable, context));
    }
    EXPECT_EQ(current_gl_context(), nullptr);
    EXPECT_TRUE(delete_gl_context(context));
}

TEST(gl_context, shared_lists_are_seen_by_both)
{
    test_drawable window(8, 8, 0, true);
    gl_context* source = create_gl_context(gl_window_pixel_format);
    gl_context* share = create_gl_context(gl_window_pixel_format);
    // Sharing is done before either context has ever been made current.
    ASSERT_TRUE(share_gl_lists(source, share));
    ASSERT_TRUE(make_gl_context_current(&window.drawable, source));
    GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glEndList();
    ASSERT_TRUE(make_gl_context_current(&window.drawable, share));
    // The list compiled while source was current is visible from share.
    EXPECT_TRUE(glIsList(list));
    // Too late once the context has been used.
    EXPECT_FALSE(share_gl_lists(source, share));
    make_gl_context_current(nullptr, nullptr);
    delete_gl_context(share);
    delete_gl_context(source);
}

TEST(gl_context, an_empty_window_cannot_be_drawn_on)
{
    test_drawable window(8, 8, 0, true);
    // A zero width alone, with the rest of the drawable intact, is enough to refuse the context.
    window.drawable.pixels.width = 0;
    gl_context* context = create_gl_context(gl_window_pixel_format);
    EXPECT_FALSE(make_gl_context_current(&window.drawable, context));
    EXPECT_EQ(current_gl_context(), nullptr);
    EXPECT_TRUE(delete_gl_context(context));
}

}  // namespace

namespace {

// Nested pushes of the current colour come back in order, also the second
// pop in a row (Mesa's own pop leaves the first one's colour there).
TEST(gl_context, pops_bring_each_colour_back)
{
    test_drawable window(8, 8, 0, true);
    gl_context* context = create_gl_context(gl_window_pixel_format);
    ASSERT_TRUE(make_gl_context_current(&window.drawable, context));
    glColor3f(0, 0, 1);
    glPushAttrib(GL_CURRENT_BIT);
    glColor3f(1, 0, 0);
    // GL_ALL_ATTRIB_BITS includes the current colour, so the first pop restores red and the
    // second, from the GL_CURRENT_BIT push, restores blue.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glColor3f(0, 1, 0);
    GLfloat colour[4] = {};
    glPopAttrib();
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0], 1.0f);
    EXPECT_EQ(colour[1], 0.0f);
    glPopAttrib();
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0], 0.0f);
    EXPECT_EQ(colour[2], 1.0f);
    make_gl_context_current(nullptr, nullptr);
    delete_gl_context(context);
}

}  // namespace
