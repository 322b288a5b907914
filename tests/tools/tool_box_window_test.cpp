// The tool box: its buttons follow the active figure and its current tool,
// the groups the tools light, its clicks, the Smooth toggle and closing.

#include "tools/tool_box_window.h"

#include <gtest/gtest.h>

#include "foundation/string_table.h"
#include "platform/command_state_buffer.h"
#include "platform/keys.h"
#include "platform/ktmenu_class.h"
#include "platform/program_state.h"
#include "platform/tool_window_table.h"
#include "scene/figure_class.h"
#include "tools/click_handler_class.h"
#include "tools/tool_commands.h"
#include "tools/tool_selection.h"
#include "views/view_commands.h"

namespace {

// Tests for the tool box window, which each SetUp builds afresh after loading the string table,
// with the fixture's figure as the one open figure the tests add and remove. refresh_all runs
// every button's refresh and then the Smooth toggle's, so enabled and lit state only show after a
// refresh. choose runs select_tool, deletes the retired tools and refreshes, in that order, as the
// tests also do by hand after OK. lit reads a button's down_look, compared against 0 or 1. The
// tests cover layout and pop-up menus, enabling with and without a figure, which button a chosen
// tool lights, the shrink, magnify and OK clicks, and closing with the toggle kept.
struct tool_box_test : ::testing::Test {
    figure_class figure;
    tool_window_class* box = nullptr;

    void SetUp() override
    {
        load_string_table();
        create_tool_box();
        // create_tool_box leaves the window reachable through tool_box_window; the layout test
        // also finds it in tool_window_table.
        box = tool_box_window();
    }
    void TearDown() override
    {
        // Tools left by a test go before the window's buttons are checked again.
        figure.delete_retired_tools();
    }
    // The refresh pass over every control; true when any changed.
    bool refresh_all()
    {
        bool changed = false;
        // Each refresh is called before the flag is or-ed in, so no button's refresh is skipped
        // once an earlier one has reported a change.
        for (tools_push_button_class* button : box->buttons)
            changed = button->refresh() || changed;
        // The toggle follows the same rule: its refresh always runs, and the buttons' flag joins
        // its result.
        return box->smooth_toggle->refresh() || changed;
    }
    void choose(uint16_t id, int32_t bits = 0)
    {
        select_tool(id, bits);
        // Retired tools are deleted before the refresh, the order the tests also keep by hand
        // after finish_current_tool and after a click on OK.
        figure.delete_retired_tools();
        refresh_all();
    }
    // Compared against bools and 0 or 1 below, so a lit button must hold exactly 1.
    uint8_t lit(int32_t button) const { return box->buttons[button]->down_look; }
};

TEST_F(tool_box_test, buttons_stand_where_they_are_given_with_their_pop_ups)
{
    struct row {
        int32_t button, left, top, width, height, menu;
    };
    // Each row holds a button index, its left, top, width and height, and the resource id of its
    // pop-up menu, 0 for none. Buttons 0 to 7 stand in two columns 34 apart, 8 and 9 are half
    // height beneath them, and 10 and 13 are the wide labelled ones.
    const row rows[] = {
        {0, 2, 2, 32, 32, 1000},  {1, 2, 36, 32, 32, 1002},  {2, 2, 70, 32, 32, 1003},   {3, 2, 104, 32, 32, 1004},
        {4, 36, 2, 32, 32, 1001}, {5, 36, 36, 32, 32, 1005}, {6, 36, 70, 32, 32, 1006},  {7, 36, 104, 32, 32, 0},
        {8, 2, 138, 32, 16, 0},   {9, 36, 138, 32, 16, 0},   {10, 3, 157, 64, 14, 0},   {13, 3, 217, 64, 14, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.button);
        push_button_class* button = box->buttons[r.button];
        EXPECT_EQ(button->id, r.button);
        EXPECT_EQ(button->left, r.left);
        EXPECT_EQ(button->top, r.top);
        EXPECT_EQ(button->width, r.width);
        EXPECT_EQ(button->height, r.height);
        EXPECT_EQ(button->menu() ? button->menu()->resource_id : 0, r.menu);
        // Only the buttons below 10 carry a picture; from 10 up they show a label, as the Memory
        // check shows.
        EXPECT_EQ(button->picture != nullptr, r.button < 10);
    }
    EXPECT_STREQ(box->buttons[10]->label, "Memory");
    EXPECT_STREQ(box->smooth_toggle->label, "Smooth");
    EXPECT_EQ(box->smooth_toggle->top, 187);
    // The toggle starts on, and memory_smooth_flag, which the closing test shows it follows,
    // starts at 1 with it.
    EXPECT_EQ(box->smooth_toggle->value, 1);
    EXPECT_EQ(memory_smooth_flag, 1);
    // 70 is the right column's 36 + 32 plus a margin of 2; 233 is button 13's top 217 + 14 plus
    // the same 2.
    EXPECT_EQ(box->client_rect().right, 70);
    EXPECT_EQ(box->client_rect().bottom, 233);
    EXPECT_EQ(tool_window_table[tool_box_entry], box);
}

TEST_F(tool_box_test, with_no_figure_every_button_is_disabled_and_enabling_follows_a_figure)
{
    // With the figure taken out of open_figure_list, no button may stay enabled after a refresh,
    // while the Smooth toggle keeps enabled at 1 and so does not depend on a figure.
    open_figure_list.remove(&figure);
    refresh_all();
    for (tools_push_button_class* button : box->buttons)
        EXPECT_EQ(button->enabled, 0) << button->id;
    EXPECT_EQ(box->smooth_toggle->enabled, 1);
    // Put back at index 0, the first refresh must report a change and a second refresh, with
    // nothing new, none.
    open_figure_list.insert_at(0, &figure);
    EXPECT_TRUE(refresh_all());
    for (int32_t always : {0, 1, 2, 4, 8, 9})
        EXPECT_EQ(box->buttons[always]->enabled, 1) << always;
    // Nothing to repeat, extrude or remember; the selection tool takes no presses.
    for (int32_t off : {3, 5, 7, 10, 11, 12, 13})
        EXPECT_EQ(box->buttons[off]->enabled, 0) << off;
    EXPECT_FALSE(refresh_all());
}

TEST_F(tool_box_test, a_tool_chosen_from_the_menu_bar_lights_its_group_until_another_group_takes_over)
{
    refresh_all();
    choose(40034);  // Pen > Sphere
    EXPECT_EQ(lit(tool_box_pen), 1);
    EXPECT_EQ(box->buttons[tool_box_ok]->enabled, 1);
    // The maker it replaced goes after the new one lit the same button.
    choose(40029);
    EXPECT_EQ(lit(tool_box_pen), 1);
    choose(40038);  // Part > Rotator
    EXPECT_EQ(lit(tool_box_pen), 0);
    EXPECT_EQ(lit(tool_box_part), 1);
    // The rotator maker goes after the slider maker lit the same button.
    choose(40039);
    EXPECT_EQ(lit(tool_box_part), 1);
    struct row {
        uint16_t id;
        int32_t button;
    };
    // Each command id is paired with the one button among 0 to 6 it must leave lit; the loop
    // expects that button at 1 and the other six at 0, so a new group takes over rather than
    // adding to the last.
    const row groups[] = {{40045, tool_box_move}, {40055, tool_box_copy}, {33424, tool_box_move},
                          {40052, tool_box_move}, {40072, tool_box_solid}, {40073, tool_box_solid},
                          {33393, tool_box_part}, {40028, tool_box_pen}};
    for (const row& r : groups) {
        SCOPED_TRACE(r.id);
        choose(r.id);
        for (int32_t button = 0; button < 7; ++button)
            EXPECT_EQ(lit(button), button == r.button) << button;
    }
    finish_current_tool(&figure);  // OK
    figure.delete_retired_tools();
    refresh_all();
    EXPECT_EQ(lit(tool_box_part), 0);
    // The whole box is checked here, not only the first seven buttons.
    for (int32_t button = 0; button < tool_box_button_count; ++button)
        EXPECT_EQ(lit(button), 0) << button;
}

TEST_F(tool_box_test, ok_shrink_and_magnify_act_on_the_active_figure_about_the_origin_with_z_or_ctrl)
{
    // Statics, because the lambdas installed below capture nothing yet can still reach static
    // locals.
    static const vec3* centre_seen;
    static int32_t calls;
    calls = 0;
    // The shrink and magnify in use are saved and put back after the table, so the OK check below
    // and later tests run with them.
    auto saved_shrink = figure_view.shrink;
    auto saved_magnify = figure_view.magnify;
    // This shrink records the centre it was given and adds 1, while magnify adds 10, so calls
    // tells which of the two ran.
    figure_view.shrink.install([](figure_class*, const vec3* centre) {
        centre_seen = centre;
        ++calls;
        return true;
    });
    figure_view.magnify.install([](figure_class*, const vec3* centre) {
        centre_seen = centre;
        calls += 10;
        return true;
    });
    struct row {
        int32_t button;
        uint32_t bits;
        bool about_origin;
        int32_t calls;
    };
    // Button 8 reaches shrink and 9 magnify; only z and ctrl make the centre the cursor's relative
    // origin, while no modifier, x and shift pass nullptr.
    const row rows[] = {{8, 0, false, 1},        {8, modifier_z, true, 1},    {9, modifier_ctrl, true, 10},
                        {9, modifier_x, false, 10}, {9, modifier_shift, false, 10}};
    for (const row& r : rows) {
        // One trace number per row, for example 9 * 100 + modifier_ctrl.
        SCOPED_TRACE(r.button * 100 + int32_t(r.bits));
        calls = 0;
        // A non-null value that is never dereferenced, so a call passing nullptr differs from no
        // call at all.
        centre_seen = reinterpret_cast<const vec3*>(1);
        box->buttons[r.button]->clicked(r.bits);
        EXPECT_EQ(calls, r.calls);
        EXPECT_EQ(centre_seen, r.about_origin ? &figure.cursor.relative_origin : nullptr);
    }
    figure_view.shrink = saved_shrink;
    figure_view.magnify = saved_magnify;

    // With a tool chosen, a click on the OK button ends it; after the retired tools go and a
    // refresh, the pen button is no longer lit.
    choose(40034);
    box->buttons[tool_box_ok]->clicked(0);
    figure.delete_retired_tools();
    refresh_all();
    EXPECT_EQ(lit(tool_box_pen), 0);
}

TEST_F(tool_box_test, closing_hides_the_window_and_keeps_the_toggle)
{
    // A flip of the toggle reaches memory_smooth_flag at once.
    box->smooth_toggle->toggle();
    EXPECT_EQ(memory_smooth_flag, 0);
    box->show();
    // close reports true yet keeps the window: tool_box_window still returns it, now hidden, with
    // the toggle still at 0.
    EXPECT_TRUE(box->close());
    EXPECT_EQ(tool_box_window(), box);
    EXPECT_FALSE(box->is_visible());
    EXPECT_EQ(box->smooth_toggle->value, 0);
    // Memory > Smooth reaches the toggle.
    set_memory_smooth_flag(true);
    EXPECT_EQ(box->smooth_toggle->value, 1);
    EXPECT_EQ(memory_smooth_flag, 1);
}

}  // namespace
