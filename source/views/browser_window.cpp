/*
 * Shows the active figure's shape tree as nested, framed rows in a tool window, with a column of
 * tri-state attribute boxes beside it, a toolbar of navigation buttons and a joint slider strip.
 * Layout stores each shape's rectangle in browser_row; painting, hit testing and scrolling all
 * read those stored rectangles, so layout must run before them. mark_browser_for_refresh only sets
 * layout_pending and refresh_pending, and idle then runs a single layout for any number of marks.
 * The window lives in tool_window_table at browser_entry, and most entry points fetch it through
 * browser_window() and do nothing when it is absent. The tree and attributes views mirror each
 * other's vertical scroll.
 */
#include "views/browser_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "foundation/errors.h"
#include "foundation/string_class.h"
#include "foundation/string_table.h"
#include "platform/ask_name.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/ktoffscreen_class.h"
#include "platform/program_state.h"
#include "platform/system_colors.h"
#include "platform/tool_window_table.h"
#include "platform/window_hooks.h"
#include "scene/child_range.h"
#include "scene/figure_class.h"
#include "scene/pane_repaint_notice.h"
#include "scene/part_class.h"
#include "scene/refresh_after_edit.h"
#include "scene/joint_slider_class.h"
#include "scene/selection_navigation.h"
#include "scene/shape_class.h"
#include "scene/shape_list.h"
#include "scene/undo/undo_manager_class.h"
#include "script/script_interface.h"
#include "views/view_commands.h"

// Row height used by layout and drawing; create_browser_window replaces the default with the
// measured height of font kind 3 when the tree view has a host window.
int32_t browser_text_height = 15;

namespace {

constexpr uint32_t browser_flags = window_tool | window_resizable | window_hidden_with_tools;  // 0x10007
// Pixel sizes used by size_changed: the attributes pane is fixed, and the tree view takes the
// width left between the joint strip and that pane.
constexpr int32_t attributes_width = 75;
constexpr int32_t toolbar_height = 16;
constexpr int32_t joint_view_width = 32;
// mid_grey draws the frames and names of hidden shapes; white fills the root's rectangle behind
// all rows.
const rgb mid_grey{0.5f, 0.5f, 0.5f};
const rgb white{1.0f, 1.0f, 1.0f};
// Toolbar buttons 0 to 5: select parent, first child, next and previous
// sibling, previous and next pick candidate.
constexpr int32_t button_bitmaps[6] = {213, 214, 212, 215, 209, 210};

// When true, an attribute click also sets that switch on every descendant back to -1, so the
// descendants inherit it again.
bool reset_descendants(uint32_t modifiers)
{
    return (modifiers & (1u | 4u)) != 0;  // Z or Ctrl
}

// Steps the tri-state switch -1 (inherit) to 0, 0 to 1, and 1 back to -1; any other value also
// becomes -1.
int32_t cycled(int32_t value)
{
    return value == -1 ? 0 : value == 0 ? 1 : -1;
}

// Depth-first over every descendant of a part, whatever its listed or disclosed state; the
// starting shape itself is not visited, and a non-part has nothing to visit.
template <typename Visit> void for_each_descendant(shape_class* shape, Visit visit)
{
    if (shape->kind() != shape_kind_part)
        return;
    for (shape_class* child : ::children(shape)) {
        visit(child);
        for_each_descendant(child, visit);
    }
}

// Visits the laid-out rows in pre-order; a visit answering true stops the walk.
template <typename Visit> bool for_each_row(shape_class* shape, Visit visit)
{
    // An unlisted shape other than the root has no row, and its whole subtree is skipped with it.
    if (!shape->listed && shape->parent() != nullptr)
        return false;
    if (visit(shape))
        return true;
    const part_class* part = as_part(shape);
    if (part != nullptr && part->disclosed)
        for (shape_class* child : ::children(shape))
            if (for_each_row(child, visit))
                return true;
    return false;
}

// Row rule of the layout; answers the bottom.
int32_t lay_out_row(shape_class* shape, int32_t x, int32_t y, int32_t h, int32_t (*text_width)(const char*))
{
    char text[512];
    browser_row_text(shape, text, sizeof text);
    const int32_t width = text_width(text);
    part_class* part = as_part(shape);
    // A leaf is its text width plus 20 wide and h + 2 high; text 60 wide at x 9, y 40 with h 15
    // gives {9, 40, 89, 57}.
    if (part == nullptr) {
        shape->browser_row.set(x, y, x + width + 20, y + h + 2);
        return shape->browser_row.bottom;
    }
    // A part starts with its own label strip: e is the bottom so far, c the right edge so far,
    // with h + 4 extra width leaving room for the disclosure box.
    int32_t e = y + h + 2;
    int32_t c = x + width + h + 4;
    bool any = false;
    if (part->disclosed) {
        for (shape_class* child : ::children(part)) {
            if (!child->listed)
                continue;
            e = lay_out_row(child, x + 8, e, h, text_width) - 1;  // rows overlap by one pixel
            // Each child is indented 8 pixels and placed at the current bottom, and the part
            // widens to its widest child, so every child rectangle lies inside its parent's.
            c = std::max(c, child->browser_row.right);
            any = true;
        }
    }
    // Only a part that shows at least one child gets the 4-pixel bottom margin; collapsed or empty
    // parts stay h + 2 high.
    if (any)
        e += 4;
    // The 4 pixels beyond the widest child keep nested frames apart; a child ending at 89 gives
    // the part a right edge of at least 93.
    shape->browser_row.set(x, y, c + 4, e);
    return e;
}

// Children of expanded parts take the parent's right edge minus 4.
void align_right_edges(shape_class* shape)
{
    part_class* part = as_part(shape);
    if (part == nullptr || !part->disclosed)
        return;
    for (shape_class* child : ::children(part)) {
        if (!child->listed)
            continue;
        // Top-down after layout, so each level ends 4 pixels inside its parent: with the root at
        // 93, children end at 89 and grandchildren at 85.
        child->browser_row.right = shape->browser_row.right - 4;
        align_right_edges(child);
    }
}

// The tree view's context of the running layout, in font kind 3.
ktgraphic_context_class* layout_context = nullptr;

// Answers 0 when no context is set, as when the tree view has no host window; rows are then sized
// by their fixed margins alone.
int32_t measure_with_browser_font(const char* text)
{
    return layout_context != nullptr ? layout_context->text_width(text) : 0;
}

bool is_within(const shape_class* shape, const shape_class* ancestor)
{
    // A shape counts as within itself, since the walk starts at the shape.
    for (const shape_class* s = shape; s != nullptr; s = s->parent())
        if (s == ancestor)
            return true;
    return false;
}

bool selection_inside(const figure_class* figure, const shape_class* part)
{
    // Excludes the part itself, so only a selected strict descendant counts.
    for (shape_class* s : figure->selection)
        if (s != part && is_within(s, part))
            return true;
    return false;
}

void draw_row(ktgraphic_context_class* context, figure_class* figure, shape_class* shape, const rectangle& visible)
{
    const rectangle& r = shape->browser_row;
    // Skipping the whole subtree is sound because layout nests every child rectangle inside its
    // parent's.
    if (!r.intersects(visible))
        return;
    const int32_t h = browser_text_height;
    {
        color_scope_class colour(*context, shape->hidden ? mid_grey : rgb{0, 0, 0});
        context->frame_rect(r);
        char text[512];
        browser_row_text(shape, text, sizeof text);
        part_class* part = as_part(shape);
        // A part's name is clipped to its label strip so it cannot run into the children's rows;
        // the text starts h + 1 to the right, past the box.
        const int32_t text_bottom = part != nullptr ? r.top + h + 1 : r.bottom;
        context->draw_text_in_rect(text, {r.left + h + 1, r.top, r.right, text_bottom}, 0);
    }
    part_class* part = as_part(shape);
    if (part == nullptr)
        return;
    if (part->disclosed)
        for (shape_class* child : ::children(part))
            if (child->listed)
                draw_row(context, figure, child, visible);
    if (part->child_count() > 0) {
        // The box is inverted, then its interior inverted back, leaving an outline; skipping the
        // second inversion leaves it solid. Any child counts here, listed or not.
        const rectangle box{r.left + 2, r.top + 2, r.left + h - 1, r.top + h - 1};
        context->invert_rect(box);
        // A solid box tells that a selected shape lies inside the part.
        if (!selection_inside(figure, part))
            context->invert_rect({box.left + 1, box.top + 1, box.right - 1, box.bottom - 1});
    }
}

// Column 0 is flipped, 1 switch1, 2 switch2, 3 the part's switch4 (callers skip it for non-parts),
// any other switch3. inherited reports a -1 value; switch1, switch3 and switch4 then show the
// effective value, switch2 shows unchecked.
bool column_checked(const shape_class* shape, int32_t column, bool& inherited)
{
    inherited = false;
    switch (column) {
    case 0: return shape->flipped != 0;
    case 1:
        inherited = shape->switch1 == -1;
        return inherited ? shape->effective_switch1() : shape->switch1 == 1;
    case 2: inherited = shape->switch2 == -1; return shape->switch2 == 1;
    case 3: {
        const part_class* part = as_part(shape);
        inherited = part->switch4 == -1;
        return inherited ? part->effective_switch4() : part->switch4 == 1;
    }
    default:
        inherited = shape->switch3 == -1;
        return inherited ? shape->effective_switch3() : shape->switch3 == 1;
    }
}

}  // namespace

// Layout

void browser_row_text(const shape_class* shape, char* buffer, int32_t size)
{
    // snprintf truncates a long display name to size - 1 bytes and always terminates it.
    std::snprintf(buffer, static_cast<size_t>(size), "%s", shape_display_name(shape));
}

void layout_browser_rows(figure_class* figure, int32_t h, int32_t (*text_width)(const char*))
{
    shape_class* root = figure->root_part.get();
    // Starting at (1, 1) leaves a one-pixel margin above and left of the root frame.
    lay_out_row(root, 1, 1, h, text_width);
    align_right_edges(root);
}

void layout_browser()
{
    figure_class* figure = active_figure();
    browser_window_class* browser = browser_window();
    if (figure == nullptr || browser == nullptr)
        return;
    // Text can only be measured through a context on a hosted view; layout_context is set just for
    // this call and then cleared, so later measuring answers 0.
    if (browser->tree_view->has_host_window()) {
        ktgraphic_context_class context(*browser->tree_view);
        font_scope_class font(context, 3);
        layout_context = &context;
        layout_browser_rows(figure, browser_text_height, measure_with_browser_font);
        layout_context = nullptr;
    } else {
        layout_browser_rows(figure, browser_text_height, measure_with_browser_font);
    }
    const rectangle& root = figure->root_part->browser_row;
    // The attributes view is taller by scroll_bar_size(false) than the tree content; both are 2
    // pixels below the root frame.
    browser->tree_view->set_content_size(root.right, root.bottom + 2);
    browser->attributes->set_content_size(attributes_width, root.bottom + 2 + scroll_bar_size(false));
    // The tree view's controls sit 3 pixels right of the widest row.
    for (control_class* control : browser->tree_view->controls)
        control->move_to(root.right + 3, -1);
}

bool has_browser_row(const shape_class* shape)
{
    // Uses the same rules as for_each_row: the shape and every ancestor must be listed or be the
    // root, and every ancestor must be disclosed, else browser_row may be stale.
    if (!shape->listed && shape->parent() != nullptr)
        return false;
    for (const shape_class* up = shape->parent(); up != nullptr; up = up->parent()) {
        const part_class* part = as_part(up);
        if (!part->disclosed || (!up->listed && up->parent() != nullptr))
            return false;
    }
    return true;
}

// Attribute clicks

void attribute_click(figure_class* figure, int32_t x, int32_t y, uint32_t modifiers)
{
    shape_class* hit = nullptr;
    // The first row in pre-order whose top band holds y wins; a part's rectangle spans its
    // children, so only the top band is tested.
    for_each_row(figure->root_part.get(), [&](shape_class* s) {
        if (s->browser_row.top <= y && y <= s->browser_row.top + 15) {
            hit = s;
            return true;
        }
        return false;
    });
    // x < 0 is rejected separately because integer division truncates toward zero: x = -5 would
    // give column 0.
    const int32_t column = x / attribute_column_width;
    if (hit == nullptr || x < 0 || column >= attribute_column_count)
        return;
    const bool reset = reset_descendants(modifiers);
    browser_window_class* browser = browser_window();
    auto repaint_attributes = [&] {
        if (browser != nullptr)
            browser->attributes->redraw();
    };
    // Each case changes the switch, then repaints what shows it: the figure window for flips and
    // switch3, all panes for switch2, and the attributes view otherwise.
    switch (column) {
    case 0:
        hit->flipped ^= 1;
        hit->redraw_figure_window();
        break;
    case 1:
        hit->switch1 = cycled(hit->switch1);
        if (reset)
            for_each_descendant(hit, [](shape_class* s) { s->switch1 = -1; });
        repaint_attributes();
        break;
    case 2:
        if (reset)
            for_each_descendant(hit, [](shape_class* s) { s->switch2 = -1; });
        hit->switch2 = cycled(hit->switch2);
        // After switch2 changes, the shape's render flags are rebuilt from what its parent passes
        // down.
        hit->apply_own_flags(shape_class::inherited_render_flags(hit->parent()));
        if (figure->figure_window)
            figure->figure_window->invalidate_panes(-1);
        repaint_attributes();
        break;
    case 3: {
        part_class* part = as_part(hit);
        // A click in column 3 on a non-part changes nothing and returns before the figure is
        // marked.
        if (part == nullptr)
            return;
        part->switch4 = cycled(part->switch4);
        if (reset)
            for_each_descendant(hit, [](shape_class* s) {
                if (part_class* p = as_part(s))
                    p->switch4 = -1;
            });
        repaint_attributes();
        break;
    }
    default:
        hit->switch3 = cycled(hit->switch3);
        if (reset)
            for_each_descendant(hit, [](shape_class* s) { s->switch3 = -1; });
        repaint_attributes();
        if (figure->figure_window)
            figure->figure_window->redraw();
        break;
    }
    figure->set_modified(false);
}

// Rename

namespace {

// The Name dialog on the first selected shape of the active figure.
void ask_active_shape_name()
{
    figure_class* figure = active_figure();
    if (figure == nullptr || figure->selection.count == 0)
        return;
    shape_class* shape = figure->selection[0];
    // The dialog is seeded with the display name; old_name is taken before rename so the undo step
    // can restore it.
    string_class name(shape_display_name(shape));
    const string_class old_name(shape->name.text);
    if (!ask_name(name))
        return;
    shape->rename(name.text);
    // The dialog can change the active figure, so browser and tool window refreshes are flagged
    // only if this figure is still active.
    if (figure == active_figure()) {
        mark_browser_for_refresh();
        flag_tool_window(surface_entry);
        flag_tool_window(motion_entry);
    }
    {
        script_mode_scope recording(script_mode_record);
        global_script_interface().record("rename", shape, nullptr, 0.0);
    }
    shape->update_boolean_code();
    figure->set_modified(false);
    figure->undo_manager.saved_selection = figure->selection;
    // The undo step stores the old and new names; the current selection is saved on the undo
    // manager first.
    figure->undo_manager.start_new_step(true).record_replace_name(shape, old_name.text, shape->name.text);
}

}  // namespace

void press_browser_button(int32_t id)
{
    browser_window_class* browser = browser_window();
    if (browser == nullptr)
        return;
    // Ids 0 to 6 match the seven toolbar buttons; any other id throws.
    if (id < 0 || id > 6)
        throw zolve_error(414, "browse", 1402);
    browser->toolbar->buttons[id]->press();
}

void toggle_browser_part()
{
    figure_class* figure = active_figure();
    if (figure == nullptr || figure->selection.count == 0)
        return;
    if (part_class* part = as_part(figure->selection[0])) {
        // Only parts toggle; the new layout waits for idle through mark_browser_for_refresh.
        part->disclosed = part->disclosed ? 0 : 1;
        mark_browser_for_refresh();
    }
}

void scroll_browser_rows(int32_t dy)
{
    if (browser_window_class* browser = browser_window()) {
        browser_view_window_class* view = browser->tree_view;
        // Keeps x; the tree view's scrolled handler then carries the new y to the attributes view.
        view->scroll_to(view->scroll_x, view->scroll_y + dy, true, false);
    }
}

joint_slider_class* browser_joint_slider()
{
    browser_window_class* browser = browser_window();
    return browser != nullptr ? browser->joint_view->slider : nullptr;
}

// Windows

browser_window_class* browser_window()
{
    // The cast relies on create_browser_window being what stores the entry at browser_entry.
    return static_cast<browser_window_class*>(tool_window_table[browser_entry]);
}

void create_browser_window()
{
    // Any earlier browser window is deleted first, so a repeated call replaces it.
    delete tool_window_table[browser_entry];
    auto* browser = new browser_window_class;
    tool_window_table[browser_entry] = browser;
    browser->set_title(resource_text(39));
    browser->toolbar->move_to(0, 0);
    browser->tree_view->move_to(0, 19);
    if (browser->tree_view->has_host_window()) {
        ktgraphic_context_class context(*browser->tree_view);
        font_scope_class font(context, 3);
        browser_text_height = context.text_height();
    }
    browser->set_client_size(200, 200, 0);
    place_tool_window(browser);
    // Installs the rename dialog and the refresh hook that sets both pending flags; before this
    // the hooks do not reach the browser.
    rename_active_shape.install(ask_active_shape_name);
    mark_browser_for_refresh.install([] {
        if (browser_window_class* b = browser_window()) {
            b->layout_pending = 1;
            b->refresh_pending = 1;
        }
    });
}

browser_window_class::browser_window_class() : window_class(browser_flags, nullptr)
{
    // The four child views are placed by size_changed once the client size is set.
    toolbar = new browser_toolbar_window_class(this);
    joint_view = new joint_view_class(this);
    tree_view = new browser_view_window_class(this);
    attributes = new attributes_view_class(this);
}

browser_window_class::~browser_window_class() = default;

void browser_window_class::size_changed(int32_t w, int32_t hgt, int32_t flag)
{
    window_class::size_changed(w, hgt, flag);
    const int32_t bar = scroll_bar_size(true);
    toolbar->move_to_rect({0, 0, w, toolbar_height});
    joint_view->move_to_rect({0, toolbar_height, joint_view_width, hgt});
    // With a 200-wide client and a 15-pixel bar, split is 200 - 15 - 75 = 110: tree view 32 to
    // 110, attributes 110 to 201.
    const int32_t split = w - bar - attributes_width;
    tree_view->move_to_rect({joint_view_width, toolbar_height, split, hgt + 1});
    attributes->move_to_rect({split, toolbar_height, w + 1, hgt + 1});
}

bool browser_window_class::close()
{
    // Outside shutdown the window is only hidden, and the script records a show_browser call; it
    // still answers true.
    if (program_state.shutting_down)
        return window_class::close();
    hide();
    script_mode_scope recording(script_mode_record);
    global_script_interface().record("show_browser", nullptr, nullptr, 0.0);
    return true;
}

void browser_window_class::idle()
{
    window_class::idle();
    // Clearing the flag first means each batch of marks produces one layout and one redraw.
    if (layout_pending) {
        layout_pending = 0;
        layout_browser();
        tree_view->redraw();
    }
}

void browser_window_class::refresh()
{
    // Layout runs first because every repaint below reads browser_row.
    layout_browser();
    window_class::refresh();
    toolbar->refresh();
    attributes->redraw();
    tree_view->redraw();
}

void browser_window_class::show_active_shape()
{
    figure_class* figure = active_figure();
    if (figure == nullptr || figure->selection.count == 0)
        return;
    shape_class* shape = figure->selection[0];
    bool opened = false;
    // Every collapsed ancestor is opened so the selected shape gets a row.
    for (shape_class* up = shape->parent(); up != nullptr; up = up->parent()) {
        part_class* part = as_part(up);
        if (!part->disclosed) {
            part->disclosed = 1;
            opened = true;
        }
    }
    // Layout is redone only when something opened, since otherwise the rows are current.
    if (opened) {
        layout_browser();
        attributes->refresh_pending = 1;
    }
    // Scrolls both views alike so the row sits 20 pixels below the top, or at 0 near the start.
    const int32_t y = std::max(0, shape->browser_row.top - 20);
    attributes->scroll_to(0, y, true, false);
    tree_view->scroll_to(0, y, true, false);
    tree_view->redraw();
}

// Toolbar

attributes_text_class::attributes_text_class(window_class* window, int32_t x, int32_t y, int32_t width,
                                             int32_t height)
    : static_text_class(window, 100, x, y, width, height, "")
{
}

void attributes_text_class::set_column(int32_t new_column)
{
    // Repaints only on a change, so pointer moves within one column cost nothing.
    if (new_column == column)
        return;
    column = new_column;
    invalidate(false);
}

void attributes_text_class::draw(ktgraphic_context_class* context)
{
    const rectangle r = own_rect();
    {
        color_scope_class face(*context, face_color);
        // The face fill comes before the range check, so column -1 clears the hint.
        context->fill_rect(r);
    }
    static const int32_t hints[attribute_column_count] = {286, 978, 89, 882, 979};
    if (column < 0 || column >= attribute_column_count)
        return;
    const char* text = resource_text(hints[column]);
    font_scope_class font(*context, font_kind);
    color_scope_class colour(*context, enabled ? text_color : gray_text_color);
    const int32_t width = context->text_width(text);
    // Centres the hint near its column offset from the right edge, then clamps it so the whole
    // text stays inside the rectangle.
    int32_t x = r.right - scroll_bar_size(true) - 67 + attribute_column_width * column - width / 2;
    x = std::min(x, r.right - width);
    x = std::max(x, r.left);
    context->draw_text_in_rect(text, {x, r.top, r.right, r.bottom}, 0);
}

browser_push_button_class::browser_push_button_class(window_class* window, int32_t id, int32_t x, int32_t y,
                                                     int32_t width, const char* label)
    : push_button_class(window, id, x, y, width, 0, label)
{
    if (id < 0 || id > 6)
        throw zolve_error(414, "browse", 1402);
    // Buttons 0 to 5 show a bitmap; button 6 relies on its text label.
    if (id < 6)
        set_picture(new ktoffscreen_class(button_bitmaps[id]));
}

bool browser_push_button_class::refresh()
{
    figure_class* figure = active_figure();
    bool on = false;
    if (figure != nullptr) {
        shape_class* s = figure->selection.count > 0 ? figure->selection[0] : nullptr;
        // pick is the selected shape's index in pick_list, or -1 when it is absent or nothing is
        // selected.
        int32_t pick = -1;
        if (s != nullptr)
            for (int32_t i = 0; i < figure->pick_list.count; ++i)
                if (figure->pick_list[i].shape == s) {
                    pick = i;
                    break;
                }
        switch (id) {
        case 0: on = s != nullptr && s->parent() != nullptr; break;
        case 1: on = s != nullptr && s->kind() == shape_kind_part && as_part(s)->child_count() > 0; break;
        case 2:
            // A sentinel sibling marks the end of the sibling chain, so next and previous are
            // enabled only when a real sibling exists.
            on = s != nullptr && s->parent() != nullptr && s->next_sibling()->kind() != shape_kind_sentinel;
            break;
        case 3:
            on = s != nullptr && s->parent() != nullptr && s->previous_sibling()->kind() != shape_kind_sentinel;
            break;
        case 4: on = pick > 0; break;
        // Previous is enabled past the first pick and next before the last; with no figure every
        // button is disabled.
        case 5: on = pick >= 0 && pick < figure->pick_list.count - 1; break;
        default: on = true; break;
        }
    }
    return set_enabled(on ? 1 : 0);
}

void browser_push_button_class::clicked(uint32_t)
{
    // Recording mode covers each navigation step taken here.
    script_mode_scope recording(script_mode_record);
    switch (id) {
    case 0: select_parent(); break;
    case 1: select_first_child(); break;
    case 2: select_next_sibling(); break;
    case 3: select_previous_sibling(); break;
    case 4: select_previous_picked(); break;
    case 5: select_next_picked(); break;
    case 6:
        if (browser_window_class* browser = browser_window())
            browser->show_active_shape();
        break;
    default: throw zolve_error(414, "browse", 1402);
    }
}

browser_toolbar_window_class::browser_toolbar_window_class(ktwindow_class* parent) : window_class(0, parent)
{
    hint = new attributes_text_class(this, 0, 0, 75, 14);
    // Button 0 sets position and width; buttons 1 to 5 follow it with its y and width, and button
    // 6 is 48 wide.
    buttons[0] = new browser_push_button_class(this, 0, 0, 0, 21, nullptr);
    for (int32_t id = 1; id < 6; ++id)
        buttons[id] = new browser_push_button_class(this, id, place_after, place_same, place_same, nullptr);
    buttons[6] = new browser_push_button_class(this, 6, place_after, place_same, 48, resource_text(323));
}

void browser_toolbar_window_class::size_changed(int32_t width, int32_t height, int32_t flag)
{
    window_class::size_changed(width, height, flag);
    const control_class* active = buttons[6];
    // The hint fills the space right of button 6 after a 2-pixel gap, never narrower than 0.
    hint->left = active->left + active->width + 2;
    hint->width = std::max(0, width - hint->left);
}

// Tree view painting

browser_view_window_class::browser_view_window_class(ktwindow_class* parent)
    : window_class(window_scroll_bar_x, parent)
{
}

void browser_view_window_class::draw(ktgraphic_context_class* context, const rectangle& clip)
{
    paint_background(context);
    figure_class* figure = active_figure();
    if (figure != nullptr) {
        shape_class* root = figure->root_part.get();
        const rectangle client = client_rect();
        const rectangle visible = client.moved(scroll_origin());
        {
            color_scope_class colour(*context, white);
            context->fill_rect(root->browser_row);
        }
        font_scope_class font(*context, 3);
        draw_row(context, figure, root, visible);
        // Selection is inverted after the rows are drawn so it shows on top; shapes without a row
        // are skipped because their browser_row may be stale.
        for (shape_class* s : figure->selection) {
            if (!has_browser_row(s))
                continue;
            const rectangle& r = s->browser_row;
            context->invert_rect({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1});
        }
    }
    const rectangle area = clip.moved(scroll_origin());
    // The clip is shifted into scrolled coordinates; an empty clip passes null.
    paint_controls(context, clip.is_empty() ? nullptr : &area);
}

void browser_view_window_class::scrolled(int32_t x, int32_t y)
{
    window_class::scrolled(x, y);
    // The equality check stops the two views' scrolled handlers from calling each other again once
    // they agree.
    if (browser_window_class* browser = browser_window())
        if (browser->attributes->scroll_y != y)
            browser->attributes->scroll_to(0, y, true, false);
}

// Attributes view

attributes_view_class::attributes_view_class(ktwindow_class* parent)
    : window_class(window_scroll_bar_y | 0x4000, parent)
{
}

void attributes_view_class::draw(ktgraphic_context_class* context, const rectangle& clip)
{
    paint_background(context);
    figure_class* figure = active_figure();
    if (figure != nullptr) {
        // Rows are culled by their top, from one column width above the scroll position to the
        // bottom of the client area; the visit answers false so the walk never stops early.
        const int32_t first = scroll_y - attribute_column_width;
        const int32_t last = scroll_y + client_rect().height();
        for_each_row(figure->root_part.get(), [&](shape_class* s) {
            const int32_t top = s->browser_row.top;
            if (top < first || top > last)
                return false;
            for (int32_t column = 0; column < attribute_column_count; ++column) {
                if (column == 3 && s->kind() != shape_kind_part)
                    continue;
                bool inherited = false;
                const bool checked = column_checked(s, column, inherited);
                color_scope_class colour(*context, inherited ? gray_text_color : text_color);
                const int32_t x = attribute_column_width * column;
                // Each box is an 11-pixel square 2 pixels inside its column, filled when checked
                // and grey when inherited.
                context->frame_rect({x + 2, top + 2, x + 13, top + 13}, checked);
            }
            return false;
        });
    }
    const rectangle area = clip.moved(scroll_origin());
    paint_controls(context, clip.is_empty() ? nullptr : &area);
}

bool attributes_view_class::mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t tick,
                                       bool double_click)
{
    // The base class gets the click first; either way the click is reported as handled.
    if (window_class::mouse_down(button, x, y, modifiers, tick, double_click))
        return true;
    if (figure_class* figure = active_figure())
        attribute_click(figure, x, y, modifiers);
    return true;
}

void attributes_view_class::pointer_moved(int32_t x, int32_t y)
{
    window_class::pointer_moved(x, y);
    if (browser_window_class* browser = browser_window()) {
        const int32_t column = x / attribute_column_width;
        // Outside the columns the hint is cleared with -1.
        browser->toolbar->hint->set_column(x >= 0 && column < attribute_column_count ? column : -1);
    }
}

void attributes_view_class::pointer_left()
{
    window_class::pointer_left();
    if (browser_window_class* browser = browser_window())
        browser->toolbar->hint->set_column(-1);
}

void attributes_view_class::scrolled(int32_t x, int32_t y)
{
    window_class::scrolled(x, y);
    if (browser_window_class* browser = browser_window())
        if (browser->tree_view->scroll_y != y)
            browser->tree_view->scroll_to(browser->tree_view->scroll_x, y, true, false);
}

// Joint view

joint_view_class::joint_view_class(ktwindow_class* parent) : window_class(0, parent)
{
    slider = new joint_slider_class(this, 0, 8, 4, nullptr, false, true);
}

bool joint_view_class::mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t tick,
                                  bool double_click)
{
    // Button 1 refreshes flagged windows and opens a popup menu at the pointer; other buttons go
    // to the base class.
    if (button == 1) {
        refresh_flagged_windows();
        open_window_popup_menu(this, 166, x, y);
        return true;
    }
    return window_class::mouse_down(button, x, y, modifiers, tick, double_click);
}
