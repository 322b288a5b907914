/*
 * Tests the WGL layer: choosing, describing and setting pixel formats, creating contexts and
 * making them current, and where OpenGL drawing lands. A window shows GL drawing only after
 * SwapBuffers, a DIB section keeps GDI-painted pixels that GL does not draw over, and font bitmap
 * lists draw the same ink that GDI text does. Window tests run in the wgl_window fixture, which
 * makes windows and runs their queue, while the helpers here build the two format requests and a
 * context on a DC. Each test makes its context current before any GL call, and most release it
 * with wglMakeCurrent(nullptr, nullptr) before deleting it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "compat/gdi/gdi.h"
#include "compat/gdi/gdi_canvas.h"
#include "compat/gdi/window_dc.h"
#include "compat/gl/gl_errors.h"
#include "compat/gl/wgl.h"
#include "compat/window_test_support.h"
#include "gl_test_support.h"

using wgl_window = window_test;

namespace {

// Held as 0x00RRGGBB with a zero top byte, because the tests expect GDI painting to leave alpha at
// zero, while OpenGL writes opaque colours with an alpha of 0xFF.
constexpr uint32_t painted = 0x00336699u;

// Asks for a double-buffered window format whose swap copies the back buffer; the window test
// below finds that a DC given this request reports format 1.
PIXELFORMATDESCRIPTOR window_request()
{
    PIXELFORMATDESCRIPTOR wanted;
    wanted.dwFlags = PFD_SWAP_COPY | PFD_DOUBLEBUFFER;
    return wanted;
}

// Asks for a format that draws into a bitmap with 32-bit RGBA colour. A window DC refuses the
// format chosen for this request, which keeps it apart from the window format.
PIXELFORMATDESCRIPTOR bitmap_request()
{
    PIXELFORMATDESCRIPTOR wanted;
    wanted.dwFlags = PFD_DRAW_TO_BITMAP;
    wanted.iPixelType = PFD_TYPE_RGBA;
    wanted.cColorBits = 32;
    wanted.cDepthBits = 32;
    return wanted;
}

// Chooses, sets and then creates, in that order, because wglCreateContext returns null on a DC
// that has no format yet. Failures are only non-fatal expectations, so the result can still be
// null, and callers ASSERT on wglMakeCurrent.
HGLRC context_on(HDC dc, const PIXELFORMATDESCRIPTOR& wanted)
{
    int format = ChoosePixelFormat(dc, &wanted);
    EXPECT_NE(format, 0);
    EXPECT_TRUE(SetPixelFormat(dc, format, &wanted));
    HGLRC context = wglCreateContext(dc);
    EXPECT_NE(context, nullptr);
    return context;
}

// Reads the window's shown surface at the client area's offset, so x and y count from the client's
// top left; GL drawing that has not been swapped is not visible here.
uint32_t client_pixel(HWND window, int x, int y)
{
    pixel_surface surface = window_surface(window);
    RECT client = client_area_of_surface(window);
    return surface.at(client.left + x, client.top + y);
}

}  // namespace

// Format numbers start at 1. DescribePixelFormat returns the number of formats, 2, for a valid
// number and 0 for 0 or 3. The window format has a depth of 24 bits even though its request asks
// for none.
TEST(wgl, pixel_formats_copy_on_swap_and_are_not_accelerated)
{
    PIXELFORMATDESCRIPTOR wanted = window_request();
    int window_format = ChoosePixelFormat(nullptr, &wanted);
    wanted = bitmap_request();
    int bitmap_format = ChoosePixelFormat(nullptr, &wanted);
    EXPECT_NE(window_format, bitmap_format);

    PIXELFORMATDESCRIPTOR format;
    EXPECT_EQ(DescribePixelFormat(nullptr, window_format, sizeof format, &format), 2);
    EXPECT_EQ(format.dwFlags & (PFD_DOUBLEBUFFER | PFD_SWAP_COPY | PFD_DRAW_TO_WINDOW),
              PFD_DOUBLEBUFFER | PFD_SWAP_COPY | PFD_DRAW_TO_WINDOW);
    EXPECT_EQ(format.dwFlags & PFD_GENERIC_ACCELERATED, 0u);
    EXPECT_EQ(format.cDepthBits, 24);
    EXPECT_EQ(DescribePixelFormat(nullptr, bitmap_format, sizeof format, &format), 2);
    EXPECT_EQ(format.dwFlags & (PFD_DOUBLEBUFFER | PFD_DRAW_TO_BITMAP), PFD_DRAW_TO_BITMAP);
    EXPECT_EQ(format.cColorBits, 32);

    EXPECT_EQ(DescribePixelFormat(nullptr, 0, sizeof format, &format), 0);
    EXPECT_EQ(DescribePixelFormat(nullptr, 3, sizeof format, &format), 0);
    // The error comes from the failed call that asked for format 3.
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PIXEL_FORMAT);
    EXPECT_EQ(ChoosePixelFormat(nullptr, nullptr), 0);
}

TEST_F(wgl_window, a_window_shows_what_was_drawn_after_the_swap)
{
    HWND window = make_top(0, 0, 48, 32);
    // Sets the colour the fixture paints this window with; run_until_idle lets that first paint
    // fill the surface before GL draws anything.
    colours()[window] = painted;
    run_until_idle();
    HDC dc = GetDC(window);
    HGLRC context = context_on(dc, window_request());
    ASSERT_TRUE(wglMakeCurrent(dc, context));
    EXPECT_EQ(wglGetCurrentContext(), context);
    EXPECT_EQ(wglGetCurrentDC(), dc);
    EXPECT_EQ(GetPixelFormat(dc), 1);

    pixel_projection(48, 32);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 1, 1);
    draw_row_line(10, 0, 47);
    // glFinish completes the drawing in the back buffer, but the window still shows the painted
    // pixels until the swap.
    glFinish();
    EXPECT_EQ(client_pixel(window, 5, 10), painted);
    EXPECT_EQ(client_pixel(window, 5, 11), painted);

    // After the copy swap, row 10 holds the white line and every other pixel, down to the far
    // corner 47,31, holds the red clear colour.
    EXPECT_TRUE(SwapBuffers(dc));
    EXPECT_EQ(client_pixel(window, 5, 10), opaque_white);
    EXPECT_EQ(client_pixel(window, 5, 11), opaque_red);
    EXPECT_EQ(client_pixel(window, 47, 31), opaque_red);

    // The swap hint reached through its name limits the next swap.
    auto add_hint = reinterpret_cast<PFNGLADDSWAPHINTRECTWINPROC>(wglGetProcAddress("glAddSwapHintRectWIN"));
    ASSERT_NE(add_hint, nullptr);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    add_hint(0, 0, 4, 4);  // the bottom-left corner
    EXPECT_TRUE(SwapBuffers(dc));
    // With a height of 32, the hint's GL rows 0 to 3 counted from the bottom are client rows 28 to
    // 31, in columns 0 to 3. Only that square turns blue; column 4 and row 27 keep the red from
    // the previous swap.
    EXPECT_EQ(client_pixel(window, 0, 31), 0xFF0000FFu);
    EXPECT_EQ(client_pixel(window, 3, 28), 0xFF0000FFu);
    EXPECT_EQ(client_pixel(window, 4, 28), opaque_red);
    EXPECT_EQ(client_pixel(window, 0, 27), opaque_red);

    // The context is released before it is deleted, and afterwards no DC is current either.
    EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
    EXPECT_EQ(wglGetCurrentDC(), nullptr);
    EXPECT_TRUE(wglDeleteContext(context));
    ReleaseDC(window, dc);
}

TEST_F(wgl_window, formats_are_set_once_and_must_fit_the_target)
{
    HWND window = make_top(0, 0, 20, 20);
    HDC dc = GetDC(window);
    EXPECT_EQ(wglCreateContext(dc), nullptr);  // no format yet
    PIXELFORMATDESCRIPTOR wanted = bitmap_request();
    // A bitmap format does not fit a window DC, so it is refused with ERROR_INVALID_PIXEL_FORMAT.
    EXPECT_FALSE(SetPixelFormat(dc, ChoosePixelFormat(dc, &wanted), &wanted));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PIXEL_FORMAT);
    wanted = window_request();
    // Once a format is set, setting the same one again succeeds, but a different one (2) fails.
    EXPECT_TRUE(SetPixelFormat(dc, 1, &wanted));
    EXPECT_TRUE(SetPixelFormat(dc, 1, &wanted));
    EXPECT_FALSE(SetPixelFormat(dc, 2, &wanted));
    ReleaseDC(window, dc);

    // A second context on the window finds its format.
    HDC again = GetDC(window);
    // The format stays with the window, not with the released DC.
    EXPECT_EQ(GetPixelFormat(again), 1);
    ReleaseDC(window, again);

    gdi_canvas canvas(8, 8);
    // The canvas DC refuses the window format.
    EXPECT_FALSE(SetPixelFormat(canvas.dc, 1, &wanted));
    HDC metafile_like = CreateCompatibleDC(nullptr);  // holds the stock one-bit bitmap
    // The bitmap format also fails here, so a format must fit the bitmap actually selected into
    // the DC.
    EXPECT_FALSE(SetPixelFormat(metafile_like, 2, &wanted));
    DeleteDC(metafile_like);
}

// Destroying the window drops the context from being current, and the context can still be deleted
// afterwards.
TEST_F(wgl_window, a_destroyed_window_lets_its_context_go)
{
    HWND window = make_top(0, 0, 20, 20);
    HDC dc = GetDC(window);
    HGLRC context = context_on(dc, window_request());
    ASSERT_TRUE(wglMakeCurrent(dc, context));
    ReleaseDC(window, dc);
    DestroyWindow(window);
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_TRUE(wglDeleteContext(context));
}

TEST(wgl, lines_on_a_dib_section_keep_the_painters_pixels)
{
    // The first pass clears to opaque black and releases the context, so that GDI paints onto GL's
    // pixels in between.
    gdi_canvas canvas(30, 20, 0);
    HGLRC context = context_on(canvas.dc, bitmap_request());
    ASSERT_TRUE(wglMakeCurrent(canvas.dc, context));
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    wglMakeCurrent(nullptr, nullptr);

    // The painter fills a band, then OpenGL draws a line through it.
    RECT band{0, 5, 30, 15};
    HBRUSH brush = CreateSolidBrush(RGB(0x33, 0x66, 0x99));
    FillRect(canvas.dc, &band, brush);
    DeleteObject(brush);
    ASSERT_TRUE(wglMakeCurrent(canvas.dc, context));
    pixel_projection(30, 20);
    glColor3f(1, 1, 1);
    draw_row_line(10, 0, 29);
    glFinish();
    wglMakeCurrent(nullptr, nullptr);
    for (int y = 0; y < 20; ++y) {
        // Row 10 is the GL line, rows 5 to 14 keep the brush colour, and the rest keep the black
        // clear, so making the context current again leaves GDI's band untouched.
        uint32_t expected = y == 10 ? opaque_white : (y >= 5 && y < 15) ? painted : opaque_black;
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(canvas.at(x, y), expected) << x << "," << y;
    }
    wglDeleteContext(context);
}

TEST(wgl, font_bitmaps_draw_the_glyphs_where_the_raster_position_is)
{
    const char* text = "Zolve 3D";
    const int x = 6;
    const int baseline = 24;
    HFONT font = CreateFontA(-16, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");

    // What the painter draws for the string, pen on the baseline.
    gdi_canvas painter(120, 36, 0);
    SelectObject(painter.dc, font);
    SetTextAlign(painter.dc, TA_BASELINE | TA_LEFT);
    SetBkMode(painter.dc, TRANSPARENT);
    SetTextColor(painter.dc, RGB(255, 255, 255));
    TextOutA(painter.dc, x, baseline, text, static_cast<int>(std::strlen(text)));
    // The check that more than 20 ink pixels exist keeps the later comparison from passing when
    // almost nothing is drawn.
    std::vector<std::string> expected = painter.pixels_not(0);
    ASSERT_GT(expected.size(), 20u);

    gdi_canvas canvas(120, 36, 0);
    // The font goes into the canvas DC before wglUseFontBitmapsA, which builds its glyph bitmaps
    // from the DC's selected font.
    HGDIOBJ previous_font = SelectObject(canvas.dc, font);
    HGLRC context = context_on(canvas.dc, bitmap_request());
    ASSERT_TRUE(wglMakeCurrent(canvas.dc, context));
    GLuint lists = glGenLists(256);
    ASSERT_TRUE(wglUseFontBitmapsA(canvas.dc, 0, 256, lists));
    pixel_projection(120, 36);
    // A clear to all zero matches the painter canvas's zero background, so pixels_not(0) compares
    // only ink.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor4f(1, 1, 1, 1);
    // The raster position sits on the pen's spot on the baseline, as TA_BASELINE | TA_LEFT puts it
    // for TextOutA.
    glRasterPos2i(x, baseline);
    glListBase(lists);
    // With glListBase set to lists, each byte c of the text calls list lists + c, for one list per
    // code from 0 to 255. Each glyph bitmap moves the raster position on to the next glyph.
    glCallLists(static_cast<GLsizei>(std::strlen(text)), GL_UNSIGNED_BYTE, text);
    glFinish();
    EXPECT_EQ(canvas.pixels_not(0), expected);
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context);
    SelectObject(canvas.dc, previous_font);
    DeleteObject(font);
}
