// The modelling control bar: its groups shown by the preferences and flowed
// over the width, the controls' states from the active figure, the fields.

#include "views/controlbar_window_class.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/preference_values.h"
#include "foundation/shared_pointer_template.h"
#include "foundation/string_table.h"
#include "platform/bool_button_class.h"
#include "platform/control_class.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/offscreen_class.h"
#include "platform/push_button_class.h"
#include "platform/static_text_class.h"
#include "platform/tool_window_table.h"
#include "platform/window_class.h"
#include "views/view_commands.h"
#include "compat/popup_menu_tracking.h"
#include "modelling_window_fixture.h"

namespace {

// Shows the control bar for the fixture's figure inside an 800 by 600 host window, and keeps the
// height lay_out_controlbar returned for that width.
class controlbar_test : public figure_window_fixture {
protected:
    void SetUp() override
    {
        // The string table is loaded before the bar is made; labels such as Grid are looked up
        // with resource_text.
        load_string_table();
        // The bar draws in the small shared font, which the program makes at start-up.
        create_shared_fonts();
        figure_window_fixture::SetUp();
        host_ = new window_class(0, nullptr);
        host_->set_client_size(800, 600, 0);
        host_->show();
        // controlbar_window returns the bar, which the tests treat as a window_class to reach its
        // controls.
        bar_ = static_cast<window_class*>(controlbar_window(host_, figure_));
        height_ = lay_out_controlbar(800);
    }
    void TearDown() override
    {
        delete_controlbar_window();
        delete host_;
        figure_window_fixture::TearDown();
    }
    // The control of the bar whose text or label is the text.
    control_class* named(const std::string& name) const
    {
        for (control_class* control : bar_->controls) {
            if (auto* text = dynamic_cast<static_text_class*>(control))
                if (text->text() && name == text->text())
                    return control;
            if (auto* button = dynamic_cast<bool_button_class*>(control))
                if (button->label && name == button->label)
                    return control;
            if (auto* button = dynamic_cast<push_button_class*>(control))
                if (button->label && name == button->label)
                    return control;
        }
        return nullptr;
    }
    control_class* field(int32_t index) const
    {
        for (control_class* control : bar_->controls)
            if (control->id == 200 + index)
                return control;
        return nullptr;
    }
    void refresh_all()
    {
        for (control_class* control : bar_->controls)
            control->refresh();
    }

    window_class* host_ = nullptr;
    window_class* bar_ = nullptr;
    int32_t height_ = 0;
};

TEST_F(controlbar_test, controls_flow_left_to_right_four_pixels_apart_in_rows_as_wide_as_the_bar)
{
    EXPECT_EQ(bar_->controls.count, 24);
    EXPECT_EQ(program_controlbar, bar_);
    // Starting at -4 lets the first control pass the same 4-pixel gap check as the rest: -4 + 4 =
    // 0.
    int32_t previous_right = -4;
    int32_t row_top = 0;
    int32_t bottom = 0;
    for (control_class* control : bar_->controls) {
        rectangle r;
        control->bounds(r);
        SCOPED_TRACE(control->id);
        EXPECT_LE(r.right, 800);
        // A control with a new top starts a row at left 0, just under the lowest bottom seen so
        // far.
        if (r.top != row_top) {
            EXPECT_EQ(r.left, 0);
            EXPECT_EQ(r.top, bottom);
            row_top = r.top;
        } else {
            EXPECT_EQ(r.left, previous_right + 4);
        }
        previous_right = r.right;
        bottom = std::max(bottom, r.bottom);
    }
    EXPECT_GT(row_top, 0) << "800 pixels take more than one row";
    // The returned height and the bar's client area both end at the lowest control.
    EXPECT_EQ(height_, bottom);
    EXPECT_EQ(bar_->client_rect().bottom, bottom);
    EXPECT_EQ(field(0)->height, 14);
}

TEST_F(controlbar_test, hiding_the_coordinates_hides_the_x_y_and_z_labels_and_fields_together)
{
    // Entry 0 of control_bar_items is the coordinates group.
    preference_values.control_bar_items[0] = 0;
    lay_out_controlbar(800);
    for (const char* label : {"X", "Y", "Z"})
        EXPECT_EQ(named(label)->visible, 0) << label;
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(field(i)->visible, 0) << i;
    EXPECT_EQ(field(3)->visible, 1);
    EXPECT_EQ(named("dot")->visible, 1);
    // The distance field now leads the row.
    EXPECT_EQ(field(3)->left, 0);
    // Every group off: an empty bar.
    for (uint8_t& shown : preference_values.control_bar_items)
        shown = 0;
    EXPECT_EQ(lay_out_controlbar(800), 0);
}

TEST_F(controlbar_test, show_needs_a_view_picture_whether_show_template_is_on_or_not)
{
    control_class* show = named("Show");
    ASSERT_NE(show, nullptr);
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        // Without a view picture, Show stays disabled, yet its value still mirrors show_template.
        figure_->settings.show_template = on;
        refresh_all();
        EXPECT_EQ(show->enabled, 0);
        EXPECT_EQ(static_cast<bool_button_class*>(show)->value, on);
    }
    shared_pointer_template<offscreen_class> picture(new offscreen_class(4, 4));
    // Giving the figure a view picture enables Show.
    figure_->set_view_picture(32893, picture.get());
    refresh_all();
    EXPECT_EQ(show->enabled, 1);
}

TEST_F(controlbar_test, with_no_figure_every_control_is_disabled_and_the_fields_keep_their_text)
{
    // Placing the cursor at x 12 makes the first field's text contain 12.
    figure_->cursor.position = {12, 0, 0};
    refresh_all();
    const std::string x_text = static_cast<static_text_class*>(field(0))->text();
    EXPECT_NE(x_text.find("12"), std::string::npos) << x_text;
    // With the figure out of the open list, every control is disabled, but field 0 keeps the text
    // it had.
    open_figure_list.remove(figure_);
    refresh_all();
    for (control_class* control : bar_->controls)
        EXPECT_EQ(control->enabled, 0) << control->id;
    EXPECT_EQ(static_cast<static_text_class*>(field(0))->text(), x_text);
    // The figure is put back before TearDown.
    open_figure_list.insert_at(0, figure_);
}

// The platform's right button is 1: a right press on a control opens the
// bar's menu, a left press goes to the control.
TEST_F(controlbar_test, a_right_press_on_a_control_opens_the_control_bar_menu_and_a_left_one_does_not)
{
    clear_menu_script();
    control_class* grid = named(resource_text(250));  // "Grid"
    ASSERT_NE(grid, nullptr);
    const int32_t x = grid->left + 2, y = grid->top + 2;
    // The menu log length before the presses; each opened menu adds one entry.
    const size_t before = menu_tracking_log().size();
    const uint8_t on = figure_->settings.grid;
    bar_->mouse_down(1, x, y, 0, 0, false);
    ASSERT_EQ(menu_tracking_log().size(), before + 1) << "the right press opens menu 289";
    EXPECT_EQ(figure_->settings.grid, on) << "and leaves the control alone";
    // A left press on the same spot opens no menu.
    bar_->mouse_down(0, x, y, 0, 0, false);
    EXPECT_EQ(menu_tracking_log().size(), before + 1);
}

TEST_F(controlbar_test, push_buttons_leave_room_between_their_text_and_their_frame)
{
    refresh_all();
    bar_->invalidate_all();
    run_until_idle();
    const pixel_buffer pixels = window_pixels(bar_->host_window());
    // The picture is also written as a PNG when ZOLVE_PNG_DIR names a folder.
    if (const char* folder = std::getenv("ZOLVE_PNG_DIR"))
        save_png((std::string(folder) + "/controlbar.png").c_str(), pixels);
    for (const char* label : {"Local", "Global", "Numeric", "Delete"}) {
        SCOPED_TRACE(label);
        control_class* button = named(label);
        ASSERT_NE(button, nullptr);
        rectangle r;
        button->bounds(r);
        ASSERT_LE(r.right, pixels.width());
        ASSERT_LE(r.bottom, pixels.height());
        // Inside the one-pixel frame, two columns on each side stay the face's colour.
        const uint32_t face = pixels.at(r.left + 1, r.top + 1);
        for (int32_t x : {r.left + 1, r.left + 2, r.right - 3, r.right - 2})
            for (int32_t y = r.top + 1; y < r.bottom - 1; ++y)
                ASSERT_EQ(pixels.at(x, y), face) << x - r.left << ", " << y - r.top;
    }
}

}  // namespace
