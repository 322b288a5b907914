// The scene browser's tree view under the pointer: which row a click hits,
// how clicks change the selection, the disclosure box's tracker, and the
// drag that moves the selected rows before another row.

#include <algorithm>

#include "foundation/catch_ladder.h"
#include "platform/image_box_class.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/mouse_tracker_class.h"
#include "platform/tool_window_table.h"
#include "platform/window_hooks.h"
#include "scene/child_range.h"
#include "scene/figure_class.h"
#include "scene/pane_repaint_notice.h"
#include "scene/part_class.h"
#include "scene/refresh_after_edit.h"
#include "scene/relocate_shape.h"
#include "scene/selection_navigation.h"
#include "scene/sentinel_class.h"
#include "scene/shape_class.h"
#include "scene/shape_list.h"
#include "scene/tree_links.h"
#include "scene/undo/undo_manager_class.h"
#include "script/script_interface.h"
#include "views/browser_window.h"
#include "views/view_commands.h"

namespace {

// Masks compared for equality in browser_click. A press counts as a ctrl-click or shift-click only
// when its modifiers are exactly one of these values; any other combination is handled as a plain
// click.
constexpr uint32_t modifier_ctrl_alone = 4;
constexpr uint32_t modifier_shift_alone = 8;

// Left and top edges are inclusive and the right edge exclusive, but the bottom edge is included
// too (y < bottom + 1).
bool holds(const rectangle& r, point p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom + 1;
}

// Depth first. An unlisted shape that has a parent is skipped with its whole subtree; the root is
// exempt. A disclosed part's children are tried before the part's own row, so the first descendant
// whose row holds p wins.
shape_class* hit_row(shape_class* shape, point p)
{
    if (!shape->listed && shape->parent() != nullptr)
        return nullptr;
    part_class* part = as_part(shape);
    if (part != nullptr && part->disclosed)
        for (shape_class* child : ::children(part))
            if (shape_class* hit = hit_row(child, p))
                return hit;
    return holds(shape->browser_row, p) ? shape : nullptr;
}

// A square at the row's top-left, inset 2 from the left and top, with side browser_text_height -
// 3. For example, height 12 and a row at (10, 40) give {12, 42, 21, 51}.
rectangle disclosure_box(const shape_class* part)
{
    const rectangle& r = part->browser_row;
    const int32_t h = browser_text_height;
    return {r.left + 2, r.top + 2, r.left + h - 1, r.top + h - 1};
}

// True when ancestor is shape itself or any shape on its parent chain.
bool is_within(const shape_class* shape, const shape_class* ancestor)
{
    for (const shape_class* s = shape; s != nullptr; s = s->parent())
        if (s == ancestor)
            return true;
    return false;
}

// Inverts a one-pixel frame with no pixel inverted twice, since a second inversion would restore
// it. Edges that would overlap the top edge are skipped for rectangles one or two pixels tall, and
// the right side is skipped for a one-pixel-wide one.
void invert_outline(ktgraphic_context_class& context, const rectangle& r)
{
    if (r.is_empty())
        return;
    context.invert_rect({r.left, r.top, r.right, r.top + 1});
    if (r.bottom - 1 > r.top)
        context.invert_rect({r.left, r.bottom - 1, r.right, r.bottom});
    if (r.bottom - 1 > r.top + 1) {
        context.invert_rect({r.left, r.top + 1, r.left + 1, r.bottom - 1});
        if (r.right - 1 > r.left)
            context.invert_rect({r.right - 1, r.top + 1, r.right, r.bottom - 1});
    }
}

// Pre-order walk: a shape is added before its children, so out lists the selected shapes top to
// bottom in browser order. Only parts are descended into.
void collect_selected(shape_class* shape, const shape_list& selection, shape_list& out)
{
    if (selection.contains(shape))
        out.append(shape);
    if (shape->kind() == shape_kind_part)
        for (shape_class* child : ::children(shape))
            collect_selected(child, selection, out);
}

void select_only(figure_class* figure, shape_class* shape)
{
    figure->active_shape = shape;
    set_selection(figure, shape_list::from_shape(shape), true);
}

// Ctrl-click toggles hit. If the selection already covers hit (per is_within_any), hit is removed
// only when it is itself selected and not the sole entry. A hit covered only through a selected
// ancestor changes nothing.
void ctrl_click(figure_class* figure, shape_class* hit)
{
    figure->active_shape = hit;
    shape_list& selection = figure->selection;
    if (hit->is_within_any(selection)) {
        if (selection.count > 1 && selection.contains(hit)) {
            shape_list changed = selection;
            changed.remove(hit);
            set_selection(figure, changed, true);
        }
        return;
    }
    // Any selected descendants of hit are dropped, so hit replaces them. If none were dropped,
    // add_to_selection adds hit; otherwise the pruned list plus hit becomes the selection.
    shape_list changed = selection;
    const int32_t before = changed.count;
    for (int32_t i = changed.count - 1; i >= 0; --i)
        if (changed[i] != hit && is_within(changed[i], hit))
            changed.remove_at(i);
    if (changed.count == before) {
        add_to_selection(figure, hit);
        return;
    }
    changed.append(hit);
    set_selection(figure, changed, true);
}

// Shift-click selects a run of siblings. It needs an active shape with the same parent as hit;
// otherwise it does nothing.
void shift_click(figure_class* figure, shape_class* hit)
{
    shape_class* active = figure->active_shape;
    shape_class* parent = hit->parent();
    if (active == nullptr || parent == nullptr || active->parent() != parent)
        return;
    // Every sibling is removed from the copy first, so the run replaces any earlier selection
    // among these siblings while selections elsewhere remain.
    shape_list copy = figure->selection;
    for (shape_class* sibling : ::children(parent))
        copy.remove(sibling);
    // From the active shape to the hit one, whichever comes first in the ring.
    bool inside = false;
    // The run opens at whichever of active and hit comes first and closes at the other. A sibling
    // covered through a selected ancestor is not added, and selected shapes inside an added
    // sibling are removed first. When active equals hit, the run is that one shape.
    for (shape_class* sibling : ::children(parent)) {
        const bool end = sibling == active || sibling == hit;
        if (!inside && !end)
            continue;
        if (!sibling->is_within_any(copy)) {
            copy.remove_within(sibling);
            copy.append(sibling);
        }
        if (end) {
            if (inside || active == hit)
                break;
            inside = true;
        }
    }
    set_selection(figure, copy, true);
}

// The X over a disclosure box while the pointer is inside it; a release
// inside opens or closes the part.
class box_tracker_class : public mouse_tracker_class {
public:
    // The box is taken once, from the part's row at the moment of the press.
    box_tracker_class(window_class* view, point press, uint32_t tick, uint32_t modifiers, part_class* part)
        : mouse_tracker_class(view, press, tick, tracker_plain), modifiers(modifiers), box(disclosure_box(part)),
          part(part), view_(view)
    {
    }
    // The X is drawn at once, because the press that started tracking lay inside the box.
    bool started() override
    {
        set_inside(true);
        return mouse_tracker_class::started();
    }
    void moved(int32_t x, int32_t y) override
    {
        set_inside(x >= box.left && x < box.right && y >= box.top && y < box.bottom);
    }
    // A release outside the box does nothing. Inside, the X is erased before the disclosure flips.
    // If modifiers has any bit of 5, every part below is also set to the new state.
    void finished() override
    {
        if (!inside)
            return;
        set_inside(false);
        const uint8_t value = part->disclosed ? 0 : 1;
        part->disclosed = value;
        if ((modifiers & 5u) != 0)
            for (shape_class* s : ::children(part))
                open_all(s, value);
        mark_browser_for_refresh();
    }

    uint32_t modifiers;
    // 1 while the X is drawn on screen.
    uint8_t inside = 0;
    rectangle box;
    part_class* part;

private:
    // Sets value on shape when it is a part, and on every part beneath it. A non-part ends the
    // descent.
    static void open_all(shape_class* shape, uint8_t value)
    {
        part_class* p = as_part(shape);
        if (p == nullptr)
            return;
        p->disclosed = value;
        for (shape_class* s : ::children(p))
            open_all(s, value);
    }
    // Draws only on a change, because the X is drawn by inversion and a second draw erases it. The
    // flag still updates without a host window; only the drawing is skipped then.
    void set_inside(bool now)
    {
        if (now == (inside != 0))
            return;
        inside = now ? 1 : 0;
        if (!view_->has_host_window())
            return;
        ktgraphic_context_class context(*view_);
        // Two diagonals of one-pixel inversions, one pixel in from each edge of the box. A 9-pixel
        // box gives a 7-by-7 inner square and 7 pixels per diagonal.
        const rectangle x{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
        for (int32_t i = 0; i < x.width() && i < x.height(); ++i) {
            context.invert_rect({x.left + i, x.top + i, x.left + i + 1, x.top + i + 1});
            context.invert_rect({x.right - 1 - i, x.top + i, x.right - i, x.top + i + 1});
        }
    }
    window_class* view_;
};

// Drag state, drawn in the tree view by inverting: the ghost's offset and
// the insertion marker's point.
struct drag_marks {
    point ghost_offset;
    uint8_t ghost_drawn = 0;
    point marker;
    uint8_t marker_drawn = 0;
};
// One shared instance, reset by each new browser_tracker_class.
drag_marks marks;

}  // namespace

// Starts at the root part, which hit_row never skips for being unlisted.
shape_class* browser_row_at(figure_class* figure, point p)
{
    return hit_row(figure->root_part.get(), p);
}

void collect_selected_in_tree_order(figure_class* figure, shape_list& out)
{
    collect_selected(figure->root_part.get(), figure->selection, out);
}

// Returns false only when there is no figure. Every other press counts as handled, including one
// that hits no row.
bool browser_click(figure_class* figure, int32_t button, point p, uint32_t modifiers, uint32_t tick,
                   bool double_click)
{
    if (figure == nullptr)
        return false;
    browser_window_class* browser = browser_window();
    shape_class* hit = browser_row_at(figure, p);
    if (hit == nullptr)
        return true;
    part_class* part = as_part(hit);
    // A left press inside the disclosure box of a part with children only starts the box tracker;
    // the selection is untouched.
    if (button == 0 && part != nullptr && part->child_count() > 0) {
        const rectangle box = disclosure_box(part);
        if (p.x >= box.left && p.x < box.right && p.y >= box.top && p.y < box.bottom) {
            active_tracker_holder::set(new box_tracker_class(browser->tree_view, p, tick, modifiers, part));
            return true;
        }
    }
    // A left double-click renames when the hit row is the first shape in the selection.
    if (button == 0 && double_click && figure->selection.count > 0 && figure->selection[0] == hit) {
        rename_active_shape();
        if (browser != nullptr)
            browser->refresh_pending = 1;
        return true;
    }
    figure->pick_list.clear();
    // For right presses and plain presses, hit becomes the sole selection only if it is not
    // already selected, so pressing a selected row keeps a multiple selection for dragging. A
    // right press returns here without a drag tracker.
    if (button == 1 || (modifiers != modifier_ctrl_alone && modifiers != modifier_shift_alone)) {
        if (!figure->selection.contains(hit))
            select_only(figure, hit);
        if (button == 1) {
            if (browser != nullptr)
                browser->refresh_pending = 1;
            return true;
        }
    } else if (modifiers == modifier_ctrl_alone) {
        ctrl_click(figure, hit);
    } else {
        shift_click(figure, hit);
    }
    // Left presses end by starting the drag tracker on the hit row. Shapes move only if the drag
    // ends over a target.
    mark_browser_for_refresh();
    if (browser != nullptr)
        active_tracker_holder::set(
            new browser_view_window_class::browser_tracker_class(browser->tree_view, p, tick, hit));
    return true;
}

// The base handler gets the press first. Only when it declines does the browser clear the active
// image box and handle the click. After a right press, flagged windows are refreshed before the
// popup menu opens.
bool browser_view_window_class::mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t tick,
                                           bool double_click)
{
    if (window_class::mouse_down(button, x, y, modifiers, tick, double_click))
        return true;
    clear_active_image_box(true);
    figure_class* figure = active_figure();
    if (figure == nullptr)
        return true;
    browser_click(figure, button, {x, y}, modifiers, tick, double_click);
    if (button == 1) {
        refresh_flagged_windows();
        open_window_popup_menu(this, 166, x, y);
    }
    return true;
}

// Drop

void drop_before(shape_class* target)
{
    // Moves every selected shape, in tree order, before target. Nothing moves when target's parent
    // is itself covered by the selection, since that would place a shape inside itself. The figure
    // is marked modified either way.
    figure_class* figure = target->figure;
    if (figure == nullptr)
        return;
    if (!target->parent()->is_within_any(figure->selection)) {
        shape_list moving;
        collect_selected_in_tree_order(figure, moving);
        // The selection is saved and a new undo step started before any relocation.
        figure->undo_manager.saved_selection = figure->selection;
        figure->undo_manager.start_new_step(true);
        {
            // One script record is made for the whole move, naming the first moving shape and the
            // target.
            script_mode_scope recording(script_mode_record);
            if (moving.count > 0)
                global_script_interface().record_shape_move(moving[0], target);
            for (shape_class* shape : moving)
                relocate_shape(figure, shape, target);
        }
        refresh_after_edit(true);
        if (figure->figure_window)
            figure->figure_window->redraw();
    }
    figure->set_modified(false);
}

// Drag tracker

browser_view_window_class::browser_tracker_class::browser_tracker_class(browser_view_window_class* view,
                                                                       point press, uint32_t tick,
                                                                       shape_class* shape)
    : mouse_tracker_class(view, press, tick, tracker_plain), start(press), current(press), shape(shape), view_(view)
{
    // A new drag starts with nothing marked as drawn, so marks from an earlier drag are never
    // inverted again.
    marks = drag_marks{};
}

// Returns the shape the selection would be placed before. A row inside the dragged shape gives
// null, and a non-part row stands for its parent. A closed part gives its first child. An open
// part gives its first listed child whose row middle is at or below p.y; for example, rows 40 to
// 52 have middle 46, so p.y 45 picks that child and 47 the next. Past the last child it gives the
// sentinel, meaning the end.
shape_class* browser_view_window_class::browser_tracker_class::target_at(point p) const
{
    figure_class* figure = shape->figure;
    if (figure == nullptr)
        return nullptr;
    shape_class* r = browser_row_at(figure, p);
    if (r == nullptr || is_within(r, shape))
        return nullptr;
    if (r->kind() != shape_kind_part)
        r = r->parent();
    if (r == nullptr)
        return nullptr;
    part_class* part = as_part(r);
    shape_class* sentinel = part->child_ring_head();
    if (!part->disclosed)
        return sentinel->next_sibling();
    for (shape_class* child : ::children(part))
        if (child->listed && (child->browser_row.top + child->browser_row.bottom) / 2 >= p.y)
            return child;
    return sentinel;
}

namespace {

// The ghost: the dragged row's outline, or every selected row's when the
// dragged shape lies in the selection.
template <typename Visit> void for_each_ghost_row(shape_class* dragged, Visit visit)
{
    // Selected shapes with no browser row are skipped.
    figure_class* figure = dragged->figure;
    if (figure != nullptr && dragged->is_within_any(figure->selection)) {
        for (shape_class* s : figure->selection)
            if (has_browser_row(s))
                visit(s->browser_row);
    } else {
        visit(dragged->browser_row);
    }
}

// A shape target gives its row's top-left. The sentinel of an open part gives the bottom-left of
// its last listed child. Otherwise it gives a point just right of the part's disclosure-box
// centre; for example, box {12, 42, 21, 51} gives (19, 46).
point marker_point(shape_class* target)
{
    shape_class* part = target->kind() == shape_kind_sentinel ? target->parent() : nullptr;
    if (part == nullptr) {
        if (has_browser_row(target))
            return {target->browser_row.left, target->browser_row.top};
        part = target->parent();
    } else {
        shape_class* last = nullptr;
        for (shape_class* child : ::children(part))
            if (child->listed)
                last = child;
        if (last != nullptr && as_part(part)->disclosed)
            return {last->browser_row.left, last->browser_row.bottom - 1};
    }
    const rectangle box = disclosure_box(part);
    return {(box.left + box.right) / 2 + 3, (box.top + box.bottom) / 2};
}

// A small right-pointing triangle: columns 5, 3 and 1 pixels tall centred on at.y, with the tip at
// at.x - 2.
void invert_marker(ktgraphic_context_class& context, point at)
{
    context.invert_rect({at.x - 4, at.y - 2, at.x - 3, at.y + 3});
    context.invert_rect({at.x - 3, at.y - 1, at.x - 2, at.y + 2});
    context.invert_rect({at.x - 2, at.y, at.x - 1, at.y + 1});
}

}  // namespace

// Each outline is the row moved by the current offset; drawing again with the same offset erases
// it.
void browser_view_window_class::browser_tracker_class::draw_ghost()
{
    if (!view_->has_host_window())
        return;
    ktgraphic_context_class context(*view_);
    for_each_ghost_row(shape, [&](const rectangle& r) { invert_outline(context, r.moved(marks.ghost_offset)); });
}

void browser_view_window_class::browser_tracker_class::draw_marker()
{
    if (!view_->has_host_window())
        return;
    ktgraphic_context_class context(*view_);
    invert_marker(context, marks.marker);
}

void browser_view_window_class::browser_tracker_class::erase()
{
    if (marks.marker_drawn) {
        draw_marker();
        marks.marker_drawn = 0;
    }
    if (marks.ghost_drawn) {
        draw_ghost();
        marks.ghost_drawn = 0;
    }
}

// Scrolls when p is outside the visible part of the tree: one step, plus one per 10 pixels beyond
// the edge. For example, 25 pixels below the bottom gives dy = 26 / 10 + 1 = 3. Returns false when
// the clamped position does not change.
bool browser_view_window_class::browser_tracker_class::auto_scroll(point p)
{
    const rectangle visible = view_->client_rect().moved(view_->scroll_origin());
    int32_t dx = 0;
    int32_t dy = 0;
    if (p.x < visible.left)
        dx = -((visible.left - p.x) / 10 + 1);
    else if (p.x >= visible.right)
        dx = (p.x - visible.right + 1) / 10 + 1;
    if (p.y < visible.top)
        dy = -((visible.top - p.y) / 10 + 1);
    else if (p.y >= visible.bottom)
        dy = (p.y - visible.bottom + 1) / 10 + 1;
    if (dx == 0 && dy == 0)
        return false;
    int32_t min_x, max_x, min_y, max_y;
    view_->scroll_range(0, min_x, max_x);
    view_->scroll_range(1, min_y, max_y);
    // std::max keeps the upper bound at least min, because std::clamp requires min not above max.
    const int32_t x = std::clamp(view_->scroll_x + dx, min_x, std::max(min_x, max_x));
    const int32_t y = std::clamp(view_->scroll_y + dy, min_y, std::max(min_y, max_y));
    if (x == view_->scroll_x && y == view_->scroll_y)
        return false;
    // Marks are erased before scrolling, since the scroll moves the inverted pixels. The attribute
    // list is then scrolled to the same y.
    erase();
    view_->scroll_to(x, y, true, true);
    if (browser_window_class* browser = browser_window())
        browser->attributes->scroll_to(0, y, true, false);
    return true;
}

// While auto-scrolling, nothing is drawn; tick keeps scrolling, and the next move that does not
// scroll redraws the marks.
void browser_view_window_class::browser_tracker_class::moved(int32_t x, int32_t y)
{
    current = {x, y};
    scrolled_last = auto_scroll(current) ? 1 : 0;
    if (scrolled_last)
        return;
    // The old ghost is erased at its old offset before the offset changes.
    if (marks.ghost_drawn)
        draw_ghost();
    marks.ghost_offset = {x - start.x, y - start.y};
    draw_ghost();
    marks.ghost_drawn = 1;
    // The marker is erased and redrawn for the new target on every move, and left off when there
    // is no target.
    target = target_at(current);
    if (marks.marker_drawn) {
        draw_marker();
        marks.marker_drawn = 0;
    }
    if (target != nullptr) {
        marks.marker = marker_point(target);
        draw_marker();
        marks.marker_drawn = 1;
    }
}

// Keeps scrolling on timer ticks while the pointer stays still outside the view, until a step no
// longer moves.
void browser_view_window_class::browser_tracker_class::tick()
{
    if (scrolled_last)
        scrolled_last = auto_scroll(current) ? 1 : 0;
}

// Marks are erased before any drop. With no target, the drag ends without change.
void browser_view_window_class::browser_tracker_class::finished()
{
    erase();
    if (target != nullptr)
        drop_before(target);
}
