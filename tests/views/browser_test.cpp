/*
 * Exercises the part browser against a live figure. The fixture builds the browser and shows it at
 * a fixed size. Each test then grows a part tree with the part_tree_builder helpers and calls
 * relayout, so every shown shape gets its browser_row rectangle. Clicks, attribute clicks, toolbar
 * buttons, name dialogs and drag trackers are driven through the browser's free functions. Results
 * are read back from the figure's selection, the shapes' flags, the child order and the undo
 * manager. A second fixture checks tree_view_class on its own with four fixed rows.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "compat/automation.h"
#include "compat/beep.h"
#include "foundation/ktthread_class.h"
#include "foundation/string_table.h"
#include "platform/cursors.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/mouse_tracker_class.h"
#include "platform/tool_window_table.h"
#include "platform/toolkit_hooks.h"
#include "platform/tree_view_class.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"
#include "scene/world_matrices.h"
#include "support/name_dialog_answer.h"
#include "support/part_tree.h"
#include "support/snapshot.h"
#include "views/browser_window.h"

namespace {

// A figure with the browser made and shown; the tree is built by each test.
struct browser_test : ::testing::Test, part_tree_builder {
    // The fixture creates figure and deletes it in TearDown; browser is read from browser_window()
    // and is not deleted here.
    figure_class* figure = nullptr;
    browser_window_class* browser = nullptr;
    // Row text height, read once the browser is shown; the layout checks are written as multiples
    // of it.
    int32_t h = 0;

    void SetUp() override
    {
        // Global state is reset, and the shared cursors, strings, fonts, brushes and hooks are set
        // up before any figure or window exists.
        reset_automation();
        load_cursors();
        adopt_main_thread();
        load_string_table();
        create_shared_fonts();
        create_pattern_brushes();
        install_toolkit_hooks();
        figure = new figure_class;
        owner = figure;
        create_browser_window();
        browser = browser_window();
        // An assertion failing in SetUp ends the test before its body runs, so no test touches a
        // missing browser.
        ASSERT_NE(browser, nullptr);
        browser->move_client_to(40, 40);
        // A fixed 300 by 260 client area gives the layout and scrolling checks a known width and
        // height.
        browser->set_client_size(300, 260, 0);
        browser->show();
        h = browser_text_height;
    }
    void TearDown() override
    {
        // Any tracker a test left active is dropped before the windows and the figure are deleted.
        active_tracker_holder::set(nullptr);
        delete_tool_windows();
        delete figure;
        reset_automation();
    }
    part_class* root() { return figure->root_part.get(); }
    // Only sets the flag; the rows change at the next relayout.
    void open(part_class* part) { part->disclosed = 1; }
    void relayout()
    {
        // Layout, repaint and an idle run happen in this order, so rows and pixels are current
        // before a test reads them.
        layout_browser();
        browser->refresh();
        run_until_idle();
    }
    // Replaces the whole selection in the given order. The first shape becomes active; an empty
    // list leaves active_shape as it was.
    void select(std::initializer_list<shape_class*> shapes)
    {
        figure->selection.clear();
        for (shape_class* s : shapes)
            figure->selection.append(s);
        if (figure->selection.count > 0)
            figure->active_shape = figure->selection[0];
    }
    std::vector<shape_class*> selection() const
    {
        return std::vector<shape_class*>(figure->selection.begin(), figure->selection.end());
    }
    // A point 3 pixels inside the top right corner of the shape's row. The rows of its ancestors
    // enclose it too, so browser_row_at has to pick the deepest.
    static point inside(const shape_class* s) { return {s->browser_row.right - 3, s->browser_row.top + 3}; }
    // Modifier 4 is Ctrl and 8 is Shift, as the tests' comments name them, and button 1 is the
    // right button. Any tracker a click starts is cleared, so each click stands alone.
    void click(const shape_class* s, uint32_t modifiers = 0, int32_t button = 0)
    {
        browser_click(figure, button, inside(s), modifiers, 0, false);
        active_tracker_holder::set(nullptr);
    }
};

TEST_F(browser_test, a_root_with_two_spheres_lays_out_nested_rows)
{
    open(root());
    sphere_class* a = add_sphere(root(), "Ball one");
    sphere_class* b = add_sphere(root(), "A much longer ball name");
    relayout();
    const rectangle& r = root()->browser_row;
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.top, 1);
    // Rows step by h + 1: the root starts at 1, its first child at h + 3 and the second at 2h + 4.
    // The root then ends 5 pixels below the second child's text, at 3h + 9.
    EXPECT_EQ(a->browser_row.top, h + 3);
    EXPECT_EQ(b->browser_row.top, 2 * h + 4);
    EXPECT_EQ(r.bottom, 3 * h + 9);
    // Children sit 8 pixels right of the root's left edge of 1 and end 4 pixels inside its right
    // edge.
    EXPECT_EQ(a->browser_row.left, 9);
    EXPECT_EQ(a->browser_row.right, r.right - 4);
    EXPECT_EQ(b->browser_row.right, r.right - 4);
    // The root encloses its widest child.
    EXPECT_GT(r.right, b->browser_row.left);

    // A closed part is its own row only; its children have none.
    root()->disclosed = 0;
    relayout();
    // With no children shown, the root is one text line plus its margins: 1 + h + 2.
    EXPECT_EQ(root()->browser_row.bottom, 1 + h + 2);
    EXPECT_FALSE(has_browser_row(a));
}

TEST_F(browser_test, unlisted_parts_hide_their_subtree_and_its_attribute_boxes)
{
    open(root());
    part_class* part = add_part(root(), "Hidden group");
    open(part);
    sphere_class* inner = add_sphere(part, "Inner");
    sphere_class* after = add_sphere(root(), "After");
    relayout();
    const int32_t inner_top = inner->browser_row.top;
    // Clearing listed removes the rows of the part and its whole subtree, while later siblings
    // keep theirs.
    part->listed = 0;
    relayout();
    EXPECT_FALSE(has_browser_row(part));
    EXPECT_FALSE(has_browser_row(inner));
    EXPECT_TRUE(has_browser_row(after));
    // Where the inner sphere's boxes were, the click finds the next row or none.
    inner->switch3 = 0;
    // Column 4 is switch3. The click lands where inner's box was before the relayout, and inner's
    // flag must stay 0.
    attribute_click(figure, 4 * attribute_column_width + 5, inner_top + 2, 0);
    EXPECT_EQ(inner->switch3, 0);
    // At inner's old spot the hit test returns some other row or nothing, never the unlisted
    // shape.
    EXPECT_EQ(browser_row_at(figure, {inner->browser_row.left + 2, inner_top + 2}) == inner, false);
}

TEST_F(browser_test, attribute_clicks_cycle_and_z_or_ctrl_reset_the_descendants)
{
    open(root());
    part_class* part = add_part(root(), "Group");
    open(part);
    part_class* inner = add_part(part, "Inner");
    sphere_class* ball = add_sphere(inner, "Ball");
    relayout();
    // Traced from the table, a click steps the part's field from -1 to 0 to 1 to -1. With Z (1) or
    // Ctrl (4) every descendant becomes -1; a plain or Shift-only (8) click leaves them at 1.
    struct row {
        const char* name;
        int32_t column;
        uint32_t modifiers;
        int32_t part_before;
        int32_t part_after;
        int32_t descendant_after;
    };
    // Descendants start at 1; switch fields: 1 Solid, 2 Render, 3 Bind (parts), 4 Rough.
    const row rows[] = {
        {"solid plain", 1, 0, -1, 0, 1},
        {"solid with Z", 1, 1, 0, 1, -1},
        {"solid with Ctrl", 1, 4, 1, -1, -1},
        {"render with Z", 2, 1, 1, -1, -1},
        {"bind with Ctrl", 3, 4, 0, 1, -1},
        {"rough plain", 4, 0, 1, -1, 1},
        {"rough with Shift only", 4, 8, -1, 0, 1},
    };
    // Returns a reference so the loop can both set and read the field. Column 3 goes through
    // as_part because only parts have switch4, which is why the sphere is skipped for that column.
    auto field = [](shape_class* s, int32_t column) -> int32_t& {
        switch (column) {
        case 1: return s->switch1;
        case 2: return s->switch2;
        case 3: return as_part(s)->switch4;
        default: return s->switch3;
        }
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        field(part, r.column) = r.part_before;
        field(inner, r.column) = 1;
        if (r.column != 3)
            field(ball, r.column) = 1;
        // The x is 6 pixels into the column's box and the y is 4 pixels into the part's row, so
        // the click hits the part's own box.
        attribute_click(figure, r.column * attribute_column_width + 6, part->browser_row.top + 4, r.modifiers);
        EXPECT_EQ(field(part, r.column), r.part_after);
        EXPECT_EQ(field(inner, r.column), r.descendant_after);
        if (r.column != 3) {
            EXPECT_EQ(field(ball, r.column), r.descendant_after);
        }
    }
    // Flip Face toggles the flag of the row's shape alone.
    attribute_click(figure, 5, ball->browser_row.top + 4, 0);
    EXPECT_EQ(ball->flipped, 1);
    EXPECT_EQ(part->flipped, 0);
}

TEST_F(browser_test, clicks_select_add_remove_and_extend_among_siblings)
{
    open(root());
    sphere_class* a = add_sphere(root(), "A");
    sphere_class* b = add_sphere(root(), "B");
    sphere_class* c = add_sphere(root(), "C");
    part_class* g = add_part(root(), "G");
    open(g);
    sphere_class* inner = add_sphere(g, "Inner");
    relayout();

    // A plain click replaces the selection with the hit shape.
    click(b);
    EXPECT_EQ(selection(), (std::vector<shape_class*>{b}));
    // Ctrl on the only selected shape keeps it.
    click(b, 4);
    EXPECT_EQ(selection(), (std::vector<shape_class*>{b}));
    click(c, 4);
    EXPECT_EQ(selection(), (std::vector<shape_class*>{b, c}));
    click(b, 4);
    EXPECT_EQ(selection(), (std::vector<shape_class*>{c}));
    // Ctrl on a part takes the place of its selected descendants.
    select({inner});
    click(g, 4);
    EXPECT_EQ(selection(), (std::vector<shape_class*>{g}));
    // Shift extends from the active shape through the ring to the hit one.
    select({c});
    click(a, 8);
    // Extending from c back to a yields all three in sibling order.
    EXPECT_EQ(selection(), (std::vector<shape_class*>{a, b, c}));
    // A Shift-click where the active shape is no sibling changes nothing.
    select({inner});
    click(b, 8);
    EXPECT_EQ(selection(), (std::vector<shape_class*>{inner}));
    // The deepest row wins.
    EXPECT_EQ(browser_row_at(figure, inside(inner)), inner);
    // The right button selects a row outside the selection, keeps one inside.
    select({a, b});
    click(b, 0, 1);
    EXPECT_EQ(selection(), (std::vector<shape_class*>{a, b}));
    click(c, 0, 1);
    EXPECT_EQ(selection(), (std::vector<shape_class*>{c}));
}

TEST_F(browser_test, toolbar_buttons_follow_the_first_selected_shape)
{
    open(root());
    part_class* g = add_part(root(), "G");
    sphere_class* a = add_sphere(g, "A");
    sphere_class* b = add_sphere(g, "B");
    // enabled holds one flag per toolbar button, in toolbar order, seven in all.
    struct row {
        const char* name;
        shape_class* selected;
        std::vector<uint8_t> enabled;
    };
    // Button 1 is on only for the part with children, 2 only for the first of two siblings and 3
    // only for the last; 0 and 6 are on in all three cases.
    const row rows[] = {
        {"a part with children, alone in the root", g, {1, 1, 0, 0, 0, 0, 1}},
        {"the first of two", a, {1, 0, 1, 0, 0, 0, 1}},
        {"the last of two", b, {1, 0, 0, 1, 0, 0, 1}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        select({r.selected});
        std::vector<uint8_t> enabled;
        for (browser_push_button_class* button : browser->toolbar->buttons) {
            // refresh recomputes each button's enabled flag from the current selection.
            button->refresh();
            enabled.push_back(button->enabled);
        }
        EXPECT_EQ(enabled, r.enabled);
    }
    // Without a figure every button is disabled.
    open_figure_list.remove(figure);
    for (browser_push_button_class* button : browser->toolbar->buttons) {
        button->refresh();
        EXPECT_EQ(button->enabled, 0);
    }
    // Puts the figure back into the open list before TearDown deletes it.
    open_figure_list.insert_at(0, figure);
}

TEST_F(browser_test, active_opens_the_closed_parts_above_the_shape_and_scrolls_to_it)
{
    open(root());
    // Thirty spheres push the later parts below the 260-pixel client height, so showing deep needs
    // scrolling.
    for (int32_t i = 0; i < 30; ++i)
        add_sphere(root());
    part_class* outer = add_part(root(), "Outer");
    part_class* inner = add_part(outer, "Inner");
    sphere_class* deep = add_sphere(inner, "Deep");
    outer->disclosed = 0;
    inner->disclosed = 0;
    relayout();
    EXPECT_FALSE(has_browser_row(deep));
    select({deep});
    // Button 6 opens the closed ancestors of the selected shape, gives it a row and scrolls to
    // that row.
    press_browser_button(6);
    EXPECT_EQ(outer->disclosed, 1);
    EXPECT_EQ(inner->disclosed, 1);
    EXPECT_TRUE(has_browser_row(deep));
    EXPECT_GT(browser->tree_view->scroll_y, 0);
    // The attribute column scrolls together with the tree.
    EXPECT_EQ(browser->attributes->scroll_y, browser->tree_view->scroll_y);
}

TEST_F(browser_test, a_double_click_renames_only_the_first_selected_shape_and_undo_takes_the_name_back)
{
    open(root());
    sphere_class* a = add_sphere(root(), "A");
    sphere_class* b = add_sphere(root(), "B");
    relayout();
    select({a, b});
    // b is selected but not first: no dialog, the name stays.
    browser_click(figure, 0, inside(b), 0, 0, true);
    active_tracker_holder::set(nullptr);
    EXPECT_STREQ(shape_display_name(b), "B");
    select({a, b});
    // Queues an accepted answer with the text Apple for the next name dialog, which the double
    // click on a opens.
    push_name_dialog_answer(true, "Apple");
    browser_click(figure, 0, inside(a), 0, 0, true);
    EXPECT_STREQ(shape_display_name(a), "Apple");
    EXPECT_EQ(active_tracker_holder::get(), nullptr);
    // One undo step takes the name back, its redo brings the new one.
    figure->undo_manager.undo();
    EXPECT_STREQ(shape_display_name(a), "A");
    figure->undo_manager.redo();
    EXPECT_STREQ(shape_display_name(a), "Apple");
}

TEST_F(browser_test, a_drop_moves_the_selection_in_tree_order_keeping_world_places)
{
    open(root());
    part_class* g = add_part(root(), "G");
    open(g);
    // g is moved 100 along x, so a shape moved into it needs a different local transform to stay
    // in place.
    g->transformation = mat4(vec3{100, 0, 0});
    sphere_class* first = add_sphere(g, "First");
    sphere_class* a = add_sphere(root(), "A");
    sphere_class* b = add_sphere(root(), "B");
    // a is moved 40 along y so that its centre is away from the origin.
    a->apply_transform(mat4(vec3{0, 40, 0}));
    relayout();
    // World position of a sphere: its centre taken through the full matrix from shape to world.
    auto world = [](sphere_class* s) {
        vec3 centre;
        s->get_center(centre);
        return transform_point(centre, shape_world_matrix(s));
    };
    const vec3 seen = world(a);
    // The selection lists b before a, but the drop puts them in tree order, a then b, ahead of
    // first.
    select({b, a});
    drop_before(first);
    EXPECT_EQ(children_of(g), (std::vector<shape_class*>{a, b, first}));
    EXPECT_NEAR(world(a).x, seen.x, 1e-3f);
    EXPECT_NEAR(world(a).y, seen.y, 1e-3f);
    // One undo restores both parts' child lists.
    figure->undo_manager.undo();
    EXPECT_EQ(children_of(root()), (std::vector<shape_class*>{g, a, b}));
    EXPECT_EQ(children_of(g), (std::vector<shape_class*>{first}));

    // Into the selection's own subtree nothing moves.
    select({g});
    reset_beep_history();
    drop_before(first);
    EXPECT_EQ(children_of(root()), (std::vector<shape_class*>{g, a, b}));
    EXPECT_EQ(children_of(g), (std::vector<shape_class*>{first}));
}

TEST_F(browser_test, the_drag_finds_targets_and_none_over_its_own_rows)
{
    open(root());
    sphere_class* a = add_sphere(root(), "A");
    part_class* g = add_part(root(), "G");
    open(g);
    sphere_class* inner = add_sphere(g, "Inner");
    part_class* closed = add_part(root(), "Closed");
    sphere_class* hidden_child = add_sphere(closed, "Hidden child");
    closed->disclosed = 0;
    relayout();
    // A drag of g begun inside its own row. target_at is called directly, so the tracker is never
    // made active.
    browser_view_window_class::browser_tracker_class drag(browser->tree_view, inside(g), 0, g);
    struct row {
        const char* name;
        point at;
        shape_class* target;
    };
    // Near the top of a sphere's row the target is that sphere; near its bottom it is the next
    // row, here g. A closed part yields its first, hidden child.
    const row rows[] = {
        {"over itself", inside(g), nullptr},
        {"over its child", inside(inner), nullptr},
        {"over a sphere: before it in its part", {a->browser_row.left + 4, a->browser_row.top + 1}, a},
        {"low on a sphere: before the next", {a->browser_row.left + 4, a->browser_row.bottom - 1}, g},
        {"over a closed part: its first child", inside(closed), hidden_child},
        {"outside every row", {2000, 2000}, nullptr},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(drag.target_at(r.at), r.target);
    }
}

TEST_F(browser_test, pictures_of_the_browser)
{
    open(root());
    part_class* body = add_part(root(), "Body");
    open(body);
    part_class* arm = add_part(body, "Arm");
    open(arm);
    sphere_class* hand = add_sphere(arm, "Hand");
    add_sphere(arm, "Elbow");
    sphere_class* head = add_sphere(body, "Head");
    // The picture covers a hidden shape, a cleared switch1 on hand, a set switch3 on body, and a
    // selection that includes a shape under a closed part.
    head->hidden = 1;
    part_class* closed = add_part(root(), "Closed group");
    sphere_class* buried = add_sphere(closed, "Buried");
    closed->disclosed = 0;
    add_sphere(root(), "Floor");
    hand->switch1 = 0;
    body->switch3 = 1;
    select({hand, buried});
    relayout();
    save_snapshot(browser->host_window(), "browser");
    EXPECT_GT(window_pixels(browser->tree_view->host_window()).width(), 0);

    // Mid-drag: the ghost and the marker over the tree.
    auto* drag = new browser_view_window_class::browser_tracker_class(browser->tree_view, inside(hand), 0, hand);
    active_tracker_holder::set(drag);
    // A point 2 pixels below the top of head's row makes head the target, just as a point near a
    // sphere's top did in the drag test.
    drag->moved(inside(head).x, head->browser_row.top + 2);
    EXPECT_EQ(drag->target, head);
    save_snapshot(browser->host_window(), "browser_mid_drag");
    active_tracker_holder::set(nullptr);
}

// Tree view rows of depths 0, 1, 1, 0.
struct tree_view_test : ::testing::Test {
    tree_view_class* tree = nullptr;
    void SetUp() override
    {
        reset_automation();
        adopt_main_thread();
        create_shared_fonts();
        install_toolkit_hooks();
        // A tree view with no owner, sized and shown on its own, then fed the four rows before
        // update_rows lays them out.
        tree = new tree_view_class(nullptr);
        tree->move_client_to(40, 40);
        tree->set_client_size(220, 320, 0);
        tree->show();
        const char* names[] = {"Body", "Arm", "Leg", "Lamp"};
        const int32_t depths[] = {0, 1, 1, 0};
        for (int32_t i = 0; i < 4; ++i) {
            tree_view_class::row_record row;
            row.depth = depths[i];
            row.text = names[i];
            // Only row 1, Arm, has its right side open, which makes it the tall detail row.
            row.right_open = i == 1;
            tree->add_row(row);
        }
        tree->update_rows();
        run_until_idle();
    }
    void TearDown() override
    {
        delete tree;
        reset_automation();
    }
    // Each row's y, in row order; a folded row reads -1, as the folding test expects.
    std::vector<int32_t> tops() const
    {
        std::vector<int32_t> out;
        for (const auto& row : tree->rows)
            out.push_back(row.y);
        return out;
    }
};

TEST_F(tree_view_test, an_open_detail_row_is_tall_and_closing_a_row_folds_its_children)
{
    // Rows are 14 pixels apart except the open detail row 1, which spans 149 - 14 = 135 pixels.
    EXPECT_EQ(tops(), (std::vector<int32_t>{0, 14, 149, 163}));
    // Only row 0 has children, so only its left triangle shows.
    std::vector<uint8_t> shown;
    for (control_class* c : tree->left_column->controls)
        shown.push_back(c->visible);
    EXPECT_EQ(shown, (std::vector<uint8_t>{1, 0, 0, 0}));
    save_snapshot(tree->host_window(), "tree_view");

    auto* left = static_cast<bool_button_class*>(tree->left_column->controls[0]);
    // Toggling row 0's triangle folds Arm and Leg to y -1 and moves Lamp up to 14.
    left->toggle();
    EXPECT_EQ(tops(), (std::vector<int32_t>{0, -1, -1, 14}));
    // The folded row's right-column control is hidden with it, while Lamp's stays visible.
    EXPECT_EQ(tree->right_column->controls[1]->visible, 0);
    EXPECT_EQ(tree->right_column->controls[3]->visible, 1);
}

TEST_F(tree_view_test, a_click_selects_its_row_and_below_the_rows_nothing)
{
    // Static because the hook takes a lambda with no capture, which can only reach storage of
    // static duration.
    static void* chosen = nullptr;
    chosen = nullptr;
    int marker = 0;
    // Lamp's row carries a marker item so the hook's argument can be matched.
    tree->rows[3].item = &marker;
    select_tree_view_item.install([](void* item) { chosen = item; });
    // y 170 falls in row 3, which starts at 163.
    EXPECT_TRUE(tree->view->mouse_down(0, 30, 170, 0, 0, false));
    EXPECT_EQ(chosen, &marker);
    EXPECT_EQ(tree->rows[3].selected, 1);
    chosen = nullptr;
    // Below the last row the press is still taken, but no item is chosen and the earlier selection
    // stays.
    EXPECT_TRUE(tree->view->mouse_down(0, 30, 400, 0, 0, false));
    EXPECT_EQ(chosen, nullptr);
    EXPECT_EQ(tree->rows[3].selected, 1);
    // The hook is uninstalled so later tests run without it.
    select_tree_view_item.install(nullptr);
}

}  // namespace
