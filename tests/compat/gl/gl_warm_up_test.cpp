#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <vector>

#include "gl_test_support.h"

namespace {

// What a program can see of a context's state at its first use.
std::vector<float> visible_state()
{
    std::vector<float> state;
    for (GLenum capability : {GL_DEPTH_TEST, GL_BLEND, GL_LIGHTING, GL_CULL_FACE, GL_SCISSOR_TEST, GL_TEXTURE_2D,
                              GL_ALPHA_TEST, GL_COLOR_LOGIC_OP, GL_STENCIL_TEST})
        state.push_back(glIsEnabled(capability) ? 1.0f : 0.0f);
    for (GLenum name :
         {GL_VIEWPORT, GL_SCISSOR_BOX, GL_CURRENT_COLOR, GL_CURRENT_RASTER_POSITION, GL_CURRENT_RASTER_COLOR,
          GL_COLOR_CLEAR_VALUE, GL_DEPTH_CLEAR_VALUE, GL_DEPTH_FUNC, GL_BLEND_SRC, GL_BLEND_DST, GL_MATRIX_MODE,
          GL_ATTRIB_STACK_DEPTH, GL_CLIENT_ATTRIB_STACK_DEPTH, GL_UNPACK_ALIGNMENT, GL_UNPACK_ROW_LENGTH,
          GL_PACK_ALIGNMENT, GL_DRAW_BUFFER, GL_READ_BUFFER, GL_POINT_SIZE, GL_LINE_WIDTH, GL_RENDER_MODE,
          GL_LIST_BASE, GL_LIST_INDEX, GL_TEXTURE_BINDING_2D, GL_FRAMEBUFFER_BINDING, GL_RENDERBUFFER_BINDING}) {
        GLfloat values[4] = {-7.0f, -7.0f, -7.0f, -7.0f};
        glGetFloatv(name, values);
        state.insert(state.end(), values, values + 4);
    }
    state.push_back(static_cast<float>(glGetError()));
    return state;
}

// The pixels of what a window's first paint draws, swapped onto the window:
// a filled quad, a red line, a glyph bitmap from a display list and a
// blended quad.
std::vector<uint32_t> drawn_pixels(test_drawable& window)
{
    pixel_projection(window.pixels.width, window.pixels.height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(0, 0, 1);
    glBegin(GL_QUADS);
    glVertex2f(8.5f, 5.5f);
    glVertex2f(15.5f, 5.5f);
    glVertex2f(15.5f, 11.5f);
    glVertex2f(8.5f, 11.5f);
    glEnd();
    glColor3f(1, 0, 0);
    draw_row_line(3, 2, 9);
    static const GLubyte glyph[5] = {0xA0, 0x40, 0xA0, 0x40, 0xA0};
    const GLuint list = glGenLists(1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glNewList(list, GL_COMPILE);
    glBitmap(3, 5, 0, 0, 4, 0, glyph);
    glEndList();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glColor3f(0, 1, 0);
    glRasterPos2f(1, 10);
    glCallList(list);
    glCallList(list);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1, 1, 1, 0.5f);
    glBegin(GL_QUADS);
    glVertex2f(4.5f, 0.5f);
    glVertex2f(12.5f, 0.5f);
    glVertex2f(12.5f, 7.5f);
    glVertex2f(4.5f, 7.5f);
    glEnd();
    glDisable(GL_BLEND);
    glDeleteLists(list, 1);
    swap_gl_buffers(window.drawable);
    return window.pixels.memory;
}

// In a process of its own: the warm-up happens once a process.
void the_warm_ups_context_serves_the_first_window()
{
    start_gl_warm_up();
    test_drawable first_window(16, 12, 0x12345678u, true);
    gl_context* first = create_gl_context_on(first_window.drawable);
    // Taken by the first window context: none is left.
    gl_context spare;
    if (first == nullptr || take_warmed_gl_context(spare))
        _exit(2);
    if (!make_gl_context_current(&first_window.drawable, first))
        _exit(3);
    std::vector<float> handed_over = visible_state();
    std::vector<uint32_t> handed_over_pixels = drawn_pixels(first_window);
    make_gl_context_current(nullptr, nullptr);

    test_drawable second_window(16, 12, 0x12345678u, true);
    gl_context* second = create_gl_context(gl_window_pixel_format);
    if (second == nullptr || !make_gl_context_current(&second_window.drawable, second))
        _exit(4);
    std::vector<float> made_new = visible_state();
    std::vector<uint32_t> made_new_pixels = drawn_pixels(second_window);
    make_gl_context_current(nullptr, nullptr);
    delete_gl_context(first);
    delete_gl_context(second);

    int status = 0;
    for (size_t i = 0; i < handed_over.size(); ++i) {
        if (handed_over[i] != made_new[i]) {
            std::fprintf(stderr, "state value %zu: %g, a new context has %g\n", i, handed_over[i], made_new[i]);
            status = 1;
        }
    }
    // The line, a glyph's ink, the quad, the blend over the line.
    if (handed_over_pixels != made_new_pixels || handed_over_pixels[3 * 16 + 2] != opaque_red ||
        handed_over_pixels[9 * 16 + 1] != 0xFF00FF00u || handed_over_pixels[10 * 16 + 14] != 0xFF0000FFu ||
        handed_over_pixels[3 * 16 + 6] == opaque_red) {
        std::fprintf(stderr, "the handed-over context drew other pixels\n");
        status = 1;
    }
    _exit(status);
}

// The warm-up's context, with the code of a first paint compiled on its
// thread, is the first window context, in the state of a new one, and draws
// a first paint's kinds of drawing on the program's thread as one made there.
TEST(gl_warm_up, the_first_window_context_is_the_warm_ups_in_a_new_state)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(the_warm_ups_context_serves_the_first_window(), testing::ExitedWithCode(0), "");
}

}  // namespace
