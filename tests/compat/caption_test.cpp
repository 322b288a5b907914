/*
 * Tests the drawn caption of top-level windows by reading back window pictures and by sending hit
 * tests and injected mouse clicks. The helpers build windows of a fixed 120-pixel height, find the
 * extent of pixels of one system colour inside a rectangle, and turn a caption box's
 * frame-relative rectangle into a screen point to click. Each test creates its windows and runs
 * the message loop until idle so painting and activation settle. It then compares pixel colours,
 * ink extents and the messages the fixture logged. The last test also writes PNG pictures of four
 * kinds of caption to the test temporary folder.
 */
#include "window_test_support.h"

#include <algorithm>
#include <string>

#include "compat/caption.h"
#include "compat/gdi/gdi.h"
#include "compat/gdi/paint_surface.h"
#include "compat/input_focus.h"
#include "compat/menu_bar.h"
#include "compat/menus.h"
#include "compat/non_client.h"
#include "compat/window_attributes.h"
#include "compat/window_styles.h"

using caption_test = window_test;

namespace {

// Passes the system colour through pixel_from_colour so it can be compared with read-back pixels;
// call sites mask the pixel side to 24 bits.
uint32_t system_pixel(int index)
{
    return pixel_from_colour(GetSysColor(index));
}

// Where pixels of one colour lie inside a rectangle of a window's picture.
struct ink_extent {
    // Number of matching pixels; zero means the box below was never touched.
    int count = 0;
    // Starts inverted so the first matching pixel sets all four sides; right and bottom end up one
    // past the last matching column and row.
    RECT box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
};

// Scans every pixel of area row by row, compares only the low 24 bits with ink, and widens the box
// around each hit; for example, hits at (5,3) and (9,7) leave the box at {5,3,10,8} with a count
// of 2.
ink_extent find_ink(const pixel_buffer& pixels, const RECT& area, uint32_t ink)
{
    ink_extent found;
    for (LONG y = area.top; y < area.bottom; ++y)
        for (LONG x = area.left; x < area.right; ++x)
            if ((pixels.at(x, y) & 0xFFFFFF) == ink) {
                ++found.count;
                found.box.left = std::min(found.box.left, x);
                found.box.top = std::min(found.box.top, y);
                found.box.right = std::max(found.box.right, x + 1);
                found.box.bottom = std::max(found.box.bottom, y + 1);
            }
    return found;
}

// Every window is 120 pixels high; only the width, the styles and the position vary, and the class
// name comes from the window_test fixture.
HWND make_captioned(const char* title, int width, DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                    DWORD ex_style = 0, int x = 20, int y = 20)
{
    return CreateWindowExA(ex_style, window_test::class_name, title, style, x, y, width, 120, nullptr,
                           nullptr, nullptr, nullptr);
}

// caption_box_rect answers relative to the window's frame, so the frame's screen origin is added
// to the box centre; a box at {300,5,320,23} in a frame at (20,20) gives (330,34).
POINT screen_centre_of_box(HWND window, LRESULT box)
{
    RECT r = caption_box_rect(window, box);
    RECT frame;
    GetWindowRect(window, &frame);
    return POINT{frame.left + (r.left + r.right) / 2, frame.top + (r.top + r.bottom) / 2};
}

// Moves the pointer first so the press lands where the pointer is, then presses and releases, and
// drains the queue so the click's effects are done before the caller checks them.
void click_at(POINT p)
{
    inject_mouse_move(p);
    inject_mouse_down(p);
    inject_mouse_up(p);
    run_until_idle();
}

}  // namespace

TEST_F(caption_test, the_title_is_written_in_the_caption_in_the_colours_of_its_state)
{
    HWND window = make_captioned("Untitled - Zolve", 400);
    HWND other = make_captioned("Other", 400, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 40, 200);
    // Makes window active and leaves other inactive, so one pass over the table below covers both
    // caption states.
    SetActiveWindow(window);
    run_until_idle();
    struct row {
        const char* name;
        HWND window;
        int band_colour, text_colour;
    } rows[] = {{"active", window, COLOR_ACTIVECAPTION, COLOR_CAPTIONTEXT},
                {"inactive", other, COLOR_INACTIVECAPTION, COLOR_INACTIVECAPTIONTEXT}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // The true argument asks for the picture with the non-client area, which holds the caption
        // band.
        pixel_buffer pixels = window_pixels(r.window, true);
        RECT band = caption_rect(r.window);
        RECT title = caption_title_rect(r.window);
        // Only the band's top-left pixel is compared; the 0xFFFFFF mask drops the top byte so that
        // only colour bits are compared.
        EXPECT_EQ(pixels.at(band.left, band.top) & 0xFFFFFF, system_pixel(r.band_colour));
        ink_extent text = find_ink(pixels, title, system_pixel(r.text_colour));
        // More than 20 pixels in the text colour shows that the title was really drawn and is not
        // a stray pixel.
        ASSERT_GT(text.count, 20);
        // Left-aligned a few pixels in, inside the band, well short of the boxes.
        EXPECT_GE(text.box.left, title.left);
        EXPECT_LE(text.box.left, title.left + 3);
        EXPECT_GT(text.box.top, band.top);
        EXPECT_LT(text.box.bottom, band.bottom);
        // 150 pixels bounds the short title, well short of the boxes at the right end of a
        // 400-pixel window.
        EXPECT_LT(text.box.right, title.left + 150);
    }
    // Activation moves the active look to the other window.
    SetActiveWindow(other);
    run_until_idle();
    // Both windows share width and styles, so window's band coordinates also locate the top-left
    // corner of other's band.
    RECT band = caption_rect(window);
    EXPECT_EQ(window_pixels(window, true).at(band.left, band.top) & 0xFFFFFF,
              system_pixel(COLOR_INACTIVECAPTION));
    EXPECT_EQ(window_pixels(other, true).at(band.left, band.top) & 0xFFFFFF,
              system_pixel(COLOR_ACTIVECAPTION));
}

TEST_F(caption_test, a_long_title_ends_in_an_ellipsis_before_the_boxes)
{
    // 220 pixels is too narrow for this title, so drawing it must cut it short.
    HWND window = make_captioned("A title far too long for the narrow window it names", 220);
    SetActiveWindow(window);
    run_until_idle();
    pixel_buffer pixels = window_pixels(window, true);
    RECT band = caption_rect(window);
    RECT min_box = caption_box_rect(window, HTMINBUTTON);
    ASSERT_FALSE(IsRectEmpty(&min_box));
    uint32_t ink = system_pixel(COLOR_CAPTIONTEXT);
    // Only the part of the band left of the minimise box is searched, so ink from the boxes cannot
    // count as title.
    ink_extent text = find_ink(pixels, RECT{band.left, band.top, min_box.left, band.bottom}, ink);
    ASSERT_GT(text.count, 0);
    // The title runs up to the boxes and stops before them...
    EXPECT_LT(text.box.right, min_box.left);
    // Ending within 20 pixels of the minimise box shows the text was cut at the boxes and not far
    // earlier.
    EXPECT_GT(text.box.right, min_box.left - 20);
    // ...with the dots last: the final columns hold ink only on a few rows low in the band.
    ink_extent dots = find_ink(pixels, RECT{text.box.right - 8, band.top, text.box.right, band.bottom}, ink);
    EXPECT_LE(dots.box.bottom - dots.box.top, 3);
    EXPECT_GT(dots.box.top, (text.box.top + text.box.bottom) / 2);
}

TEST_F(caption_test, the_boxes_answer_the_hit_test_the_styles_give)
{
    struct row {
        const char* name;
        DWORD style, ex_style;
        bool close, size_boxes;
    } rows[] = {
        {"overlapped", WS_OVERLAPPEDWINDOW, 0, true, true},
        {"caption and system menu", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, true, false},
        {"caption only", WS_POPUP | WS_CAPTION, 0, false, false},
        {"tool window", WS_OVERLAPPEDWINDOW, WS_EX_TOOLWINDOW, true, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each window is made, checked and destroyed within its own row, so rows never see each
        // other's windows.
        HWND window = make_captioned("boxes", 300, r.style | WS_VISIBLE, r.ex_style);
        RECT frame;
        GetWindowRect(window, &frame);
        RECT band = caption_rect(window);
        for (LRESULT box : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON}) {
            // The close box follows the close flag; the maximise and minimise boxes come and go
            // together, following size_boxes.
            bool shown = box == HTCLOSE ? r.close : r.size_boxes;
            RECT rect = caption_box_rect(window, box);
            // An empty rectangle is how caption_box_rect reports a box that the styles leave out.
            EXPECT_EQ(!IsRectEmpty(&rect), shown) << box;
            if (!shown)
                continue;
            // Hit-tests one pixel inside the box's top-left corner, in screen coordinates, and
            // expects the box's own hit code back.
            EXPECT_EQ(SendMessageA(window, WM_NCHITTEST, 0,
                                   point_lparam(frame.left + rect.left + 1, frame.top + rect.top + 1)),
                      box);
            // The title never runs under a box.
            EXPECT_LE(caption_title_rect(window).right, rect.left);
        }
        // A point 30 pixels into the band and 3 pixels down lies left of every box, so it must hit
        // the caption itself.
        EXPECT_EQ(SendMessageA(window, WM_NCHITTEST, 0,
                               point_lparam(frame.left + band.left + 30, frame.top + band.top + 3)),
                  HTCAPTION);
        DestroyWindow(window);
    }
}

TEST_F(caption_test, a_click_on_the_close_box_closes_the_window_through_wm_close)
{
    HWND window = make_captioned("Closing", 300);
    run_until_idle();
    // Cleared after creation so that only messages caused by the click are counted.
    log().clear();
    click_at(screen_centre_of_box(window, HTCLOSE));
    std::vector<logged_message> commands = messages(window, WM_SYSCOMMAND);
    ASSERT_EQ(commands.size(), 1u);
    // The low four bits of a system command's wparam are masked off; what remains must be
    // SC_CLOSE.
    EXPECT_EQ(commands[0].wparam & 0xFFF0, SC_CLOSE);
    EXPECT_EQ(messages(window, WM_CLOSE).size(), 1u);
    // The close went through WM_SYSCOMMAND and WM_CLOSE to the default handling, which destroyed
    // the window.
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(caption_test, a_press_on_a_box_shows_it_pushed_and_a_release_off_it_does_nothing)
{
    HWND window = make_captioned("Staying", 300);
    run_until_idle();
    POINT on_box = screen_centre_of_box(window, HTCLOSE);
    RECT box = caption_box_rect(window, HTCLOSE);
    // The pixel one in from the box's top-left corner differs between the raised and pushed looks,
    // so it serves as a probe of the box state.
    uint32_t raised_corner = window_pixels(window, true).at(box.left + 1, box.top + 1) & 0xFFFFFF;
    inject_mouse_move(on_box);
    inject_mouse_down(on_box);
    run_until_idle();
    uint32_t pushed_corner = window_pixels(window, true).at(box.left + 1, box.top + 1) & 0xFFFFFF;
    EXPECT_NE(pushed_corner, raised_corner);
    // 60 pixels left of the close box's centre; releasing there must cancel the press.
    POINT away{on_box.x - 60, on_box.y};
    inject_mouse_move(away);
    inject_mouse_up(away);
    run_until_idle();
    EXPECT_TRUE(IsWindow(window));
    EXPECT_TRUE(messages(window, WM_SYSCOMMAND).empty());
    // After the cancelled press the box is drawn raised again.
    EXPECT_EQ(window_pixels(window, true).at(box.left + 1, box.top + 1) & 0xFFFFFF, raised_corner);
}

TEST_F(caption_test, the_maximise_box_maximises_and_a_greyed_minimise_box_does_nothing)
{
    // The styles have WS_MAXIMIZEBOX but no WS_MINIMIZEBOX, so the minimise box is still placed
    // (its centre gets clicked) but is greyed and must send no system command.
    HWND window = make_captioned(
        "Sizes", 300, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX | WS_VISIBLE);
    run_until_idle();
    click_at(screen_centre_of_box(window, HTMINBUTTON));
    EXPECT_FALSE(IsIconic(window));
    EXPECT_TRUE(messages(window, WM_SYSCOMMAND).empty());
    // The same box toggles: the first click maximises and the second restores.
    click_at(screen_centre_of_box(window, HTMAXBUTTON));
    EXPECT_TRUE(IsZoomed(window));
    // Now the box restores.
    click_at(screen_centre_of_box(window, HTMAXBUTTON));
    EXPECT_FALSE(IsZoomed(window));
}

TEST_F(caption_test, a_new_title_repaints_the_caption)
{
    HWND window = make_captioned("A", 400);
    SetActiveWindow(window);
    run_until_idle();
    RECT title = caption_title_rect(window);
    uint32_t ink = system_pixel(COLOR_CAPTIONTEXT);
    // Ink is measured in the same title rectangle before and after, so the title's growth shows in
    // the right edge.
    ink_extent before = find_ink(window_pixels(window, true), title, ink);
    ASSERT_GT(before.count, 0);
    SetWindowTextA(window, "A longer title");
    run_until_idle();
    ink_extent after = find_ink(window_pixels(window, true), title, ink);
    // "A longer title" must reach more than 40 pixels further right than "A".
    EXPECT_GT(after.box.right, before.box.right + 40);
    SetWindowTextA(window, "");
    run_until_idle();
    // An empty title leaves no text-colour pixels in the title rectangle, which shows the old text
    // was painted over.
    EXPECT_EQ(find_ink(window_pixels(window, true), title, ink).count, 0);
}

TEST_F(caption_test, a_tool_window_writes_its_title_smaller)
{
    HWND normal = make_captioned("Tools", 200);
    // Placed 180 pixels lower so the two windows do not overlap in their pictures.
    HWND tool = make_captioned("Tools", 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE, WS_EX_TOOLWINDOW, 20, 200);
    // With normal active, tool is inactive, so its title is searched for in the inactive text
    // colour.
    SetActiveWindow(normal);
    run_until_idle();
    ink_extent big =
        find_ink(window_pixels(normal, true), caption_title_rect(normal), system_pixel(COLOR_CAPTIONTEXT));
    ink_extent small = find_ink(window_pixels(tool, true), caption_title_rect(tool),
                                system_pixel(COLOR_INACTIVECAPTIONTEXT));
    ASSERT_GT(small.count, 0);
    // The tool window's band is thinner, and its text is narrower and shorter and ends above the
    // band's bottom.
    EXPECT_LT(rect_height(caption_rect(tool)), rect_height(caption_rect(normal)));
    EXPECT_LT(rect_width(small.box), rect_width(big.box));
    EXPECT_LT(rect_height(small.box), rect_height(big.box));
    EXPECT_LT(small.box.bottom, caption_rect(tool).bottom);
}

TEST_F(caption_test, pictures_of_captions_are_saved)
{
    HWND main_window = make_captioned("Untitled - Zolve", 420, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 10, 10);
    // A four-item menu bar under the main window's caption; every item has the same command id,
    // since only the look is saved.
    HMENU bar = CreateMenu();
    for (const char* name : {"&File", "&Edit", "&View", "&Help"})
        AppendMenuA(bar, MF_STRING, 100, name);
    SetMenu(main_window, bar);
    HWND inactive = make_captioned("Surface Editor", 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 10, 200);
    HWND tool = make_captioned("Tool Box", 160, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                               WS_EX_TOOLWINDOW, 450, 10);
    HWND long_title = make_captioned("Render settings for the scene that takes its name from a long path",
                                     260, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 450, 200);
    // Activating the main window last leaves the other three inactive in their pictures.
    SetActiveWindow(main_window);
    run_until_idle();
    struct picture {
        const char* name;
        HWND window;
    } pictures[] = {{"caption_active_with_menu.png", main_window},
                    {"caption_inactive.png", inactive},
                    {"caption_tool_window.png", tool},
                    {"caption_long_title.png", long_title}};
    for (const picture& p : pictures) {
        SCOPED_TRACE(p.name);
        // TempDir ends in a path separator, so the file name is appended directly.
        std::string path = testing::TempDir() + p.name;
        EXPECT_TRUE(save_png(path.c_str(), window_pixels(p.window, true)));
    }
    DestroyWindow(main_window);
    DestroyMenu(bar);
}
