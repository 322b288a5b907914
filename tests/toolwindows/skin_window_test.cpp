/*
 * Tests the Skin window's point rows and joint bindings. A table-driven test calls
 * skin_selection_rows::click directly with starting flags, an anchor, a clicked row and modifier
 * bits, then checks the flags and anchor it leaves. The fixture builds a figure whose root holds
 * Shoulder, with Elbow under it, and a selected six-point line, then creates, sizes and shows the
 * window. Each fixture test acts through injected clicks, pop-up commands or slider changes and
 * reads results back from the line's point selection and per-point binding lists. Tests look
 * pop-ups and sliders up again after each change rather than keep pointers to them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "compat/automation.h"
#include "compat/keyboard.h"
#include "compat/popup_menu_tracking.h"
#include "foundation/ktthread_class.h"
#include "foundation/string_table.h"
#include "platform/cursors.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/mouse_tracker_class.h"
#include "platform/tool_window_table.h"
#include "platform/toolkit_hooks.h"
#include "scene/figure_class.h"
#include "scene/interface_layer_hooks.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/skin_binding_list.h"
#include "support/line_through.h"
#include "support/script_capture.h"
#include "support/snapshot.h"
#include "toolwindows/skin_window_class.h"
#include "toolwindows/tool_window_creators.h"

namespace {

// Copies the list into a std::vector so EXPECT_EQ can compare it with a braced list and print both
// sides when they differ.
std::vector<uint8_t> flags_of(const list_template<uint8_t>& list)
{
    return std::vector<uint8_t>(list.begin(), list.end());
}

// Each row gives the flags before, the anchor, the clicked row and the modifiers, then the
// expected flags and anchor; the row names show 4 used for Ctrl, 8 for Shift and 12 for both, and
// -1 is the case without an anchor.
TEST(skin_selection_rows, clicks_select_toggle_and_extend)
{
    struct row {
        const char* name;
        std::vector<uint8_t> before;
        int32_t anchor;
        int32_t clicked;
        uint32_t modifiers;
        std::vector<uint8_t> after;
        int32_t anchor_after;
    };
    // Worked from the table: Ctrl on row 3 toggles it and moves the anchor to 3; with anchor 1,
    // Shift on row 4 leaves exactly rows 1 to 4 and clears row 5; with no anchor, Shift on row 3
    // of {1,0,0,0,0,1} adds rows 1, 2 and 4; an anchor of 9, past the six rows, acts alike: Shift
    // on row 2 of {0,0,0,0,0,1} selects rows 3 to 5 and keeps anchor 9; Ctrl with Shift, or a
    // click on row 6, changes nothing.
    const row rows[] = {
        {"plain", {1, 0, 1, 0, 0, 0}, -1, 3, 0, {0, 0, 0, 1, 0, 0}, 3},
        {"ctrl on", {1, 0, 0, 0, 0, 0}, 0, 3, 4, {1, 0, 0, 1, 0, 0}, 3},
        {"ctrl off", {1, 0, 0, 1, 0, 0}, 0, 3, 4, {1, 0, 0, 0, 0, 0}, 3},
        {"shift from anchor", {0, 1, 0, 0, 0, 1}, 1, 4, 8, {0, 1, 1, 1, 1, 0}, 1},
        {"shift upwards", {0, 0, 0, 0, 1, 0}, 4, 1, 8, {0, 1, 1, 1, 1, 0}, 4},
        // Without an anchor: up to the nearest selected rows, not the row itself.
        {"shift no anchor", {1, 0, 0, 0, 0, 1}, -1, 3, 8, {1, 1, 1, 0, 1, 1}, -1},
        {"shift anchor outside", {0, 0, 0, 0, 0, 1}, 9, 2, 8, {0, 0, 0, 1, 1, 1}, 9},
        {"shift next to the selection", {0, 0, 1, 0, 0, 0}, -1, 3, 8, {0, 0, 1, 0, 0, 0}, -1},
        {"ctrl shift", {1, 0, 0, 0, 0, 0}, 0, 3, 12, {1, 0, 0, 0, 0, 0}, 0},
        {"outside", {1, 0, 0, 0, 0, 0}, 0, 6, 0, {1, 0, 0, 0, 0, 0}, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // A fresh object per row, so no flags or anchor carry over from the previous row.
        skin_selection_rows selection;
        for (uint8_t b : r.before)
            selection.selected.append(b);
        selection.anchor = r.anchor;
        selection.click(r.clicked, r.modifiers);
        EXPECT_EQ(flags_of(selection.selected), r.after);
        EXPECT_EQ(selection.anchor, r.anchor_after);
    }
}

// A figure with two joints (Shoulder, and Elbow below it) and a selected
// line of six points beside them, the Skin window made and shown.
struct skin_window_test : ::testing::Test {
    figure_class* figure = nullptr;
    part_class* shoulder = nullptr;
    part_class* elbow = nullptr;
    line_class* line = nullptr;
    // Taken from skin_window() after create_skin_window; the test never deletes it, TearDown calls
    // delete_tool_windows instead.
    skin_window_class* window = nullptr;

    void SetUp() override
    {
        reset_automation();
        load_cursors();
        adopt_main_thread();
        load_string_table();
        create_shared_fonts();
        create_pattern_brushes();
        install_toolkit_hooks();
        figure = new figure_class;
        shoulder = new part_class(figure);
        shoulder->rename("Shoulder");
        shoulder->joint.set_type(false, joint_rotator);
        figure->root_part->insert_child(shoulder, -1);
        elbow = new part_class(figure);
        elbow->rename("Elbow");
        elbow->joint.set_type(false, joint_rotator);
        shoulder->insert_child(elbow, -1);
        line = line_through({{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {300, 0, 0}, {400, 0, 0}, {500, 0, 0}}, false,
                            figure);
        line->rename("Skin line");
        figure->root_part->insert_child(line, -1);
        // The line is made the single selection before the window exists, so the window's first
        // refresh lists its six points as rows, as the first fixture test checks.
        figure->selection.assign_single(line);
        create_skin_window();
        window = skin_window();
        ASSERT_NE(window, nullptr);
        // A fixed client position and a 360 by 120 size, then show, refresh and run_until_idle, so
        // rows and binding controls are laid out before any test clicks at row coordinates.
        window->move_client_to(40, 40);
        window->set_client_size(360, 120, 0);
        window->show();
        window->refresh();
        run_until_idle();
    }
    void TearDown() override
    {
        // The active mouse tracker is cleared before the tool windows are deleted, then the figure
        // is deleted and the menu script and automation state are reset for the next test.
        active_tracker_holder::set(nullptr);
        delete_tool_windows();
        delete figure;
        clear_menu_script();
        reset_automation();
    }
    // Clicks 10 pixels in and 5 pixels below the top of the given row in the point list, e.g. row
    // 3 at y = 3 * skin_row_height + 5; keys in held are down during the click, giving Ctrl or
    // Shift clicks, and run_until_idle lets the click be handled before anything is read.
    void click_row(int32_t row, std::initializer_list<UINT> held = {})
    {
        inject_click(window->point_list->host_window(), 10, row * skin_row_height + 5, 0, held);
        run_until_idle();
    }
    // Reads the selection from the line itself, not from the window's rows, so a passing check
    // shows the click reached the shape.
    std::vector<uint8_t> point_selection()
    {
        list_template<uint8_t> flags;
        line->get_point_selection(flags);
        return flags_of(flags);
    }
    // Dereferences the returned pointer without a check; tests pass only point indices 0 to 5.
    skin_binding_list& bindings(int32_t point) { return *line->point_skin_bindings(point); }
    // The pop-up of a row's binding (the entry count: the last one).
    skin_popup_menu_class* popup(int32_t point, int32_t binding)
    {
        // Searches the bindings panel's current controls for the pop-up with this point and
        // binding index; nullptr means the row has no such pop-up, which tests assert on.
        for (control_class* control : window->bindings->controls)
            if (auto* p = dynamic_cast<skin_popup_menu_class*>(control))
                if (p->point == point && p->binding == binding)
                    return p;
        return nullptr;
    }
    // Same search as popup, for the weight slider of a binding.
    skin_slider_class* slider(int32_t point, int32_t binding)
    {
        for (control_class* control : window->bindings->controls)
            if (auto* s = dynamic_cast<skin_slider_class*>(control))
                if (s->point == point && s->binding == binding)
                    return s;
        return nullptr;
    }
    // Opens the pop-up as a click would and chooses the joint at position n
    // of the menu (0 "None"), as the command executor hands it over.
    void choose(popup_menu_class* menu, int32_t n)
    {
        // menu_opening runs first so the pop-up's menu is filled before the static command handler
        // receives position n; the refresh afterwards updates the bindings panel before the test
        // reads it.
        menu->menu_opening();
        skin_window_class::skin_window_command(n);
        window->refresh();
    }
};

TEST_F(skin_window_test, row_clicks_select_the_shape_s_points)
{
    EXPECT_EQ(window->rows.selected.count, 6);
    // A plain click selects row 1 alone; Ctrl on row 3 adds it and makes 3 the anchor; Shift on
    // row 5 then keeps rows 3 to 5 and drops row 1, as in the table above.
    click_row(1);
    EXPECT_EQ(point_selection(), (std::vector<uint8_t>{0, 1, 0, 0, 0, 0}));
    click_row(3, {VK_CONTROL});
    EXPECT_EQ(point_selection(), (std::vector<uint8_t>{0, 1, 0, 1, 0, 0}));
    click_row(5, {VK_SHIFT});
    EXPECT_EQ(point_selection(), (std::vector<uint8_t>{0, 0, 0, 1, 1, 1}));
    // Below the last row: nothing.
    click_row(7);
    EXPECT_EQ(point_selection(), (std::vector<uint8_t>{0, 0, 0, 1, 1, 1}));

    // A selection made elsewhere (a plug-in) shows when the model says so.
    list_template<uint8_t> flags;
    for (uint8_t b : {1, 0, 0, 0, 0, 1})
        flags.append(b);
    // Only the model changes here; the rows follow once skin_window_selection_changed is called
    // for the figure, which the check after it relies on.
    line->set_point_selection(flags);
    skin_window_selection_changed(figure);
    EXPECT_EQ(flags_of(window->rows.selected), (std::vector<uint8_t>{1, 0, 0, 0, 0, 1}));
}

TEST_F(skin_window_test, a_joint_chosen_in_the_last_pop_up_adds_a_binding_of_weight_1)
{
    // Point 2 has no bindings yet, so its only pop-up is binding 0, the last one, showing None.
    ASSERT_NE(popup(2, 0), nullptr);
    EXPECT_STREQ(popup(2, 0)->display_text(), "None");
    choose(popup(2, 0), 2);  // Elbow: the second joint in pre-order
    ASSERT_EQ(bindings(2).count(), 1);
    EXPECT_EQ(bindings(2).entry(0).joint(), elbow);
    EXPECT_EQ(bindings(2).entry(0).weight, 1.0f);
    EXPECT_EQ(bindings(1).count(), 0);  // an unselected point alone
    // The row now shows the binding and a new last pop-up.
    ASSERT_NE(popup(2, 0), nullptr);
    EXPECT_STREQ(popup(2, 0)->display_text(), "Elbow");
    EXPECT_NE(popup(2, 1), nullptr);
    // After the refresh in choose, binding 0 has a weight slider at 1.0 and binding 1 is the new
    // empty pop-up.
    ASSERT_NE(slider(2, 0), nullptr);
    EXPECT_FLOAT_EQ(static_cast<float>(slider(2, 0)->value()), 1.0f);
    // Opening shows the bound joint as the current item.
    popup(2, 0)->menu_opening();
    // value holds the menu position of the bound joint: 2 for the Elbow, the same position that
    // was chosen.
    EXPECT_EQ(popup(2, 0)->value, 2);
}

TEST_F(skin_window_test, none_removes_the_binding_from_every_selected_point_and_sliders_move_them_together)
{
    // The plain click sets the anchor on row 1, so the Shift click selects rows 1, 2 and 3, and
    // position 1 binds Shoulder to each.
    click_row(1);
    click_row(3, {VK_SHIFT});  // rows 1 to 3
    choose(popup(1, 0), 1);    // Shoulder, added to every selected point
    for (int32_t i : {1, 2, 3}) {
        SCOPED_TRACE(i);
        ASSERT_EQ(bindings(i).count(), 1);
        EXPECT_EQ(bindings(i).entry(0).joint(), shoulder);
    }
    EXPECT_EQ(bindings(4).count(), 0);

    // Two rows selected: one slider moves both.
    click_row(1);
    // Plain click then Ctrl click leaves rows 1 and 3 selected and row 2 out; moving row 1's
    // slider sets 0.3 on both, leaves row 2 at 1.0, and row 3's slider reads 0.3 without a further
    // refresh.
    click_row(3, {VK_CONTROL});
    slider(1, 0)->value_changed(0.3f, true);
    EXPECT_FLOAT_EQ(bindings(1).entry(0).weight, 0.3f);
    EXPECT_FLOAT_EQ(bindings(3).entry(0).weight, 0.3f);
    EXPECT_FLOAT_EQ(bindings(2).entry(0).weight, 1.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(slider(3, 0)->value()), 0.3f);

    // "None" in a binding's pop-up: gone from the selected points that have it.
    choose(popup(3, 0), 0);
    // Rows 1 and 3 are still the selection, so point 2 keeps its Shoulder binding.
    EXPECT_EQ(bindings(1).count(), 0);
    EXPECT_EQ(bindings(3).count(), 0);
    EXPECT_EQ(bindings(2).count(), 1);
}

TEST_F(skin_window_test, the_scope_limits_the_joints_and_shows_where_it_comes_from)
{
    scope_popup_menu_class* scope = window->toolbar->scope;
    // refresh brings the scope pop-up up to date before its text is read; with no scope set
    // anywhere it shows None.
    scope->refresh();
    EXPECT_STREQ(scope->display_text(), "None");
    choose(scope, 1);  // Shoulder, from the figure's root part
    EXPECT_EQ(line->skin_scope(), shoulder);
    scope->refresh();
    EXPECT_STREQ(scope->display_text(), "Shoulder");
    // Now the bindings' menu starts at the shoulder: position 1 is the elbow.
    choose(popup(0, 0), 2);
    EXPECT_EQ(bindings(0).entry(0).joint(), elbow);

    // A shape without a scope of its own shows its ancestor's.
    line->set_skin_scope(nullptr);
    // With the line's own scope cleared and one set on the root part, the pop-up shows the
    // inherited joint with a -> prefix; the root's scope is cleared again afterwards.
    figure->root_part->set_skin_scope(elbow);
    scope->refresh();
    EXPECT_STREQ(scope->display_text(), "-> Elbow");
    figure->root_part->set_skin_scope(nullptr);
}

TEST_F(skin_window_test, a_shape_without_points_shows_no_rows_and_the_buttons_act_on_nothing)
{
    // A part with part_type 1 and no points replaces the line as the selection; after refresh
    // there are zero rows and no binding pop-ups, and every toolbar push button is clicked only to
    // show that the clicks return with nothing to act on.
    auto* empty_surface = new part_class(figure);
    empty_surface->part_type = 1;
    figure->root_part->insert_child(empty_surface, -1);
    figure->selection.assign_single(empty_surface);
    window->refresh();
    EXPECT_EQ(window->rows.selected.count, 0);
    int32_t popups = 0;
    for (control_class* control : window->bindings->controls)
        popups += dynamic_cast<skin_popup_menu_class*>(control) != nullptr;
    EXPECT_EQ(popups, 0);
    for (control_class* control : window->toolbar->controls)
        if (auto* button = dynamic_cast<skin_pushbutton_class*>(control))
            button->clicked(0);
}

TEST_F(skin_window_test, closing_hides_the_window_and_records_it)
{
    // script_capture collects the operations recorded while it lives; closing returns true, leaves
    // the same window registered but hidden, and records exactly one show_skin operation.
    script_capture capture;
    EXPECT_TRUE(window->close());
    EXPECT_EQ(skin_window(), window);
    EXPECT_FALSE(window->is_visible());
    EXPECT_EQ(script_capture::operations(), (std::vector<std::string>{"show_skin"}));
}

TEST_F(skin_window_test, pictures_of_the_window)
{
    // Rows 1 to 3 get Shoulder, then the Elbow is chosen in point 2's second pop-up, so the
    // snapshot holds rows with more than one binding.
    click_row(1);
    click_row(3, {VK_SHIFT});
    choose(popup(1, 0), 1);
    choose(popup(2, 1), 2);
    window->refresh();
    run_until_idle();
    save_snapshot(window->host_window(), "skin_window");
    // The window keeps the rows it shows.
    const pixel_buffer pixels = window_pixels(window->point_list->host_window());
    // Only checks that the point list still gives a picture of nonzero width; save_snapshot above
    // writes the whole window under the name skin_window.
    EXPECT_GT(pixels.width(), 0);
}

}  // namespace
