/*
 * Checks device contexts tied to windows, using the window_test fixture. GetDC draws in client
 * coordinates and shows the change on release. GetWindowDC covers the frame. A paint context stays
 * within the invalid area. The screen context measures text and makes 32-bit bitmaps. A kept
 * context follows its window's pixels across resizes and draws nothing once the window is
 * destroyed. recording_presenter captures the areas shown so a test can check where presenting
 * began.
 */
#include "compat/window_test_support.h"

#include "compat/gdi/gdi.h"
#include "compat/gdi/window_dc.h"
#include "compat/presenter.h"
#include "compat/window_styles.h"

using window_dc_test = window_test;

namespace {

constexpr uint32_t red = 0x00FF0000;
constexpr uint32_t blue = 0x000000FF;

// Paints its whole client area blue through the paint context, once with
// the selected clip and once with the clip taken away.
LRESULT painting_window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message != WM_PAINT)
        return DefWindowProcA(window, message, wparam, lparam);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT all{0, 0, 1000, 1000};
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(dc, &all, brush);
    // Removing the selected clip must not widen painting past the update area; the repaint test
    // relies on the second fill staying inside it.
    SelectClipRgn(dc, nullptr);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    EndPaint(window, &paint);
    return 0;
}

HWND make_painting_window(int width, int height)
{
    // The static initialiser registers the class once, on the first call.
    static bool registered = [] {
        WNDCLASSA c;
        c.lpfnWndProc = painting_window_procedure;
        c.lpszClassName = "gdi painting window";
        RegisterClassA(&c);
        return true;
    }();
    (void)registered;
    return CreateWindowExA(0, "gdi painting window", "", WS_POPUP | WS_BORDER | WS_VISIBLE, 0, 0, width,
                           height, nullptr, nullptr, nullptr, nullptr);
}

class recording_presenter : public presenter {
public:
    // Records each presented area in order, so a test can read where showing began.
    void present(HWND, const RECT& area) override { presented.push_back(area); }
    std::vector<RECT> presented;
};

}  // namespace

TEST_F(window_dc_test, get_dc_draws_in_client_coordinates_and_release_shows_it)
{
    HWND top = make_top(0, 0, 40, 30, WS_POPUP | WS_BORDER | WS_VISIBLE);
    colours()[top] = red;
    run_until_idle();
    recording_presenter recorder;
    presenter* previous = install_presenter(&recorder);
    HDC dc = GetDC(top);
    ASSERT_NE(dc, nullptr);
    RECT r{0, 0, 3, 2};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // The context belongs to top, so releasing it for no window fails with 0.
    EXPECT_EQ(ReleaseDC(nullptr, dc), 0);  // not its window
    EXPECT_EQ(ReleaseDC(top, dc), 1);
    run_until_idle();
    install_presenter(previous);
    pixel_buffer pixels = window_pixels(top, true);
    // In the frame-inclusive pixels, client (0,0) sits at (1,1), so the 3 x 2 white fill covers
    // (1,1) to (3,2) and (4,3) keeps the window's red.
    EXPECT_EQ(pixels.at(1, 1), 0x00FFFFFFu);  // inside the one-pixel border
    EXPECT_EQ(pixels.at(3, 2), 0x00FFFFFFu);
    EXPECT_EQ(pixels.at(4, 3), red);
    ASSERT_FALSE(recorder.presented.empty());
    // The first presented area starts at the client origin, which is (1,1) in window pixels.
    EXPECT_EQ(recorder.presented[0].left, 1);
    EXPECT_EQ(recorder.presented[0].top, 1);
}

TEST_F(window_dc_test, window_dc_covers_the_frame)
{
    HWND top = make_top(0, 0, 20, 20, WS_POPUP | WS_BORDER | WS_VISIBLE);
    run_until_idle();
    HDC dc = GetWindowDC(top);
    // The window context spans the whole 20-pixel window, so its (0,0) is the border pixel.
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 20);
    SetPixel(dc, 0, 0, RGB(0, 0, 255));
    ReleaseDC(top, dc);
    run_until_idle();
    EXPECT_EQ(window_pixels(top, true).at(0, 0), blue);
}

TEST_F(window_dc_test, paint_context_keeps_to_the_area_being_painted)
{
    HWND top = make_painting_window(40, 30);
    run_until_idle();
    pixel_buffer before = window_pixels(top);
    EXPECT_EQ(before.at(5, 5), blue);
    // Paint a red square over it by hand, then repaint only a part.
    HDC dc = GetDC(top);
    RECT square{0, 0, 20, 20};
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &square, brush);
    DeleteObject(brush);
    ReleaseDC(top, dc);
    RECT part{0, 0, 10, 10};
    InvalidateRect(top, &part, FALSE);
    run_until_idle();
    pixel_buffer after = window_pixels(top);
    // Only the invalidated 10 x 10 part is repainted blue; (15,15) keeps the hand-drawn red, and
    // (25,25) was never red.
    EXPECT_EQ(after.at(5, 5), blue);
    EXPECT_EQ(after.at(15, 15), red);
    EXPECT_EQ(after.at(25, 25), blue);
}

TEST_F(window_dc_test, screen_context_measures_text)
{
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    SelectObject(screen, GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint32A(screen, "Text", 4, &size));
    EXPECT_GT(size.cx, 0);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 4, 4);
    BITMAP b{};
    GetObjectA(bitmap, sizeof b, &b);
    // A bitmap compatible with the screen has 32 bits per pixel.
    EXPECT_EQ(b.bmBitsPixel, 32);
    DeleteObject(bitmap);
    DeleteDC(memory);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
    // A handle that names no window gives no context.
    EXPECT_EQ(GetDC(reinterpret_cast<HWND>(uintptr_t(16))), nullptr);
}

TEST_F(window_dc_test, a_kept_context_follows_the_window_through_resizes)
{
    // The window's pixels are remade at each size change while the program
    // keeps its context: drawing must reach the new pixels, never the freed ones.
    HWND top = make_top(0, 0, 50, 50);
    colours()[top] = 0x00FF0000;
    run_until_idle();
    HDC dc = GetDC(top);
    RECT all{0, 0, 150, 150};
    MoveWindow(top, 0, 0, 200, 200, TRUE);
    run_until_idle();
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // After growing to 200, the fill reaches (120,120) in the new pixels, while (170,170), beyond
    // the 150-pixel fill, keeps the window's red.
    EXPECT_EQ(window_pixels(top).at(120, 120), 0u);
    EXPECT_EQ(window_pixels(top).at(170, 170), 0x00FF0000u);
    MoveWindow(top, 0, 0, 20, 20, TRUE);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    // No run_until_idle follows the shrink, yet the fill must already land in the 20 x 20 pixels.
    EXPECT_EQ(window_pixels(top).at(19, 19), 0x808080u);
    DestroyWindow(top);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));  // a gone window draws nothing
    // Release still reports success for a context whose window is gone.
    EXPECT_EQ(ReleaseDC(top, dc), 1);
}
