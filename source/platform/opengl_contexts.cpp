/*
 * Creates and switches WGL contexts for windows and offscreen bitmaps. choose_gl_pixel_format
 * picks a pixel format by kind, sets it on the DC, creates the context and reports what was
 * chosen. Kind 0 asks for a double-buffered window format, trying copy-swap first when asked; kind
 * 1 asks for a 32-bit RGBA bitmap format with 32 depth bits. begin_gl_on_window takes the global
 * OpenGL lock into a thread-local list, readies the window's DC and context and pushes all GL
 * state. end_gl_on_window pops that state, releases the DC and drops the lock, so the two calls
 * must pair on one thread.
 */
#include "platform/opengl_contexts.h"

#include <memory>
#include <vector>

#include "compat/CWnd.h"
#include "compat/gdi/window_dc.h"
#include "compat/gl/gl.h"
#include "compat/gl/gl_context.h"
#include "compat/gl/wgl.h"
#include "foundation/errors.h"
#include "foundation/lock_guard.h"
#include "foundation/opengl_lock.h"
#include "foundation/preference_values.h"
#include "platform/ktoffscreen_class.h"
#include "platform/ktwindow_class.h"

namespace {

// Held from begin_gl_on_window to end_gl_on_window on the thread that drew.
thread_local std::vector<std::unique_ptr<lock_guard>> window_gl_holds;

PIXELFORMATDESCRIPTOR descriptor_with(DWORD flags)
{
    PIXELFORMATDESCRIPTOR wanted;
    wanted.dwFlags = flags;
    return wanted;
}

}  // namespace

HGLRC choose_gl_pixel_format(bool copy_swap_wanted, HDC dc, int32_t kind, gl_format_report* report)
{
    PIXELFORMATDESCRIPTOR wanted;
    int format = 0;
    if (kind == 0) {
        // Copy-swap is tried only when both the caller and the preferences ask for it. If no
        // format matches, plain double buffering is tried next.
        if (copy_swap_wanted && preference_values.copy_swap) {
            wanted = descriptor_with(PFD_SWAP_COPY | PFD_DOUBLEBUFFER);
            format = ChoosePixelFormat(dc, &wanted);
        }
        if (format == 0) {
            wanted = descriptor_with(PFD_DOUBLEBUFFER);
            format = ChoosePixelFormat(dc, &wanted);
        }
    } else if (kind == 1) {
        wanted = descriptor_with(PFD_DRAW_TO_BITMAP);
        wanted.iPixelType = PFD_TYPE_RGBA;
        wanted.cColorBits = 32;
        wanted.cDepthBits = 32;
        format = ChoosePixelFormat(dc, &wanted);
    } else {
        throw zolve_error(414, "opengl_contexts", __LINE__);
    }
    // A format of 0 from ChoosePixelFormat means no format matched.
    if (format == 0)
        throw zolve_error(414, "opengl_contexts", __LINE__);
    // The chosen format is described and that description is set, because ChoosePixelFormat
    // returns the closest match, which need not carry the wanted flags.
    PIXELFORMATDESCRIPTOR chosen;
    if (DescribePixelFormat(dc, format, sizeof chosen, &chosen) == 0)
        throw zolve_error(414, "opengl_contexts", __LINE__);
    if (!SetPixelFormat(dc, format, &chosen))
        throw zolve_error(414, "opengl_contexts", __LINE__);
    HGLRC context = wglCreateContext(dc);
    if (!context)
        throw zolve_error(414, "opengl_contexts", __LINE__);
    if (report) {
        // Every reported value comes from the chosen format. not_accelerated is 1 whenever the
        // chosen flags lack PFD_GENERIC_ACCELERATED.
        report->copy_swap = (chosen.dwFlags & PFD_SWAP_COPY) ? 1 : 0;
        report->not_accelerated = (chosen.dwFlags & PFD_GENERIC_ACCELERATED) ? 0 : 1;
        report->depth_bits = chosen.cDepthBits;
    }
    return context;
}

HGLRC create_window_gl_context(ktwindow_class& window, int32_t kind)
{
    // The DC is fetched only when gl_dc is empty and is then kept there. A window with no host
    // window throws 414.
    if (!window.gl_dc) {
        HWND host = window.host_window();
        window.gl_dc = host ? GetDC(host) : nullptr;
        if (!window.gl_dc)
            throw zolve_error(414, "opengl_contexts", __LINE__);
    }
    gl_format_report report;
    // The window records the context and what the chosen format actually gave it.
    window.gl_context = choose_gl_pixel_format(window.copy_swap_wanted != 0, window.gl_dc, kind, &report);
    window.copy_swap = report.copy_swap;
    window.not_accelerated = report.not_accelerated;
    window.depth_bits = report.depth_bits;
    return window.gl_context;
}

HGLRC create_offscreen_gl_context(ktoffscreen_class& offscreen)
{
    // Offscreen contexts use kind 1 on the bitmap's memory DC, with no copy-swap and no report.
    return choose_gl_pixel_format(false, offscreen.memory_dc(), 1, nullptr);
}

bool make_gl_current(HDC dc, HGLRC context)
{
    return wglMakeCurrent(dc, context) != FALSE;
}

bool make_window_gl_current(ktwindow_class& window, HGLRC context)
{
    return make_gl_current(window.gl_dc, context);
}

bool swap_window_gl_buffers(ktwindow_class& window)
{
    if (!window.gl_dc)
        throw zolve_error(414, "opengl_contexts", __LINE__);
    return SwapBuffers(window.gl_dc) != FALSE;
}

void begin_gl_on_window(ktwindow_class& window, int32_t kind)
{
    // The lock is held before the DC or the context is touched.
    window_gl_holds.push_back(std::make_unique<lock_guard>(&opengl_lock, "opengl_contexts", __LINE__));
    try {
        HWND host = window.host_window();
        if (!window.gl_dc)
            window.gl_dc = host ? GetDC(host) : nullptr;
        if (!window.gl_dc)
            throw zolve_error(414, "opengl_contexts", __LINE__);
        if (!window.gl_context)
            create_window_gl_context(window, kind);
        if (!make_window_gl_current(window, window.gl_context))
            throw zolve_error(414, "opengl_contexts", __LINE__);
    } catch (...) {
        // Left held, the lock would stop every other thread's OpenGL drawing.
        if (window.gl_dc) {
            // On failure the DC is released as well, so the next begin fetches a fresh one.
            ReleaseDC(window.host_window(), window.gl_dc);
            window.gl_dc = nullptr;
        }
        window_gl_holds.pop_back();
        throw;
    }
    // All server and client state is pushed, and end_gl_on_window pops it in reverse order to
    // restore it.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    glDisable(GL_SCISSOR_TEST);
}

void end_gl_on_window(ktwindow_class& window)
{
    // Ending without a context or a DC throws 414 before any state is popped.
    if (!window.gl_context || !window.gl_dc)
        throw zolve_error(414, "opengl_contexts", __LINE__);
    glPopClientAttrib();
    glPopAttrib();
    wglMakeCurrent(nullptr, nullptr);
    // The DC is released on every end, so the next begin_gl_on_window fetches it again.
    ReleaseDC(window.host_window(), window.gl_dc);
    window.gl_dc = nullptr;
    if (!window_gl_holds.empty())
        window_gl_holds.pop_back();
}
