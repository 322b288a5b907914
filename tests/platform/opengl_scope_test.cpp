/*
 * Tests GL drawing on a window and on an offscreen image. begin_gl_on_window and end_gl_on_window
 * take and release the global opengl lock and a device context, and they must be paired: an end or
 * a swap with no begin throws. The window keeps its context between uses. opengl_scope_class wraps
 * a begin and an end, and it chooses between swapping the back buffer to the window at the end and
 * drawing on the front buffer directly. It can also hide the cursor or draw through an image.
 * Results are checked by reading window pixels or image pixels after each scope closes.
 */
#include "compat/cursors.h"
#include "compat/gdi/gdi.h"
#include "compat/gdi/window_dc.h"
#include "compat/gl/gl.h"
#include "compat/gl/gl_context.h"  // beside the platform's calls of the same names
#include "compat/gl/wgl.h"
#include "foundation/errors.h"
#include "foundation/opengl_lock.h"
#include "foundation/preference_values.h"
#include "foundation/shared_pointer_template.h"
#include "platform/offscreen_class.h"
#include "platform/opengl_contexts.h"
#include "platform/opengl_scope_class.h"
#include "support/expect_zolve_error.h"
#include "support/lock_probe.h"
#include "window_fixture.h"

namespace {

void clear_to(float red, float green, float blue)
{
    // Clears with full alpha, so only the three colour channels differ between tests.
    glClearColor(red, green, blue, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

uint32_t client_pixel(ktwindow_class* window, int32_t x, int32_t y)
{
    // Drops the fourth byte, so results compare as 0xRRGGBB, as in the constants the tests use.
    return window_pixels(window->host_window()).at(x, y) & 0xFFFFFF;
}

class opengl_window_test : public platform_window_test {
protected:
    void SetUp() override
    {
        platform_window_test::SetUp();
        window = make_window(0, 50, 50, 40, 30);
        // The fixture's window asks for copying swaps. The first test expects begin to report
        // copy_swap as 1.
        window->copy_swap_wanted = 1;
    }
    recording_window* window = nullptr;
};

}  // namespace

TEST_F(opengl_window_test, drawing_on_a_window_holds_the_lock_and_its_device_context)
{
    // An end with no matching begin throws.
    expect_zolve_error_in(414, "opengl_contexts", [&] { end_gl_on_window(*window); });
    begin_gl_on_window(*window, 0);
    EXPECT_FALSE(free_for_another_thread(opengl_lock));
    EXPECT_NE(window->gl_dc, nullptr);
    ASSERT_NE(window->gl_context, nullptr);
    EXPECT_EQ(wglGetCurrentContext(), window->gl_context);
    EXPECT_EQ(window->copy_swap, 1);
    // The expected window state after the first begin: copy_swap 1, not_accelerated 1 and a 24-bit
    // depth buffer.
    EXPECT_EQ(window->not_accelerated, 1);
    EXPECT_EQ(window->depth_bits, 24);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    // State changed inside a begin does not carry over. The next begin sees scissor testing off
    // again.
    glEnable(GL_SCISSOR_TEST);  // popped at the end
    end_gl_on_window(*window);
    EXPECT_TRUE(free_for_another_thread(opengl_lock));
    EXPECT_EQ(window->gl_dc, nullptr);
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    // The context stays for the next time.
    HGLRC first = window->gl_context;
    begin_gl_on_window(*window, 0);
    EXPECT_EQ(window->gl_context, first);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    end_gl_on_window(*window);
    // After the pair is closed, another end throws, and so does a swap outside a begin.
    expect_zolve_error_in(414, "opengl_contexts", [&] { end_gl_on_window(*window); });
    expect_zolve_error_in(414, "opengl_contexts", [&] { swap_window_gl_buffers(*window); });
}

TEST_F(opengl_window_test, a_failed_begin_leaves_the_lock)
{
    ktwindow_class hostless(static_cast<CWnd*>(nullptr));
    // A window with no host is refused, and so is mode 2. In both cases the lock is released and
    // no device context is kept.
    expect_zolve_error_in(414, "opengl_contexts", [&] { begin_gl_on_window(hostless, 0); });
    EXPECT_TRUE(free_for_another_thread(opengl_lock));
    expect_zolve_error_in(414, "opengl_contexts", [&] { begin_gl_on_window(*window, 2); });
    EXPECT_TRUE(free_for_another_thread(opengl_lock));
    EXPECT_EQ(window->gl_dc, nullptr);
}

TEST_F(opengl_window_test, pixel_format_kinds)
{
    HDC dc = GetDC(window->host_window());
    gl_format_report report;
    // Without the preference the plain double-buffered format is asked for.
    preference_values.copy_swap = 0;
    // The preference is set back to 1 straight after the call, so later tests keep copying swaps.
    HGLRC context = choose_gl_pixel_format(true, dc, 0, &report);
    preference_values.copy_swap = 1;
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(report.depth_bits, 24);
    EXPECT_TRUE(delete_gl_context(context));
    // Deleting a null context also reports success.
    EXPECT_TRUE(delete_gl_context(nullptr));
    expect_zolve_error_in(414, "opengl_contexts", [&] { choose_gl_pixel_format(false, dc, -1, &report); });
    // A window's device context takes no bitmap format.
    expect_zolve_error_in(414, "opengl_contexts", [&] { choose_gl_pixel_format(false, dc, 1, &report); });
    ReleaseDC(window->host_window(), dc);

    shared_pointer_template<offscreen_class> image(new offscreen_class(8, 8));
    // A context made on the image draws into the image's memory. The green clear then reads back
    // as 0x00FF00 through get_pixel.
    HGLRC on_image = create_offscreen_gl_context(*image);
    ASSERT_NE(on_image, nullptr);
    ASSERT_TRUE(make_gl_current(image->memory_dc(), on_image));
    clear_to(0, 1, 0);
    glFinish();
    // The context is made not current before it is deleted.
    ASSERT_TRUE(make_gl_current(nullptr, nullptr));
    EXPECT_EQ(image->get_pixel(3, 3) & 0xFFFFFF, 0x00FF00u);
    EXPECT_TRUE(delete_gl_context(on_image));
}

TEST_F(opengl_window_test, back_buffer_scopes_swap_to_the_window_at_the_end)
{
    {
        // With the fourth argument true, the scope swaps at its end. Until the scope closes, the
        // window does not show the red clear.
        opengl_scope_class scope(nullptr, *window, GL_BACK, true, false);
        EXPECT_EQ(scope.swap_at_end, 1);
        clear_to(1, 0, 0);
        EXPECT_NE(client_pixel(window, 5, 5), 0xFF0000u);
    }
    EXPECT_EQ(client_pixel(window, 5, 5), 0xFF0000u);
    EXPECT_TRUE(free_for_another_thread(opengl_lock));
    {
        // Not kept: no swap.
        opengl_scope_class scope(nullptr, *window, GL_BACK, false, false);
        EXPECT_EQ(scope.swap_at_end, 0);
        clear_to(0, 0, 1);
    }
    EXPECT_EQ(client_pixel(window, 5, 5), 0xFF0000u);
}

TEST_F(opengl_window_test, front_buffer_scopes_draw_on_the_window)
{
    {
        opengl_scope_class scope(nullptr, *window, GL_FRONT, true, false);
        // Drawing on the front buffer needs no swap. The flush pushes the clear to the window
        // before the scope ends.
        EXPECT_EQ(scope.swap_at_end, 0);
        clear_to(0, 1, 0);
        glFlush();
    }
    EXPECT_EQ(client_pixel(window, 1, 1), 0x00FF00u);
    EXPECT_TRUE(free_for_another_thread(opengl_lock));
}

TEST_F(opengl_window_test, hiding_the_cursor_draws_on_the_front_when_swaps_do_not_copy)
{
    // ShowCursor returns the new display count. Calling it with TRUE and then FALSE reads the
    // count without changing it.
    const int shown_before = ShowCursor(TRUE) - 1;
    ShowCursor(FALSE);
    // The first begin sets copy_swap (to 1 in the first test), so it runs before copy_swap is
    // forced to 0 for the scope.
    begin_gl_on_window(*window, 0);
    end_gl_on_window(*window);
    window->copy_swap = 0;
    {
        opengl_scope_class scope(nullptr, *window, GL_BACK, true, true);
        // With swaps that do not copy and the fifth argument true, the scope hides the cursor one
        // step, draws on the front buffer instead, and skips the swap. The count is restored when
        // the scope ends.
        EXPECT_EQ(ShowCursor(TRUE) - 1, shown_before - 1);
        ShowCursor(FALSE);
        EXPECT_EQ(scope.draw_buffer, static_cast<uint32_t>(GL_FRONT));
        EXPECT_EQ(scope.swap_at_end, 0);
        clear_to(0, 0, 1);
        glFlush();
    }
    EXPECT_EQ(client_pixel(window, 2, 2), 0x0000FFu);
    EXPECT_EQ(ShowCursor(TRUE) - 1, shown_before);
    ShowCursor(FALSE);
    EXPECT_TRUE(free_for_another_thread(opengl_lock));
}

TEST_F(opengl_window_test, an_image_stands_in_for_a_kept_back_buffer)
{
    shared_pointer_template<offscreen_class> image(new offscreen_class(40, 30));
    window->copy_swap = 0;
    {
        // Given an image, the scope sets copy_swap to 1. The yellow clear then lands both on the
        // image and on the window.
        opengl_scope_class scope(image.get(), *window, GL_BACK, true, false);
        EXPECT_EQ(window->copy_swap, 1);
        glViewport(0, 0, 40, 30);
        clear_to(1, 1, 0);
    }
    EXPECT_EQ(image->get_pixel(4, 4) & 0xFFFFFF, 0xFFFF00u);
    EXPECT_EQ(client_pixel(window, 4, 4), 0xFFFF00u);
    EXPECT_TRUE(free_for_another_thread(opengl_lock));
    {
        // GL_NONE draws on the image alone.
        opengl_scope_class scope(image.get(), *window, GL_NONE, true, false);
        clear_to(0, 1, 1);
    }
    EXPECT_EQ(image->get_pixel(4, 4) & 0xFFFFFF, 0x00FFFFu);
    EXPECT_EQ(client_pixel(window, 4, 4), 0xFFFF00u);
}
