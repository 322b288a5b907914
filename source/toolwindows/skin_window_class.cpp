/*
 * Builds the skin tool window: a toolbar, a column of point numbers, and a scrolling view with one
 * row of joint pop-ups and weight sliders per point of the first selected shape. Joints are
 * numbered by one pre-order walk over parts that have a joint kind. That walk fills the menus,
 * turns a chosen command back into a joint, and finds a joint's position for the check mark, so
 * each menu and its lookup must start from the same root. Opening a pop-up stores its point and
 * binding in skin_menu_state, and the chosen command then arrives through skin_window_command.
 * Edits redraw the figure and set refresh_pending, so the rows are rebuilt later rather than at
 * once.
 */
#include "toolwindows/skin_window_class.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "foundation/string_table.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/program_state.h"
#include "platform/system_colors.h"
#include "platform/tool_window_table.h"
#include "scene/child_range.h"
#include "scene/figure_class.h"
#include "scene/interface_layer_hooks.h"
#include "scene/part_class.h"
#include "scene/quickrendering_object_class.h"
#include "scene/skin_bind_point.h"
#include "scene/skin_binding_list.h"
#include "scene/skin_rest_pose_scope.h"
#include "script/script_interface.h"
#include "toolwindows/tool_window_commands.h"
#include "toolwindows/tool_window_creators.h"

namespace {

// Height of the toolbar strip; layout also uses it as the top edge of both panes below it.
constexpr int32_t toolbar_height = 15;
// Width of the point-number column; the bindings view starts at this x.
constexpr int32_t point_list_width = 36;
// Width of every binding pop-up; rebuild also uses it to place the slider after the pop-up and to
// size the content width.
constexpr int32_t binding_menu_width = 100;
// Track length given to each weight slider.
constexpr int32_t weight_slider_length = 20;

// Every part with a joint kind in pre-order from the shape, with the number
// of joint parts above it; the visit returns true to stop.
template <typename Visit> bool walk_joints(shape_class* shape, int32_t depth, Visit& visit)
{
    // A shape that is not a part ends the descent, so parts below it are never visited.
    const part_class* part = as_part(shape);
    if (part == nullptr)
        return false;
    // Depth counts only joint ancestors, so a non-joint part between two joints adds no indent.
    const bool is_joint = part->joint.type != joint_none;
    // A true from visit stops the whole walk, because each recursive call below passes it straight
    // up.
    if (is_joint && visit(as_part(shape), depth))
        return true;
    for (shape_class* child : children(shape))
        if (walk_joints(child, depth + (is_joint ? 1 : 0), visit))
            return true;
    return false;
}

// A null figure gives a null root, and every caller checks for that.
shape_class* figure_root(figure_class* figure)
{
    return figure != nullptr ? figure->root_part.get() : nullptr;
}

// Called after each binding or weight edit, so the figure view shows the new bindings right away.
void redraw_figure(figure_class* figure)
{
    figure->set_modified(false);
    if (figure->figure_window)
        figure->figure_window->redraw();
}

// Only sets refresh_pending, so the rebuild happens on a later refresh; does nothing before the
// window exists.
void flag_skin_window()
{
    if (skin_window_class* window = skin_window())
        window->refresh_pending = 1;
}

}  // namespace

// Counts joints in walk order and stops at the n-th. Example: for joints A, B, C in pre-order, n =
// 1 gives B and n = 3 gives null. A null root or a negative n gives null without walking.
part_class* skin_joint_at(shape_class* root, int32_t n)
{
    part_class* found = nullptr;
    int32_t index = 0;
    auto visit = [&](part_class* part, int32_t) {
        // The index grows on every visited joint, so n follows the same order as the menu items.
        if (index++ != n)
            return false;
        found = part;
        return true;
    };
    if (root != nullptr && n >= 0)
        walk_joints(root, 0, visit);
    return found;
}

// Reverse of skin_joint_at over the same walk: returns -1 for a null root, a null joint, or a
// joint not under the root, and stops the walk once the joint is found.
int32_t skin_joint_position(shape_class* root, const part_class* joint)
{
    int32_t index = 0;
    int32_t found = -1;
    auto visit = [&](part_class* part, int32_t) {
        if (part == joint)
            found = index;
        ++index;
        return found >= 0;
    };
    if (root != nullptr && joint != nullptr)
        walk_joints(root, 0, visit);
    return found;
}

// Walks from the shape itself up through its parents; the first scope found wins. inherited is
// true only when that scope sits on an ancestor. A null shape gives null with inherited false.
part_class* skin_scope_of(shape_class* shape, bool* inherited)
{
    if (inherited)
        *inherited = false;
    for (shape_class* s = shape; s != nullptr; s = s->parent()) {
        if (part_class* scope = s->skin_scope()) {
            if (inherited)
                *inherited = s != shape;
            return scope;
        }
    }
    return nullptr;
}

// The fallback is the figure's root part; it is null when there is no figure or the root is not a
// part.
part_class* skin_scope_root(figure_class* figure, shape_class* shape)
{
    part_class* scope = skin_scope_of(shape, nullptr);
    return scope != nullptr ? scope : as_part(figure_root(figure));
}

// n comes from the command as k - 1, so -1 ("None") clears the scope. Joints are counted from the
// figure root, the same root the scope pop-up builds its menu from. The toolbar is repainted so
// the pop-up text shows the new scope.
void skin_set_scope(int32_t n)
{
    figure_class* figure = active_figure();
    shape_class* shape = skin_window_class::current_shape();
    if (shape == nullptr)
        return;
    shape->set_skin_scope(n >= 0 ? skin_joint_at(figure_root(figure), n) : nullptr);
    if (skin_window_class* window = skin_window())
        window->toolbar->invalidate_all();
}

// n counts joints under the scope root, the same root the bindings view builds its menu from; -1
// unbinds. The pop-up's point and binding come from skin_menu_state, which its menu_opening set.
void skin_assign_joint(int32_t n)
{
    figure_class* figure = active_figure();
    shape_class* shape = skin_window_class::current_shape();
    if (shape == nullptr)
        return;
    part_class* joint = n >= 0 ? skin_joint_at(skin_scope_root(figure, shape), n) : nullptr;
    // An index that no longer matches any joint does nothing, instead of being treated as "None".
    if (n >= 0 && joint == nullptr)
        return;
    const int32_t p = skin_menu_state.point;
    const int32_t b = skin_menu_state.binding;
    {
        // The binding edits happen while this scope object is alive. The inner block destroys it
        // before the figure redraws.
        skin_rest_pose_scope rest_pose(shape, true, false);
        // When the clicked point is selected, the edit applies to every selected point that has a
        // binding list. Entry b is replaced where it exists, and otherwise the joint is appended
        // with weight 1. "None" removes entry b only where it exists. Example: b = 2 and a
        // selected point with two bindings gets the joint as its third.
        if (shape->is_point_selected(p)) {
            const int32_t count = shape->selectable_point_count();
            for (int32_t i = 0; i < count; ++i) {
                skin_binding_list* list = shape->is_point_selected(i) ? shape->point_skin_bindings(i) : nullptr;
                if (list == nullptr)
                    continue;
                const bool inside = b >= 0 && b < list->count();
                if (joint != nullptr && inside)
                    list->set_joint(b, joint);
                else if (joint != nullptr)
                    list->append(joint, 1.0f);
                else if (inside)
                    list->remove_at(b);
            }
        } else if (skin_binding_list* list = shape->point_skin_bindings(p)) {
            // For an unselected point only its own list changes. A binding index past the end (the
            // row's last pop-up) first appends an empty entry and then fills it. With "None" that
            // new entry is removed at once, so the list ends as it was.
            int32_t entry = b;
            if (entry < 0 || entry >= list->count()) {
                list->append(nullptr, 1.0f);
                entry = list->count() - 1;
            }
            if (joint != nullptr)
                list->set_joint(entry, joint);
            else
                list->remove_at(entry);
        }
    }
    // Runs after the rest-pose scope has closed.
    redraw_figure(figure);
}

// Modifiers are compared exactly, so a combination such as 12 (both Ctrl and Shift) changes
// nothing and returns false.
bool skin_selection_rows::click(int32_t row, uint32_t modifiers)
{
    const int32_t count = selected.count;
    if (row < 0 || row >= count)
        return false;
    switch (modifiers) {
    // A plain click selects only this row and makes it the anchor.
    case 0:
        for (int32_t i = 0; i < count; ++i)
            selected.unchecked(i) = i == row;
        anchor = row;
        return true;
    // Ctrl toggles just this row and moves the anchor to it.
    case 4:
        selected.unchecked(row) = !selected.unchecked(row);
        anchor = row;
        return true;
    case 8:
        // Shift with an anchor selects the rows from anchor to row inclusive and clears all
        // others; the anchor stays. Example: anchor 2 and row 5 select rows 2 to 5.
        if (anchor >= 0 && anchor < count) {
            const int32_t low = std::min(anchor, row), high = std::max(anchor, row);
            for (int32_t i = 0; i < count; ++i)
                selected.unchecked(i) = i >= low && i <= high;
            return true;
        }
        // Without an anchor: fill towards the nearest selected rows on each
        // side, leaving the clicked row as it is.
        {
            // The fill reaches the highest selected row above row + 1 and the lowest selected row
            // below row - 1; adjacent rows do not count. Example: rows 1 and 8 selected, click on
            // row 4: rows 1 to 3 and 5 to 8 become selected and row 4 is left as it was.
            int32_t highest = -1, lowest = count;
            for (int32_t i = 0; i < count; ++i) {
                if (!selected.unchecked(i))
                    continue;
                if (i > row + 1)
                    highest = std::max(highest, i);
                if (i < row - 1)
                    lowest = std::min(lowest, i);
            }
            for (int32_t i = row + 1; i <= highest; ++i)
                selected.unchecked(i) = 1;
            for (int32_t i = lowest; i <= row - 1 && i < count; ++i)
                selected.unchecked(i) = 1;
        }
        // Returns true even when the no-anchor fill changed nothing.
        return true;
    default: return false;
    }
}

// Items are "None" as skin_first_command, then each joint as skin_first_command + 1 + its walk
// index, indented by depth. So command - skin_first_command - 1 is exactly the index skin_joint_at
// expects, which is why skin_window_command passes k - 1.
void skin_menu_class::build(shape_class* from)
{
    root = from;
    // The menu resource is loaded only on the first build; later builds reuse it.
    if (menu == nullptr)
        load(skin_menu_id);
    // Old items are dropped first, because the joint list may have changed since the last build.
    truncate(0);
    begin_append();
    append_item(skin_first_command, resource_text(452), false, 0);
    int32_t index = 0;
    auto visit = [&](part_class* part, int32_t depth) {
        append_item(skin_first_command + 1 + index++, part->name.c_str(), false, depth);
        return false;
    };
    // A null root falls back to the active figure's root part.
    shape_class* start = root != nullptr ? root : figure_root(active_figure());
    if (start != nullptr)
        walk_joints(start, 0, visit);
}

// ---- The window

namespace {
// Set by the constructor and cleared by the destructor only when it still points at that object.
skin_window_class* the_skin_window = nullptr;
}

skin_window_class* skin_window()
{
    return the_skin_window;
}

// Creates the three child panes and registers the window as the_skin_window; create_skin_window
// makes sure there is only one.
skin_window_class::skin_window_class()
    : window_class(window_tool | window_resizable | window_hidden_with_tools, nullptr)
{
    toolbar = new skin_toolbar_class(this);
    point_list = new selections_view_class(this);
    bindings = new skin_view_class(this);
    the_skin_window = this;
}

skin_window_class::~skin_window_class()
{
    if (the_skin_window == this)
        the_skin_window = nullptr;
}

// Read fresh on every call, so each control always acts on the live selection rather than on a
// stored shape.
shape_class* skin_window_class::current_shape()
{
    figure_class* figure = active_figure();
    return figure != nullptr ? figure->first_selected() : nullptr;
}

// Toolbar across the top, point column on the left, bindings filling the rest. std::max keeps the
// right edge at or beyond x = 36 when the window is narrower. Example: w = 150, h = 100 gives
// toolbar {0,0,150,15}, list {0,15,36,100}, bindings {36,15,150,100}.
void skin_window_class::layout()
{
    const rectangle r = client_rect();
    const int32_t w = r.right - r.left, h = r.bottom - r.top;
    toolbar->move_to_rect({0, 0, w, toolbar_height});
    point_list->move_to_rect({0, toolbar_height, point_list_width, h});
    bindings->move_to_rect({point_list_width, toolbar_height, std::max(w, point_list_width), h});
}

void skin_window_class::size_changed(int32_t width, int32_t height, int32_t flag)
{
    // The base class handles the resize first, then the panes are fitted to the new client area.
    window_class::size_changed(width, height, flag);
    layout();
}

// Outside shutdown the window is only hidden and stays alive. The hide is recorded as the
// "show_skin" script operation.
bool skin_window_class::close()
{
    if (program_state.shutting_down)
        return window_class::close();
    hide();
    script_mode_scope recording(script_mode_record);
    global_script_interface().record("show_skin", nullptr, nullptr, 0.0);
    return true;
}

// The list is emptied first, so with no current shape it stays empty and the point column shows no
// rows.
void skin_window_class::reread_selection()
{
    rows.selected.clear();
    if (shape_class* shape = current_shape())
        shape->get_point_selection(rows.selected);
}

// The anchor is reset because row indices may now refer to another shape's points. The selection
// is reread before size_to_rows, which sizes the list from its count.
void skin_window_class::refresh()
{
    reread_selection();
    rows.anchor = -1;
    toolbar->refresh();
    bindings->rebuild();
    point_list->size_to_rows();
    window_class::refresh();
    invalidate_all();
}

// Lighter than refresh: rereads the flags and repaints the point column, keeps the anchor, and
// leaves the bindings rebuild to the pending refresh.
void skin_window_class::selection_changed()
{
    reread_selection();
    point_list->invalidate_all();
    refresh_pending = 1;
}

// k = 0 is "None", so k - 1 is -1. A negative stored point means the scope pop-up opened last,
// because its menu_opening sets point to -1.
void skin_window_class::skin_window_command(int32_t k)
{
    if (skin_menu_state.point < 0)
        skin_set_scope(k - 1);
    else
        skin_assign_joint(k - 1);
    flag_skin_window();
}

// Makes the window only once. Whatever occupied the skin entry of the tool-window table is deleted
// first. Installs the command handler and a selection hook that reacts only to the active figure.
void create_skin_window()
{
    if (skin_window() != nullptr)
        return;
    delete tool_window_table[skin_entry];
    tool_window_table[skin_entry] = nullptr;
    auto* window = new skin_window_class;
    tool_window_table[skin_entry] = window;
    window->set_title(resource_text(881));
    window->set_client_size(150, 100, 0);
    window->layout();
    place_tool_window(window);
    ::skin_window_command.install(&skin_window_class::skin_window_command);
    // Selection changes in figures other than the active one are ignored, because the window only
    // ever shows the active figure's shape.
    skin_window_selection_hook.install([](figure_class* figure) {
        skin_window_class* skin = skin_window();
        if (skin != nullptr && figure == active_figure())
            skin->selection_changed();
    });
}

// ---- Toolbar

skin_toolbar_class::skin_toolbar_class(skin_window_class* owner) : window_class(0, owner)
{
    // The toolbar holds one reference to this menu, which the scope pop-up uses, and releases it
    // in the destructor.
    menu = new skin_menu_class;
    menu->add_reference();
    // Three 48-wide buttons; the second and third are placed after the one before.
    new skin_pushbutton_class(this, 0, 0, 48, resource_text(882), skin_pushbutton_class::bind_action);
    new skin_pushbutton_class(this, 1, place_after, 48, resource_text(883), skin_pushbutton_class::clear_action);
    new skin_pushbutton_class(this, 2, place_after, 48, resource_text(323), skin_pushbutton_class::active_action);
    scope = new scope_popup_menu_class(this, 0, 0);
    // Puts the scope pop-up past the three buttons: x = 3 * 48 + 4 = 148 plus the pop-up's title
    // width.
    scope->move_to(3 * 48 + 4 + scope->title_width(), 0);
}

skin_toolbar_class::~skin_toolbar_class()
{
    // Deletes the child controls last-first and empties the list before the menu reference is
    // released.
    for (int32_t i = controls.count - 1; i >= 0; --i)
        delete controls.unchecked(i);
    controls.clear();
    menu->release_reference();
}

// Every toolbar button is 13 high at y = 1.
skin_pushbutton_class::skin_pushbutton_class(window_class* toolbar, int32_t id, int32_t x, int32_t width,
                                             const char* text, action action_kind)
    : push_button_class(toolbar, id, x, 1, width, 13, text), what(action_kind)
{
}

bool skin_pushbutton_class::refresh()
{
    // Returns whether set_enabled reported a change, which a refresh uses to decide on a repaint.
    return set_enabled(active_figure() != nullptr);
}

// Does nothing without a figure, a current shape and the window. Bind uses the scope root as the
// joint source. Clear passes true when modifier bit 1 or 4 is held. Active scrolls both panes to
// the first selected row.
void skin_pushbutton_class::clicked(uint32_t modifiers)
{
    figure_class* figure = active_figure();
    shape_class* shape = skin_window_class::current_shape();
    skin_window_class* window = skin_window();
    if (figure == nullptr || shape == nullptr || window == nullptr)
        return;
    switch (what) {
    case bind_action:
        skin_bind_selected(shape, skin_scope_root(figure, shape));
        window->refresh_pending = 1;
        break;
    case clear_action: unbind_points(shape, (modifiers & (1 | 4)) != 0); break;
    case active_action: {
        // std::find gives the count itself when no row is selected, and then nothing scrolls.
        const int32_t first = static_cast<int32_t>(
            std::find(window->rows.selected.begin(), window->rows.selected.end(), 1) - window->rows.selected.begin());
        if (first < window->rows.selected.count) {
            // Both panes get the same y, so the point numbers stay level with their binding rows.
            window->bindings->scroll_to(0, first * skin_row_height, true, false);
            window->point_list->scroll_to(0, first * skin_row_height, true, false);
        }
        break;
    }
    }
    redraw_figure(figure);
    // The rebuild is flagged only while this figure is still the active one.
    if (figure == active_figure())
        window->refresh_pending = 1;
}

// ---- Scope pop-up

scope_popup_menu_class::scope_popup_menu_class(skin_toolbar_class* toolbar, int32_t x, int32_t y)
    : popup_menu_class(toolbar, 3, x, y, resource_text(884), 100, 0, toolbar->menu, nullptr)
{
}

// Shows the scope's name, prefixed by "-> " when the scope is inherited from an ancestor, or the
// "None" text when there is no scope. snprintf cuts the text at 259 characters.
bool scope_popup_menu_class::refresh()
{
    figure_class* figure = active_figure();
    bool inherited = false;
    part_class* scope = skin_scope_of(skin_window_class::current_shape(), &inherited);
    if (scope == nullptr)
        std::snprintf(text_, sizeof text_, "%s", resource_text(452));
    else
        std::snprintf(text_, sizeof text_, "%s%s", inherited ? "-> " : "", scope->name.c_str());
    return set_enabled(figure != nullptr);
}

const char* scope_popup_menu_class::display_text()
{
    return text_;
}

void scope_popup_menu_class::menu_opening()
{
    // Point -1 sends the coming command to skin_set_scope; the binding value is not used on that
    // path.
    skin_menu_state.point = -1;
    skin_menu_state.binding = 0;
    figure_class* figure = active_figure();
    auto* joints = static_cast<skin_menu_class*>(menu(0));
    // The menu is built from the figure root, because skin_set_scope also counts joints from
    // there.
    joints->build(figure_root(figure));
    shape_class* shape = skin_window_class::current_shape();
    const int32_t position = shape != nullptr ? skin_joint_position(figure_root(figure), shape->skin_scope()) : -1;
    // Item 0 is "None", so value is the position + 1. Only values below 32 fit the check mask.
    // Example: the scope is the third joint, so position 2, value 3, mask 8. With no scope,
    // position -1 gives value 0 and mask 1.
    value = position + 1;
    check_mask = value < 32 ? 1 << value : 0;
}

// ---- Point list

selections_view_class::selections_view_class(skin_window_class* window)
    : window_class(window_scrolls_y, window), owner(window)
{
}

void selections_view_class::size_to_rows()
{
    // Example: 10 points give a content height of 10 * 14 + 15 = 155.
    set_content_size(point_list_width, skin_row_height * owner->rows.selected.count + 15);
}

void selections_view_class::draw(ktgraphic_context_class* context, const rectangle& clip)
{
    const rectangle r = client_rect();
    {
        color_scope_class colour(*context, face_color);
        // Fills the visible area shifted by the scroll offset, plus one extra row height below it.
        context->fill_rect({r.left + scroll_x, r.top + scroll_y, r.right + scroll_x, r.bottom + scroll_y +
                                                                                          skin_row_height});
    }
    // Rows are at least as wide as the column, even in a narrower pane.
    const int32_t width = std::max(r.right - r.left, point_list_width);
    // Only the rows the paint area meets: a line may have thousands of points.
    const int32_t count = owner->rows.selected.count;
    int32_t first = 0;
    int32_t last = count;
    // The clip rectangle is moved by the scroll origin into content coordinates, then turned into
    // rows. Example: top 30 and bottom 60 at scroll 0 give rows 2 to 4. An empty clip draws every
    // row.
    if (!clip.is_empty()) {
        const rectangle area = clip.moved(scroll_origin());
        first = std::clamp(area.top / skin_row_height, 0, count);
        last = std::clamp(area.bottom / skin_row_height + 1, first, count);
    }
    for (int32_t i = first; i < last; ++i) {
        const rectangle row{0, skin_row_height * i, width, skin_row_height * i + skin_row_height};
        const bool on = owner->rows.selected.unchecked(i) != 0;
        if (on) {
            color_scope_class colour(*context, selection_color);
            context->fill_rect(row);
        }
        char text[16];
        // The label is the 0-based point index.
        std::snprintf(text, sizeof text, "%d", static_cast<int>(i));
        color_scope_class colour(*context, on ? selection_text_color : text_color);
        context->draw_text_in_rect(text, {row.left + 2, row.top, row.right, row.bottom}, 0);
    }
}

bool selections_view_class::mouse_down(int32_t button, int32_t, int32_t y, uint32_t modifiers, uint32_t, bool)
{
    // Only button 0 is handled; other buttons return false.
    if (button != 0)
        return false;
    // The row is y / 14. A click that changes nothing is still consumed and is not written back to
    // the shape.
    if (!owner->rows.click(y / skin_row_height, modifiers))
        return true;
    if (shape_class* shape = skin_window_class::current_shape())
        shape->set_point_selection(owner->rows.selected);
    invalidate_all();
    return true;
}

// ---- Bindings view

skin_view_class::skin_view_class(skin_window_class* window)
    : window_class(window_scroll_bar_y, window), owner(window)
{
    // The one joint menu shared by every binding pop-up in this view; rebuild refills it.
    menu = new skin_menu_class;
    menu->add_reference();
}

skin_view_class::~skin_view_class()
{
    // Deletes the child controls last-first, then releases the menu reference.
    for (int32_t i = controls.count - 1; i >= 0; --i)
        delete controls.unchecked(i);
    controls.clear();
    menu->release_reference();
}

void skin_view_class::scrolled(int32_t x, int32_t y)
{
    window_class::scrolled(x, y);
    // Mirrors the vertical scroll into the point column, so the numbers stay level with their
    // rows.
    owner->point_list->scroll_to(0, y, true, false);
    owner->point_list->invalidate_all();
}

// Destroys every control and builds them again from the current shape. Each binding gets a pop-up
// and a slider, and each row ends with one more pop-up whose binding index equals the entry count,
// which adds a binding.
void skin_view_class::rebuild()
{
    for (int32_t i = controls.count - 1; i >= 0; --i)
        delete controls.unchecked(i);
    controls.clear();
    shape_class* shape = skin_window_class::current_shape();
    int32_t rows = 0;
    int32_t widest = 0;
    if (shape != nullptr) {
        // The menu starts at the scope root, the same root skin_assign_joint counts from.
        menu->build(skin_scope_root(active_figure(), shape));
        rows = shape->selectable_point_count();
        for (int32_t i = 0; i < rows; ++i) {
            skin_binding_list* list = shape->point_skin_bindings(i);
            const int32_t entries = list != nullptr ? list->count() : 0;
            int32_t x = 0;
            const int32_t y = skin_row_height * i;
            for (int32_t j = 0; j < entries; ++j) {
                new skin_popup_menu_class(this, x, y, menu, i, j);
                auto* slider = new skin_slider_class(this, x + binding_menu_width + 2, y, i, j);
                // The slider is refreshed before its bounds are read, so its value text is in
                // place.
                slider->refresh();
                // Its value text lies before the track: the whole slider after the pop-up.
                rectangle b;
                slider->bounds(b);
                // Shifts the slider by the gap between its bounds' left edge and x + 102, so its
                // whole box starts after the pop-up. The next binding then starts 4 pixels past
                // its right edge.
                slider->move_to(slider->left + (x + binding_menu_width + 2 - b.left), -1);
                slider->bounds(b);
                x = b.right + 4;
            }
            new skin_popup_menu_class(this, x, y, menu, i, entries);
            // x is now where the adding pop-up starts, so the row's width is x + 100.
            widest = std::max(widest, x + binding_menu_width);
        }
    }
    set_content_size(widest, skin_row_height * rows);
    invalidate_all();
}

// ---- Binding pop-ups and weight sliders

skin_popup_menu_class::skin_popup_menu_class(window_class* view, int32_t x, int32_t y, ktmenu_class* joints,
                                             int32_t point_index, int32_t binding_index)
    : popup_menu_class(view, -1, x, y, "", binding_menu_width, 0, joints, nullptr), point(point_index),
      binding(binding_index)
{
    // Joining the view's controls list lets rebuild and the destructor delete it.
    view->controls.append(this);
}

// Null for the adding pop-up (binding equals the count), for a negative index, or when the point
// has no list.
part_class* skin_popup_menu_class::bound_joint() const
{
    shape_class* shape = skin_window_class::current_shape();
    skin_binding_list* list = shape != nullptr ? shape->point_skin_bindings(point) : nullptr;
    if (list == nullptr || binding < 0 || binding >= list->count())
        return nullptr;
    return list->entry(binding).joint();
}

const char* skin_popup_menu_class::display_text()
{
    part_class* joint = bound_joint();
    // An unbound pop-up shows the "None" text.
    return joint != nullptr ? joint->name.c_str() : resource_text(452);
}

void skin_popup_menu_class::menu_opening()
{
    // These tell skin_assign_joint which point and binding the chosen command is for.
    skin_menu_state.point = point;
    skin_menu_state.binding = binding;
    shape_class* shape = skin_window_class::current_shape();
    const int32_t position =
        shape != nullptr ? skin_joint_position(skin_scope_root(active_figure(), shape), bound_joint()) : -1;
    value = position + 1;
    check_mask = value < 32 ? 1 << value : 0;
}

skin_slider_class::skin_slider_class(window_class* view, int32_t x, int32_t y, int32_t point_index,
                                     int32_t binding_index)
    : slider_class(view, -1, x, y, weight_slider_length, false, "", false), point(point_index),
      binding(binding_index)
{
    // Weights run from 0 to 1.
    view->controls.append(this);
    set_range(0.0f, 1.0f);
}

// A missing entry shows weight 1.0, the weight new bindings are given. The slider is enabled only
// when its point has at least one binding. Returns true when the shown value had to change.
bool skin_slider_class::refresh()
{
    shape_class* shape = skin_window_class::current_shape();
    skin_binding_list* list = shape != nullptr ? shape->point_skin_bindings(point) : nullptr;
    const bool has_entry = list != nullptr && binding >= 0 && binding < list->count();
    const float weight = has_entry ? list->entry(binding).weight : 1.0f;
    set_enabled(list != nullptr && list->count() > 0);
    const bool changed = static_cast<float>(value()) != weight;
    set_value(weight);
    return changed;
}

// For a selected point, every selected point with at least binding + 1 entries gets the weight at
// that binding index. The other sliders are then refreshed, so rows of other selected points show
// it too. An unselected point changes only itself.
void skin_slider_class::set_weight(float weight)
{
    figure_class* figure = active_figure();
    shape_class* shape = skin_window_class::current_shape();
    if (figure == nullptr || shape == nullptr)
        return;
    if (shape->is_point_selected(point)) {
        const int32_t count = shape->selectable_point_count();
        for (int32_t i = 0; i < count; ++i) {
            skin_binding_list* list = shape->is_point_selected(i) ? shape->point_skin_bindings(i) : nullptr;
            if (list != nullptr && binding < list->count())
                list->entry(binding).weight = weight;
        }
        // Only sliders whose value actually changed are repainted.
        for (control_class* control : window->controls) {
            auto* other = dynamic_cast<skin_slider_class*>(control);
            if (other != nullptr && other != this && other->refresh())
                other->invalidate(false);
        }
    } else if (skin_binding_list* list = shape->point_skin_bindings(point)) {
        if (binding < list->count())
            list->entry(binding).weight = weight;
    }
    redraw_figure(figure);
}

// Each drag step writes the weight and redraws the figure.
void skin_slider_class::value_changing(float weight)
{
    set_weight(weight);
}

void skin_slider_class::value_changed(float weight, bool changed)
{
    // On release the weight is written only when it changed, but drag_ended runs either way.
    if (changed)
        set_weight(weight);
    drag_ended();
}

// Runs once when a drag ends. Deletes the shape's owned quickrendering object, and its parent's
// too when the shape is in a surface part, then redraws the figure window.
void skin_slider_class::drag_ended()
{
    shape_class* shape = skin_window_class::current_shape();
    if (shape == nullptr)
        return;
    shape->quickrendering_object.delete_owned_object();
    if (shape->is_in_surface_part() && shape->parent() != nullptr)
        shape->parent()->quickrendering_object.delete_owned_object();
    if (figure_class* figure = shape->figure; figure != nullptr && figure->figure_window)
        figure->figure_window->redraw();
}
