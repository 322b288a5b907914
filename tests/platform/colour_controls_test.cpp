// Colour swatches dragged onto each other, the hue disk and the image box.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "compat/choose_colour.h"
#include "compat/clipboard/clipboard.h"
#include "compat/drag_drop/COleDataObject.h"
#include "compat/drag_drop/dropped_files.h"
#include "compat/gdi/gdi.h"
#include "compat/gdi/window_dc.h"
#include "compat/global_memory.h"
#include "compat/keyboard.h"
#include "compat/menus.h"
#include "compat/modal_loop.h"
#include "compat/popup_menu_tracking.h"
#include "compat/window_placement.h"
#include "foundation/errors.h"
#include "platform/color_box_class.h"
#include "platform/color_disk_class.h"
#include "platform/image_box_class.h"
#include "platform/ktoffscreen_class.h"
#include "platform/offscreen_class.h"
#include "platform/picture_transfer.h"
#include "support/expect_zolve_error.h"
#include "support/name_dialog_answer.h"
#include "toolkit_fixture.h"

namespace {

// Box placed at x on the row from y 20 with a fixed size, so the tests' pointer at (x + 10, 30)
// lands on the box built at x; it logs every committed colour so a test can tell a preview from a
// commit.
struct noting_box : color_box_class {
    noting_box(window_class* window, int32_t id, int32_t x, const rgb& colour)
        : color_box_class(window, id, x, 20, 40, 20)
    {
        set_color(colour);
    }
    // Only commits reach this hook, as the drag test checks: previews while the pointer moves
    // leave changes untouched.
    void color_changed(const rgb& colour, uint32_t) override { changes.push_back(colour); }
    std::vector<rgb> changes;
};

const rgb red{1, 0, 0}, green{0, 1, 0}, blue{0, 0, 1};

TEST_F(toolkit_test, a_dragged_colour_previews_on_the_box_under_the_pointer_and_commits_on_release)
{
    auto* source = new noting_box(window, 0, 10, red);
    auto* target = new noting_box(window, 1, 60, green);
    auto* disabled = new noting_box(window, 2, 110, blue);
    disabled->set_enabled(0);
    // The press lands on the red source, and each move lands 10 pixels into another box: target at
    // 60, disabled at 110.
    press(20, 30);
    move(70, 30);
    // Mid-drag the target already shows red, both in its model and on screen, though no commit
    // hook has run yet.
    EXPECT_EQ(target->color(), red);
    EXPECT_EQ(pixel(75, 25), 0xFF0000u);
    move(120, 30);  // the disabled box takes no preview; the first gets its colour back
    EXPECT_EQ(target->color(), green);
    EXPECT_EQ(disabled->color(), blue);
    // Back over the target the preview returns, so the release there commits red exactly once.
    move(70, 30);
    release(70, 30);
    EXPECT_EQ(target->color(), red);
    ASSERT_EQ(target->changes.size(), 1u);
    EXPECT_EQ(target->changes[0], red);
    // Released outside every box: no hook, nothing changed.
    target->set_color(green);
    // The pass over the target at (70, 30) must leave no trace once the drop at (200, 200) misses
    // every box.
    drag({{20, 30}, {70, 30}, {200, 200}});
    EXPECT_EQ(target->color(), green);
    EXPECT_EQ(target->changes.size(), 1u);
    // The source never receives its own colour as a change.
    EXPECT_TRUE(source->changes.empty());
}

TEST_F(toolkit_test, a_colour_drag_finds_no_box_of_a_window_covered_by_another)
{
    auto* source = new noting_box(window, 0, 10, red);
    // A second window under the first, its box right below the pointer's path.
    auto* other = make_window<window_class>(0x1, 100, 100, 320, 240);
    auto* hidden_below = new noting_box(other, 0, 200, green);
    // Bringing the first window to the top and letting the queue settle fixes the stacking order
    // before the drag, so the lookup under the pointer must respect it.
    BringWindowToTop(window->host_window());
    run_until_idle();
    drag({{20, 30}, {210, 30}});
    EXPECT_EQ(hidden_below->color(), green);
    EXPECT_TRUE(hidden_below->changes.empty());
    EXPECT_TRUE(source->changes.empty());
}

TEST_F(toolkit_test, a_click_on_a_colour_box_opens_the_chooser_or_with_ctrl_the_name_question)
{
    auto* box = new noting_box(window, 0, 10, red);
    script_colour_answer(0x00FF0000);  // blue, as 0x00BBGGRR
    click(20, 30, {VK_CONTROL});       // label not editable: the chooser
    // The chooser's answer is committed through the same hook as a drop, so it counts as one
    // change.
    EXPECT_EQ(box->color(), blue);
    ASSERT_EQ(box->changes.size(), 1u);
    box->label_editable = 1;
    // With the label editable, Ctrl turns the click into the name question; the scripted answer
    // renames the box and leaves its colour and change count alone.
    push_name_dialog_answer(true, "Sky");
    click(20, 30, {VK_CONTROL});
    EXPECT_STREQ(box->label.c_str(), "Sky");
    EXPECT_EQ(box->changes.size(), 1u);
    // A cancelled chooser commits nothing, so the count stays at one.
    script_colour_cancel();
    click(20, 30);
    EXPECT_EQ(box->changes.size(), 1u);
}

TEST(color_disk, pixels_points_and_colours)
{
    struct row {
        int32_t i, j;
        float x, y;
    };
    // The expected points fit x = (i − 19) / 19.5 and y = (19 − j) / 19.5 with y pointing up;
    // corner (0, 0) gives length about 1.38 and comes back pulled onto the rim at (−0.7071,
    // 0.7071), while (38, 19) stays inside at 19 / 19.5 = 0.974359.
    const row rows[] = {{19, 19, 0, 0},
                        {0, 0, -0.7071068f, 0.7071068f},
                        {38, 19, 0.974359f, 0},
                        {38, 38, 0.7071068f, -0.7071068f}};
    for (const row& r : rows) {
        // Tags each row as one number, so pixel (38, 19) shows as 3819.
        SCOPED_TRACE(r.i * 100 + r.j);
        float x, y;
        disk_point_of_pixel(r.i, r.j, x, y);
        EXPECT_NEAR(x, r.x, 1e-5);
        EXPECT_NEAR(y, r.y, 1e-5);
    }
    // A rim point at half a turn gives full cyan; the chooser test below puts yellow, hue 1/6, at
    // a sixth of a turn.
    const rgb cyan = disk_color(-1, 0);
    EXPECT_NEAR(cyan.x, 0, 1e-5);
    EXPECT_NEAR(cyan.y, 1, 1e-5);
    EXPECT_NEAR(cyan.z, 1, 1e-5);
    // A point past the rim, length about 1.27, yields a flat 0.85 grey rather than a hue.
    EXPECT_EQ(disk_color(0.9f, 0.9f), (rgb{0.85f, 0.85f, 0.85f}));
    // The centre has no saturation, so it is pure white.
    const rgb white = disk_color(0, 0);
    EXPECT_EQ(white, (rgb{1, 1, 1}));
}

struct noting_disk : color_disk_class {
    using color_disk_class::color_disk_class;
    // Counts the running notices sent during a drag, while changed keeps each committed point.
    void point_changing(float, float) override { ++changing; }
    void point_changed(float x, float y) override { changed.push_back({x, y}); }
    int changing = 0;
    std::vector<std::pair<float, float>> changed;
};

TEST_F(toolkit_test, a_disk_drag_moves_the_point_and_z_click_opens_the_chooser)
{
    auto* disk = new noting_disk(window, 0, 50, 50);
    // Disk pixel (19, 19) is window point (69, 69), its centre; ending at (50, 50) is disk pixel
    // (0, 0), which the table above maps to (−0.7071, 0.7071).
    drag({{69, 69}, {50, 50}});
    // Only the release commits, so there is one change however many moves came before.
    ASSERT_EQ(disk->changed.size(), 1u);
    EXPECT_NEAR(disk->point_x, -0.7071068f, 1e-5);
    EXPECT_NEAR(disk->point_y, 0.7071068f, 1e-5);
    // The running hook fires along the way, at least twice, before the single commit.
    EXPECT_GE(disk->changing, 2);
    script_colour_answer(0x0000FFFF);  // yellow: hue 1/6, saturation 1
    // Holding Z turns the click into the chooser; the answer's hue 1/6 becomes the angle 2π/6 at
    // radius 1, since its saturation is full.
    click(60, 60, {'Z'});
    ASSERT_EQ(disk->changed.size(), 2u);
    EXPECT_NEAR(disk->point_x, std::cos(2 * 3.14159265f / 6), 1e-4);
    EXPECT_NEAR(disk->point_y, std::sin(2 * 3.14159265f / 6), 1e-4);
}

struct taking_box : image_box_class {
    using image_box_class::image_box_class;
    // Notes the width and depth of each offered picture, then lets the base class take it as
    // usual; null offers are counted too.
    uint8_t take_image(ktoffscreen_class* offered) override
    {
        ++offers;
        if (offered) {
            taken_width = offered->width;
            taken_depth = offered->bits_per_pixel();
        }
        return image_box_class::take_image(offered);
    }
    // Counts presses on the picture, so a test can tell whether a press reached the box.
    void pressed(uint32_t) override { ++presses; }
    int offers = 0, presses = 0, taken_width = 0, taken_depth = 0;
};

TEST_F(toolkit_test, an_image_box_drags_its_picture_only_past_three_pixels)
{
    auto* source = new taking_box(window, 0, 20, 20, 40, 30);
    auto* target = new taking_box(window, 1, 120, 20, 50, 30);
    source->set_accepts_files(true);
    target->set_accepts_files(true);
    // Only the target listens for drops; run_until_idle lets the registration settle before the
    // pointer moves.
    target->register_drop_target();
    run_until_idle();
    // 3 pixels: no drag.
    drag({{30, 30}, {33, 33}});
    // A move of 3 in both x and y stays under the threshold, so nothing is offered.
    EXPECT_EQ(target->offers, 0);
    // 4 pixels: the drag runs until the release over the other box.
    inject_mouse_move(at(30, 30));
    inject_mouse_down(at(30, 30));
    // This 4-pixel step starts the drag; the next move and the release happen while it runs.
    inject_mouse_move(at(34, 30));
    inject_mouse_move(at(130, 30));
    inject_mouse_up(at(130, 30));
    run_until_idle();
    EXPECT_EQ(target->offers, 1);
    // The target receives the source's 40-pixel-wide picture, offered at 32 bits per pixel.
    EXPECT_EQ(target->taken_width, 40);
    EXPECT_EQ(target->taken_depth, 32);
    // Both presses reached the source: the short one and the one that began the drag.
    EXPECT_EQ(source->presses, 2);
    // The frame pixel takes no press.
    click(19, 19);
    EXPECT_EQ(source->presses, 2);
}

TEST_F(toolkit_test, an_image_box_opens_its_menu_on_the_right_button)
{
    auto* box = new taking_box(window, 0, 20, 20, 40, 30);
    // Scripts the menu's answer, so tracking returns without a person.
    push_menu_choice(0);
    click(30, 30, {}, 1);
    ASSERT_EQ(menu_tracking_log().size(), 1u);
    // The box both counts the press and tracks exactly one menu, flagged for the right button.
    EXPECT_EQ(box->presses, 1);
    EXPECT_NE(menu_tracking_log()[0].flags & TPM_RIGHTBUTTON, 0u);
}

TEST_F(toolkit_test, only_a_box_that_takes_drops_becomes_the_active_one_and_a_press_elsewhere_clears_it)
{
    auto* box = new taking_box(window, 0, 20, 20, 40, 30);
    // A box that takes no drops ignores the request, leaving no active box.
    box->make_active();
    EXPECT_EQ(image_box_class::active(), nullptr);
    box->set_accepts_files(true);
    box->make_active();
    EXPECT_EQ(image_box_class::active(), box);
    click(200, 200);
    EXPECT_EQ(image_box_class::active(), nullptr);
    box->make_active();
    // Disabling the active box also gives up the active state.
    box->set_enabled(0);
    EXPECT_EQ(image_box_class::active(), nullptr);
}

// A packed DIB block: header fields as given, rows of 24-bit pixels.
HGLOBAL dib_block(int32_t width, int32_t height, uint16_t bits, size_t size_cut = 0, uint32_t colours = 0)
{
    // Rows are padded to whole 32-bit words: width 5 at 24 bits needs 120 bits, rounded up to 4
    // words, a 16-byte stride.
    const uint64_t stride = (uint64_t(width) * bits + 31) / 32 * 4;
    // A negative height marks a top-down DIB and only its magnitude counts rows, so 5 × −3 at 24
    // bits gives 48 bytes; 64-bit sums keep huge widths and heights from wrapping.
    const uint64_t rows = stride * uint64_t(height < 0 ? -height : height);
    // Depths up to 8 carry a palette of 2^bits four-byte entries, so 8 bits gives 1024 bytes.
    const size_t table = bits <= 8 ? 4u << bits : 0;
    // Capped at 1 MiB, so the huge rows claim more than the block holds; size_cut trims the tail,
    // making the sound 5 × 3 block 40 + 48 = 88 bytes and the cut one 84.
    const size_t size = static_cast<size_t>(std::min<uint64_t>(40 + table + rows, 1 << 20)) - size_cut;
    // Zero-filled, so every header field not written below reads as zero.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    auto* bytes = static_cast<uint8_t*>(GlobalLock(block));
    // The header's first three 32-bit fields: its own size 40, then width and height.
    const uint32_t header[] = {40, static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
    std::memcpy(bytes, header, sizeof header);
    // Planes 1 and the bit depth sit at offsets 12 and 14.
    const uint16_t planes_bits[] = {1, bits};
    std::memcpy(bytes + 12, planes_bits, sizeof planes_bits);
    // Offset 32 holds the count of palette colours used; 300 entries need 1200 bytes against the
    // 1024 the 8-bit block holds.
    std::memcpy(bytes + 32, &colours, 4);
    GlobalUnlock(block);
    return block;
}

offscreen_class* read_through_clipboard(HGLOBAL block)
{
    // The clipboard is emptied first, so this block is the only data on it when clipboard_image
    // reads it back; the caller owns the returned picture.
    OpenClipboard(nullptr);
    EmptyClipboard();
    SetClipboardData(CF_DIB, block);
    CloseClipboard();
    return clipboard_image();
}

TEST_F(toolkit_test, a_dib_from_outside_is_read_only_when_its_header_fits_its_block)
{
    struct row {
        const char* name;
        int32_t width, height;
        uint16_t bits;
        size_t cut;
        uint32_t colours;
        bool read;
    };
    const row rows[] = {
        {"sound", 5, 3, 24, 0, 0, true},
        {"top-down", 5, -3, 24, 0, 0, true},
        {"8-bit", 4, 2, 8, 0, 0, true},
        {"a row short", 5, 3, 24, 4, 0, false},
        {"huge height", 5, 0x40000000, 24, 0, 0, false},
        {"huge width", 0x7FFFFFFF, 1, 32, 0, 0, false},
        {"no width", 0, 3, 24, 0, 0, false},
        {"bad depth", 5, 3, 7, 0, 0, false},
        {"table too long", 4, 2, 8, 0, 300, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        std::unique_ptr<offscreen_class> picture(
            read_through_clipboard(dib_block(r.width, r.height, r.bits, r.cut, r.colours)));
        EXPECT_EQ(picture != nullptr, r.read);
        if (picture) {
            // Whatever the source depth, 24 or 8, the picture comes back at 32 bits with the width
            // as given.
            EXPECT_EQ(picture->bits_per_pixel(), 32);
            EXPECT_EQ(picture->width, r.width);
        }
    }
}

TEST_F(toolkit_test, a_picture_round_trips_through_the_clipboard)
{
    // A 3 by 2 picture at 32 bits, with red at one corner and blue at the opposite one.
    offscreen_class picture(3, 2, 32);
    picture.set_pixel_colour(0, 0, rgb{1, 0, 0});
    picture.set_pixel_colour(2, 1, rgb{0, 0, 1});
    offscreen_to_clipboard(picture);
    std::unique_ptr<offscreen_class> back(clipboard_image());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    // Only the low 24 bits are compared, red as 0xFF0000 and blue as 0x0000FF, so the top byte is
    // ignored.
    EXPECT_EQ(back->get_pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(back->get_pixel(2, 1) & 0xFFFFFF, 0x0000FFu);
}

TEST_F(toolkit_test, one_dropped_image_file_becomes_a_32_bit_picture_and_two_are_refused)
{
    // Static so the lambda can reach it without a capture.
    static std::string read_path;
    // Replaces the file reader with one that records the path and returns a 7 by 5 picture at 24
    // bits.
    read_image_file.install([](const char* path) -> offscreen_class* {
        read_path = path;
        return new offscreen_class(7, 5, 24);
    });
    auto* box = new taking_box(window, 0, 20, 20, 40, 30);
    box->register_drop_target();
    // A box that takes no drops refuses them.
    EXPECT_FALSE(inject_file_drop(box->embedded->host_window(), {"/tmp/a.bmp"}, POINT{5, 5}));
    box->set_accepts_files(true);
    EXPECT_TRUE(inject_file_drop(box->embedded->host_window(), {"/tmp/a.bmp"}, POINT{5, 5}));
    EXPECT_EQ(read_path, "/tmp/a.bmp");
    EXPECT_EQ(box->offers, 1);
    EXPECT_EQ(box->taken_width, 7);
    // The 24-bit picture reaches take_image at 32 bits.
    EXPECT_EQ(box->taken_depth, 32);
    read_path.clear();
    // Two files at once are turned down before the reader is called, so the path stays empty and
    // the offer count stays at one.
    inject_file_drop(box->embedded->host_window(), {"/tmp/a.bmp", "/tmp/b.bmp"}, POINT{5, 5});
    EXPECT_EQ(box->offers, 1);
    EXPECT_TRUE(read_path.empty());
    // Clears the hook, so later tests do not get this reader.
    read_image_file.install(nullptr);
}

TEST_F(toolkit_test, an_image_box_whose_window_went_first_is_deleted_safely)
{
    auto* box = new taking_box(window, 0, 20, 20, 40, 30);
    delete box->embedded;  // as a parent deleting its children does
    // Deleting the embedded window clears the box's pointer to it, and redraw must then cope with
    // the null.
    EXPECT_EQ(box->embedded, nullptr);
    box->redraw();
}

TEST_F(toolkit_test, a_picture_without_pixel_memory_travels_as_a_bitmap)
{
    // A device-dependent bitmap is painted through a memory DC; a COLORREF is 0x00BBGGRR, so the
    // brush's 0x000000FF is red.
    HDC dc = CreateCompatibleDC(nullptr);
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 4, 3);
    ReleaseDC(nullptr, screen);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    HBRUSH red_brush = CreateSolidBrush(0x000000FF);
    RECT whole{0, 0, 4, 3};
    FillRect(dc, &whole, red_brush);
    DeleteObject(red_brush);
    // The bitmap is deselected and the DC deleted before wrapping, since a bitmap may be selected
    // into only one DC at a time.
    SelectObject(dc, previous);
    DeleteDC(dc);
    ktoffscreen_class picture(bitmap);
    ASSERT_FALSE(picture.has_pixel_memory());
    offscreen_to_clipboard(picture);
    // Such a picture goes on the clipboard as CF_BITMAP only, yet reads back as a 32-bit picture
    // with the red intact.
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
    std::unique_ptr<offscreen_class> back(clipboard_image());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->bits_per_pixel(), 32);
    EXPECT_EQ(back->width, 4);
    EXPECT_EQ(back->get_pixel(3, 2) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(toolkit_test, an_image_box_press_with_another_button_is_an_error)
{
    taking_box box(window, -1, 20, 20, 40, 30);
    // A box on the stack with id −1; only the mouse_down call with button 2 is expected to raise
    // the error.
    expect_zolve_error(414, "cntrls", 742, [&] { box.mouse_down(2, 5, 5, 0, 0); });
}

}  // namespace
