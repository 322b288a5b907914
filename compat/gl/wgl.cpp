// The rendering-context calls on device contexts, over the contexts and
// drawables of compat/gl.

#include "compat/gl/wgl.h"

#include "compat/gl/dc_gl_drawable.h"
#include "compat/gl/gl_context.h"
#include "compat/gl/gl_drawable.h"
#include "compat/gl/gl_errors.h"

#include <GL/osmesa.h>

#include <cstring>

namespace {

// The device context of this thread's last successful wglMakeCurrent; wglGetCurrentDC answers it
// only while a context is current.
thread_local HDC current_dc = nullptr;

// Wraps add_gl_swap_hint with the APIENTRY convention that PFNGLADDSWAPHINTRECTWINPROC declares
// for callers.
void APIENTRY add_swap_hint(GLint x, GLint y, GLsizei width, GLsizei height)
{
    add_gl_swap_hint(x, y, width, height);
}

}  // namespace

HGLRC wglCreateContext(HDC dc)
{
    gl_drawable* drawable = gl_drawable_of_dc(dc);
    if (drawable == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return create_gl_context_on(*drawable);
}

BOOL wglDeleteContext(HGLRC context)
{
    if (context == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return delete_gl_context(context) ? TRUE : FALSE;
}

BOOL wglMakeCurrent(HDC dc, HGLRC context)
{
    // A null context releases the thread's current context whatever dc is given, and this always
    // succeeds.
    if (context == nullptr) {
        make_gl_context_current(nullptr, nullptr);
        current_dc = nullptr;
        return TRUE;
    }
    gl_drawable* drawable = gl_drawable_of_dc(dc);
    if (drawable == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // On failure current_dc keeps its old value.
    if (!make_gl_context_current(drawable, context))
        return FALSE;
    current_dc = dc;
    return TRUE;
}

HGLRC wglGetCurrentContext()
{
    return current_gl_context();
}

HDC wglGetCurrentDC()
{
    return current_gl_context() != nullptr ? current_dc : nullptr;
}

BOOL wglShareLists(HGLRC source, HGLRC share)
{
    return share_gl_lists(source, share) ? TRUE : FALSE;
}

PROC wglGetProcAddress(LPCSTR name)
{
    if (name == nullptr)
        return nullptr;
    // Answered here, before OSMesa is asked for the name.
    if (std::strcmp(name, "glAddSwapHintRectWIN") == 0)
        return reinterpret_cast<PROC>(&add_swap_hint);
    return reinterpret_cast<PROC>(OSMesaGetProcAddress(name));
}

BOOL SwapBuffers(HDC dc)
{
    gl_drawable* drawable = gl_drawable_of_dc(dc);
    // A drawable with no pixel format yet cannot swap.
    if (drawable == nullptr || drawable->pixel_format == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return swap_gl_buffers(*drawable) ? TRUE : FALSE;
}
