/*
 * Draws shape markers and outlines through GL into a 41-by-41 GDI bitmap and checks which pixels
 * got lit. SetUp binds a context to the canvas with an orthographic view from -2.05 to 2.05 on
 * each axis, clears to black and draws in white. lit_near maps a point in units to pixels and
 * looks for any non-black pixel around it, so a test draws, asks, and clears before the next
 * drawing.
 */
#include <gtest/gtest.h>

#include "compat/gdi/gdi_canvas.h"
#include "compat/gl/gl.h"
#include "compat/gl/wgl.h"
#include "foundation/mat4.h"
#include "foundation/matrix_builders.h"
#include "support/interface_fixture.h"

namespace {

// 4.1 units over 41 pixels is 0.1 unit per pixel, centred on pixel 20.
constexpr int size = 41;  // pixel 20 is the origin; one unit is 10 pixels

struct gl_drawing : interface_test {
    gdi_canvas canvas{size, size, 0};
    HGLRC context = nullptr;

    void SetUp() override
    {
        PIXELFORMATDESCRIPTOR wanted;
        wanted.dwFlags = PFD_DRAW_TO_BITMAP;
        wanted.iPixelType = PFD_TYPE_RGBA;
        wanted.cColorBits = 32;
        int format = ChoosePixelFormat(canvas.dc, &wanted);
        ASSERT_TRUE(SetPixelFormat(canvas.dc, format, &wanted));
        context = wglCreateContext(canvas.dc);
        ASSERT_TRUE(wglMakeCurrent(canvas.dc, context));
        glViewport(0, 0, size, size);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-2.05, 2.05, -2.05, 2.05, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(1, 1, 1);
    }
    void TearDown() override
    {
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(context);
    }
    // Whether anything was drawn near the point (units, y up).
    bool lit_near(float x, float y)
    {
        // Waits for GL to finish before reading the bitmap.
        glFinish();
        // Truncates toward zero and flips y: (0.707, 0.707) gives pixel (27, 13); a 3-by-3 block
        // around it is searched with the top byte masked out.
        const int px = 20 + static_cast<int>(x * 10);
        const int py = 20 - static_cast<int>(y * 10);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if ((canvas.at(px + dx, py + dy) & 0x00FFFFFFu) != 0)
                    return true;
        return false;
    }
};

TEST_F(gl_drawing, the_marker_is_a_cross_or_three_circles_by_the_third_switch)
{
    auto* sphere = add_sphere(root());
    interface_pointer_template<shape_interface> face(get_shape_interface(sphere));
    face->draw_marker_gl(mat4_identity, mat4_identity);
    EXPECT_TRUE(lit_near(0.707f, 0.707f));  // on the circle about z
    glClear(GL_COLOR_BUFFER_BIT);
    sphere->switch3 = 1;
    // Halved and moved 1 in x, the cross's y arm reaches up to about 0.5: lit at 0.3, unlit at
    // 0.8.
    face->draw_marker_gl(uniform_scaling_matrix(0.5f), translation_matrix(vec3{1, 0, 0}));
    EXPECT_FALSE(lit_near(1.35f, 0.35f));
    EXPECT_TRUE(lit_near(1.0f, 0.3f));   // the y axis, moved and halved
    EXPECT_FALSE(lit_near(1.0f, 0.8f));  // past its end
    GLint depth = -1;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    // Depth 1 means the call popped every matrix it pushed.
    EXPECT_EQ(depth, 1);  // the matrix scope is left
}

TEST_F(gl_drawing, an_outline_is_a_loop_when_closed)
{
    auto* line = add_line(root(), 0);
    interface_pointer_template<shape_interface> face(get_shape_interface(line));
    const vec3 points[3] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}};
    face->draw_outline_gl(mat4_identity, 3, points, false);
    EXPECT_TRUE(lit_near(0, -1));
    EXPECT_FALSE(lit_near(0, 0));
    // (0, 0) lies only on the diagonal from (1, 1) back to (-1, -1), which only the closed outline
    // draws.
    face->draw_outline_gl(mat4_identity, 3, points, true);
    EXPECT_TRUE(lit_near(0, 0));  // the closing diagonal
}

}  // namespace
