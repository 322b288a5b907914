/*
 * Tests the OpenGL state guards and the software matrix path used while measuring. The fixture
 * makes a context current over a 16 by 16 drawable, clears it white and draws in blue, so each
 * test can read pixels and state back to see what a guard changed and whether it was restored.
 * Under measuring_scope, matrix scopes work on software_matrix and its stack, and emitted vertices
 * grow measured_box instead of drawing. The colour tests check that scopes hand back the colour
 * OpenGL really holds, even after a display list has changed it.
 */
#include <gtest/gtest.h>

#include "compat/gl/gl_test_support.h"
#include "foundation/matrix_builders.h"
#include "platform/gl_glyphs.h"
#include "platform/gl_scopes.h"

namespace {

// A current OpenGL context over a 16 x 16 pixel buffer, white, with pixel
// coordinates from the top left.
class gl_fixture : public testing::Test {
protected:
    void SetUp() override
    {
        context_ = create_gl_context(gl_window_pixel_format);
        ASSERT_NE(context_, nullptr);
        ASSERT_TRUE(make_gl_context_current(&target_.drawable, context_));
        glDrawBuffer(GL_FRONT);
        pixel_projection(16, 16);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(0, 0, 1);
    }
    void TearDown() override
    {
        make_gl_context_current(nullptr, nullptr);
        delete_gl_context(context_);
    }
    uint32_t pixel(int x, int y)
    {
        // glFinish makes every queued command land before the buffer is read; the alpha byte is
        // forced opaque so results compare with the opaque constants whatever alpha the buffer
        // stores.
        glFinish();
        return target_.pixels.at(x, y) | 0xFF000000u;
    }

    test_drawable target_{16, 16, 0, true};
    gl_context* context_ = nullptr;
};

// Compares element by element within float tolerance, printing the index of any mismatch.
void expect_matrix_eq(const mat4& a, const mat4& b)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(a.element(i), b.element(i)) << i;
}

TEST(gl_scopes, the_software_stack_gives_back_what_each_push_saved)
{
    measuring_scope measuring;
    const mat4 a = translation_matrix({1, 2, 3});
    const mat4 b = scaling_matrix({2, 2, 2});
    // Each push multiplies the new matrix on the left: b then a over a gives a × b × a, and since
    // translation and scaling do not commute the order shows.
    software_matrix = a;
    {
        gl_matrix_scope outer(b);
        expect_matrix_eq(software_matrix, b * a);
        {
            gl_matrix_scope inner(a);
            expect_matrix_eq(software_matrix, a * b * a);
            // A push with no matrix still takes a stack slot, so three are held here.
            gl_matrix_scope plain;
            EXPECT_EQ(software_matrix_stack.count, 3);
        }
        expect_matrix_eq(software_matrix, b * a);
    }
    expect_matrix_eq(software_matrix, a);
    EXPECT_EQ(software_matrix_stack.count, 0);
}

TEST(gl_scopes, measured_points_follow_the_software_matrix)
{
    measuring_scope measuring;
    mat4 halving;
    // Starting from the default matrix, w = 2 halves every point once divided out: (4, 6, 8)
    // measures as (2, 3, 4).
    halving.m[3][3] = 2.0f;
    software_matrix = halving;
    emit_vertex({4, 6, 8});
    EXPECT_EQ(measured_box.maximum, vec3(2, 3, 4));
    software_matrix = translation_matrix({1, 0, 0});
    emit_vertex({0, 0, 0});
    EXPECT_EQ(measured_box.minimum, vec3(1, 0, 0));
    // After translating by 1 in x, (1, 1, 1, 0.5) becomes (1.5, 1, 1, 0.5), divided by w to (3, 2,
    // 2); the box keeps the largest of each axis, (3, 3, 4).
    emit_vertex4({1, 1, 1, 0.5f});
    EXPECT_EQ(measured_box.maximum, vec3(3, 3, 4));
}

TEST_F(gl_fixture, guards_restore_what_they_changed_and_a_disabled_guard_touches_nothing)
{
    GLint viewport[4];
    {
        // The guards are destroyed in reverse order at the brace, each putting back what it found.
        gl_enable_scope off(GL_SCISSOR_TEST, false);
        EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
        gl_enable_scope on(GL_DEPTH_TEST);
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        gl_viewport_scope view(1, 2, 3, 4);
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], 3);
        gl_point_size_scope size(5.0f);
        gl_projection_scope projection(translation_matrix({1, 0, 0}));
        gl_modelview_scope modelview(mat4_identity);
        GLint mode;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW);
        gl_scissor_scope scissor(2, 2, 3, 3);
    }
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The viewport returns to the fixture's 16 by 16, and the point size to 1.
    EXPECT_EQ(viewport[2], 16);
    GLfloat size, projection[16];
    glGetFloatv(GL_POINT_SIZE, &size);
    EXPECT_EQ(size, 1.0f);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    // The pixel projection maps 0 to 16 onto −1 to 1, a scale of 2 / 16 and an offset of −1, so
    // the projection guard restored it.
    EXPECT_FLOAT_EQ(projection[0], 2.0f / 16.0f);
    EXPECT_FLOAT_EQ(projection[12], -1.0f);
}

TEST_F(gl_fixture, while_measuring_an_enable_guard_enables_but_never_disables)
{
    {
        measuring_scope measuring;
        gl_enable_scope on(GL_DEPTH_TEST);
        gl_matrix_scope pushed(translation_matrix({1, 0, 0}));
        // While measuring, the pushed matrix lands on the software stack rather than on OpenGL's.
        EXPECT_EQ(software_matrix_stack.count, 1);
    }
    // The enable guard left depth testing on after measuring ended, and measuring_mode is back to
    // zero; the disable below undoes the leftover for this context.
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(measuring_mode, 0);
    glDisable(GL_DEPTH_TEST);
}

TEST_F(gl_fixture, errors_other_than_out_of_memory_are_answered)
{
    glEnable(0x7777);
    // The enable request is refused with an invalid-enum error; the first check takes that error,
    // so the second finds none.
    EXPECT_EQ(check_gl_error(), static_cast<GLenum>(GL_INVALID_ENUM));
    EXPECT_EQ(check_gl_error(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(gl_fixture, markers_take_the_handle_colours_and_give_the_colour_back)
{
    struct row {
        const char* name;
        uint8_t active;
        uint8_t large;
        bool highlight;
        uint32_t centre;
        uint32_t ring;  // the marker's rightmost column
    };
    const row rows[] = {
        {"active", 1, 0, true, opaque_black, opaque_black},
        {"active, not highlighted", 1, 0, false, 0xFF0000FFu, 0xFF0000FFu},
        {"inactive", 0, 0, true, 0xFFFF4040u, 0xFFFF4040u},
        {"inactive large: hollow", 0, 1, true, opaque_white, 0xFFFF4040u},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        glClear(GL_COLOR_BUFFER_BIT);
        // The two globals choose the marker's look; a centre at 8.5 puts its middle on pixel (8,
        // 8).
        marker_active = r.active;
        marker_large = r.large;
        draw_point_marker({8.5f, 8.5f, 0}, r.highlight);
        EXPECT_EQ(pixel(8, 8), r.centre);
        // The rightmost column checked is 9 for a normal marker and 10 for a large one.
        EXPECT_EQ(pixel(r.large ? 10 : 9, 8), r.ring);
        GLfloat colour[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        // After each marker the current colour is back to the fixture's blue.
        EXPECT_EQ(colour[2], 1.0f);
        EXPECT_EQ(colour[0], 0.0f);
    }
    // Resetting the globals keeps later tests on the default marker.
    marker_active = 0;
    marker_large = 0;
    // Three pixels wide, so two to the right is untouched.
    glClear(GL_COLOR_BUFFER_BIT);
    draw_point_marker({8.5f, 8.5f, 0}, true);
    EXPECT_EQ(pixel(10, 8), opaque_white);
}

// A colour scope under tracking gives back the colour OpenGL really has:
// a list's colours change it only when the list is replayed.
TEST_F(gl_fixture, a_tracked_colour_scope_gives_back_the_colour_a_list_left)
{
    auto expect_current = [](float r, float g, float b) {
        GLfloat c[4];
        glGetFloatv(GL_CURRENT_COLOR, c);
        EXPECT_EQ(c[0], r);
        EXPECT_EQ(c[1], g);
        EXPECT_EQ(c[2], b);
    };
    gl_color_tracking_scope tracked;
    gl_color({1, 0, 0});
    const GLuint list = glGenLists(1);
    {
        // Tracking is switched off while the list is compiled, and with GL_COMPILE the list's
        // green is stored, not applied.
        gl_color_tracking_scope compiled(false);
        glNewList(list, GL_COMPILE);
        gl_color({0, 1, 0});
        glEndList();
    }
    {
        gl_color_scope saved;
        gl_color({0, 0, 1});
    }
    // The list was never run, so the colour scope restores red.
    expect_current(1, 0, 0);
    glCallList(list);
    // After replaying the list OpenGL holds green, which tracking did not see; forgetting the
    // tracked colour makes the next scope read and restore the real green.
    forget_gl_color();
    {
        gl_color_scope saved;
        gl_color({0, 0, 1});
    }
    expect_current(0, 1, 0);
    glDeleteLists(list, 1);
}

TEST(gl_glyphs, unit_circles_lie_in_their_planes)
{
    for (int plane = 0; plane < 3; ++plane) {
        SCOPED_TRACE(plane);
        const vec3* c = unit_circle(plane);
        for (int i = 0; i < 16; ++i) {
            // The coordinate indexed by the plane number is zero for all 16 points, each at unit
            // length.
            EXPECT_EQ(c[i][plane == 0 ? 0 : plane == 1 ? 1 : 2], 0.0f);
            EXPECT_NEAR(vec3_length(c[i]), 1.0f, 1e-6f);
        }
    }
    // Measured rather than drawn, the cube's corners span −1 to 1 on each axis.
    measuring_scope measuring;
    draw_unit_cube();
    EXPECT_EQ(measured_box.minimum, vec3(-1, -1, -1));
    EXPECT_EQ(measured_box.maximum, vec3(1, 1, 1));
}

}  // namespace
