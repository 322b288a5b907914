/*
 * Tests the slider control from construction to user input. Sizes, the default range, setters and
 * small-value filtering are checked on bare sliders. Later tests place sliders in a window and
 * drive them with drags, clicks, typed keys, Tab, the reset look and modal value dialogs.
 * Subclasses record every hook call, either as a count or as a log of hook names and %g values, so
 * a test can compare the exact sequence a gesture produces. answer_value_dialog queues the step
 * the modal loop runs, so it must be called before the action that opens the dialog.
 */
#include "platform/slider_class.h"

#include <gtest/gtest.h>

namespace {

// The size follows the length and the direction: the thumb's 9 pixels and
// the 12-pixel track width. The range is 0..1 until an owner sets one.
TEST(slider_class, construction_sizes_and_range)
{
    // Constructors add to live_control_count and destructors take away, so the count returns to
    // this value when the block ends.
    int32_t live = live_control_count;
    {
        slider_class horizontal(nullptr, 1, 10, 20, 100, false, "label", true);
        EXPECT_EQ(live_control_count, live + 1);
        // 109 is the length 100 plus the 9-pixel thumb; a vertical slider swaps the axes, 50 plus
        // 9 giving 59.
        EXPECT_EQ(horizontal.width, 109);
        EXPECT_EQ(horizontal.height, 12);
        EXPECT_EQ(horizontal.minimum, 0.0f);
        EXPECT_EQ(horizontal.maximum, 1.0f);
        slider_class vertical(nullptr, 2, 0, 0, 50, true, nullptr, false);
        EXPECT_EQ(vertical.width, 12);
        EXPECT_EQ(vertical.height, 59);
    }
    EXPECT_EQ(live_control_count, live);
}

// Counts every hook and repaint a setter could set off.
struct watching_slider : slider_class {
    // Each override bumps the one counter, so any hook or repaint a setter sets off shows as a
    // nonzero count.
    watching_slider() : slider_class(nullptr, 1, 0, 0, 100, false, nullptr, false) {}
    void redraw() override { ++calls; }
    bool refresh() override { return ++calls, true; }
    void change_begins(float) override { ++calls; }
    void value_changing(float) override { ++calls; }
    void value_changed(float, bool) override { ++calls; }
    void value_unchanged(float) override { ++calls; }
    void markers_changing() override { ++calls; }
    void lower_marker_changed() override { ++calls; }
    void upper_marker_changed() override { ++calls; }
    int calls = 0;
};

// The owners set the value while they answer a hook: a setter that called
// a hook or repainted would loop or flicker.
TEST(slider_class, setters_call_no_hook_and_do_not_repaint)
{
    watching_slider slider;
    slider.set_range(-1, 1);
    slider.set_value(0.25f);
    slider.set_markers(-0.5f, 0.5f);
    slider.set_label("x");
    EXPECT_EQ(slider.calls, 0);
    EXPECT_EQ(slider.value(), 0.25);
    // Giving markers turns their display on.
    EXPECT_EQ(slider.show_markers, 1);
}

TEST(slider_class, small_values_are_filtered_when_not_allowed)
{
    slider_class slider(nullptr, 1, 0, 0, 100, false, nullptr, false);
    EXPECT_EQ(slider.filtered(0.0f), 0.0f);
    slider.allow_small_values = 0;
    // With small values not allowed, zero and negatives are raised to 0.0002 while larger values
    // pass unchanged.
    EXPECT_EQ(slider.filtered(0.0f), 0.0002f);
    EXPECT_EQ(slider.filtered(-3.0f), 0.0002f);
    EXPECT_EQ(slider.filtered(0.5f), 0.5f);
}

TEST(control_class, enabling_moving_and_bounds)
{
    slider_class slider(nullptr, 1, 5, 6, 100, false, nullptr, false);
    slider.accepts_typing = 0;  // no value text beside it
    slider.accepts_typing = 0;  // no value text beside it
    // set_enabled returns whether the state changed: enabling an enabled slider gives false,
    // disabling it gives true.
    EXPECT_FALSE(slider.set_enabled(1));
    EXPECT_TRUE(slider.set_enabled(0));
    EXPECT_EQ(slider.is_enabled(), 0);
    // -1 keeps the left at 5 and only the top moves to 30, so the bottom is 30 plus the 12-pixel
    // height, 42.
    slider.move_to(-1, 30);
    rectangle r;
    slider.bounds(r);
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.top, 30);
    EXPECT_EQ(r.right, 5 + 109);
    EXPECT_EQ(r.bottom, 42);
}

}  // namespace

// Sliders driven as a person would: drags, clicks on the value text, typed
// keys, Tab and the value dialogs.

#include "compat/keyboard.h"
#include "compat/message_loop.h"
#include "compat/modal_loop.h"
#include "compat/window_attributes.h"
#include "compat/window_messages.h"
#include "compat/window_tree.h"
#include "compat/controls/button.h"
#include "compat/message_box.h"
#include "platform/number_class.h"
#include "platform/system_colors.h"
#include "toolkit_fixture.h"

namespace {

// Appends each hook's name and value, formatted with %g and a trailing space, to log;
// value_unchanged adds nothing.
struct hook_slider : slider_class {
    hook_slider(window_class* window, int32_t id, int32_t x, int32_t y, const char* label = nullptr)
        : slider_class(window, id, x, y, 100, false, label, true)
    {
    }
    void change_begins(float v) override { log += "begin " + text(v); }
    void value_changing(float v) override { log += "changing " + text(v); }
    void value_changed(float v, bool changed) override { log += std::string(changed ? "changed " : "same ") + text(v); }
    void value_unchanged(float) override {}
    void lower_marker_changed() override { log += "lower "; }
    void upper_marker_changed() override { log += "upper "; }
    static std::string text(float v)
    {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g ", v);
        return buffer;
    }
    std::string log;
};

TEST_F(toolkit_test, slider_geometry_follows_the_value_clamped_to_the_range)
{
    slider_class slider(window, -1, 50, 40, 100, false, nullptr, false);
    EXPECT_EQ(slider.width, 109);
    EXPECT_EQ(slider.height, 12);
    slider.set_value(0.25f);
    // At 0.25 the thumb's left is 50 plus 25 of the 100 track pixels plus 1, giving 76; it is 7
    // wide and inset 1 pixel from the 40 to 52 band.
    EXPECT_EQ(slider.thumb_rect(), (rectangle{76, 41, 83, 51}));
    slider.set_value(1.5f);
    // A value past the maximum parks the thumb at the track's end while value() keeps 1.5.
    EXPECT_EQ(slider.thumb_rect().left, 50 + 100 + 1);
    EXPECT_EQ(slider.value(), 1.5);
    slider_class vertical(window, -1, 50, 40, 100, true, nullptr, false);
    vertical.set_value(1.0f);
    // On a vertical slider the maximum is at the top.
    EXPECT_EQ(vertical.thumb_rect().top, 41);
}

TEST(slider_class, value_texts)
{
    struct row {
        double value;
        bool scaled;
        const char* text;
    };
    // Texts are five characters with two decimals, short ones padded on the left; a value that
    // does not fit, such as 100, shows as #####. Scaled, 0.5 shows as 50k, and 1000 does not fit.
    const row rows[] = {{0.25, false, " 0.25"}, {99.99, false, "99.99"}, {100, false, "#####"},
                        {-9.5, false, "-9.50"}, {0.5, true, "50k"},     {1000, true, "#####"}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.value);
        char text[32];
        format_slider_value(r.value, r.scaled, text);
        EXPECT_STREQ(text, r.text);
    }
}

TEST_F(toolkit_test, a_thumb_drag_stays_between_the_markers_and_snaps_back_outside_its_band)
{
    auto* slider = new hook_slider(window, 0, 100, 60);
    slider->set_markers(0.2f, 0.6f);
    slider->set_value(0.4f);
    const int32_t thumb_x = slider->thumb_rect().left + 3;
    // Grabbing the thumb 3 pixels in and pulling 80 pixels left would pass 0.2, so the value stops
    // at the lower marker.
    drag({{thumb_x, 65}, {thumb_x - 80, 65}});
    EXPECT_FLOAT_EQ(static_cast<float>(slider->value()), 0.2f);
    drag({{slider->thumb_rect().left + 3, 65}, {300, 65}});
    EXPECT_FLOAT_EQ(static_cast<float>(slider->value()), 0.6f);
    slider->log.clear();
    const int32_t x = slider->thumb_rect().left + 3;
    // After 10 pixels left, giving 0.5, the pointer leaves the slider's band downwards and the
    // value snaps back to 0.6, so the drag ends with "same".
    drag({{x, 65}, {x - 10, 65}, {x - 10, 120}});
    EXPECT_EQ(slider->log, "begin 0.6 changing 0.5 changing 0.6 same 0.6 ");
}

TEST_F(toolkit_test, small_values_reach_the_hooks_raised_but_are_stored_as_dragged)
{
    auto* slider = new hook_slider(window, 0, 100, 60);
    slider->allow_small_values = 0;
    slider->set_value(0.5f);
    // x 20 lies left of the track at 100, so the drag reaches 0; the hooks see it raised to
    // 0.0002.
    drag({{slider->thumb_rect().left + 3, 65}, {20, 65}});
    EXPECT_EQ(slider->value(), 0.0);
    EXPECT_EQ(slider->log, "begin 0.5 changing 0.0002 changed 0.0002 ");
}

TEST_F(toolkit_test, a_marker_drag_reports_only_a_moved_marker)
{
    auto* slider = new hook_slider(window, 0, 100, 60);
    slider->set_markers(0.2f, 0.6f);
    slider->set_value(0.4f);
    const rectangle lower = slider->lower_marker_rect();
    // The marker ends where it started, so no marker hook runs.
    drag({{lower.left + 2, lower.top + 3}, {lower.left + 40, lower.top + 3}, {lower.left + 2, lower.top + 3}});
    EXPECT_EQ(slider->log, "");
    drag({{lower.left + 2, lower.top + 3}, {lower.left + 60, lower.top + 3}});
    // 60 pixels on the 100-pixel track would carry the lower marker to 0.8; it stops at the value,
    // 0.4.
    EXPECT_FLOAT_EQ(slider->lower_marker, 0.4f);
    EXPECT_EQ(slider->log, "lower ");
}

TEST_F(toolkit_test, typed_keys_reach_the_focused_slider_and_tab_moves_on)
{
    auto* first = new hook_slider(window, 0, 100, 30);
    auto* second = new hook_slider(window, 1, 100, 60);
    // Lying below the client area, this slider is skipped by Tab, which wraps from the second
    // slider back to the first.
    auto* hidden = new hook_slider(window, 2, 100, 400);  // below the client area
    (void)hidden;
    // A click on the value text focuses the slider for typing.
    click(first->value_box().left + 3, 35);
    ASSERT_EQ(focused_control(), first);
    for (char c : std::string("12.5"))
        inject_character(static_cast<UINT>(c));
    run_until_idle();
    // A typed value is stored as typed, even outside the default 0 to 1 range.
    EXPECT_EQ(first->value(), 12.5);
    EXPECT_NE(first->log.find("changed 12.5 "), std::string::npos);
    inject_key(VK_TAB);
    run_until_idle();
    EXPECT_EQ(focused_control(), second);
    inject_key(VK_TAB);
    run_until_idle();
    EXPECT_EQ(focused_control(), first);
    first->set_enabled(0);
    // Disabling the focused slider drops the focus.
    EXPECT_EQ(focused_control(), nullptr);
}

TEST_F(toolkit_test, a_number_field_shows_the_focus_only_while_it_holds_it)
{
    auto* slider = new hook_slider(window, 0, 100, 30);
    auto* number = new number_class(window, 1, 100, 80, 60, 0, entry_integer);
    slider->set_focus();
    run_until_idle();
    // x 158, y 82 lies inside the number field at 100, 80, which is 60 wide: it shows the face
    // colour without focus and the selection colour with it.
    EXPECT_EQ(pixel(158, 82), rgb_bytes(face_color));
    click(150, 85);
    EXPECT_EQ(focused_control(), number);
    EXPECT_EQ(pixel(158, 82), rgb_bytes(selection_color));
}

// Reads the dialog's caption and value, then types into the value and presses OK.
std::string seen_caption, seen_value;
void answer_value_dialog(const char* typed, bool ok = true)
{
    std::string text = typed;
    push_modal_step([text, ok](HWND dialog) {
        char buffer[64];
        GetWindowTextA(dialog, buffer, sizeof buffer);
        seen_caption = buffer;
        GetWindowTextA(GetDlgItem(dialog, 1176), buffer, sizeof buffer);
        seen_value = buffer;
        SetWindowTextA(GetDlgItem(dialog, 1176), text.c_str());
        const int button = ok ? IDOK : IDCANCEL;
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
        return -1;
    });
}

TEST_F(toolkit_test, ctrl_click_opens_the_value_dialog_scaled_and_captioned_by_the_label)
{
    auto* slider = new hook_slider(window, 0, 100, 60, "_Gain");
    EXPECT_EQ(slider->label_width, 0);
    slider->scaled_display = 1;
    slider->set_value(0.5f);
    slider->thumb_hidden = 1;
    answer_value_dialog("25000");
    click(150, 65, {VK_CONTROL});
    // The caption is the label without its underscore.
    EXPECT_EQ(seen_caption, "Gain");
    // The scaled display shows 0.5 as 50000, and the typed 25000 comes back as 0.25.
    EXPECT_EQ(std::stod(seen_value), 50000);
    EXPECT_FLOAT_EQ(static_cast<float>(slider->value()), 0.25f);
    // Editing through the dialog shows a hidden thumb again.
    EXPECT_EQ(slider->thumb_hidden, 0);
    EXPECT_EQ(slider->log, "begin 0.5 changing 0.25 changed 0.25 ");
    slider->log.clear();
    answer_value_dialog("1", false);
    // A cancelled dialog changes nothing and runs no hook.
    slider->edit_value();
    EXPECT_EQ(slider->log, "");
}

}  // namespace

namespace {

// Counts resets and answers can_reset from resettable, so a test can switch it.
struct resetting_slider : slider_class {
    resetting_slider(window_class* window) : slider_class(window, 0, 100, 60, 100, false, nullptr, false) {}
    void reset() override { ++resets; }
    bool can_reset() override { return resettable; }
    int resets = 0;
    bool resettable = false;
};

// The reset look's value box is a button: it resets only what can be reset,
// and never takes the focus.
TEST_F(toolkit_test, the_reset_look_resets_from_the_value_box)
{
    auto* slider = new resetting_slider(window);
    slider->reset_look = 1;
    const rectangle box = slider->value_box();
    click(box.left + 3, box.top + 3);
    // can_reset is false, so the click resets nothing.
    EXPECT_EQ(slider->resets, 0);
    slider->resettable = true;
    click(box.left + 3, box.top + 3);
    EXPECT_EQ(slider->resets, 1);
    // The value box acts as a button and leaves the focus where it was, on no control.
    EXPECT_EQ(focused_control(), nullptr);
}

TEST_F(toolkit_test, the_shortcut_action_focuses_a_typing_slider_and_edits_one_without_typing)
{
    auto* typing = new hook_slider(window, 0, 100, 30);
    auto* plain = new hook_slider(window, 1, 100, 60);
    plain->accepts_typing = 0;
    window->hide();
    // A typing slider shows its hidden window and takes the focus.
    typing->activate_or_edit();
    EXPECT_TRUE(window->is_visible());
    EXPECT_EQ(focused_control(), typing);
    answer_value_dialog("0.75");
    plain->activate_or_edit();
    // A slider without typing opens the value dialog instead, answered here with 0.75, and the
    // focus stays on the typing slider.
    EXPECT_FLOAT_EQ(static_cast<float>(plain->value()), 0.75f);
    EXPECT_EQ(focused_control(), typing);
}

}  // namespace
