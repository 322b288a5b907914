/*
 * The default selection tool and its Modify commands. A press in a pane starts a mapping drag when
 * mapping mode hits a gizmo handle, and otherwise the window's selection tracker. Each command is
 * called in one of two ways. With a state buffer it only reports whether it is enabled; without
 * one it edits the first selected surface part (part type 1) or line. The line edits take a
 * snapshot before changing the points, then open an undo step that records the snapshot, so that
 * undo can put the old points back.
 */
#include "tools/normal_click_handler_class.h"

#include <cstdio>
#include <vector>

#include "foundation/preference_values.h"
#include "foundation/string_table.h"
#include "geometry/line_smoothing.h"
#include "platform/window_hooks.h"
#include "platform/command_state_buffer.h"
#include "platform/program_state.h"
#include "scene/child_range.h"
#include "scene/drop_cached_objects.h"
#include "scene/shape_list.h"
#include "scene/edit_recording_notice.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/pane_repaint_notice.h"
#include "scene/part_class.h"
#include "scene/shape_specifier.h"
#include "scene/refresh_after_edit.h"
#include "scene/tree_links.h"
#include "scene/undo/control_point_data.h"
#include "scene/update_shapes_after_edit.h"
#include "platform/mouse_tracker_class.h"
#include "tools/mapping_drags.h"
#include "tools/bevel_edge_command.h"
#include "tools/modifier_class.h"
#include "tools/shape_conversion_commands.h"
#include "views/figure_window_class.h"
#include "views/selection_tracker_class.h"

normal_click_handler_class::normal_click_handler_class(figure_class* owner) : click_handler_class(owner)
{
    // The tool installs itself as soon as it is built, so callers only need to create it.
    install();
}

part_class* normal_click_handler_class::active_surface_part() const
{
    part_class* part = as_part(figure ? figure->first_selected() : nullptr);
    return part && part->part_type == 1 ? part : nullptr;
}

line_class* normal_click_handler_class::active_line() const
{
    return as_line(figure ? figure->first_selected() : nullptr);
}

void normal_click_handler_class::mouse_down(int32_t, vec3, int32_t pane, int32_t x, int32_t y,
                                            int32_t modifier_bits, int32_t time, vec3*)
{
    if (!figure)
        return;
    auto* window = dynamic_cast<figure_window_class*>(figure->figure_window.get());
    if (!window)
        return;
    const auto press_time = static_cast<uint32_t>(time);
    // A hit in mapping mode whose first entry is non-zero drags that handle of the first selected
    // shape; an entry of zero drags the mapping point.
    if (mapping_mode) {
        const shape_specifier hit = figure->pick_gizmo_handle(pane, x, y, 5);
        if (hit.count > 0) {
            const point press{x, y};
            const vec3 zero(0, 0, 0);
            if (hit[0] != 0)
                active_tracker_holder::set(new mapping_handle_dragging_class(
                    window, figure->first_selected(), hit[0], press, press_time, pane, zero, nullptr));
            else
                active_tracker_holder::set(
                    new mapping_point_dragging_class(window, press, press_time, pane, zero, nullptr));
            return;
        }
    }
    start_selection_tracker(window, x, y, modifier_bits, press_time);
}

void normal_click_handler_class::modify_control_points(bool forward, command_state_buffer* state)
{
    // A state buffer means the call is only a menu query, and a backward query leaves it disabled.
    // With the language module and the localized key preference, the access key follows the name,
    // as in N(&M)\tCtrl+M; otherwise it leads, as in &N\tCtrl+M.
    if (state) {
        if (!forward)
            return;
        state->enabled = 1;
        const char* name = resource_text(433);
        if (program_state.language_module_in_use && preference_values.localized_access_key)
            std::snprintf(state->text, sizeof state->text, "%s(&M)\tCtrl+M", name);
        else
            std::snprintf(state->text, sizeof state->text, "&%s\tCtrl+M", name);
        return;
    }
    if (figure)
        new modifier_class(figure);
}

// ---- Modify commands

namespace {

// The default filter is passed to every line operation below, so all points take part.
const line_point_filter every_point{};

// The smallest point count over the part's lines (0 without lines).
int32_t smallest_line(const part_class* part)
{
    bool closed = false;
    int32_t lines = 0, smallest = 0;
    // Only the smallest count is wanted; the closed flag and the line count are ignored.
    part->surface_line_stats(closed, lines, &smallest, nullptr);
    return smallest;
}

void redraw_window(figure_class* figure)
{
    if (figure->figure_window)
        figure->figure_window->redraw();
}

void after_line_edit(figure_class* figure, shape_class* shape)
{
    update_shapes_after_edit(figure, shape_list::from_shape(shape));
}

// Each line of the surface part through the operation; then its preview goes and one step records it.
template <typename Edit> void edit_surface(figure_class* figure, part_class* part, Edit edit)
{
    // The whole surface is snapshotted before any line changes. Its cached object is dropped after
    // the edit so that it is rebuilt from the new points.
    const control_point_data_list snapshot = surface_point_data(part);
    for (shape_class* child : children(part))
        if (line_class* line = as_line(child))
            edit(*line);
    drop_cached_object(part);
    redraw_window(figure);
    figure->undo_manager.start_new_step(true);
    figure->undo_manager.record_replace_surface(snapshot, part);
}

template <typename Edit> void edit_line(figure_class* figure, line_class* line, Edit edit)
{
    // The points are copied before the edit, so that the undo record holds the old points.
    const control_point_list snapshot = line->control_points;
    edit(*line);
    figure->undo_manager.start_new_step(true);
    figure->undo_manager.record_replace_control_points(snapshot, line);
    after_line_edit(figure, line);
}

}  // namespace

void normal_click_handler_class::iron(command_state_buffer* state)
{
    part_class* part = active_surface_part();
    line_class* line = active_line();
    // Ironing a surface needs every line to have at least 3 points, and a single line needs more
    // than 2. The surface is tried first.
    const bool surface = part && smallest_line(part) >= 3;
    const bool single = line && line->control_points.count() > 2;
    if (state) {
        if (surface || single)
            state->enabled = 1;
        return;
    }
    if (!figure)
        return;
    auto ironed = [](line_class& l) { iron_line(l, every_point); };
    if (surface)
        edit_surface(figure, part, ironed);
    else if (single)
        edit_line(figure, line, ironed);
    figure->set_modified(false);
    record_command("iron");
}

void normal_click_handler_class::smooth(command_state_buffer* state, bool smooth, int32_t)
{
    // Exactly one shape has to be selected, and this holds even for the menu query.
    if (!figure || figure->selection.count != 1)
        return;
    shape_class* shape = figure->first_selected();
    if (state) {
        // Smooth is enabled when the shape has segments, and Unsmooth when it has handles.
        if (smooth ? shape->has_segments() : shape->has_handles())
            state->enabled = 1;
        return;
    }
    auto edit = [smooth](line_class& l) {
        if (smooth)
            smooth_line(l, every_point);
        else
            unsmooth_line(l, every_point);
    };
    if (part_class* part = active_surface_part())
        edit_surface(figure, part, edit);
    else if (line_class* line = active_line())
        edit_line(figure, line, edit);
    else
        return;
    figure->set_modified(false);
    record_command(smooth ? "smooth" : "unsmooth");
}

void normal_click_handler_class::switch_surface(command_state_buffer* state)
{
    part_class* part = active_surface_part();
    line_class* line = active_line();
    part_class* parent = line ? as_part(line->parent()) : nullptr;
    if (parent && parent->part_type != 1)
        parent = nullptr;
    if (state) {
        if (part || parent)
            state->enabled = 1;
        return;
    }
    if (!figure || (!part && !parent))
        return;
    // For a selected surface part, the part is transposed as a whole, with the undo record made
    // before the change.
    if (part) {
        figure->undo_manager.start_new_step(true);
        figure->undo_manager.record_switch_surface(part);
        part->transpose_surface();
        drop_cached_object(part);
        mark_browser_for_refresh();
    } else {
        figure->undo_manager.start_new_step(true);
        figure->undo_manager.record_switch_surface(parent);
        figure->clear_pick_lists();
        // i is the line's index among the parent's children, and j is the index of its first
        // selected control point (-1 if none).
        int32_t i = 0;
        for (shape_class* child : children(parent)) {
            if (child == line)
                break;
            ++i;
        }
        int32_t j = -1;
        for (int32_t k = 0; k < line->control_points.count(); ++k)
            if (line->control_points[k].selected) {
                j = k;
                break;
            }
        parent->transpose_surface();
        // The line of the other direction through the selected point, the last when j runs past.
        shape_class* active = nullptr;
        int32_t k = 0;
        for (shape_class* child : children(parent)) {
            active = child;
            if (j < 0 || k++ == j)
                break;
        }
        if (line_class* now = as_line(active)) {
            for (int32_t p = 0; p < now->control_points.count(); ++p)
                now->control_points[p].selected = p == i ? 1 : 0;
            // The old line left the selection with the transposition; the new one takes its place.
            if (!figure->selection.contains(now))
                figure->selection.insert_at(0, now);
        }
        refresh_after_edit(true);
        redraw_window(figure);
    }
    record_command("switch");
    // The pick lists are cleared again because the points and lines they held have changed.
    figure->clear_pick_lists();
}

void normal_click_handler_class::convert(command_state_buffer* state, bool alternate, int32_t* divisions)
{
    convert_selected_shape(figure, state, alternate, divisions);
}

void normal_click_handler_class::edge(command_state_buffer* state, bool round, bool alternate)
{
    // Without an active line nothing is done, and the query leaves the item disabled.
    if (line_class* line = active_line())
        bevel_edge_command(state, figure, line, round, &figure->settings.default_bevel_radius, alternate);
}

void normal_click_handler_class::reverse(command_state_buffer* state)
{
    // A surface part comes first, and a line is used only when no surface part is selected.
    shape_class* shape = active_surface_part();
    if (!shape)
        shape = active_line();
    if (state) {
        if (shape)
            state->enabled = 1;
        return;
    }
    if (!figure)
        return;
    if (shape) {
        // The undo record for the reversal is made after the flip and the refresh.
        shape->flip();
        after_line_edit(figure, shape);
        figure->undo_manager.start_new_step(true);
        figure->undo_manager.record_reverse_points(shape);
    }
    record_command("reverse");
}

void normal_click_handler_class::degenerate(command_state_buffer* state)
{
    line_class* line = active_line();
    if (state) {
        if (line)
            state->enabled = 1;
        return;
    }
    if (!figure || !line)
        return;
    // The command is recorded with the line before its points collapse, and the old points are
    // snapshotted for undo.
    record_command("degenerate", line);
    const control_point_list snapshot = line->control_points;
    line->control_points.collapse_to_centre();
    after_line_edit(figure, line);
    figure->undo_manager.start_new_step(true);
    figure->undo_manager.record_replace_control_points(snapshot, line);
    figure->set_modified(false);
}

void normal_click_handler_class::select_all(command_state_buffer* state)
{
    if (state) {
        state->enabled = 1;
        return;
    }
    if (!figure)
        return;
    part_class* root = figure->root_part.get();
    // Nothing happens when there is no root or when the root is already the first selected shape.
    if (!root || figure->first_selected() == root)
        return;
    set_selection(figure, shape_list::from_shape(root), false);
    record_command("select_root");
}

void normal_click_handler_class::set_mapping_mode(bool on)
{
    mapping_mode = on;
    // Redraws so that the gizmo appears or disappears at once.
    if (figure && figure->figure_window)
        figure->figure_window->redraw();
}

void install_default_tool()
{
    // Every new figure gets a fresh selection tool, which installs itself.
    default_tool_maker.install([](figure_class* figure) { new normal_click_handler_class(figure); });
}
