// The Color and Ruler windows headless: the colour window's sliders, field
// and box following one another with injected drags and the colour
// interface's colour; the ruler's labels per unit, its ticks, turning
// vertical when taller than wide and the direction button.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "compat/automation.h"
#include "compat/choose_colour.h"
#include "compat/gdi/gdi_types.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/modal_loop.h"
#include "compat/window_attributes.h"
#include "compat/window_messages.h"
#include "compat/window_tree.h"
#include "compat/controls/button.h"
#include "foundation/ktthread_class.h"
#include "foundation/preference_values.h"
#include "foundation/string_table.h"
#include "interfaces/settings_window_hooks.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/offscreen_class.h"
#include "platform/program_state.h"
#include "platform/tool_window_table.h"
#include "platform/toolkit_hooks.h"
#include "scene/figure_class.h"
#include "support/expect_zolve_error.h"
#include "support/modified_document.h"
#include "support/script_capture.h"
#include "support/snapshot.h"
#include "toolwindows/color_window/color_window.h"
#include "toolwindows/ruler_window/ruler_window.h"
#include "toolwindows/settings_window_state.h"
#include "toolwindows/tool_window_creators.h"

namespace {

// 1 / 95 is about 0.0105, rounded up.
constexpr float near = 0.011f;  // one pixel of a 95-pixel slider

// The wrapper lets the macro act as one statement after if or else, and the locals evaluate each
// argument only once.
#define EXPECT_RGB_NEAR(a, b)                  \
    do {                                       \
        const rgb got_ = (a), want_ = (b);     \
        EXPECT_NEAR(got_.x, want_.x, near);    \
        EXPECT_NEAR(got_.y, want_.y, near);    \
        EXPECT_NEAR(got_.z, want_.z, near);    \
    } while (0)

struct windows_fixture : ::testing::Test {
    script_capture script;

    // The main-thread message loop, fonts, brushes and toolkit hooks are set up before any window
    // is created.
    void SetUp() override
    {
        reset_automation();
        adopt_main_thread();
        load_string_table();
        create_shared_fonts();
        create_pattern_brushes();
        install_toolkit_hooks();
    }
    void TearDown() override
    {
        delete_tool_windows();
        // The fake colour chooser is cleared so it cannot outlive the test that installed it.
        set_colour_chooser(nullptr);
        reset_automation();
    }
    // Presses at from, moves in four equal integer steps, and releases at to, draining the message
    // loop after each event so each one is handled before the next. For example, from y 100 to y
    // 60 the moves land at 90, 80, 70 and 60.
    static void drag(window_class* window, point from, point to)
    {
        const HWND host = window->host_window();
        inject_mouse_down(screen_point_of(host, from.x, from.y));
        run_until_idle();
        for (int32_t i = 1; i <= 4; ++i) {
            inject_mouse_move(screen_point_of(host, from.x + (to.x - from.x) * i / 4,
                                              from.y + (to.y - from.y) * i / 4));
            run_until_idle();
        }
        inject_mouse_up(screen_point_of(host, to.x, to.y));
        run_until_idle();
    }
};

// ---- Colour

struct color_window_test : windows_fixture {
    void SetUp() override
    {
        windows_fixture::SetUp();
        // The colour window starts from the remembered colour, so red is set before it is created.
        // It is reset in TearDown because preference_values is global.
        preference_values.current_color = {1, 0, 0};
        install_settings_window_operations();
        create_color_window();
        color_window->show();
        run_until_idle();
    }
    void TearDown() override
    {
        windows_fixture::TearDown();
        preference_values.current_color = {1, 0, 0};
    }
    float slider(int32_t id) const { return static_cast<float>(color_window->sliders[id]->value()); }
    // The centre of a slider's thumb.
    point thumb(int32_t id) const
    {
        // The thumb's centre is found with integer halving of its rectangle.
        const rectangle r = color_window->sliders[id]->thumb_rect();
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    rgb box() const { return color_window->color_box->color(); }
    // As the expected values show, the arrays list red, green and blue, then cyan, magenta and
    // yellow, then saturation, value and hue.
    void expect_sliders(const float (&want)[color_slider_count])
    {
        for (int32_t id = 0; id < color_slider_count; ++id) {
            SCOPED_TRACE(id);
            EXPECT_NEAR(slider(id), want[id], near);
        }
    }
};

TEST_F(color_window_test, the_default_is_red_with_every_slider_following)
{
    char title[32] = {};
    color_window->get_title(title);
    EXPECT_STREQ(title, "Color");
    // Two rows more than the layout's 171: the sliders' value texts.
    EXPECT_EQ(color_window->client_rect().width(), 169);
    // The client is 169 pixels wide, and its height is the 171-pixel layout plus two value-text
    // rows.
    EXPECT_EQ(color_window->client_rect().height(), 171 + 2 * color_value_row);
    EXPECT_EQ(box(), (rgb{1, 0, 0}));
    expect_sliders({1, 0, 0, 0, 1, 1, 1, 1, 0});
    EXPECT_EQ(current_color(), (rgb{1, 0, 0}));
    save_snapshot(color_window->host_window(), "color_window_red");

    // Every slider shows its value as text, clear of the other controls.
    const pixel_buffer pixels = window_pixels(color_window->host_window());
    for (int32_t id = 0; id < color_slider_count; ++id) {
        SCOPED_TRACE(id);
        const rectangle text = color_window->sliders[id]->value_text_rect();
        int32_t ink = 0;
        for (int32_t y = text.top; y < text.bottom; ++y)
            for (int32_t x = text.left; x < text.right; ++x)
                ink += (pixels.at(x, y) & 0xffffffu) == 0;
        EXPECT_GT(ink, 4);
        for (control_class* other : color_window->controls) {
            if (other == color_window->sliders[id])
                continue;
            rectangle b;
            other->bounds(b);
            // Rectangles that only share an edge count as apart.
            const bool apart = b.right <= text.left || text.right <= b.left || b.bottom <= text.top ||
                               text.bottom <= b.top;
            EXPECT_TRUE(apart) << "control " << other->id;
        }
    }
}

TEST_F(color_window_test, red_dragged_to_zero_gives_black_and_is_remembered)
{
    drag(color_window, thumb(red_slider_id), {thumb(red_slider_id).x, 60});
    EXPECT_EQ(box(), (rgb{0, 0, 0}));
    // Black has all complements at 1, and saturation, value and hue at 0. The drag also stores the
    // colour in the preferences.
    expect_sliders({0, 0, 0, 1, 1, 1, 0, 0, 0});
    EXPECT_EQ(preference_values.current_color, (rgb{0, 0, 0}));
}

TEST_F(color_window_test, saturation_to_zero_gives_white_and_keeps_the_hue_slider)
{
    // A hue away from 0 shows that the slider is not recomputed from white.
    set_current_color({0, 0, 1});
    const float hue = slider(hue_slider_id);
    EXPECT_NEAR(hue, 2.0f / 3.0f, 1e-4f);
    drag(color_window, thumb(saturation_slider_id), {0, thumb(saturation_slider_id).y});
    EXPECT_RGB_NEAR(box(), (rgb{1, 1, 1}));
    EXPECT_EQ(slider(hue_slider_id), hue);
    EXPECT_EQ(slider(saturation_slider_id), 0.0f);
    EXPECT_RGB_NEAR(preference_values.current_color, (rgb{1, 1, 1}));
}

TEST_F(color_window_test, cmy_sliders_set_the_complement)
{
    drag(color_window, thumb(yellow_slider_id), {thumb(yellow_slider_id).x, 60});
    // Yellow 0 on red: blue 1.
    EXPECT_EQ(box(), (rgb{1, 0, 1}));
    EXPECT_NEAR(slider(blue_slider_id), 1.0f, near);
    // Red plus blue is magenta, at hue 5/6.
    EXPECT_NEAR(slider(hue_slider_id), 5.0f / 6.0f, 1e-4f);
}

TEST_F(color_window_test, the_sv_field_corners_clamp_and_finishing_writes_nothing)
{
    const rectangle field = color_window->sv_field->own_rect();
    const HWND host = color_window->host_window();
    const int32_t renders = color_window->sv_renders;
    // Green is set here, and its change of hue renders the SV image once. The remembered colour is
    // then overwritten with grey, so any write by the drag would show.
    set_current_color({0, 1, 0});  // hue 1/3
    preference_values.current_color = {0.5f, 0.5f, 0.5f};
    struct corner {
        point at;
        float s, v;
    };
    // The corners show that saturation grows to the right and value falls downward. Points within
    // 3 pixels of a corner read as the extremes, and points outside the field are clamped. The
    // last point, 48 right and 24 down from the top-left inset, gives saturation 0.5 and value
    // 0.75.
    const corner corners[] = {
        {{field.right - 3, field.top + 3}, 1, 1},      // top right, within 3 pixels
        {{field.left + 3, field.bottom - 3}, 0, 0},    // bottom left
        {{field.right + 40, field.top - 40}, 1, 1},    // outside: clamped
        {{field.left + 3 + 48, field.top + 3 + 24}, 0.5f, 0.75f},
    };
    inject_mouse_down(screen_point_of(host, corners[0].at.x, corners[0].at.y));
    run_until_idle();
    for (const corner& c : corners) {
        SCOPED_TRACE(c.at.x);
        inject_mouse_move(screen_point_of(host, c.at.x, c.at.y));
        run_until_idle();
        EXPECT_NEAR(slider(saturation_slider_id), c.s, 1e-5f);
        EXPECT_NEAR(slider(value_slider_id), c.v, 1e-5f);
        EXPECT_NEAR(slider(hue_slider_id), 1.0f / 3.0f, 1e-5f);
        // The expected box colour comes from hue 1/3 with the corner's saturation and value.
        // Magenta is the green channel's complement.
        rgb want{0, 0, 0};
        want.set_rgb_from_hsv(1.0f / 3.0f, c.s, c.v);
        EXPECT_RGB_NEAR(box(), want);
        EXPECT_NEAR(slider(green_slider_id), want.y, 1e-5f);
        EXPECT_NEAR(slider(magenta_slider_id), 1 - want.y, 1e-5f);
    }
    inject_mouse_up(screen_point_of(host, corners[3].at.x, corners[3].at.y));
    run_until_idle();
    // The drag neither renders the SV image again nor remembers its colour.
    EXPECT_EQ(color_window->sv_renders, renders + 1);
    EXPECT_EQ(preference_values.current_color, (rgb{0.5f, 0.5f, 0.5f}));
}

TEST_F(color_window_test, only_a_hue_or_channel_change_renders_the_sv_image)
{
    int32_t renders = color_window->sv_renders;
    // Value and saturation changes leave the hue alone, so the render count stays put.
    drag(color_window, thumb(value_slider_id), {thumb(value_slider_id).x, thumb(value_slider_id).y + 30});
    EXPECT_EQ(color_window->sv_renders, renders);
    drag(color_window, thumb(saturation_slider_id), {thumb(saturation_slider_id).x - 30, thumb(saturation_slider_id).y});
    EXPECT_EQ(color_window->sv_renders, renders);
    drag(color_window, thumb(hue_slider_id), {thumb(hue_slider_id).x, thumb(hue_slider_id).y - 30});
    EXPECT_EQ(color_window->sv_renders, ++renders);
    // The image shows the new hue: its top right pixel is the hue at full value.
    rgb want{0, 0, 0};
    // A hue above 0.1 keeps the expected top-right pixel away from red, so it shows that the image
    // really changed.
    ASSERT_GT(slider(hue_slider_id), 0.1f);
    want.set_rgb_from_hsv(slider(hue_slider_id), 1, 1);
    // The top-right pixel is full saturation and value, bottom-left is black, and top-left is
    // white.
    EXPECT_RGB_NEAR(color_window->sv_image->get_color(12, 0), want);
    EXPECT_EQ(color_window->sv_image->get_color(0, 12), (rgb{0, 0, 0}));
    EXPECT_EQ(color_window->sv_image->get_color(0, 0), (rgb{1, 1, 1}));
    // Raising green on red moves the hue, so the image is rendered once more.
    drag(color_window, thumb(green_slider_id), {thumb(green_slider_id).x, 0});
    EXPECT_EQ(color_window->sv_renders, ++renders);
}

TEST_F(color_window_test, the_hue_strip_runs_from_red_at_the_bottom_to_red_at_the_top)
{
    const offscreen_class& strip = *color_window->hue_image;
    EXPECT_EQ(strip.width, 1);
    // Row y holds hue (95 − y) / 95. Row 95 is hue 0 and row 0 is hue 1, and both are red.
    EXPECT_EQ(strip.height, 96);
    EXPECT_EQ(strip.get_color(0, 95), (rgb{1, 0, 0}));
    EXPECT_EQ(strip.get_color(0, 0), (rgb{1, 0, 0}));
    // Half way (hue 48/95): cyan with a little green left.
    EXPECT_EQ(strip.get_color(0, 47).x, 0.0f);
    EXPECT_GT(strip.get_color(0, 47).y, 0.95f);
    EXPECT_EQ(strip.get_color(0, 47).z, 1.0f);
}

TEST_F(color_window_test, the_colour_interface_and_the_chooser_move_the_whole_window)
{
    // Grey has saturation 0, and the hue slider shows 0.
    set_color_window_color({0.5f, 0.5f, 0.5f});
    EXPECT_EQ(color_window_color(), (rgb{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(preference_values.current_color, (rgb{0.5f, 0.5f, 0.5f}));
    expect_sliders({0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0, 0.5f, 0});
    run_until_idle();
    save_snapshot(color_window->host_window(), "color_window_grey");

    // The fake chooser answers pure blue. A click on the colour box opens it, and blue gives hue
    // 2/3.
    set_colour_chooser([](const CHOOSECOLORA&, DWORD& chosen) {
        chosen = RGB(0, 0, 255);
        return true;
    });
    const rectangle r = color_window->color_box->own_rect();
    inject_click(color_window->host_window(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    run_until_idle();
    EXPECT_EQ(current_color(), (rgb{0, 0, 1}));
    EXPECT_NEAR(slider(hue_slider_id), 2.0f / 3.0f, 1e-4f);
    EXPECT_EQ(preference_values.current_color, (rgb{0, 0, 1}));
}

TEST_F(color_window_test, a_typed_value_goes_through_the_same_hooks)
{
    std::string caption;
    // The modal step checks the dialog's caption, types 1 into item 1176, and presses OK.
    push_modal_step([&](HWND dialog) {
        char text[64] = {};
        GetWindowTextA(dialog, text, sizeof text);
        caption = text;
        SetWindowTextA(GetDlgItem(dialog, 1176), "1");
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        return -1;
    });
    focus_color_slider(green_slider_id);
    run_until_idle();
    EXPECT_EQ(caption, "Green");
    // Green at 1 on red gives yellow, which has hue 1/6.
    EXPECT_EQ(box(), (rgb{1, 1, 0}));
    EXPECT_NEAR(slider(hue_slider_id), 1.0f / 6.0f, 1e-4f);
    EXPECT_EQ(preference_values.current_color, (rgb{1, 1, 0}));
}

TEST_F(color_window_test, closing_hides_and_records_except_at_shutdown)
{
    // While running, close only hides the window and records show_color_window. During shutdown it
    // returns true. The flag is reset afterwards because program_state is global.
    EXPECT_FALSE(color_window->close());
    EXPECT_FALSE(color_window->is_visible());
    ASSERT_EQ(script.operations(), std::vector<std::string>{"show_color_window"});
    program_state.shutting_down = 1;
    EXPECT_TRUE(color_window->close());
    program_state.shutting_down = 0;
}

TEST(color_window_without_the_window, the_remembered_colour_answers_and_takes_the_colour)
{
    // This works without the window: current_color reads the preference, and set_current_color
    // writes it. Red is restored afterwards because the fixtures expect it.
    preference_values.current_color = {0, 1, 0};
    EXPECT_EQ(current_color(), (rgb{0, 1, 0}));
    set_current_color({0, 0, 1});
    EXPECT_EQ(preference_values.current_color, (rgb{0, 0, 1}));
    preference_values.current_color = {1, 0, 0};
}

// ---- Ruler

TEST(ruler_labels, follow_the_unit_table)
{
    struct label_case {
        int32_t unit, step, k;
        const char* text;
    };
    const label_case cases[] = {
        {0, 10000, 1, "1 m"},       {0, 10000, 2, "2 m"},         {1, 10000, 1, "10 m"},
        {1, 10000, 3, "30 m"},      {0, 10000000, 1, "1 km"},     {0, 200, 1, "2 cm"},
        {0, 50, 3, "15 mm"},        {0, 5, 1, "0.5 mm"},          {1, 5, 1, "5 mm"},
        {1, 1000000, 2, "2 km"},    {2, 20000, 1, "2 km"},        {2, 50, 1, "5 m"},
        {2, 5, 3, "1.5 m"},         {3, 1, 1, "0.1 km"},          {3, 100, 1, "10 km"},
        {4, 10, 2, "2 inch"},       {4, 5, 1, "0.5 inch"},        {5, 20, 1, "2 foot"},
        {6, 2, 1, "0.2 yard"},      {7, 100000000, 1, "10000000 mile"},
    };
    // Each case gives the text for the k-th long tick of a ruler with the given unit and step. The
    // table covers units 0 to 7, and -1 and 8 are refused with error 414.
    for (const label_case& c : cases) {
        char text[32];
        ruler_label(c.unit, c.step, c.k, text);
        EXPECT_STREQ(text, c.text) << c.unit << " " << c.step << " " << c.k;
    }
    char text[32];
    for (int32_t unit : {-1, 8})
        expect_zolve_error_in(414, "rulers", [&] { ruler_label(unit, 10, 1, text); });
}

TEST(ruler_ticks, spacings_by_the_leading_digit)
{
    int32_t s[3];
    // Only leading digits 1, 2 and 5 are accepted; 0, 3 and 4 raise error 414. Digit 5 gives
    // spacings of 10, 20 and 100.
    ruler_tick_spacings(1, s);
    EXPECT_EQ(s[2], 50);
    ruler_tick_spacings(2, s);
    EXPECT_EQ(s[0], 5);
    ruler_tick_spacings(5, s);
    EXPECT_EQ((std::vector<int32_t>{s[0], s[1], s[2]}), (std::vector<int32_t>{10, 20, 100}));
    for (int32_t digit : {0, 3, 4})
        expect_zolve_error_in(414, "rulers", [&] { ruler_tick_spacings(digit, s); });
}

struct ruler_window_test : windows_fixture {
    figure_class* figure = nullptr;
    modified_document document;

    void SetUp() override
    {
        windows_fixture::SetUp();
        // The reversal flags are global, so they are cleared before and after each test.
        ruler_reversed_horizontal = ruler_reversed_vertical = 0;
        create_ruler_window();
        ruler_window->show();
        run_until_idle();
    }
    void TearDown() override
    {
        windows_fixture::TearDown();
        delete figure;
        ruler_reversed_horizontal = ruler_reversed_vertical = 0;
    }
    // Builds a figure with the given unit in its first units entry, then redraws the ruler and
    // drains the loop so the pixels show it.
    void make_figure(int32_t unit)
    {
        figure = new figure_class;
        figure->document = &document;
        figure->settings.units[0].unit = unit;
        ruler_window->redraw();
        run_until_idle();
    }
    pixel_buffer pixels() const { return window_pixels(ruler_window->host_window()); }
    static bool dark(const pixel_buffer& p, int32_t x, int32_t y)
    {
        const uint32_t c = p.at(x, y);
        // A pixel is dark when its three 8-bit channels sum below 192, which is an average under
        // 64.
        return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) < 3 * 0x40;
    }
    static int32_t dark_in(const pixel_buffer& p, const rectangle& r)
    {
        int32_t n = 0;
        for (int32_t y = r.top; y < r.bottom; ++y)
            for (int32_t x = r.left; x < r.right; ++x)
                n += dark(p, x, y) ? 1 : 0;
        return n;
    }
    void resize(int32_t w, int32_t h)
    {
        ruler_window->set_client_size(w, h, 0);
        run_until_idle();
    }
    void click(control_class* button)
    {
        inject_click(ruler_window->host_window(), button->left + button->width / 2,
                     button->top + button->height / 2);
        run_until_idle();
        // The refresh pass of the next idle tick.
        if (ruler_window->refresh_pending)
            ruler_window->refresh();
        run_until_idle();
    }
};

TEST_F(ruler_window_test, without_a_figure_only_the_buttons_show)
{
    char title[32] = {};
    ruler_window->get_title(title);
    EXPECT_STREQ(title, "Ruler");
    EXPECT_EQ(ruler_window->client_rect().width(), 190);
    EXPECT_EQ(ruler_window->client_rect().height(), 23);
    EXPECT_EQ(ruler_window->minimum_track_size(), (point{50, 29}));
    EXPECT_FALSE(ruler_window->direction_button->enabled);
    const pixel_buffer p = pixels();
    // With no figure, nothing right of x 40 is drawn, only the buttons to the left.
    EXPECT_EQ(dark_in(p, {40, 0, 190, 23}), 0);
}

TEST_F(ruler_window_test, a_new_millimetre_figure_labels_metres_every_100_pixels)
{
    make_figure(0);
    EXPECT_TRUE(ruler_horizontal);
    EXPECT_TRUE(ruler_window->direction_button->enabled);
    const pixel_buffer p = pixels();
    // Step 10000: leading digit 1, long ticks (6 pixels) every 50 pixels from -1.
    for (int32_t x : {49, 99, 149}) {
        SCOPED_TRACE(x);
        // Long ticks are dark from row 0 through row 6 at the top edge, and the same length is
        // drawn up from the bottom edge (row 16).
        for (int32_t y = 0; y <= 6; ++y)
            EXPECT_TRUE(dark(p, x, y));
        if (x != 99) {  // the label's "1" stands below the tick at 99
            EXPECT_FALSE(dark(p, x, 7));
        }
        EXPECT_TRUE(dark(p, x, 22 - 6));
    }
    // Short ticks every 5 pixels, 2 long.
    EXPECT_TRUE(dark(p, 54, 2));
    EXPECT_FALSE(dark(p, 54, 3));
    // The label "1 m" starts 3 pixels before the tick at 100.
    EXPECT_GT(dark_in(p, {97, 5, 115, 16}), 5);
    save_snapshot(ruler_window->host_window(), "ruler_horizontal_mm");
}

TEST_F(ruler_window_test, taller_than_wide_turns_vertical_and_reverses_apart)
{
    make_figure(4);
    figure->settings.units[0].scale1000 = 50;  // 5 inch a 100 pixels: 10, 20, 100
    click(ruler_window->direction_button);
    // Each orientation has its own flag, so the click reverses only the horizontal one.
    EXPECT_EQ(ruler_reversed_horizontal, 1);
    EXPECT_EQ(ruler_reversed_vertical, 0);
    EXPECT_EQ(ruler_window->direction_button->width, 15);
    EXPECT_EQ(ruler_window->direction_button->height, 9);
    {
        const pixel_buffer p = pixels();
        // Reversed: long ticks from the right end, 100 pixels apart.
        EXPECT_TRUE(dark(p, 190 - 100, 5));
        EXPECT_FALSE(dark(p, 190 - 100 - 1, 5));
        save_snapshot(ruler_window->host_window(), "ruler_horizontal_inch_reversed");
    }

    // 70 × 320 is taller than wide, so the ruler turns vertical. The button moves to (6, 20) and
    // becomes 8 × 12.
    resize(70, 320);
    EXPECT_FALSE(ruler_horizontal);
    control_class* button = ruler_window->direction_button;
    EXPECT_EQ((point{button->left, button->top}), (point{6, 20}));
    EXPECT_EQ((point{button->width, button->height}), (point{8, 12}));
    EXPECT_EQ(ruler_window->direction_bitmap, 216);
    const pixel_buffer p = pixels();
    // Not reversed: long ticks from the top at -1 + 100 k, on both edges.
    EXPECT_TRUE(dark(p, 0, 99));
    EXPECT_TRUE(dark(p, 5, 99));
    EXPECT_TRUE(dark(p, 69, 99));
    EXPECT_TRUE(dark(p, 6, 99));
    EXPECT_FALSE(dark(p, 7, 99));
    // "5 inch" below the tick at 100.
    EXPECT_GT(dark_in(p, {8, 95, 60, 104}), 5);
    save_snapshot(ruler_window->host_window(), "ruler_vertical_inch");

    click(button);
    // In vertical mode the click sets the vertical flag and leaves the horizontal one at 1.
    EXPECT_EQ(ruler_reversed_vertical, 1);
    EXPECT_EQ(ruler_reversed_horizontal, 1);
    resize(190, 23);
    EXPECT_TRUE(ruler_horizontal);
    // Back to 190 × 23 the ruler is horizontal again, with the button at (20, 6) and the other
    // bitmap.
    EXPECT_EQ((point{button->left, button->top}), (point{20, 6}));
    EXPECT_EQ(ruler_window->direction_bitmap, 211);
}

TEST_F(ruler_window_test, the_close_button_hides_and_records)
{
    click(ruler_window->close_button);
    EXPECT_FALSE(ruler_window->is_visible());
    EXPECT_EQ(script.operations(), std::vector<std::string>{"show_ruler_window"});
    // A button with id 2 has no action, so clicking it raises error 414.
    auto* other = new RulerPushButton(ruler_window, 2, 60, 6, 11, 11, nullptr);
    expect_zolve_error_in(414, "rulers", [&] { other->clicked(0); });
}

TEST_F(ruler_window_test, a_step_with_another_leading_digit_is_refused)
{
    make_figure(0);
    // A scale of 30 gives a step whose leading digit is refused, so drawing raises error 414. The
    // scale is then set back to an accepted value.
    figure->settings.units[0].scale1000 = 30;
    offscreen_class image(190, 23, 32);
    ktgraphic_context_class context(image);
    expect_zolve_error_in(414, "rulers",
                          [&] { draw_ruler_scale(&context, *figure, {0, 0, 190, 23}, true, false); });
    figure->settings.units[0].scale1000 = 10000;
}

}  // namespace
