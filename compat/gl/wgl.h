#pragma once
// Rendering contexts on device contexts: pixel formats, making contexts
// current, swapping, display lists of font glyphs. Windows get a
// double-buffered format whose swap copies (the back buffer keeps its
// pixels), bitmaps a single-buffered one; neither is accelerated.

#include "compat/gl/gl.h"
#include "compat/win_types.h"

using HGLRC = struct gl_context*;
using PROC = void (*)();

struct PIXELFORMATDESCRIPTOR {
    WORD nSize = sizeof(PIXELFORMATDESCRIPTOR);
    WORD nVersion = 1;
    DWORD dwFlags = 0;
    BYTE iPixelType = 0;
    BYTE cColorBits = 0;
    BYTE cRedBits = 0;
    BYTE cRedShift = 0;
    BYTE cGreenBits = 0;
    BYTE cGreenShift = 0;
    BYTE cBlueBits = 0;
    BYTE cBlueShift = 0;
    BYTE cAlphaBits = 0;
    BYTE cAlphaShift = 0;
    BYTE cAccumBits = 0;
    BYTE cAccumRedBits = 0;
    BYTE cAccumGreenBits = 0;
    BYTE cAccumBlueBits = 0;
    BYTE cAccumAlphaBits = 0;
    BYTE cDepthBits = 0;
    BYTE cStencilBits = 0;
    BYTE cAuxBuffers = 0;
    BYTE iLayerType = 0;
    BYTE bReserved = 0;
    DWORD dwLayerMask = 0;
    DWORD dwVisibleMask = 0;
    DWORD dwDamageMask = 0;
};

constexpr DWORD PFD_DOUBLEBUFFER = 0x1;
constexpr DWORD PFD_STEREO = 0x2;
constexpr DWORD PFD_DRAW_TO_WINDOW = 0x4;
constexpr DWORD PFD_DRAW_TO_BITMAP = 0x8;
constexpr DWORD PFD_SUPPORT_GDI = 0x10;
constexpr DWORD PFD_SUPPORT_OPENGL = 0x20;
constexpr DWORD PFD_GENERIC_FORMAT = 0x40;
constexpr DWORD PFD_SWAP_EXCHANGE = 0x200;
constexpr DWORD PFD_SWAP_COPY = 0x400;
constexpr DWORD PFD_GENERIC_ACCELERATED = 0x1000;
constexpr BYTE PFD_TYPE_RGBA = 0;
constexpr BYTE PFD_MAIN_PLANE = 0;

// The format closest to the request: the bitmap format when it asks to draw
// to bitmaps, else the window format; 0 without a descriptor.
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* wanted);
// Fills the descriptor of format `index` (1-based) and answers how many
// formats there are; 0 for an index out of range.
int DescribePixelFormat(HDC dc, int index, UINT size, PIXELFORMATDESCRIPTOR* descriptor);
// Once per window or bitmap: a second, different format fails. Windows take
// the window format, 32-bit DIB sections the bitmap format.
BOOL SetPixelFormat(HDC dc, int index, const PIXELFORMATDESCRIPTOR* descriptor);
int GetPixelFormat(HDC dc);

HGLRC wglCreateContext(HDC dc);
BOOL wglDeleteContext(HGLRC context);
BOOL wglMakeCurrent(HDC dc, HGLRC context);
HGLRC wglGetCurrentContext();
HDC wglGetCurrentDC();
BOOL wglShareLists(HGLRC source, HGLRC share);
// "glAddSwapHintRectWIN" and OpenGL's own entry points.
PROC wglGetProcAddress(LPCSTR name);
BOOL SwapBuffers(HDC dc);
// Display lists list_base + i drawing character first + i of the context's
// font as a bitmap at the raster position (on the baseline), moving it on.
BOOL wglUseFontBitmapsA(HDC dc, DWORD first, DWORD count, DWORD list_base);

// Copies only these rectangles (OpenGL window coordinates) at the next swap
// of the current context's window; reached through wglGetProcAddress.
using PFNGLADDSWAPHINTRECTWINPROC = void(APIENTRY*)(GLint x, GLint y, GLsizei width, GLsizei height);
