/*
 * Carries an editing press through to a selection change. The tracker is made by
 * start_selection_tracker and handed to the active tracker holder. It ignores movement within one
 * pixel of the press, then inverts a rubber band in the window on each move, or opens the figure's
 * context menu when the menu gesture preference is on and the pointer has gone both ways along an
 * axis. On release, finished picks in the dragged band, or in a 5 by 5 pixel square around a
 * click. pick_in_rectangle sets the figure's pick state, then hands on to select_picked_points
 * when the tool answers its query, else to pick_and_select, which collects hits from drawn
 * wireframes, filters them and sets the new selection by the keys held.
 */
#include "views/selection_tracker_class.h"

#include <algorithm>
#include <cstdlib>

#include "compat/input_focus.h"
#include "compat/tick_count.h"
#include "foundation/list_template.h"
#include "foundation/preference_values.h"
#include "platform/keys.h"
#include "platform/tool_window_table.h"
#include "platform/window_class.h"
#include "platform/window_hooks.h"
#include "resources/command_ids.h"
#include "scene/child_range.h"
#include "scene/cursor_moves.h"
#include "scene/drop_cached_objects.h"
#include "scene/edit_recording_notice.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/pick_state.h"
#include "scene/shape_specifier_list.h"
#include "scene/tree_links.h"
#include "tools/click_handler_class.h"
#include "tools/tool_commands.h"
#include "views/figure_window_class.h"

namespace {

// The keys that choose how a pick changes the selection; every other modifier bit is masked off
// before the comparisons below.
constexpr int32_t press_key_bits = modifier_z | modifier_x | modifier_ctrl | modifier_shift;

bool inside_selection(const figure_class& figure, const shape_class* shape)
{
    return shape->is_within_any(figure.selection);
}

// A part's direction marker: the element path (-1, n) with n at least 0.
bool is_marker_hit(const pick_entry& hit)
{
    const shape_specifier& e = hit.element;
    // The hit must be on a part and its element path must have at least two entries before both
    // are read.
    return as_part(hit.shape) != nullptr && e.count >= 2 && e[0] == -1 && e[1] >= 0;
}

template <typename Drop> void drop_hits(list_template<pick_entry>& hits, Drop drop)
{
    // Walks backwards so that removing entry i leaves the indices still to visit unchanged.
    for (int32_t i = hits.count - 1; i >= 0; --i)
        if (drop(hits.unchecked(i)))
            hits.remove_at(i);
}

// Every marker hit switches its surface, or the markers are dropped.
bool apply_marker_rule(figure_class* figure)
{
    list_template<pick_entry>& hits = figure->pick_list;
    // With no hits the loop below would leave all_markers true, so this return keeps an empty pick
    // from switching a surface.
    if (hits.count == 0)
        return false;
    bool all_markers = true;
    for (const pick_entry& hit : hits)
        all_markers = all_markers && is_marker_hit(hit);
    if (all_markers) {
        switch_picked_surface(figure);
        return true;
    }
    // A mix of marker and shape hits keeps only the shape hits.
    drop_hits(hits, is_marker_hit);
    return false;
}

shape_class* shape_of(const shape_specifier& hit)
{
    // Keeps the hit's path up to its first negative name and resolves the shape that prefix names:
    // a path 3, 1, -2, 5, 0 resolves the shape at 3, 1.
    shape_specifier path(hit.figure);
    for (int32_t name : hit) {
        if (name < 0)
            break;
        path.append(name);
    }
    return resolve_shape_specifier(path);
}

}  // namespace

// ---- The tracker

selection_tracker_class::selection_tracker_class(figure_window_class* window, int32_t x, int32_t y,
                                                 int32_t modifiers, uint32_t time)
    : mouse_tracker_class(window, {x, y}, time, tracker_plain),
      start{x, y},
      current{x, y},
      owner(window),
      saved_band(window->band),
      pane(window->figure->pane_at(x, y)),
      press_modifiers(modifiers),
      hidden_cursor_(window->figure)
{
    // The hold time is half the system double-click time, in milliseconds.
    hold_ms = static_cast<int32_t>(GetDoubleClickTime() / 2);
}

selection_tracker_class::~selection_tracker_class()
{
    // The band is erased before the window's band rectangle goes back to the one saved at the
    // press, and that happens only while restore_band is set.
    erase_band();
    if (restore_band)
        owner->band = saved_band;
}

void selection_tracker_class::erase_band()
{
    // band_shown_ records whether the inverted band is on screen; inverting again erases it, so a
    // second call while it is off must do nothing.
    if (!band_shown_)
        return;
    band_shown_ = 0;
    if (owner->has_window())
        owner->invert_band();
}

void selection_tracker_class::moved(int32_t x, int32_t y)
{
    // Until the pointer first leaves the 3 by 3 pixels around the press, moves are ignored: from a
    // press at (10,10), a move to (11,9) does nothing and (12,10) starts the band.
    if (!band_moved && std::abs(x - start.x) <= 1 && std::abs(y - start.y) <= 1)
        return;
    band_moved = 1;
    current = {x, y};
    erase_band();
    if (preference_values.menu_gesture) {
        // Each direction flag latches once the pointer has been on that side of the press; left
        // and right both set, or up and down, is the back-and-forth gesture.
        left |= x < start.x ? 1 : 0;
        right |= x > start.x ? 1 : 0;
        up |= y < start.y ? 1 : 0;
        down |= y > start.y ? 1 : 0;
        if ((left && right) || (up && down)) {
            // Back and forth: the menu instead of a selection.
            gesture_ = 1;
            // The window is kept in a local so the menu opens through it after the tracking has
            // been finished, not through the member.
            figure_window_class* window = owner;
            mouse_tracker_class::finish();
            open_figure_context_menu(window, x, y);
            return;
        }
    }
    // The band covers both corners inclusively, with right and bottom one past the larger
    // coordinate: a press at (10,20) and a pointer at (4,25) give 4, 20, 11, 26.
    owner->band = {std::min(start.x, x), std::min(start.y, y), std::max(start.x, x) + 1, std::max(start.y, y) + 1};
    if (owner->has_window()) {
        owner->invert_band();
        band_shown_ = 1;
    }
}

void selection_tracker_class::finished()
{
    erase_band();
    // A gesture has already opened the menu, so the release selects nothing.
    if (gesture_)
        return;
    figure_class* figure = owner->figure;
    if (band_moved) {
        pick_in_rectangle(owner, start.x, start.y, current.x, current.y, pane, press_modifiers);
        return;
    }
    move_cursor(figure->cursor.position, set_origin != 0);
    // Z only places the origin. Ctrl goes on to the pick: its click adds or
    // removes the shape under it, which the selection change below relies on.
    if (press_modifiers & origin_keys & ~modifier_ctrl)
        return;
    // A click picks in a 5 by 5 pixel square centred on the press point.
    pick_in_rectangle(owner, start.x - 2, start.y - 2, start.x + 2, start.y + 2, pane, press_modifiers);
}

void start_selection_tracker(figure_window_class* window, int32_t x, int32_t y, int32_t modifiers, uint32_t time)
{
    // The new tracker goes to the active tracker holder; this function keeps no pointer to it.
    active_tracker_holder::set(new selection_tracker_class(window, x, y, modifiers, time));
}

// ---- Picking

void pick_in_rectangle(figure_window_class* window, int32_t left, int32_t top, int32_t right, int32_t bottom,
                       int32_t pane, int32_t press_modifiers)
{
    figure_class* figure = window->figure;
    // The restorer puts the figure's pick state back on return, so the fields set below last only
    // for this pick.
    pick_state_restorer restorer(figure->pick_state);
    const rectangle client = figure->client_rect();
    pick_state_record& pick = figure->pick_state;
    pick.pass_on = 1;
    // The pick centre is in window coordinates with y counted up from the client bottom. A 5 pixel
    // square around (100,40) with client bottom 300 gives x = (98+102+1)/2 = 100.5 and y = 300 -
    // 40 - 0.5 = 259.5.
    pick.x = static_cast<float>(left + right + 1) / 2.0f;
    pick.y = static_cast<float>(client.bottom) - static_cast<float>(top + bottom) / 2.0f - 0.5f;
    pick.width = static_cast<float>(std::abs(right - left) + 1);
    pick.height = static_cast<float>(std::abs(bottom - top) + 1);
    // Panes 0 to 3 give a one-bit mask; any other pane gives mask 0.
    const int32_t mask = pane >= 0 && pane <= 3 ? 1 << pane : 0;
    if (figure->current_tool_query())
        select_picked_points(figure, mask, press_modifiers);
    else
        pick_and_select(figure, mask, press_modifiers);
}

void select_picked_points(figure_class* figure, int32_t pane_mask, int32_t press_modifiers)
{
    const shape_specifier_list hits = figure->pick_points(pane_mask);
    const int32_t keys = press_modifiers & press_key_bits;
    for (shape_class* shape : figure->selection) {
        list_template<uint8_t> flags;
        shape->get_point_selection(flags);
        list_template<uint8_t> hit;
        // hit parallels flags with one 0 or 1 per point of this shape.
        for (int32_t i = 0; i < flags.count; ++i)
            hit.append(0);
        for (const shape_specifier& record : hits) {
            // Control points are picked under -2, index, 0.
            const int32_t index = record.element_index();
            // A point is marked only when the hit's index is in range and the hit resolves to this
            // very shape.
            if (index >= 0 && index < hit.count && shape_of(record) == shape)
                hit[index] = 1;
        }
        for (int32_t i = 0; i < flags.count; ++i) {
            // Shift adds hit points, X removes them, Z or Ctrl keep only points both hit and
            // already selected, and no key replaces the point selection with the hits; any other
            // key mix leaves the flags unchanged.
            switch (keys) {
            case modifier_shift:
                if (hit[i])
                    flags[i] = 1;
                break;
            case modifier_x:
                if (hit[i])
                    flags[i] = 0;
                break;
            case modifier_z:
            case modifier_ctrl: flags[i] = hit[i] && flags[i] ? 1 : 0; break;
            case 0: flags[i] = hit[i]; break;
            default: break;
            }
        }
        shape->set_point_selection(flags);
    }
    skin_window_selection_changed();
    if (figure->figure_window)
        figure->figure_window->invalidate_panes(-1);
}

void pick_and_select(figure_class* figure, int32_t pane_mask, int32_t press_modifiers)
{
    // pick_list is cleared before the wireframes are drawn and read afterwards as the hits of this
    // pick.
    figure->pick_list.clear();
    figure->draw_wireframes(pane_mask);
    bool switched = false;
    // A click on the only selected shape turns the tool to Modify Control Points and discards the
    // hits, so the selection stays as it is.
    if (filter_hits(figure, switched)) {
        select_tool(command_modify_control_points, 0);
        figure->pick_list.clear();
    }
    list_template<pick_entry>& hits = figure->pick_list;
    if (hits.count == 0)
        return;
    shape_class* first = hits.unchecked(0).shape;
    figure->last_picked_shape = first;
    shape_list selection = figure->selection;
    // Without Ctrl at the press, the keys held now decide: no Ctrl replaces the selection with the
    // first hit, while Ctrl adds each hit not already within it. With Ctrl at the press, a single
    // hit on a selected shape removes that shape when others remain, so the last one stays;
    // otherwise the first hit is added unless it is already within the selection.
    if ((press_modifiers & press_key_bits) != modifier_ctrl) {
        if ((static_cast<int32_t>(modifier_bits()) & press_key_bits) != modifier_ctrl) {
            selection.count = 0;
            selection.append(first);
        } else {
            for (const pick_entry& hit : hits)
                if (!hit.shape->is_within_any(selection))
                    selection.append(hit.shape);
        }
    } else {
        const int32_t index = selection.index_of(first);
        if (hits.count == 1 && index >= 0 && selection.count > 1) {
            selection.remove_at(index);
            flag_tool_window(tool_box_entry);
        } else if (!first->is_within_any(selection)) {
            selection.append(first);
        }
    }
    set_selection(figure, selection, true);
    if (switched) {
        if (figure->figure_window)
            figure->figure_window->invalidate_panes(-1);
        mark_browser_for_refresh();
    }
    flag_tool_window(browser_entry);
}

bool filter_hits(figure_class* figure, bool& switched)
{
    list_template<pick_entry>& hits = figure->pick_list;
    bool some_outside = false;
    for (const pick_entry& hit : hits)
        some_outside = some_outside || !inside_selection(*figure, hit.shape);
    // When any hit lies outside the selection, the hits inside it are dropped, so a click prefers
    // shapes not yet selected; markers are then judged on what remains.
    if (some_outside)
        drop_hits(hits, [&](const pick_entry& hit) { return inside_selection(*figure, hit.shape); });
    switched = apply_marker_rule(figure);
    if (some_outside)
        return false;
    // Only a pick lying wholly inside the selection can answer true.
    return figure->selection.count == 1 && hits.count == 1 && hits.unchecked(0).shape == figure->selection[0];
}

void switch_picked_surface(figure_class* figure)
{
    list_template<pick_entry>& hits = figure->pick_list;
    if (hits.count == 0)
        return;
    if (auto* tool = static_cast<click_handler_class*>(figure->current_click_handler.get()))
        tool->before_switch();
    pick_entry& hit = hits.unchecked(0);
    part_class* part = as_part(hit.shape);
    shape_class* active = figure->first_selected();
    if (edit_recording_notice* recording = edit_recording())
        recording->tree_walk_recorded(active, part);
    record_command("switch_surface", part);
    // Selected shapes within the part are deselected before its surface is transposed.
    shape_list kept;
    for (shape_class* shape : figure->selection)
        if (!shape->is_within(part))
            kept.append(shape);
    figure->selection = kept;
    // A new undo step records the switch before the part changes.
    figure->undo_manager.start_new_step(true);
    figure->undo_manager.record_switch_surface(part);
    part->transpose_surface();
    drop_cached_object(part);
    // The marker names the element of the part it stands for.
    const int32_t element = hit.element[1];
    // The hit moves to child number element of the part, or to the last child when there are
    // fewer; with no children it stays on the part. Element 1 with three children picks the second
    // child.
    shape_class* target = part;
    int32_t i = 0;
    for (shape_class* child : children(part)) {
        target = child;
        if (i++ == element)
            break;
    }
    hit.shape = target;
    // The element path is reset to the figure alone, so the hit no longer passes is_marker_hit.
    hit.element = shape_specifier(figure);
    if (edit_recording_notice* recording = edit_recording())
        recording->tree_walk_recorded(part, target);
}
