// The two pixel formats, as DescribePixelFormat tells them, and choosing
// and setting them.

#include "compat/gl/dc_gl_drawable.h"
#include "compat/gl/gl_context.h"
#include "compat/gl/gl_drawable.h"
#include "compat/gl/gl_errors.h"
#include "compat/gl/wgl.h"

namespace {

// Both formats are 32-bit with red at bit 16, green at 8, blue at 0 and alpha at 24, plus 24 depth
// and 8 stencil bits. Only the flags differ: the window format is double-buffered with swap copy,
// and the other draws to bitmaps with GDI. Fields not set here keep the struct's defaults.
PIXELFORMATDESCRIPTOR describe(int index)
{
    PIXELFORMATDESCRIPTOR format;
    format.dwFlags = PFD_SUPPORT_OPENGL | PFD_GENERIC_FORMAT;
    if (index == gl_window_pixel_format)
        format.dwFlags |= PFD_DRAW_TO_WINDOW | PFD_DOUBLEBUFFER | PFD_SWAP_COPY;
    else
        format.dwFlags |= PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI;
    format.iPixelType = PFD_TYPE_RGBA;
    format.cColorBits = 32;
    format.cRedBits = format.cGreenBits = format.cBlueBits = format.cAlphaBits = 8;
    format.cRedShift = 16;
    format.cGreenShift = 8;
    format.cBlueShift = 0;
    format.cAlphaShift = 24;
    format.cDepthBits = 24;
    format.cStencilBits = 8;
    format.iLayerType = PFD_MAIN_PLANE;
    return format;
}

bool drawable_takes(const gl_drawable& drawable, int index)
{
    // A double-buffered drawable accepts only the window format, and any other drawable accepts
    // only the bitmap format.
    return drawable.double_buffered ? index == gl_window_pixel_format : index == gl_bitmap_pixel_format;
}

}  // namespace

int ChoosePixelFormat(HDC, const PIXELFORMATDESCRIPTOR* wanted)
{
    if (wanted == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The device context is not looked at; any request without the bitmap flag gets the window
    // format.
    return (wanted->dwFlags & PFD_DRAW_TO_BITMAP) ? gl_bitmap_pixel_format : gl_window_pixel_format;
}

int DescribePixelFormat(HDC, int index, UINT size, PIXELFORMATDESCRIPTOR* descriptor)
{
    if (index < 1 || index > gl_pixel_format_count) {
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
        return 0;
    }
    // A null or too-small descriptor is left unwritten, but the count is still answered, so
    // callers can ask for it alone.
    if (descriptor != nullptr && size >= sizeof(PIXELFORMATDESCRIPTOR))
        *descriptor = describe(index);
    return gl_pixel_format_count;
}

BOOL SetPixelFormat(HDC dc, int index, const PIXELFORMATDESCRIPTOR*)
{
    gl_drawable* drawable = gl_drawable_of_dc(dc);
    if (drawable == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // A pixel_format of 0 means none has been set yet. Setting the same index again succeeds, but
    // a different index after the first fails.
    if (!drawable_takes(*drawable, index) ||
        (drawable->pixel_format != 0 && drawable->pixel_format != index)) {
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
        return FALSE;
    }
    drawable->pixel_format = index;
    return TRUE;
}

int GetPixelFormat(HDC dc)
{
    gl_drawable* drawable = gl_drawable_of_dc(dc);
    // Answers 0, with an error, until SetPixelFormat has succeeded on this drawable.
    if (drawable == nullptr || drawable->pixel_format == 0) {
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
        return 0;
    }
    return drawable->pixel_format;
}
