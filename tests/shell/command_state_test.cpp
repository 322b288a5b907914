// The menu state of the commands: what is greyed, checked and renamed with
// and without a figure, while rendering, and for ids nobody knows.

#include "shell/command_state.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command_hooks.h"
#include "compat/CCmdUI.h"
#include "compat/CMenu.h"
#include "compat/automation.h"
#include "compat/input_focus.h"
#include "compat/window_attributes.h"
#include "compat/menus.h"
#include "platform/ktmenu_class.h"
#include "platform/ktwindow_class.h"
#include "compat/clipboard/clipboard.h"
#include "platform/image_box_class.h"
#include "platform/ktoffscreen_class.h"
#include "platform/offscreen_class.h"
#include "platform/window_class.h"
#include "shell/dispatch_command.h"
#include "shell/edit_commands.h"
#include "shell/command_seams.h"
#include "render/render_commands.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "foundation/string_table.h"
#include "platform/command_state_buffer.h"
#include "tools/tool_commands.h"
#include "toolwindows/tool_window_commands.h"

namespace {

// Holds whether command_state recognised the id, together with the buffer it filled with enabled,
// checked and text.
struct state_result {
    bool known;
    command_state_buffer buffer;
};

state_result state_of(uint16_t id)
{
    // Brace-initialised before the call; for unknown ids the cases below still expect enabled to
    // be true and checked false.
    state_result result{};
    result.known = command_state(id, &result.buffer);
    return result;
}

struct expected_state {
    uint16_t id;
    bool known;
    bool enabled;
    bool checked;
};

// All cases share one set of assertions, so SCOPED_TRACE tags any failure with the id of the case
// being checked.
void expect_states(const expected_state* cases, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const expected_state& c = cases[i];
        SCOPED_TRACE(c.id);
        state_result r = state_of(c.id);
        EXPECT_EQ(r.known, c.known);
        EXPECT_EQ(r.buffer.enabled, c.enabled);
        EXPECT_EQ(r.buffer.checked, c.checked);
    }
}

// hooks takes out every hook a test installs when the fixture ends; figure holds the test's
// figure, and the tests expect a constructed figure to be the active one and resetting it to leave
// none.
struct command_state_test : ::testing::Test {
    hook_calls hooks;
    std::unique_ptr<figure_class> figure;
};

TEST_F(command_state_test, without_a_figure_figure_commands_are_greyed)
{
    ASSERT_EQ(active_figure(), nullptr);
    // The tool box's Smooth toggle starts on; the check follows it.
    memory_smooth_flag = 0;
    const expected_state cases[] = {
        {57643, true, false, false},  // Undo
        {57632, true, false, false},  // Clear
        {32802, true, false, false},  // Render...
        {183, true, false, false},    // Render Selected
        {40121, true, false, false},  // millimeter
        {32845, true, false, false},  // Snap
        {57603, true, false, false},  // Save
        {32876, true, false, false},  // Import > Shape
        {60000, true, false, false},  // a plug-in item
        {32788, true, true, false},   // Tool Box: enabled, checked as shown
        {33475, true, true, false},   // Control Bar
        {57600, true, true, false},   // New
        {57601, true, true, false},   // Open
        {57664, true, true, false},   // About
        {32829, true, true, false},   // Memory > Smooth
        {32926, true, false, false},  // Create Animation: never
        {12345, false, true, false},  // unknown
        {32944, false, true, false},  // Scripts > Run: nobody's
    };
    expect_states(cases, std::size(cases));
}

TEST_F(command_state_test, with_a_figure_its_options_show_checked)
{
    figure = std::make_unique<figure_class>();
    // These settings decide which option items show checked: unit 4 against the inch item, snap
    // on, grid off, working plane 2 against XY, and the relative cursor on.
    figure->settings.units[0].unit = 4;
    figure->settings.snap = 1;
    figure->settings.grid = 0;
    figure->working_plane = 2;
    figure->cursor.relative = 1;
    memory_smooth_flag = 1;
    const expected_state cases[] = {
        {40125, true, true, true},    // inch
        {40121, true, true, false},   // millimeter
        {32845, true, true, true},    // Snap
        {32846, true, true, false},   // Grid
        {32835, true, true, true},    // XY
        {32834, true, true, false},   // XZ
        {32833, true, true, true},    // Relative
        {32848, true, false, false},  // Global: only in local mode
        {57643, true, false, false},  // Undo: nothing to undo
        {57603, true, false, false},  // Save: not modified
        {57604, true, true, false},   // Save As
        {60999, true, true, false},   // plug-in item
        {32829, true, true, true},    // Memory > Smooth
    };
    expect_states(cases, std::size(cases));
    // The global flag is put back, so later tests see Smooth unchecked.
    memory_smooth_flag = 0;
}

TEST_F(command_state_test, while_rendering_edits_and_rendering_are_greyed_and_stop_is_not)
{
    figure = std::make_unique<figure_class>();
    // One appended step with position 1 gives Undo something to undo, so it is enabled before a
    // renderer appears; its greying below is then caused by rendering alone.
    figure->undo_manager.steps.append(undo_step_class(figure.get()));
    figure->undo_manager.position = 1;
    ASSERT_TRUE(figure->undo_manager.can_undo());
    EXPECT_TRUE(state_of(57643).buffer.enabled);

    // Only whether a renderer is present is read.
    figure->running_renderer = reinterpret_cast<renderer_class*>(figure.get());
    const expected_state cases[] = {
        {57643, true, false, false},  // Undo
        {57644, true, false, false},  // Redo
        {57635, true, false, false},  // Cut
        {57632, true, false, false},  // Clear
        {32802, true, false, false},  // Render...
        {184, true, false, false},    // Render All
        {32817, true, false, false},  // Load Image
        {32855, true, true, false},   // Stop
        {32856, true, false, false},  // Resume
        {57634, true, true, false},   // Copy stays
    };
    expect_states(cases, std::size(cases));
    // Cleared again, so the figure ends the test with no renderer recorded.
    figure->running_renderer = nullptr;
}

TEST_F(command_state_test, save_copy_and_merge_of_the_rendering_menu_need_the_picture_on_show)
{
    figure = std::make_unique<figure_class>();
    // Save Picture, Copy and Merge are checked first with neither the rendered image nor the kept
    // image present, and all three must be greyed.
    const expected_state without[] = {{32857, true, false, false}, {32858, true, false, false}, {32916, true, false, false}};
    expect_states(without, std::size(without));
    const expected_state with[] = {{32857, true, true, false}, {32858, true, true, false}, {32916, true, true, false}};
    // A reopened document's picture, read into the rendered image.
    figure->rendered_image = new offscreen_class(4, 4);
    expect_states(with, std::size(with));
    // The rendered image is cleared, so the second check depends on the kept image alone.
    figure->rendered_image = nullptr;
    // A finished rendering leaves only the kept image.
    figure->kept_image = new offscreen_class(4, 4);
    expect_states(with, std::size(with));
}

TEST_F(command_state_test, a_focused_text_window_takes_the_edit_commands_without_a_figure)
{
    reset_automation();
    ASSERT_EQ(active_figure(), nullptr);
    std::unique_ptr<ktwindow_class> top(new ktwindow_class(0, nullptr));
    auto* text = new ktwindow_class(window_text_host, top.get());
    // With focus on a text window that holds text, every edit command is enabled even though no
    // figure exists.
    SetFocus(text->host_window());
    SetWindowTextA(text->host_window(), "some text");
    for (uint16_t id : {57635, 57634, 32948, 57637, 57632, 57642}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(state_of(id).buffer.enabled);
    }
    // Select All and then Cut empty the window, and Paste brings back the same text, so the cut
    // went through the clipboard.
    EXPECT_TRUE(dispatch_command(57642, 0));  // Select All
    EXPECT_TRUE(dispatch_command(57635, 0));  // Cut
    EXPECT_EQ(GetWindowTextLengthA(text->host_window()), 0);
    EXPECT_TRUE(dispatch_command(57637, 0));  // Paste
    char back[32] = {};
    GetWindowTextA(text->host_window(), back, sizeof back);
    EXPECT_STREQ(back, "some text");
    top.reset();
    reset_automation();
}

TEST_F(command_state_test, show_hide_names_what_it_will_do)
{
    // The state call writes the item text as well as the flags, naming the action the item will
    // take.
    state_result r = state_of(32925);
    EXPECT_TRUE(r.known);
    EXPECT_STREQ(r.buffer.text, "&Hide\tCtrl+Shift+TAB");
    EXPECT_FALSE(r.buffer.enabled);  // nothing shown to hide
}

TEST_F(command_state_test, ik_items_name_the_chain_with_a_movable_selection)
{
    // The string table is loaded before any state call, because the calls build the item texts.
    load_string_table();
    figure = std::make_unique<figure_class>();
    auto* arm = new part_class(figure.get());
    arm->rename("Arm");
    // A rotator joint makes the arm movable, so it can head the IK chain once it is selected.
    arm->joint.set_type(false, joint_rotator);
    figure->root_part->insert_child(arm, -1);
    // The count is set straight to zero to start with nothing selected, and the test ends the same
    // way.
    figure->selection.count = 0;
    EXPECT_FALSE(state_of(40052).buffer.enabled);  // nothing selected
    EXPECT_STREQ(state_of(40052).buffer.text, "");

    figure->selection.append(arm);
    state_result first = state_of(40052);
    EXPECT_TRUE(first.buffer.enabled);
    // The first item takes the selected part's name together with its index and Alt shortcut.
    EXPECT_STREQ(first.buffer.text, "Arm &1\tAlt+1");
    state_result ninth = state_of(32900);
    EXPECT_FALSE(ninth.buffer.enabled);
    // The ninth item has no ninth part in the chain, so it keeps a generic Joint name and stays
    // disabled.
    EXPECT_STREQ(ninth.buffer.text, "Joint &9\tAlt+9");
    figure->selection.count = 0;
}

TEST_F(command_state_test, shortcut_assignments_are_checked_as_the_shortcut_window_answers)
{
    // The hook answers 1 for ids ending in 001, 0 for those ending in 002 and -1 otherwise; 62001
    // gives 1 and shows checked, 62002 gives 0 and shows unchecked, and 33003 gives -1 and leaves
    // the id unknown.
    hooks.install(shortcut_assignment_state,
                  +[](int32_t id) { return id % 1000 == 1 ? 1 : id % 1000 == 2 ? 0 : -1; });
    const expected_state cases[] = {
        {62001, true, true, true},  // 61001 to the shortcut window
        {62002, true, true, false},
        {33001, true, true, true},
        {33002, true, true, false},
        {33003, false, true, false},
    };
    expect_states(cases, std::size(cases));
}

TEST_F(command_state_test, the_main_menu_takes_its_states_and_texts)
{
    // The seams that the menu update goes through are installed before the main menu is loaded.
    install_command_seams();
    CMenu menu;
    menu.LoadMenu(128);
    // update_menu_states walks submenus too, which the Move > Translate item two levels down
    // shows.
    update_menu_states(&menu);
    EXPECT_TRUE(menu.GetMenuState(57643, MF_BYCOMMAND) & MF_GRAYED);    // Undo
    EXPECT_FALSE(menu.GetMenuState(32788, MF_BYCOMMAND) & MF_GRAYED);   // Tool Box
    EXPECT_TRUE(menu.GetMenuState(40045, MF_BYCOMMAND) & MF_GRAYED);    // Move > Translate, two levels down
    std::string text;
    menu.GetMenuString(32925, text, MF_BYCOMMAND);
    EXPECT_EQ(text, "&Hide\tCtrl+Shift+TAB");

    figure = std::make_unique<figure_class>();
    // Unit 1 is expected to check the centimeter item, which is enabled now that a figure exists.
    figure->settings.units[0].unit = 1;
    update_menu_states(&menu);
    EXPECT_TRUE(menu.GetMenuState(40122, MF_BYCOMMAND) & MF_CHECKED);   // centimeter
    EXPECT_FALSE(menu.GetMenuState(40122, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(command_state_test, an_update_handler_sets_the_item_from_the_state)
{
    struct recording_ui : CCmdUI {
        int enabled = -1, checked = -1;
        std::string text = "<none>";
        void Enable(BOOL on) override { enabled = on; }
        void SetCheck(int check) override { checked = check; }
        void SetText(const char* t) override { text = t; }
    };
    recording_ui ui;
    ui.m_nID = 32925;
    update_command_ui(&ui);
    EXPECT_EQ(ui.enabled, 0);
    EXPECT_EQ(ui.checked, 0);
    EXPECT_EQ(ui.text, "&Hide\tCtrl+Shift+TAB");

    recording_ui unknown;
    unknown.m_nID = 12345;
    // An unknown id is still enabled, but its text is left alone, while the known Show/Hide id
    // gets enabled, checked and text all set.
    update_command_ui(&unknown);
    EXPECT_EQ(unknown.enabled, 1);
    EXPECT_EQ(unknown.text, "<none>");  // its own text kept
}

}  // namespace

namespace {

// The picture box the edit commands act on while it is the active one.
struct held_picture_box : image_box_class {
    using image_box_class::image_box_class;
    // Records the width of each offered image, or 0 when none is offered, and answers 0.
    uint8_t take_image(ktoffscreen_class* offered) override
    {
        offers.push_back(offered ? offered->width : 0);
        return 0;
    }
    std::vector<int32_t> offers;
};

TEST_F(command_state_test, the_active_image_box_takes_the_edit_commands_after_a_text_window)
{
    reset_automation();
    std::unique_ptr<window_class> top(new window_class(0, nullptr));
    top->show();
    auto* box = new held_picture_box(top.get(), 0, 10, 10, 30, 20);
    box->set_accepts_files(true);
    // The box accepts files and is made the active box, so the edit commands go to it rather than
    // to a figure.
    box->make_active();
    EXPECT_FALSE(can_paste());  // no picture on the clipboard
    // Copy puts the box's picture on the clipboard as a device-independent bitmap, and after that
    // Paste becomes possible.
    EXPECT_TRUE(dispatch_command(57634, 0));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
    EXPECT_TRUE(can_paste());
    EXPECT_TRUE(dispatch_command(57637, 0));
    EXPECT_TRUE(dispatch_command(57632, 0));  // Clear offers none
    // Paste offered an image 30 wide and Clear offered none, which gives the offers 30 then 0.
    EXPECT_EQ(box->offers, (std::vector<int32_t>{30, 0}));
    // The active box is cleared before its parent window is destroyed.
    image_box_class::clear_active(false);
    top.reset();
    reset_automation();
}

}  // namespace
