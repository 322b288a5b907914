/*
 * Tests the selection and feedback render modes on a window context. Picking through gluPickMatrix
 * reports only the named point inside the pick region. Feedback returns line vertices in window
 * coordinates. The fixture makes a context current on a 64 x 48 window before each test and
 * releases and deletes it afterwards.
 */
#include <gtest/gtest.h>

#include "gl_test_support.h"

namespace {

struct gl_selection : ::testing::Test {
    static constexpr int width = 64;
    static constexpr int height = 48;
    test_drawable window{width, height, 0, true};
    gl_context* context = create_gl_context(gl_window_pixel_format);

    void SetUp() override { ASSERT_TRUE(make_gl_context_current(&window.drawable, context)); }
    void TearDown() override
    {
        make_gl_context_current(nullptr, nullptr);
        delete_gl_context(context);
    }
};

// Two named points 10 pixels apart, picked through a 3 x 3 window; the
// pick point is in OpenGL window coordinates (origin bottom left).
TEST_F(gl_selection, picking_returns_the_name_under_the_cursor)
{
    struct row {
        const char* name;
        double x;
        double y;
        GLuint expected;  // 0: no hit
    };
    const row rows[] = {
        {"on the first", 20.5, 30.5, 7},
        {"on the second", 30.5, 30.5, 9},
        {"one pixel off the second", 31.5, 29.5, 9},
        {"between them", 25.5, 30.5, 0},
    };
    GLint viewport[4] = {0, 0, width, height};
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        GLuint buffer[64] = {};
        glSelectBuffer(64, buffer);
        glRenderMode(GL_SELECT);
        glInitNames();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The 3 x 3 pick region is centred on (x, y). At (31.5, 29.5) it spans x 30 to 33 and y 28
        // to 31, which holds the point at (30.5, 30.5). From 25.5 both points are 5 pixels away,
        // so neither is inside.
        gluPickMatrix(r.x, r.y, 3, 3, viewport);
        // With the ortho range equal to the viewport, object coordinates are window coordinates.
        glOrtho(0, width, 0, height, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        for (auto [name, x] : {std::pair<GLuint, float>{7, 20.5f}, {9, 30.5f}}) {
            glPushName(name);
            glBegin(GL_POINTS);
            glVertex2f(x, 30.5f);
            glEnd();
            glPopName();
        }
        // Leaving select mode returns the hit count for the pass.
        GLint hits = glRenderMode(GL_RENDER);
        if (r.expected == 0) {
            EXPECT_EQ(hits, 0);
            continue;
        }
        ASSERT_EQ(hits, 1);
        EXPECT_EQ(buffer[0], 1u);  // one name, then two depths, then the name
        EXPECT_EQ(buffer[3], r.expected);
    }
}

TEST_F(gl_selection, feedback_gives_a_line_in_window_coordinates)
{
    GLfloat buffer[32] = {};
    glFeedbackBuffer(32, GL_2D, buffer);
    glRenderMode(GL_FEEDBACK);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glBegin(GL_LINES);
    glVertex2f(4.0f, 5.0f);
    glVertex2f(40.0f, 20.0f);
    glEnd();
    GLint values = glRenderMode(GL_RENDER);
    // GL_2D feedback writes one token and two coordinates per vertex, so one line gives 1 + 2 + 2
    // = 5 values.
    ASSERT_EQ(values, 5);
    EXPECT_EQ(buffer[0], static_cast<GLfloat>(GL_LINE_TOKEN));
    EXPECT_FLOAT_EQ(buffer[1], 4.0f);
    EXPECT_FLOAT_EQ(buffer[2], 5.0f);
    EXPECT_FLOAT_EQ(buffer[3], 40.0f);
    EXPECT_FLOAT_EQ(buffer[4], 20.0f);

    // A strip gives one line per segment, each from the last point on.
    glRenderMode(GL_FEEDBACK);
    glBegin(GL_LINE_STRIP);
    glVertex2f(1.0f, 1.0f);
    glVertex2f(2.0f, 2.0f);
    glVertex2f(3.0f, 1.0f);
    glEnd();
    // Entering feedback mode again writes from the buffer's start; two segments at 5 values each
    // make 10, with the second starting at buffer[5].
    ASSERT_EQ(glRenderMode(GL_RENDER), 10);
    EXPECT_EQ(buffer[5], static_cast<GLfloat>(GL_LINE_TOKEN));
    EXPECT_FLOAT_EQ(buffer[6], 2.0f);
    EXPECT_FLOAT_EQ(buffer[7], 2.0f);
    EXPECT_FLOAT_EQ(buffer[8], 3.0f);
    EXPECT_FLOAT_EQ(buffer[9], 1.0f);
}

}  // namespace
