// The figure's image window: its toolbar, progress strip and view, the
// partial-rendering band, the pending updates and the toolbar's actions.
#include "render/image_window_class.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "compat/CFileDialog.h"
#include "compat/automation.h"
#include "compat/clipboard/clipboard.h"
#include "compat/manual_clock.h"
#include "compat/message_box.h"
#include "compat/menus.h"
#include "compat/modal_loop.h"
#include "compat/keyboard.h"
#include "compat/message_loop.h"
#include "compat/window_attributes.h"
#include "compat/window_messages.h"
#include "compat/window_tree.h"
#include "compat/system_metrics.h"
#include "compat/window_placement.h"
#include "compat/controls/combo_box.h"
#include "compat/controls/button.h"
#include "compat/popup_menu_tracking.h"
#include "compat/tick_count.h"
#include "files/document_reader.h"
#include "files/document_writer.h"
#include "files/images/image_files.h"
#include "foundation/ktfile_class.h"
#include "foundation/ktthread_class.h"
#include "foundation/lock_guard.h"
#include "foundation/string_table.h"
#include "platform/bar_class.h"
#include "platform/control_text.h"
#include "platform/keys.h"
#include "platform/cursors.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/ktoffscreen_class.h"
#include "platform/tool_window_table.h"
#include "platform/offscreen_class.h"
#include "render/image_progress_window_class.h"
#include "render/image_size_dialog_class.h"
#include "render/image_toolbar_window_class.h"
#include "render/image_view_window_class.h"
#include "render/renderer_class.h"
#include "render/rendering_options_dialog_class.h"
#include "scene/figure_class.h"
#include "support/box_capture.h"
#include "support/expect_zolve_error.h"
#include "support/modified_document.h"
#include "support/script_capture.h"
#include "support/test_data.h"

namespace {

// A figure whose image window shows, headless.
class image_window_test : public box_capture {
protected:
    // Shared cursors, strings and fonts come up before the figure, and the figure is marked ready
    // before its image window opens. Messages are drained both before and after the flagged
    // windows refresh, so every test starts from a shown, laid-out window.
    void SetUp() override
    {
        box_capture::SetUp();
        adopt_main_thread();
        reset_automation();
        load_cursors();
        load_string_table();
        create_shared_fonts();
        figure = new figure_class;
        figure->ready = 1;
        figure->open_image_window();
        window = image_window_of(figure);
        window->show();
        run_until_idle();
        refresh_flagged_windows();
        run_until_idle();
    }
    void TearDown() override
    {
        // Any rendering a test started is waited out before the figure is deleted, since the
        // renderer works on that figure. The scripted answers and the fonts are then undone in the
        // reverse order of SetUp.
        wait_for_rendering();
        delete figure;
        reset_automation();
        clear_modal_script();
        clear_file_dialog_script();
        delete_shared_fonts();
        box_capture::TearDown();
    }

    void wait_for_rendering()
    {
        // Polls every 2 ms, then drains whatever messages the finished rendering left.
        while (figure->is_rendering())
            sleep_ms(2);
        run_until_idle();
    }
    // Saved for a look when ZOLVE_PNG_DIR names a folder.
    void save(const char* name)
    {
        // Nothing is written unless the variable is set; the file takes the host window's pixels,
        // frame included.
        if (const char* folder = std::getenv("ZOLVE_PNG_DIR"))
            save_png((std::string(folder) + "/" + name + ".png").c_str(),
                     window_pixels(window->host_window(), true));
    }
    // The tests read only the width and height, which moving by the scroll origin leaves
    // unchanged.
    rectangle view_client() const { return window->view->client_rect().moved_back(window->view->scroll_origin()); }
    void give_kept_image(int32_t width, int32_t height, uint32_t pixel = 0x00336699)
    {
        // Every pixel gets the same value; the image is handed to the figure under
        // kept_image_lock.
        auto* image = new offscreen_class(width, height);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                image->set_pixel(x, y, pixel);
        lock_guard hold(&figure->kept_image_lock, "test", __LINE__);
        figure->kept_image = image;
    }
    rendering_settings_record& setting() { return figure->current_rendering_settings(); }
    // The view keeps both scroll bars, disabled while the image fits.
    static int32_t bar_w() { return scroll_bar_size(true); }
    static int32_t bar_h() { return scroll_bar_size(false); }
    // The toolbar's height, which is where the view begins.
    static constexpr int32_t bar_top = image_window_class::toolbar_height;
    // The view's width for a picture w screen pixels wide: the window is as
    // wide as its buttons and no wider than the screen.
    int32_t shown_width(int64_t w) const
    {
        // For example, a 150-pixel picture gets the buttons' width if the buttons end further
        // right than 150 + bar_w. A picture wider than the screen's largest client area gets that
        // width instead.
        return int32_t(std::clamp<int64_t>(w, toolbar()->buttons_right() - bar_w(),
                                           window->largest_client_on_screen().x - bar_w()));
    }
    image_toolbar_window_class* toolbar() const { return window->toolbar; }
    void refresh_toolbar()
    {
        // The toolbar only asks for a refresh; refreshing the flagged windows and draining
        // messages carries it out before a test reads the buttons.
        window->refresh_toolbar();
        refresh_flagged_windows();
        run_until_idle();
    }

    // Created in SetUp and deleted in TearDown; window belongs to it.
    figure_class* figure = nullptr;
    image_window_class* window = nullptr;
};

// The dialog, for a look when ZOLVE_PNG_DIR names a folder.
void save_png_if_asked(HWND dialog)
{
    if (const char* folder = std::getenv("ZOLVE_PNG_DIR"))
        save_png((std::string(folder) + "/image_size_dialog.png").c_str(), window_pixels(dialog, true));
}

std::string text_of(const static_text_class* text)
{
    // A control with no text reads as an empty string rather than null.
    return text->text() ? text->text() : "";
}

// ---- Names and texts

TEST(image_window_texts, the_default_image_name_drops_a_short_extension)
{
    // Only short extensions go. "a.b.c" loses both ".c" and ".b", "x.abcd.ef" loses ".ef" but
    // keeps ".abcd", and ".backup" stays whole.
    struct row {
        const char* title;
        const char* name;
    } rows[] = {
        {"scene.zlv", "scene"},   {"scene.backup", "scene.backup"}, {"a.b.c", "a"},
        {"Untitled", "Untitled"}, {"x.abcd.ef", "x.abcd"},          {"", ""},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.title);
        char name[64];
        // The name is written into a fixed 64-byte buffer whose size is passed along.
        default_image_name(r.title, name, sizeof name);
        EXPECT_STREQ(name, r.name);
    }
}

TEST(image_window_texts, the_elapsed_time_counts_whole_seconds)
{
    // This test runs without the fixture, so it loads the string table itself.
    load_string_table();
    // Seconds are truncated rather than rounded, so 1900 ms is 1 and 61500 ms is 61; 0 and 1 take
    // the singular.
    struct row {
        int32_t milliseconds;
        const char* text;
    } rows[] = {
        {0, "0 second elapsed"},    {999, "0 second elapsed"},   {1900, "1 second elapsed"},
        {2000, "2 seconds elapsed"}, {61500, "61 seconds elapsed"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.milliseconds);
        char text[64];
        elapsed_time_text(r.milliseconds, text, sizeof text);
        EXPECT_STREQ(text, r.text);
    }
}

// ---- The window

TEST_F(image_window_test, is_titled_and_laid_out_with_its_toolbar_over_the_view)
{
    char title[256];
    window->get_title(title);
    EXPECT_STREQ(title, "Image");
    // The view shows the setting's 300 x 200 image at one to one.
    EXPECT_EQ(view_client().width(), 300);
    EXPECT_EQ(view_client().height(), 200);
    // The client height is the toolbar plus 200 plus the horizontal bar, and the width is 300 plus
    // the vertical bar, because both bars stay even while disabled.
    EXPECT_EQ(window->client_rect().height(), bar_top + 200 + bar_h());
    EXPECT_EQ(window->client_rect().width(), 300 + bar_w());
    // No narrower than its buttons.
    RECT frame{0, 0, 0, 0};
    // Adjusting an empty rectangle yields just the frame's thickness. Adding it to the buttons'
    // right edge and to the toolbar height gives the smallest outer size.
    AdjustWindowRectEx(&frame, window->style, FALSE, window->ex_style);
    EXPECT_EQ(window->minimum_track_size(),
              (point{toolbar()->buttons_right() + frame.right - frame.left, bar_top + frame.bottom - frame.top}));

    // Light, then the buttons side by side (at least 54 and 44 wide, wider
    // for a label that would not fit); the two texts on a row of their own,
    // so that the 300-pixel window shows them whole.
    ASSERT_EQ(toolbar()->controls.count, 9);
    // Control 0, the light, is 11 x 11 at (2, 2). The six buttons follow on the top row: the first
    // sits 2 pixels after the light, and each of the others is flush with the one before.
    EXPECT_EQ(toolbar()->controls[0]->own_rect(), (rectangle{2, 2, 13, 13}));
    const int32_t gap[7] = {0, 2, 0, 0, 0, 0, 0};
    const int32_t least_width[9] = {11, 54, 44, 44, 44, 44, 44, 150, 120};
    for (int32_t i = 1; i < 9; ++i) {
        SCOPED_TRACE(i);
        const control_class* control = toolbar()->controls[i];
        if (i < 7) {
            EXPECT_EQ(control->left, toolbar()->controls[i - 1]->own_rect().right + gap[i]);
            EXPECT_EQ(control->top, 1);
            EXPECT_GE(control->width, least_width[i]);
        } else {
            // The size text starts at x = 2 on the second row, 15 down, and the elapsed text
            // follows it; 2 + 150 + 120 = 272 keeps both inside a window 300 wide.
            EXPECT_EQ(control->left, i == 7 ? 2 : toolbar()->controls[i - 1]->own_rect().right);
            EXPECT_EQ(control->top, 15);
            EXPECT_EQ(control->width, least_width[i]);
            EXPECT_LE(control->own_rect().bottom, bar_top);
            EXPECT_LE(control->own_rect().right, 300);
        }
        EXPECT_EQ(control->height, 13);
    }
    // Both the default size text and a four-digit one must fit in the size text's fixed 150
    // pixels.
    for (const char* text : {"Width: 300 Height: 200", "Width: 4000 Height: 3000"}) {
        SCOPED_TRACE(text);
        EXPECT_LE(control_text_width(toolbar(), toolbar()->size_text->font_kind, text), least_width[7]);
    }
    EXPECT_EQ(text_of(toolbar()->size_text), "Width: 300 Height: 200");
    EXPECT_EQ(text_of(toolbar()->elapsed_text), "0 second elapsed");
    // The progress strip stays hidden until a rendering begins.
    EXPECT_FALSE(window->progress->is_visible());
    give_kept_image(300, 200);
    window->redraw_view();
    run_until_idle();
    save("image_window");
}

TEST_F(image_window_test, the_renderer_thread_raises_the_elapsed_time_and_the_idle_refresh_shows_it)
{
    refresh_toolbar();
    ASSERT_EQ(text_of(toolbar()->elapsed_text), "0 second elapsed");
    // The 2000 ms reads as 2 seconds once the window is refreshed.
    figure->settings.elapsed_time = 2000;
    // The text belongs to this thread: the renderer's only asks for it.
    std::thread([this] { window->refresh_elapsed_time(); }).join();
    // The other thread's call only flags the window; the text changes when this thread refreshes
    // the flagged windows.
    EXPECT_EQ(text_of(toolbar()->elapsed_text), "0 second elapsed");
    refresh_flagged_windows();
    run_until_idle();
    EXPECT_EQ(text_of(toolbar()->elapsed_text), "2 seconds elapsed");
}

TEST_F(image_window_test, closing_hides_it_and_records_the_closing)
{
    script_capture capture;
    // close returns false: the window is hidden rather than destroyed, so the figure keeps the
    // same window.
    EXPECT_FALSE(window->close());
    EXPECT_FALSE(window->is_visible());
    EXPECT_EQ(image_window_of(figure), window);
    ASSERT_EQ(capture.records().size(), 1u);
    // The closing is recorded as exactly one show_image_window operation with mode 2.
    EXPECT_STREQ(capture.records()[0].operation, "show_image_window");
    EXPECT_EQ(capture.records()[0].mode, 2);
}

TEST_F(image_window_test, activating_the_second_figures_window_makes_that_figure_active)
{
    figure_class* second = new figure_class;  // the new figure is entry 0
    EXPECT_EQ(active_figure(), second);
    // Activating this window brings its figure back in front: figure becomes active and second
    // drops to index 1.
    window->activated();
    EXPECT_EQ(active_figure(), figure);
    EXPECT_EQ(open_figure_list.unchecked(1), second);
    delete second;
}

TEST_F(image_window_test, button_states_follow_the_active_figure)
{
    struct row {
        const char* why;
        // Each row sets the rendering flag, the kept image and the tiles, then refreshes the
        // toolbar and reads all six buttons.
        bool rendering, kept, tiles;
        bool enabled[6];  // Render, Stop, Resume, Save, Copy, Merge
    } rows[] = {
        {"nothing rendered", false, false, false, {1, 0, 0, 0, 0, 0}},
        {"finished", false, true, false, {1, 0, 0, 1, 1, 1}},
        {"stopped whole", false, true, true, {1, 0, 1, 1, 1, 1}},
        {"stopped partial: no tiles left", false, true, false, {1, 0, 0, 1, 1, 1}},
        {"rendering", true, true, true, {0, 1, 0, 1, 1, 0}},
    };
    // Resume needs both a kept image and tiles left. A running rendering enables Stop and disables
    // Render, Resume and Merge, while Save and Copy stay on.
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        figure->rendering_flag.set(r.rendering);
        // Each row's new 4 x 4 image, or none, replaces the previous row's kept image.
        figure->kept_image = r.kept ? new offscreen_class(4, 4) : nullptr;
        figure->tiles.clear();
        if (r.tiles)
            figure->tiles.append(0);
        refresh_toolbar();
        for (int32_t action = 0; action < 6; ++action) {
            SCOPED_TRACE(action);
            EXPECT_EQ(toolbar()->buttons[action]->is_enabled() != 0, r.enabled[action]);
        }
    }
    // The flag and the tiles are cleared, so no rendering appears to run for the rest of the test
    // or in TearDown.
    figure->rendering_flag.clear();
    figure->tiles.clear();
    refresh_toolbar();

    // Without an open figure every button is disabled; a refresh says so once.
    open_figure_list.remove(figure);
    // The first refresh after the figure leaves the list reports a change and the second does not,
    // so the state is applied once. The figure is put back at index 0 for TearDown.
    EXPECT_TRUE(toolbar()->buttons[image_action_render]->refresh());
    EXPECT_FALSE(toolbar()->buttons[image_action_render]->refresh());
    EXPECT_FALSE(toolbar()->buttons[image_action_render]->is_enabled());
    open_figure_list.insert_at(0, figure);
}

// ---- Sizes

TEST_F(image_window_test, resizing_the_window_sets_the_image_size_at_the_display_scale)
{
    // Scale 32 is two screen pixels per image pixel, so a 400 x 100 client area becomes a 200 x 50
    // image while the view's content stays 400 x 100.
    setting().image_scale = 32;
    window->set_client_size(400 + bar_w(), bar_top + 100 + bar_h(), 0);
    run_until_idle();
    refresh_flagged_windows();
    EXPECT_EQ(setting().width, 200);
    EXPECT_EQ(setting().height, 50);
    EXPECT_EQ(window->view->last_layout_size[0], 200);
    EXPECT_EQ(window->view->last_layout_size[1], 50);
    EXPECT_EQ(window->view->content_w, 400);
    EXPECT_EQ(window->view->content_h, 100);
    EXPECT_EQ(text_of(toolbar()->size_text), "Width: 200 Height: 50");

    // Without following the window, the size stays; the extent is the kept image's.
    give_kept_image(500, 10);
    // With follow off, resizing leaves the image size alone; the content is the 500 x 10 kept
    // image doubled, which is 1000 x 20.
    window->follow = 0;
    window->set_client_size(300 + bar_w(), bar_top + 50 + bar_h(), 0);
    run_until_idle();
    EXPECT_EQ(setting().width, 200);
    EXPECT_EQ(window->view->content_w, 1000);
    EXPECT_EQ(window->view->content_h, 20);
}

// The screen of the test, put back afterwards.
struct screen_of_size {
    // The destructor always sets 1920 x 1080, whatever the size was before.
    screen_of_size(int width, int height) { set_screen_size(width, height); }
    ~screen_of_size() { set_screen_size(1920, 1080); }
};

RECT frame_of(const window_class* window)
{
    RECT outer{};
    // The outer window rectangle, frame included, in screen coordinates.
    GetWindowRect(window->host_window(), &outer);
    return outer;
}

TEST_F(image_window_test, a_picture_larger_than_the_screen_shows_in_a_window_within_it_that_scrolls)
{
    // The 1280 x 1024 screen lasts for this test only.
    const screen_of_size screen(1280, 1024);
    struct row {
        int32_t width, height, scale;
        point at;  // where the window was
    } rows[] = {
        {1600, 1200, 16, {80, 30}},
        {1600, 1200, 16, {700, 600}},
        {300, 200, 128, {900, 900}},  // 2400 x 1600 on the screen
        {32000, 16000, 1, {0, 0}},    // 2000 x 1000
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::to_string(r.width) + " x " + std::to_string(r.height) + " at " + std::to_string(r.scale));
        // The rows start from positions both near and far from the screen's corner, and every
        // window must end up inside the 1280 x 1024 screen.
        window->move_to(r.at.x, r.at.y);
        setting().image_scale = r.scale;
        ASSERT_TRUE(set_image_size(figure, r.width, r.height));
        run_until_idle();
        refresh_flagged_windows();
        const RECT outer = frame_of(window);
        EXPECT_GE(outer.left, 0);
        EXPECT_GE(outer.top, 0);
        EXPECT_LE(outer.right, 1280);
        EXPECT_LE(outer.bottom, 1024);
        // Fitting the window to the screen is not the person's resizing.
        EXPECT_EQ(setting().width, r.width);
        EXPECT_EQ(setting().height, r.height);
        EXPECT_EQ(text_of(toolbar()->size_text),
                  "Width: " + std::to_string(r.width) + " Height: " + std::to_string(r.height));
        // The view scrolls over the whole picture.
        EXPECT_EQ(window->view->content_w, int64_t{r.width} * r.scale / 16);
        EXPECT_EQ(window->view->content_h, int64_t{r.height} * r.scale / 16);
        for (int32_t axis : {0, 1}) {
            int32_t low = 0, high = 0;
            window->view->scroll_range(axis, low, high);
            // Each axis has a scroll range above zero, since the picture outgrows the view on
            // both.
            EXPECT_GT(high, 0) << axis;
        }
    }
    // One that fits shows whole again, where it is.
    window->move_to(100, 100);
    // At one to one, 640 x 480 fits, so the view shows it whole and the window stays at (100,
    // 100).
    setting().image_scale = 16;
    ASSERT_TRUE(set_image_size(figure, 640, 480));
    run_until_idle();
    EXPECT_EQ(view_client().width(), 640);
    EXPECT_EQ(view_client().height(), 480);
    EXPECT_EQ(frame_of(window).left, 100);
    EXPECT_EQ(frame_of(window).top, 100);
    refresh_toolbar();
    save("image_window_on_a_small_screen");
}

TEST_F(image_window_test, the_window_is_wide_enough_for_its_six_buttons_however_narrow_the_picture)
{
    // Widths go down to a single pixel; the window never gets narrower than its buttons, while the
    // image width stays as set.
    for (int32_t width : {240, 100, 1}) {
        SCOPED_TRACE(width);
        ASSERT_TRUE(set_image_size(figure, width, 50));
        run_until_idle();
        refresh_flagged_windows();
        EXPECT_EQ(setting().width, width);
        for (int32_t action = 0; action < 6; ++action) {
            SCOPED_TRACE(action);
            EXPECT_LE(toolbar()->buttons[action]->own_rect().right, window->client_rect().width());
            EXPECT_LE(toolbar()->buttons[action]->own_rect().right, toolbar()->client_rect().width());
        }
    }
    run_until_idle();
    save("image_window_narrow_picture");
}

TEST_F(image_window_test, fitting_the_view_keeps_a_size_the_scale_cannot_show_exactly)
{
    // At one half, 301 pixels show as 150 screen pixels, which read back as 300.
    setting().image_scale = 8;
    // A scale of 8 halves the image: in integers, 301 * 8 / 16 = 150 and 99 * 8 / 16 = 49. Fitting
    // must not write 150 * 16 / 8 = 300 back into the setting.
    setting().width = 301;
    setting().height = 99;
    window->fit_view_to_image();
    run_until_idle();
    // The width is checked through shown_width, because 150 may be narrower than the buttons.
    EXPECT_EQ(view_client().width(), shown_width(150));
    EXPECT_EQ(view_client().height(), 49);
    EXPECT_EQ(setting().width, 301);
    EXPECT_EQ(setting().height, 99);
}

TEST_F(image_window_test, a_scrolled_view_shows_the_scaled_image_from_its_origin)
{
    // Four quadrants of 40 x 30 image pixels, shown twice as large.
    auto* image = new offscreen_class(80, 60);
    // Each quadrant gets its own pixel value, so a screen pixel's value tells which quadrant it
    // came from.
    for (int32_t y = 0; y < 60; ++y)
        for (int32_t x = 0; x < 80; ++x)
            image->set_pixel(x, y, x < 40 ? (y < 30 ? 0x00FF0000u : 0x0000FF00u) : (y < 30 ? 0x000000FFu : 0x00FFFF00u));
    {
        lock_guard hold(&figure->kept_image_lock, "test", __LINE__);
        figure->kept_image = image;
    }
    setting().image_scale = 32;
    window->follow = 0;
    // At scale 32 the 80 x 60 image is 160 x 120 on screen in a 100 x 100 view, so there is room
    // to scroll.
    window->set_client_size(100 + bar_w(), bar_top + 100 + bar_h(), 0);
    run_until_idle();
    ASSERT_EQ(window->view->content_w, 160);
    // Scrolled to (60, 20), view pixel (18, 38) is content pixel (78, 58) and image pixel (39,
    // 29), one pixel left of and above the quadrant corner at (40, 30).
    window->view->scroll_to(60, 20, true, true);
    ASSERT_EQ(window->view->scroll_origin(), (point{60, 20}));
    window->view->invalidate_all();
    run_until_idle();
    save("image_window_scrolled");
    const pixel_buffer pixels = window_pixels(window->view->host_window());
    struct row {
        int32_t x, y;  // view client pixels
        uint32_t colour;
    } rows[] = {
        {18, 38, 0xFF0000},  // image (39, 29)
        {22, 38, 0x0000FF},  // image (41, 29)
        {18, 42, 0x00FF00},  // image (39, 31)
        {22, 42, 0xFFFF00},  // image (41, 31)
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::to_string(r.x) + "," + std::to_string(r.y));
        // Only the low 24 bits are compared; the top byte is masked off.
        EXPECT_EQ(pixels.at(r.x, r.y) & 0xFFFFFF, r.colour);
    }
}

TEST_F(image_window_test, render_starts_a_rendering_and_with_ctrl_asks_for_the_options_first)
{
    // Ctrl: the options dialog comes first; cancelled, nothing renders.
    window->run_action(image_action_render, modifier_ctrl);
    EXPECT_FALSE(figure->is_rendering());
    EXPECT_FALSE(figure->rendering_started.is_set());
    // The modal log shows the options dialog was opened even though nothing rendered.
    ASSERT_FALSE(modal_log().empty());

    // A 16 x 12 image keeps the rendering short.
    setting().width = 16;
    setting().height = 12;
    // A click 5 pixels into the Render button, without Ctrl, starts the rendering at once.
    inject_click(toolbar()->host_window(), toolbar()->buttons[image_action_render]->left + 5, 5);
    run_until_idle();
    // Either flag may hold, depending on how far the renderer thread has got.
    EXPECT_TRUE(figure->is_rendering() || figure->rendering_started.is_set());
    wait_for_rendering();
    ASSERT_NE(figure->kept_image, nullptr);
    EXPECT_EQ(figure->kept_image->width, 16);
}

// ---- The view's mouse

TEST_F(image_window_test, a_middle_button_is_an_error_and_a_plain_drag_drags_the_kept_image)
{
    // Button 2 raises the error; button 0 below is a plain drag.
    expect_zolve_error(414, "imagewindow", 160, [&] { window->view->mouse_down(2, 5, 5, 0, 0, false); });

    offscreen_drag_requests().clear();
    window->view->mouse_down(0, 5, 5, 0, 0, false);
    // Without a kept image there is nothing to drag.
    EXPECT_TRUE(offscreen_drag_requests().empty());
    give_kept_image(30, 20);
    setting().image_scale = 32;
    window->view->mouse_down(0, 5, 5, 0, 0, false);
    ASSERT_EQ(offscreen_drag_requests().size(), 1u);
    EXPECT_EQ(offscreen_drag_requests()[0].image, figure->kept_image.get());
    // The drag rectangle is the 30 x 20 image at scale 32, which is 60 x 40 screen pixels.
    EXPECT_EQ(offscreen_drag_requests()[0].right, 60);
    EXPECT_EQ(offscreen_drag_requests()[0].bottom, 40);
}

TEST_F(image_window_test, the_right_button_opens_the_rendering_menu)
{
    give_kept_image(8, 8);
    // The choice is queued before the right click, so the popup returns it as chosen.
    push_menu_choice(32857);  // Copy
    inject_click(window->view->host_window(), 20, 20, 1);
    run_until_idle();
    ASSERT_FALSE(menu_tracking_log().empty());
    EXPECT_EQ(menu_tracking_log().back().chosen, 32857u);
}

TEST(partial_rendering_tracker, the_band_becomes_image_pixels_of_at_least_one)
{
    // image_area maps a band of screen pixels to image pixels by 16 / scale, rounding outward so
    // that at least one pixel remains.
    struct row {
        const char* why;
        rectangle band;
        int32_t scale;
        rectangle area;
    } rows[] = {
        {"two screen pixels per image pixel", {10, 20, 110, 60}, 32, {5, 10, 55, 30}},
        {"one to one", {10, 20, 110, 60}, 16, {10, 20, 110, 60}},
        {"one half", {3, 3, 13, 5}, 8, {6, 6, 26, 10}},
        {"a zero-size band", {7, 9, 8, 10}, 16, {7, 9, 8, 10}},
        {"one pixel at 16 times", {33, 33, 34, 34}, 256, {2, 2, 3, 3}},
    };
    // At 256, 33 / 16 rounds down to 2 and 34 / 16 up to 3, leaving one pixel. At 8 each side
    // doubles, so {3, 3, 13, 5} becomes {6, 6, 26, 10}.
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_EQ(partial_rendering_tracker_class::image_area(r.band, r.scale), r.area);
    }
    // normalized orders the corners and widens a flat band to one pixel, so (50, 40) to (10, 40)
    // gives {10, 40, 50, 41}.
    EXPECT_EQ(partial_rendering_tracker_class::normalized(50, 40, 10, 40), (rectangle{10, 40, 50, 41}));
    EXPECT_EQ(partial_rendering_tracker_class::normalized(5, 5, 5, 5), (rectangle{5, 5, 6, 6}));
}

TEST_F(image_window_test, a_ctrl_drag_renders_the_band_alone)
{
    // Scale 32 fits the view at two screen pixels per image pixel.
    setting().image_scale = 32;
    window->fit_view_to_image();
    run_until_idle();
    HWND view = window->view->host_window();
    rectangle area;
    bool render_all = true;
    {
        // The rendering waits at its first use of the tile lock; meanwhile its request is read.
        lock_guard hold(&figure->tile_lock, "test", __LINE__);
        inject_key_down(VK_CONTROL);
        inject_mouse_move(screen_point_of(view, 20, 30));
        inject_mouse_down(screen_point_of(view, 20, 30));
        run_until_idle();
        inject_mouse_move(screen_point_of(view, 70, 50));
        run_until_idle();
        save("image_window_band");
        inject_mouse_move(screen_point_of(view, 120, 70));
        inject_mouse_up(screen_point_of(view, 120, 70));
        inject_key_up(VK_CONTROL);
        run_until_idle();
        // The renderer is read while it is held at the tile lock. The stop flag is set before the
        // lock is released, so it ends without rendering the band.
        renderer_class* renderer = figure->running_renderer.load();
        ASSERT_NE(renderer, nullptr);
        area = renderer->area;
        render_all = renderer->render_all;
        figure->stop_flag.set();
    }
    wait_for_rendering();
    // The drag from (20, 30) to (120, 70) halves to {10, 15, 60, 35}; the intermediate move to
    // (70, 50) does not change it.
    EXPECT_EQ(area, (rectangle{10, 15, 60, 35}));
    EXPECT_FALSE(render_all);
}

// ---- Pending updates

TEST_F(image_window_test, finished_areas_repaint_at_most_once_a_second)
{
    // A manual clock starting at 5000 ms makes the one-second limit exact.
    install_manual_clock(5000);
    pending_update_record& pending = window->view->pending;
    pending.reset();
    window->view->update({0, 0, 8, 8});
    EXPECT_TRUE(pending.pending().is_empty()) << "the first after a reset flushes at once";
    window->view->update({8, 0, 16, 8});
    window->view->update({0, 8, 8, 16});
    // The next two updates wait, gathered into their union.
    EXPECT_EQ(pending.pending(), (rectangle{0, 0, 16, 16}));
    advance_manual_clock(1000);
    pending.tick();
    // Exactly 1000 ms later they still wait; one more millisecond and the tick flushes them.
    EXPECT_FALSE(pending.pending().is_empty());
    advance_manual_clock(1);
    pending.tick();
    EXPECT_TRUE(pending.pending().is_empty());
    window->view->update({4, 4, 5, 5});
    // flush empties the pending area at once, whatever the clock says.
    pending.flush();
    EXPECT_TRUE(pending.pending().is_empty());
    // The real clock comes back for the other tests.
    uninstall_manual_clock();
}

// ---- Progress strip

TEST_F(image_window_test, the_progress_strip_shows_from_begin_to_end)
{
    image_progress_window_class* strip = window->progress;
    strip->begin("Meshing", true);
    EXPECT_FALSE(strip->is_visible()) << "a quiet rendering shows no progress";
    // On the quiet strip, progress leaves the bar at 0.
    strip->progress(0.5);
    EXPECT_EQ(strip->bar->position, 0);

    strip->begin("Meshing", false);
    run_until_idle();
    EXPECT_TRUE(strip->is_visible());
    // The bar starts one pixel past its label and is 100 wide, with one pixel after it.
    EXPECT_EQ(strip->bar->left, strip->bar->label_width() + 1);
    EXPECT_EQ(strip->client_rect().width(), strip->bar->left + 100 + 1);
    struct row {
        double fraction;
        int32_t position;
    } rows[] = {{0.5, 50}, {0.004, 0}, {0.005, 1}, {0.996, 100}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.fraction);
        strip->progress(r.fraction);
        EXPECT_EQ(strip->bar->position, r.position);
    }
    run_until_idle();
    save("image_window_progress");
    strip->end();
    EXPECT_FALSE(strip->is_visible());
}

// ---- Toolbar actions

TEST_F(image_window_test, save_copy_and_merge_do_nothing_without_a_kept_image)
{
    // Without a kept image, none of the three actions opens a dialog or fills the clipboard.
    for (int32_t action : {image_action_save, image_action_copy, image_action_merge}) {
        SCOPED_TRACE(action);
        window->run_action(action, 0);
    }
    EXPECT_TRUE(modal_log().empty());
    // The clipboard is opened only to check that it holds no DIB.
    OpenClipboard(nullptr);
    EXPECT_EQ(GetClipboardData(CF_DIB), nullptr);
    CloseClipboard();
}

TEST_F(image_window_test, save_offers_the_title_without_its_extension_and_writes_the_kept_image)
{
    // A document titled scene.zlv that never reports changes.
    struct titled : document_modified_notice {
        void SetModifiedFlag(bool) override {}
        bool IsModified() const override { return false; }
        const char* title() const override { return "scene.zlv"; }
    } document;
    figure->document = &document;
    give_kept_image(6, 4);
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "image_window_save.bmp";
    script_file_dialog_answer(path.c_str());
    window->run_action(image_action_save, 0);
    // The dialog offers scene.zlv without its short extension.
    EXPECT_EQ(last_file_dialog_request().initial_name, "scene");
    // After saving, the Save button stays disabled and the toolbar is flagged for a refresh.
    EXPECT_FALSE(toolbar()->buttons[image_action_save]->is_enabled()) << "until the toolbar reads it again";
    EXPECT_EQ(toolbar()->refresh_pending, 1);
    ktfile_class file(path.c_str());
    file.open(1);
    // The written file is read back; its width shows that the kept image was the one written.
    shared_pointer_template<offscreen_class> read(read_image(file));
    EXPECT_EQ(read->width, 6);
    std::filesystem::remove(path);
    // Cleared because document is a local of this test, while the figure lives on until TearDown.
    figure->document = nullptr;
}

// Merge with a white 4 x 10 picture chosen in the file dialog.
void merge_white_picture(image_window_class* window)
{
    // The picture is narrower and taller than the 8 x 6 kept images it is merged into.
    offscreen_class picture(4, 10, 24);
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 4; ++x)
            picture.set_pixel(x, y, 0x00FFFFFF);
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "image_window_merge.bmp";
    write_image_file(picture, path.c_str());
    script_file_dialog_answer(path.c_str());
    window->run_action(image_action_merge, 0);
    // The file is removed only after the merge has read it.
    std::filesystem::remove(path);
}

TEST_F(image_window_test, merge_copies_the_picture_centred_into_the_kept_image)
{
    give_kept_image(8, 6, 0x00000000);
    script_capture capture;
    merge_white_picture(window);
    const offscreen_class& kept = *figure->kept_image;
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 8; ++x) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            // The picture is centred across: (8 - 4) / 2 = 2, so columns 2 to 5 turn white.
            // Because it is taller than the kept image, every row of those columns does.
            const bool inside = x >= 2 && x < 6;
            EXPECT_EQ(kept.get_pixel(x, y) & 0xFFFFFF, inside ? 0xFFFFFFu : 0u);
        }
    ASSERT_EQ(capture.records().size(), 1u);
    // The merge is recorded once, as merge_image.
    EXPECT_STREQ(capture.records()[0].operation, "merge_image");
}

// A kept image addressed from another origin than (0, 0) takes the picture
// in its own middle all the same.
TEST_F(image_window_test, merge_centres_on_a_kept_image_away_from_the_origin)
{
    give_kept_image(8, 6, 0x00000000);
    // With origin (5, 7) the kept pixels run from x 5 to 12 and y 7 to 12. The picture lands at x
    // 7 to 10, the same offset of 2 from the image's own left edge.
    figure->kept_image->set_origin({5, 7});
    merge_white_picture(window);
    const offscreen_class& kept = *figure->kept_image;
    for (int32_t y = 7; y < 13; ++y)
        for (int32_t x = 5; x < 13; ++x) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            EXPECT_EQ(kept.get_pixel(x, y) & 0xFFFFFF, x >= 7 && x < 11 ? 0xFFFFFFu : 0u);
        }
}

// A document saved without a rendered image holds no picture: a box that
// names it, and the kept image stays as it was.
TEST_F(image_window_test, merge_of_a_document_without_a_picture_says_so_and_changes_nothing)
{
    give_kept_image(8, 6, 0x00000000);
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "image_window_merge_no_picture.zlv";
    {
        figure_class empty;
        // A fresh figure with no rendered image is saved as the document to merge.
        save_document_file(empty, path.c_str(), 0);
    }
    script_capture capture;
    script_file_dialog_answer(path.c_str());
    window->run_action(image_action_merge, 0);
    ASSERT_EQ(sink().shown().size(), 1u);
    // The box text names the chosen path followed by " holds no picture".
    EXPECT_NE(sink().shown()[0].text.find(path.string() + " holds no picture"), std::string::npos)
        << sink().shown()[0].text;
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 8; ++x)
            ASSERT_EQ(figure->kept_image->get_pixel(x, y) & 0xFFFFFF, 0u);
    // A refused merge leaves no merge_image record.
    EXPECT_TRUE(capture.records().empty());
    std::filesystem::remove(path);
}

// A reopened document's picture is read into the rendered image and shows
// in the view: Save..., Copy and Merge... act on it as on a kept image.
TEST_F(image_window_test, a_reopened_documents_picture_is_saved_copied_and_merged)
{
    const std::filesystem::path document = std::filesystem::temp_directory_path() / "image_window_reopened.zlv";
    {
        figure_class rendered;
        auto* picture = new offscreen_class(8, 6);
        for (int32_t y = 0; y < 6; ++y)
            for (int32_t x = 0; x < 8; ++x)
                picture->set_pixel(x, y, 0);
        // The saved figure's kept image becomes the document's picture.
        rendered.kept_image.assign(picture);
        save_document_file(rendered, document.c_str(), 0);
    }
    {
        ktfile_class file(document.c_str());
        file.open(1);
        // After loading, the picture arrives as rendered_image while kept_image stays empty.
        load_document(*figure, file, false);
    }
    std::filesystem::remove(document);
    ASSERT_FALSE(figure->kept_image);
    ASSERT_TRUE(figure->rendered_image);
    refresh_toolbar();
    for (int32_t action : {image_action_save, image_action_copy, image_action_merge}) {
        SCOPED_TRACE(action);
        EXPECT_TRUE(toolbar()->buttons[action]->is_enabled());
    }
    // Resume stays disabled even though a picture is present.
    EXPECT_FALSE(toolbar()->buttons[image_action_resume]->is_enabled());

    window->run_action(image_action_copy, 0);
    ASSERT_TRUE(OpenClipboard(nullptr));
    HGLOBAL block = GetClipboardData(CF_DIB);
    ASSERT_NE(block, nullptr);
    // The DIB block is locked only while it is copied into an offscreen image.
    shared_pointer_template<offscreen_class> copied(
        offscreen_class::construct_from_dib(GlobalLock(block), GlobalSize(block)));
    GlobalUnlock(block);
    // Emptied so that later tests expecting no DIB on the clipboard find none.
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(copied->size(), (point{8, 6}));

    merge_white_picture(window);
    // Pixel (3, 3) lies in the white columns 2 to 5; (0, 3) lies outside them.
    EXPECT_EQ(figure->rendered_image->get_pixel(3, 3) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(figure->rendered_image->get_pixel(0, 3) & 0xFFFFFF, 0u);

    const std::filesystem::path saved = std::filesystem::temp_directory_path() / "image_window_reopened.bmp";
    script_file_dialog_answer(saved.c_str());
    window->run_action(image_action_save, 0);
    {
        ktfile_class file(saved.c_str());
        file.open(1);
        shared_pointer_template<offscreen_class> read(read_image(file));
        EXPECT_EQ(read->size(), (point{8, 6}));
        EXPECT_EQ(read->get_pixel(3, 3) & 0xFFFFFF, 0xFFFFFFu);
    }
    std::filesystem::remove(saved);

    // While a rendering runs its image is not finished: nothing to act on.
    figure->rendering_flag.set(true);
    // With the rendering flag set, all three buttons stay off until it is cleared.
    refresh_toolbar();
    for (int32_t action : {image_action_save, image_action_copy, image_action_merge}) {
        SCOPED_TRACE(action);
        EXPECT_FALSE(toolbar()->buttons[action]->is_enabled());
    }
    figure->rendering_flag.clear();
}

// ---- Image Size

// Answers the Image Size dialog: a scale chosen in the list (-1 leaves it),
// the width and height typed (null leaves them), then OK or Cancel.
void answer_image_size(int32_t scale_index, const char* width, const char* height, int result,
                       std::string* seen_width = nullptr)
{
    // The step runs later, once the dialog is up, so it captures by value; seen_width is a pointer
    // that the caller keeps alive.
    push_modal_step([=](HWND dialog) {
        if (seen_width) {
            char text[64] = {};
            // Control 1185 is the width box, read before anything is typed into it.
            GetWindowTextA(GetDlgItem(dialog, 1185), text, sizeof text);
            *seen_width = text;
        }
        if (scale_index >= 0) {
            HWND list = GetDlgItem(dialog, 1184);
            SendMessageA(list, CB_SETCURSEL, WPARAM(scale_index), 0);
            // CB_SETCURSEL does not notify the parent, so the selection change is sent by hand.
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(1184, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
        }
        if (width)
            SetWindowTextA(GetDlgItem(dialog, 1185), width);
        if (height)
            SetWindowTextA(GetDlgItem(dialog, 1186), height);
        // Clicking the chosen button ends the dialog with OK or Cancel.
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(result, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, result)));
        return -1;
    });
}

TEST(image_size, scales_and_list_indexes_are_powers_of_two)
{
    // Index i stands for scale 256 >> i, so 0 is 256, 4 is 16 (one to one) and 8 is 1; the round
    // trip must give the index back.
    for (int32_t index = 0; index < 9; ++index)
        EXPECT_EQ(index_of_display_scale(display_scale_of_index(index)), index);
    EXPECT_EQ(display_scale_of_index(0), 256);
    EXPECT_EQ(display_scale_of_index(4), 16);
    EXPECT_EQ(display_scale_of_index(8), 1);
    // 24 is not a power of two and 0 is not a scale, and both raise the same error.
    expect_zolve_error(414, "source/imagesize", 212, [] { index_of_display_scale(24); });
    expect_zolve_error(414, "source/imagesize", 212, [] { index_of_display_scale(0); });
}

TEST(image_size, the_limit_is_32000_screen_pixels_a_side_and_an_addressable_image)
{
    // The screen size, width * scale / 16, may be at most 32000 on each side. So 2000 at 256 gives
    // exactly 32000 and 2001 gives 32016; at 1, 512015 / 16 is still 32000 in integers while
    // 512016 gives 32001.
    struct row {
        int64_t width, height;
        int32_t scale;
        bool fits;
    } rows[] = {
        {32000, 200, 16, true},   {32001, 200, 16, false}, {200, 32001, 16, false},
        {2000, 200, 256, true},   {2001, 200, 256, false}, {512015, 200, 1, true},
        {512016, 200, 1, false},  {0, 200, 16, false},     {200, 0, 16, false},
        {4294967295, 1, 1, false}, {30000, 30000, 16, false},  // 3.6 GB
        {20000, 20000, 16, true},
    };
    // Zero sides fail, and so does an image too large to address even within the side limit, such
    // as 30000 x 30000.
    for (const row& r : rows) {
        SCOPED_TRACE(std::to_string(r.width) + " x " + std::to_string(r.height) + " at " + std::to_string(r.scale));
        EXPECT_EQ(image_size_fits(r.width, r.height, r.scale), r.fits);
    }
}

TEST_F(image_window_test, image_size_accepts_up_to_the_limit_of_the_scale)
{
    struct row {
        int32_t scale_index;
        const char* width;
        bool accepted;
    } rows[] = {
        {4, "32000", true}, {4, "32001", false}, {0, "2000", true}, {0, "2001", false},
        {4, "4294967295", false}, {4, "0", false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.width) + " at index " + std::to_string(r.scale_index));
        // Each row starts from 300 x 200 at one to one, unmodified, with no boxes shown.
        setting().width = 300;
        setting().height = 200;
        setting().image_scale = 16;
        figure->clear_modified();
        sink().clear();
        answer_image_size(r.scale_index, r.width, "1", IDOK);  // one row: a small window
        run_image_size_dialog_for_active_figure();
        if (r.accepted) {
            EXPECT_EQ(setting().width, std::atoi(r.width));
            EXPECT_EQ(setting().height, 1);
            EXPECT_EQ(setting().image_scale, display_scale_of_index(r.scale_index));
            EXPECT_TRUE(sink().shown().empty());
        } else {
            EXPECT_EQ(setting().width, 300);
            EXPECT_EQ(setting().height, 200);
            EXPECT_EQ(setting().image_scale, 16) << "the scale goes back as for Cancel";
            ASSERT_EQ(sink().shown().size(), 1u);
            // A refused size shows one "Image is too large." box and leaves the width, height and
            // scale as they were.
            EXPECT_NE(sink().shown()[0].text.find("Image is too large."), std::string::npos);
        }
    }
}

TEST_F(image_window_test, image_size_cancel_restores_the_scale_and_the_window)
{
    setting().image_scale = 16;
    const rectangle before = window->client_rect();
    std::string seen;
    push_modal_step([&](HWND dialog) {
        HWND list = GetDlgItem(dialog, 1184);
        // Index 3 is scale 32, so the 300 x 200 image shows as 600 x 400 while the dialog is open.
        SendMessageA(list, CB_SETCURSEL, 3, 0);  // "2"
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(1184, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
        // Meanwhile the window shows the same image twice as large.
        seen = std::to_string(view_client().width()) + " x " + std::to_string(view_client().height());
        save_png_if_asked(dialog);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
        return -1;
    });
    run_image_size_dialog_for_active_figure();
    // seen is filled inside the dialog step, before Cancel is pressed.
    EXPECT_EQ(seen, "600 x 400");
    EXPECT_EQ(setting().image_scale, 16);
    EXPECT_EQ(setting().width, 300);
    // Cancel restores the scale and the window's client size.
    EXPECT_EQ(window->client_rect(), before);
}

TEST_F(image_window_test, picture_size_fills_in_the_kept_images_size)
{
    // The document tracks modification, so the change can be checked afterwards.
    modified_document document;
    figure->document = &document;
    give_kept_image(123, 45);
    push_modal_step([](HWND dialog) {
        // Button 1187 fills in the kept image's size before OK is pressed.
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(1187, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, 1187)));
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        return -1;
    });
    run_image_size_dialog_for_active_figure();
    EXPECT_EQ(setting().width, 123);
    EXPECT_EQ(setting().height, 45);
    EXPECT_TRUE(figure->is_modified());
    // The view follows the new size at one to one, no narrower than the buttons.
    EXPECT_EQ(view_client().width(), shown_width(123));
    // Cleared before the local document goes out of scope.
    figure->document = nullptr;
}

TEST_F(image_window_test, image_size_needs_a_figure_and_a_known_scale)
{
    // Scale 24 raises the same error as index_of_display_scale(24).
    setting().image_scale = 24;
    expect_zolve_error(414, "source/imagesize", 212, [] { run_image_size_dialog_for_active_figure(); });
    // With no open figure, a different error is raised; the figure is put back afterwards for
    // TearDown.
    open_figure_list.remove(figure);
    expect_zolve_error(414, "source/imagesize", 196, [] { run_image_size_dialog_for_active_figure(); });
    open_figure_list.insert_at(0, figure);
}

TEST_F(image_window_test, magnify_and_reduce_keep_the_image_size_and_refit_the_window)
{
    // The window is sized to 240 x 100 image pixels at one to one.
    window->set_client_size(240 + bar_w(), bar_top + 100 + bar_h(), 0);  // the layout: 240 x 100 image pixels
    run_until_idle();
    ASSERT_EQ(setting().width, 240);
    struct row {
        bool magnify;
        int32_t n;
        int32_t scale;
    } rows[] = {{true, 2, 32}, {true, 16, 256}, {false, 16, 1}, {false, 1, 16}, {false, 4, 4}};
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.magnify ? "magnify " : "reduce ") + std::to_string(r.n));
        if (r.magnify)
            set_magnification(figure, r.n);
        else
            set_reduction(figure, r.n);
        run_until_idle();
        EXPECT_EQ(setting().image_scale, r.scale);
        EXPECT_EQ(setting().width, 240);
        EXPECT_EQ(setting().height, 100);
        // The view shows 240 * scale / 16 screen pixels, held by shown_width within the buttons
        // and the screen.
        EXPECT_EQ(view_client().width(), shown_width(240 * r.scale / 16));
    }
    // 3 is refused as a magnification and 32 as a reduction.
    expect_zolve_error(414, "source/imagesize", 246, [&] { set_magnification(figure, 3); });
    expect_zolve_error(414, "source/imagesize", 262, [&] { set_reduction(figure, 32); });
}

TEST_F(image_window_test, the_picture_size_operation_takes_the_kept_images_size)
{
    // With no kept image there is no size to take, so an error is raised.
    expect_zolve_error(414, "source/imagesize", 234, [&] { set_image_size_from_image(figure); });
    give_kept_image(64, 48);
    set_image_size_from_image(figure);
    EXPECT_EQ(setting().width, 64);
    EXPECT_EQ(setting().height, 48);
    EXPECT_EQ(view_client().width(), shown_width(64));
}

}  // namespace
