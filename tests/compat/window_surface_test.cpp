/*
 * Checks how window contents reach pixels. It covers composing children into their parent,
 * presenting only the painted area, pacing paints against a manual clock, repainting after a move
 * or a scroll, resizing and saving pixel buffers, and painting when a parent is shown or its
 * client shrinks. Every window uses the window_test fixture's procedure, which fills each WM_PAINT
 * rectangle with the window's entry in colours(), so a colour read back through window_pixels
 * tells which window painted that pixel. Colours are written as 0x00RRGGBB.
 */
#include "window_test_support.h"

#include <png.h>

#include <cstdio>
#include <filesystem>

#include "compat/manual_clock.h"
#include "compat/presenter.h"
#include "compat/scroll_bars.h"
#include "compat/window_attributes.h"
#include "compat/window_styles.h"

using window_surface_test = window_test;

namespace {

constexpr uint32_t red = 0x00FF0000;
constexpr uint32_t green = 0x0000FF00;
constexpr uint32_t blue = 0x000000FF;

// Records what would be shown.
class recording_presenter : public presenter {
public:
    // Records each presented area and shows nothing, so tests can count presentations and check
    // their rectangles.
    void present(HWND top, const RECT& area) override { presented.push_back(area); }
    std::vector<RECT> presented;
};

}  // namespace

TEST_F(window_surface_test, children_are_composed_inside_their_parents_client_area)
{
    HWND top = make_top(0, 0, 100, 100);
    colours()[top] = red;
    HWND child = make_child(top, 10, 10, 40, 40);
    colours()[child] = green;
    // The grandchild spans top coordinates 40 to 80 but is clipped to its parent's 10 to 50, so
    // 49,49 is blue and 50,50 is the top's red.
    HWND grandchild = make_child(child, 30, 30, 40, 40);  // hangs out of its parent
    colours()[grandchild] = blue;
    // Style 0 leaves out WS_VISIBLE, so this child never shows and 65,65 stays red.
    HWND hidden = make_child(top, 60, 60, 20, 20, 0);
    colours()[hidden] = blue;
    run_until_idle();

    pixel_buffer pixels = window_pixels(top);
    struct row {
        int x, y;
        uint32_t expected;
    } rows[] = {{5, 5, red},    {10, 10, green}, {39, 39, green}, {40, 40, blue},
                {49, 49, blue}, {50, 50, red},   {65, 65, red},   {99, 99, red}};
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.x << "," << r.y);
        EXPECT_EQ(pixels.at(r.x, r.y), r.expected);
    }
    // The child's own pixels are its 40-wide area, showing the grandchild from child 30,30 on.
    pixel_buffer of_child = window_pixels(child);
    EXPECT_EQ(of_child.width(), 40);
    EXPECT_EQ(of_child.at(35, 35), blue);
}

TEST_F(window_surface_test, only_what_was_painted_is_presented)
{
    recording_presenter recorder;
    // install_presenter returns the presenter it replaces, which is put back at the end.
    presenter* previous = install_presenter(&recorder);
    HWND top = make_top(50, 50, 200, 150, WS_POPUP | WS_BORDER | WS_VISIBLE);
    run_until_idle();
    // Presentations from the first paint are dropped, so only the invalidation below is counted.
    recorder.presented.clear();
    RECT damaged{10, 20, 50, 50};
    InvalidateRect(top, &damaged, FALSE);
    run_until_idle();
    ASSERT_EQ(recorder.presented.size(), 1u);
    EXPECT_EQ(recorder.presented[0], (RECT{11, 21, 51, 51}));  // inside the one-pixel border
    install_presenter(previous);
}

TEST_F(window_surface_test, a_window_painted_again_within_a_frame_shows_its_last_paint_first)
{
    // A manual clock makes frame timing depend only on advance_manual_clock.
    install_manual_clock();
    recording_presenter recorder;
    presenter* previous = install_presenter(&recorder);
    HWND top = make_top(0, 0, 100, 100);
    run_until_idle();
    MSG taken;
    advance_manual_clock(100);
    InvalidateRect(top, nullptr, FALSE);
    ASSERT_TRUE(PeekMessageA(&taken, nullptr, 0, 0, PM_REMOVE));
    ASSERT_EQ(taken.message, static_cast<UINT>(WM_PAINT));
    DispatchMessageA(&taken);
    // The record is cleared after the first paint, so the one presentation counted below happens
    // while PeekMessageA takes the second WM_PAINT, before that paint is dispatched.
    recorder.presented.clear();
    // 10 ms later, well within a frame, a drag asks for the next paint.
    advance_manual_clock(10);
    InvalidateRect(top, nullptr, FALSE);
    ASSERT_TRUE(PeekMessageA(&taken, nullptr, 0, 0, PM_REMOVE));
    ASSERT_EQ(taken.message, static_cast<UINT>(WM_PAINT));
    EXPECT_EQ(recorder.presented.size(), 1u);
    DispatchMessageA(&taken);
    run_until_idle();
    install_presenter(previous);
    uninstall_manual_clock();
}

TEST_F(window_surface_test, moving_a_child_repaints_what_it_uncovered)
{
    HWND top = make_top(0, 0, 100, 100);
    colours()[top] = red;
    HWND child = make_child(top, 10, 10, 20, 20);
    colours()[child] = green;
    run_until_idle();
    log().clear();
    // Moving the child uncovers its old rectangle, 10,10 to 30,30, which the top must repaint red,
    // while the child paints green at 50,50.
    MoveWindow(child, 50, 50, 20, 20, TRUE);
    run_until_idle();
    ASSERT_FALSE(messages(top, WM_PAINT).empty());
    EXPECT_EQ(messages(top, WM_PAINT)[0].paint_rect, (RECT{10, 10, 30, 30}));
    pixel_buffer pixels = window_pixels(top);
    EXPECT_EQ(pixels.at(15, 15), red);
    EXPECT_EQ(pixels.at(55, 55), green);
}

TEST_F(window_surface_test, scrolling_moves_pixels_and_repaints_the_uncovered_strip)
{
    HWND top = make_top(0, 0, 50, 50);
    colours()[top] = red;
    run_until_idle();
    pixel_surface surface = window_surface(top);
    // The blue pixel is drawn straight onto the surface rather than by a paint, and the top's
    // colour becomes green, so moved pixels stay red or blue and only repainted ones turn green.
    surface.at(10, 20) = blue;
    colours()[top] = green;
    log().clear();
    // Scrolling up by 5 moves the pixel at 10,20 to 10,15 and brings the red from 10,25 to 10,20;
    // only the bottom strip from 45 to 50 is left to paint.
    ScrollWindow(top, 0, -5, nullptr, nullptr);
    run_until_idle();
    pixel_buffer pixels = window_pixels(top);
    EXPECT_EQ(pixels.at(10, 15), blue);
    EXPECT_EQ(pixels.at(10, 20), red);
    EXPECT_EQ(pixels.at(10, 47), green);
    ASSERT_EQ(messages(top, WM_PAINT).size(), 1u);
    EXPECT_EQ(messages(top, WM_PAINT)[0].paint_rect, (RECT{0, 45, 50, 50}));
}

// Buffers of a few megabytes live in storage of their own (large pages):
// growing into it and shrinking out of it keeps the overlap and fills the rest.
TEST_F(window_surface_test, a_buffer_resized_across_the_large_storage_keeps_its_overlap)
{
    const struct {
        int32_t width, height;
    } sizes[] = {{40, 30}, {1200, 1800}, {1300, 1900}, {900, 2500}, {40, 30}};
    pixel_buffer pixels(sizes[0].width, sizes[0].height, blue);
    pixels.surface().at(7, 5) = red;
    for (const auto& size : sizes) {
        pixels.resize(size.width, size.height, green);
        ASSERT_EQ(pixels.width(), size.width);
        ASSERT_EQ(pixels.pixels().size(), size_t(size.width) * size.height);
        // Each size here covers the first 40 x 30, so those pixels keep their values through every
        // resize, while new pixels take the fill colour.
        EXPECT_EQ(pixels.at(7, 5), red) << size.width << " x " << size.height;
        EXPECT_EQ(pixels.at(39, 29), blue) << size.width << " x " << size.height;
        // At 40 x 30 the last corner lies in the original area and is still blue, so the green
        // check is skipped.
        if (size.width > 40) {
            EXPECT_EQ(pixels.at(size.width - 1, size.height - 1), green) << size.width << " x " << size.height;
        }
    }
}

TEST_F(window_surface_test, a_saved_png_reads_back_the_same_pixels)
{
    pixel_buffer pixels(3, 2);
    pixels.surface().at(0, 0) = red;
    pixels.surface().at(1, 0) = green;
    pixels.surface().at(2, 1) = 0x00123456;
    std::string path = (std::filesystem::temp_directory_path() / "zolve_window_pixels.png").string();
    ASSERT_TRUE(save_png(path.c_str(), pixels));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    image.format = PNG_FORMAT_BGRA;
    // On a little-endian host, BGRA bytes read as a uint32 give 0xAARRGGBB, so masking off the
    // alpha leaves values comparable with the colours above.
    std::vector<uint32_t> read(image.width * image.height);
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, read.data(), 0, nullptr));
    ASSERT_EQ(image.width, 3u);
    EXPECT_EQ(read[0] & 0xFFFFFF, red);
    EXPECT_EQ(read[1] & 0xFFFFFF, green);
    // Index 5 is pixel 2,1 in a buffer 3 wide, read row by row.
    EXPECT_EQ(read[5] & 0xFFFFFF, 0x123456u);
    std::remove(path.c_str());
    // Saving into a folder that does not exist returns false.
    EXPECT_FALSE(save_png("/no/such/folder/x.png", pixels));
}

TEST_F(window_surface_test, showing_a_parent_paints_the_children_that_were_hidden_with_it)
{
    // WS_POPUP without WS_VISIBLE keeps the top hidden, so its child is not painted until
    // SW_SHOWNA shows the top.
    HWND top = make_top(0, 0, 100, 100, WS_POPUP);
    HWND child = make_child(top, 10, 10, 20, 20);
    colours()[child] = green;
    run_until_idle();
    EXPECT_TRUE(messages(child, WM_PAINT).empty());
    ShowWindow(top, SW_SHOWNA);
    run_until_idle();
    EXPECT_EQ(messages(child, WM_PAINT).size(), 1u);
    EXPECT_EQ(window_pixels(top).at(15, 15), green);
}

TEST_F(window_surface_test, a_waiting_paint_stays_inside_a_client_area_that_shrank)
{
    struct shrink_case {
        const char* name;
        void (*shrink)(HWND);
    };
    const shrink_case cases[] = {
        {"smaller window", [](HWND w) { MoveWindow(w, 0, 0, 60, 40, TRUE); }},
        {"frame changed",
         [](HWND w) {
             SetWindowLongA(w, GWL_STYLE, GetWindowLongA(w, GWL_STYLE) | WS_CAPTION);
             SetWindowPos(w, nullptr, 0, 0, 0, 0,
                          SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
         }},
        {"scroll bar shown",
         [](HWND w) { ShowScrollBar(w, SB_HORZ, TRUE); }},
    };
    // Each case invalidates the whole 100 x 100 client and then shrinks it before the paint runs;
    // every WM_PAINT rectangle must lie inside the new client, which IntersectRect confirms by
    // returning it unchanged.
    for (const shrink_case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND top = make_top(0, 0, 100, 100);
        run_until_idle();
        log().clear();
        InvalidateRect(top, nullptr, TRUE);
        c.shrink(top);
        run_until_idle();  // the recording window fills its paint rectangle
        RECT client;
        GetClientRect(top, &client);
        ASSERT_LT(client.bottom, 100);
        for (const logged_message& paint : messages(top, WM_PAINT)) {
            RECT inside;
            IntersectRect(&inside, &paint.paint_rect, &client);
            EXPECT_EQ(inside, paint.paint_rect);
        }
        DestroyWindow(top);
    }
}
