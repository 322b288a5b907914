// Numeric Coordinate Input from Figure > Numeric on a figure in its modelling
// window: typed points move the cursor, press the current tool there and
// start lines; the dialog stays until Done.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <unistd.h>

#include "compat/controls/button.h"
#include "compat/headless_message_box_sink.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/modal_loop.h"
#include "compat/window_attributes.h"
#include "compat/window_tree.h"
#include "scene/cursor_moves.h"
#include "scene/line_class.h"
#include "scene/sentinel_class.h"
#include "scene/sphere_class.h"
#include "shell/CPravelApp.h"
#include "shell/dispatch_command.h"
#include "support/expect_zolve_error.h"
#include "support/snapshot.h"
#include "tools/click_handler_class.h"
#include "tools/line_object_maker_class.h"
#include "tools/numeric_input_dialog.h"
#include "tools/tool_commands.h"
#include "views/browser_window.h"
#include "pane_drag_fixture.h"

namespace {

// This value is written as the display unit in SetUp. The tests expect one typed unit to equal ten
// world units: typing 10 moves the cursor 100 along x.
constexpr int32_t centimetres = 1;

// SetUp clears the headless message box sink and turns its echo off, so a test can read the last
// message shown without it being echoed. TearDown turns the echo back on and clears any modal
// steps still queued.
class numeric_input_dialog_test : public pane_drag_fixture {
protected:
    void SetUp() override
    {
        pane_drag_fixture::SetUp();
        headless_message_box_sink::instance().clear();
        headless_message_box_sink::instance().set_echo(false);
        figure_->settings.units[0].unit = centimetres;
    }
    void TearDown() override
    {
        headless_message_box_sink::instance().set_echo(true);
        clear_modal_script();
        pane_drag_fixture::TearDown();
    }

    // Opens the dialog through Figure > Numeric; the steps act on it as a
    // person would, then Done closes it.
    void with_dialog(const std::function<void()>& steps)
    {
        // The pushed step runs inside the dialog's modal loop. It keeps the dialog handle for the
        // helpers, runs the test's steps and then presses Done (IDOK).
        bool ran = false;
        push_modal_step([&](HWND dialog) {
            dialog_ = dialog;
            ran = true;
            steps();
            press_button(IDOK);
            return -1;
        });
        // Afterwards the step must have run and the dialog window must be gone. So a test cannot
        // pass without reaching its steps, nor while leaving the dialog open.
        dispatch_command(33372, 0);
        EXPECT_TRUE(ran);
        EXPECT_FALSE(IsWindow(dialog_));
    }
    // Writes the three coordinate edit fields as raw text. Nothing is checked here; the dialog
    // parses the text only when a button is pressed.
    void type(const char* x, const char* y, const char* z)
    {
        SetWindowTextA(GetDlgItem(dialog_, 1066), x);
        SetWindowTextA(GetDlgItem(dialog_, 1067), y);
        SetWindowTextA(GetDlgItem(dialog_, 1068), z);
    }
    void press_button(int id)
    {
        HWND button = GetDlgItem(dialog_, id);
        if (id == 1198)  // a click on the box toggles it before the parent hears
            SendMessageA(button, BM_SETCHECK, SendMessageA(button, BM_GETCHECK, 0, 0) ? 0 : 1, 0);
        // Sends the parent the BN_CLICKED notification that a real click produces, carrying the
        // button's handle.
        SendMessageA(dialog_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    }
    // Reads at most 63 characters of the control's text. The buffer is zeroed first, so the result
    // is always terminated.
    std::string field(int id) const
    {
        char text[64] = {};
        GetWindowTextA(GetDlgItem(dialog_, id), text, sizeof text);
        return text;
    }
    bool relative_checked() const { return SendMessageA(GetDlgItem(dialog_, 1198), BM_GETCHECK, 0, 0) != 0; }
    click_handler_class* tool() const { return current_tool(figure_); }
    // The root part's newest child is the one just before the head of its child ring.
    shape_class* last_shape() const { return figure_->root_part->child_ring_head()->previous_sibling(); }

    HWND dialog_ = nullptr;
};

void expect_point(const vec3& p, float x, float y, float z)
{
    EXPECT_NEAR(p.x, x, 1e-3);
    EXPECT_NEAR(p.y, y, 1e-3);
    EXPECT_NEAR(p.z, z, 1e-3);
}

// The cursor starts at (5,6,7). In relative mode typing 10 for x and pressing 1199 moves it to x
// 105, and the fields drop back to 0. A second move reaches 205, which is also the new relative
// origin.
TEST_F(numeric_input_dialog_test, relative_moves_add_up_in_the_display_unit_and_clear_the_fields)
{
    move_cursor(vec3(5, 6, 7), true);
    with_dialog([&] {
        EXPECT_TRUE(relative_checked());
        EXPECT_EQ(field(1066), "0");
        // Saves a picture of the dialog as it opens, with relative mode on and the fields at 0.
        save_snapshot(dialog_, "dialog_257");
        type("10", "0", "0");
        press_button(1199);
        expect_point(figure_->cursor.position, 105, 6, 7);
        EXPECT_EQ(field(1066), "0");
        type("10", "0", "0");
        press_button(1199);
        expect_point(figure_->cursor.position, 205, 6, 7);
        expect_point(figure_->cursor.relative_origin, 205, 6, 7);
        for (int id : {1066, 1067, 1068}) {
            SCOPED_TRACE(id);
            EXPECT_EQ(field(id), "0");
        }
        // The tool's click point is the origin the last move started from.
        expect_point(tool()->click_point, 105, 6, 7);
    });
}

// The cursor is at (100,0,-50) and 3, 2, 1 are typed. Turning relative off rewrites the fields as
// the absolute point in the display unit: 100/10+3 = 13, 0+2 = 2, -50/10+1 = -4. Pressing 1199
// then puts the cursor at ten times those values.
TEST_F(numeric_input_dialog_test, relative_off_shows_the_absolute_point_and_on_again_the_offset)
{
    move_cursor(vec3(100, 0, -50), true);
    with_dialog([&] {
        type("3", "2", "1");
        press_button(1198);
        EXPECT_FALSE(relative_checked());
        EXPECT_EQ(field(1066), "13");
        EXPECT_EQ(field(1067), "2");
        EXPECT_EQ(field(1068), "-4");
        // Absolute: the typed point is where the cursor goes; the fields stay.
        press_button(1199);
        expect_point(figure_->cursor.position, 130, 20, -40);
        EXPECT_EQ(field(1066), "13");
        press_button(1198);
        EXPECT_TRUE(relative_checked());
        EXPECT_EQ(field(1066), "0");
        EXPECT_EQ(field(1068), "0");
    });
}

// Unparsable text when relative is toggled leaves the box checked and shows a message. After a
// valid 1, x goes from 100 to 110. Unparsable text with 1200 leaves the cursor where it was.
TEST_F(numeric_input_dialog_test, a_refused_value_leaves_relative_and_the_fields_as_they_were)
{
    move_cursor(vec3(100, 0, 0), true);
    with_dialog([&] {
        type("x", "0", "0");
        press_button(1198);
        EXPECT_TRUE(relative_checked());
        EXPECT_FALSE(headless_message_box_sink::instance().last_text().empty());
        // Mended, the value then means what the box says.
        type("1", "0", "0");
        press_button(1199);
        expect_point(figure_->cursor.position, 110, 0, 0);
        type("nothing", "0", "0");
        press_button(1200);
        expect_point(figure_->cursor.position, 110, 0, 0);
        type("0", "0", "0");
    });
    // After Done the root part has no children, so none of the presses in the dialog created a
    // shape.
    EXPECT_EQ(figure_->root_part->child_count(), 0);
}

// This command chooses the sphere maker. Typing 2, 3, 4 and pressing 1200 makes a sphere centred
// at (20,30,40). Trackers stay active while the dialog is open, and none is left active after it
// closes.
TEST_F(numeric_input_dialog_test, input_with_the_sphere_maker_creates_a_sphere_at_the_typed_point)
{
    dispatch_command(40034, 0);
    with_dialog([&] {
        type("2", "3", "4");
        press_button(1200);
        EXPECT_TRUE(trackers_stay_active);
    });
    ASSERT_EQ(figure_->root_part->child_count(), 1);
    auto* sphere = dynamic_cast<sphere_class*>(last_shape());
    ASSERT_NE(sphere, nullptr);
    expect_point(sphere->center(), 20, 30, 40);
    EXPECT_EQ(active_tracker_holder::get(), nullptr);
}

TEST_F(numeric_input_dialog_test, each_input_shows_in_the_browser_while_the_dialog_stays_open)
{
    // The program's idle pass, which its modal loops run when nothing waits.
    const std::string layout = "numeric-idle-" + std::to_string(getpid());
    // The process id keeps the layout name separate for each test process.
    CPravelApp application(layout.c_str());
    create_browser_window();
    browser_window_class* browser = browser_window();
    ASSERT_NE(browser, nullptr);
    dispatch_command(40034, 0);
    // An idle tick before the dialog clears any pending layout, so the later value of 1 can only
    // come from the input.
    window_idle_tick(GetTickCount());
    ASSERT_EQ(browser->layout_pending, 0);
    push_modal_step([&](HWND dialog) {
        dialog_ = dialog;
        type("2", "3", "4");
        press_button(1200);
        EXPECT_EQ(browser->layout_pending, 1);
        // modal_next_step lets the loop carry on to the next pushed step. Between the two steps
        // the loop's idle pass clears the browser's layout and refresh flags while the dialog is
        // still open.
        return modal_next_step;
    });
    push_modal_step([&](HWND) {
        EXPECT_TRUE(IsWindow(dialog_));
        EXPECT_EQ(browser->layout_pending, 0);
        EXPECT_EQ(browser->refresh_pending, 0);
        press_button(IDOK);
        return -1;
    });
    dispatch_command(33372, 0);
    EXPECT_EQ(figure_->root_part->child_count(), 1);
    EXPECT_TRUE(modal_log().empty());
}

// The cursor starts at (10,0,0), and 1202 picks the open line maker with keep off. Relative input
// of (1,0,0) puts the first point at (20,0,0). Then (0,2,0) puts the second point at (20,20,0),
// continuing from the first.
TEST_F(numeric_input_dialog_test, input_with_the_line_maker_adds_points_that_continue_from_the_last)
{
    move_cursor(vec3(10, 0, 0), true);
    with_dialog([&] {
        press_button(1202);
        auto* maker = dynamic_cast<line_object_maker_class*>(tool());
        ASSERT_NE(maker, nullptr);
        EXPECT_FALSE(maker->keep);
        type("1", "0", "0");
        press_button(1200);
        type("0", "2", "0");
        press_button(1200);
        ASSERT_NE(figure_->line_being_made.get(), nullptr);
        const control_point_list& points = static_cast<line_class*>(figure_->line_being_made.get())->control_points;
        ASSERT_EQ(points.count(), 2);
        expect_point(points[0].anchor_point, 20, 0, 0);
        expect_point(points[1].anchor_point, 20, 20, 0);
    });
}

// Button 1201 installs a line maker with closed set, and 1202 installs one with closed clear.
TEST_F(numeric_input_dialog_test, the_line_buttons_choose_the_closed_and_the_open_line_maker)
{
    with_dialog([&] {
        press_button(1201);
        auto* closed = dynamic_cast<line_object_maker_class*>(tool());
        ASSERT_NE(closed, nullptr);
        EXPECT_TRUE(closed->closed);
        press_button(1202);
        auto* open = dynamic_cast<line_object_maker_class*>(tool());
        ASSERT_NE(open, nullptr);
        EXPECT_FALSE(open->closed);
    });
}

TEST_F(numeric_input_dialog_test, without_a_figure_it_is_414)
{
    // With a null figure the dialog must raise error 414, which expect_zolve_error checks together
    // with the "numeric" name and 221.
    expect_zolve_error(414, "numeric", 221, [] { run_numeric_input_dialog(nullptr); });
}

}  // namespace
