/*
 * Implements the modify tool. A press on a pane is resolved by pick_handle into a point, a handle
 * or nothing, and mouse_down turns that into a selection change, a deletion, or a drag tracker
 * handed to active_tracker_holder. Each menu command follows one pattern: given a
 * command_state_buffer it only fills in the enabled flag (and, for stepping, the text); otherwise
 * it acts on figure->selection. Point edits go through edit_selected, which saves the points
 * before editing so the undo step can record them. apply_memory does the same for a single line,
 * laying the figure's remembered points onto its selected points.
 */
#include "tools/modifier_class.h"

#include <cstdio>
#include <utility>

#include "foundation/errors.h"
#include "foundation/mat4.h"
#include "foundation/memory_stream_class.h"
#include "foundation/preference_values.h"
#include "foundation/string_table.h"
#include "platform/command_state_buffer.h"
#include "platform/program_state.h"
#include "platform/keys.h"
#include "platform/mouse_tracker_class.h"
#include "platform/window_hooks.h"
#include "scene/cursor_moves.h"
#include "scene/drop_cached_objects.h"
#include "scene/figure_class.h"
#include "scene/interface_layer_hooks.h"
#include "scene/line_class.h"
#include "scene/pane_repaint_notice.h"
#include "scene/part_class.h"
#include "scene/shape_class.h"
#include "scene/shape_kind.h"
#include "scene/shape_list.h"
#include "scene/shape_specifier.h"
#include "scene/skin_rest_pose_scope.h"
#include "scene/world_matrices.h"
#include "tools/handle_drags.h"
#include "tools/point_drags.h"
#include "tools/scissors_dragging_class.h"
#include "tools/tool_box_window.h"
#include "views/figure_window_class.h"
#include "views/selection_tracker_class.h"

namespace {

// Z and Ctrl are treated as one modifier throughout: either bit satisfies the tests below.
constexpr uint32_t z_or_ctrl = modifier_z | modifier_ctrl;

// Z or Ctrl held and, apart from the keys in also, exactly X.
bool is_x_with_z_or_ctrl(uint32_t bits, uint32_t also)
{
    // Example: bits Ctrl|X|Shift with also = Shift pass, since removing Z, Ctrl and Shift leaves
    // exactly X. Adding Space leaves X|Space, which fails.
    return (bits & z_or_ctrl) != 0 && (bits & ~(z_or_ctrl | also)) == modifier_x;
}

// Element g of the shape (a point for type 0, else a handle) in view space.
vec3 view_position(const shape_class* shape, int32_t g, int32_t type)
{
    vec3 p;
    shape->point_by_type(p, g, type);
    // point_by_type fills p in the shape's own frame, and shape_view_matrix carries it into view
    // space. The projected point is what the drag trackers below receive as their start.
    return project_point(p, shape_view_matrix(shape));
}

void redraw(figure_class* figure)
{
    // A figure without a window is still edited; it is just not repainted.
    if (figure->figure_window)
        figure->figure_window->redraw();
}

void select_point_alone(figure_class* figure, shape_class* shape, int32_t g)
{
    // Every selected shape has its points deselected before g is selected. The skin window is then
    // told of the change and the panes repaint.
    for (shape_class* each : figure->selection)
        each->select_all_points(false, true);
    shape->select_point(g, true);
    skin_window_selection_changed(figure);
    redraw(figure);
}

mouse_tracker_class* handle_drag(figure_class* figure, figure_window_class* window, shape_class* shape,
                                 const shape_specifier& hit, int32_t g, uint32_t bits, point press,
                                 uint32_t time, int32_t pane)
{
    // Chooses a tracker by asking hit for each kind of handle code in turn. The first nonzero code
    // that fits the shape wins, and nullptr means the hit matched none of them.
    const bool multi = figure->is_multi_handle();
    int32_t code = hit.handle_code();
    // Only line handles take the modifier state: Z-or-Ctrl and X reach the tracker as two separate
    // flags.
    if (code != 0 && shape->kind() == shape_kind_line) {
        const vec3 at = view_position(shape, g, code);
        return new handle_dragging_class(window, static_cast<line_class*>(shape), g, code,
                                         (bits & z_or_ctrl) != 0, (bits & modifier_x) != 0, multi, press, time,
                                         pane, at, &at);
    }
    // The assignments inside the condition keep whichever of the joint or axis code is nonzero,
    // joint first. That code then picks the element that view_position projects.
    if ((code = hit.joint_point_code()) != 0 || (code = hit.axis_code()) != 0) {
        const vec3 at = view_position(shape, g, code);
        // Only a joint hit on a part gets the joint tracker. An axis hit, or a joint on a shape
        // that is not a part, falls to the sphere tracker.
        if (hit.joint_point_code() != 0 && as_part(shape))
            return new joint_handle_dragging_class(window, shape, code, multi, press, time, pane, at, &at);
        return new sphere_handle_dragging_class(window, shape, code, multi, press, time, pane, at, &at);
    }
    if ((code = hit.area_light_code()) != 0 && shape->kind() == shape_kind_line) {
        const vec3 at = view_position(shape, g, code);
        return new area_light_handle_dragging_class(window, shape, code, multi, press, time, pane, at, &at);
    }
    if ((code = hit.light_handle_code()) != 0) {
        const vec3 at = view_position(shape, g, code);
        return new light_handle_dragging_class(window, shape, code, multi, press, time, pane, at, &at);
    }
    if ((code = hit.camera_target_code()) != 0 && as_part(shape)) {
        const vec3 at = view_position(shape, g, code);
        return new target_handle_dragging_class(window, as_part(shape), g, code, multi, press, time, pane, at,
                                                &at);
    }
    return nullptr;
}

bool has_selected_points(const shape_class* shape)
{
    int32_t count = 0;
    vec3 sum(0, 0, 0);
    // Only the count is used; the summed position is discarded.
    shape->accumulate_selected_points(count, sum);
    return count > 0;
}

// Saves the selected shapes' points, edits, then records one step.
template <typename Edit> void edit_selected(figure_class* figure, Edit edit)
{
    memory_stream_class before;
    // before is filled before any edit runs, so it holds the unedited points that the undo record
    // keeps.
    for (shape_class* shape : figure->selection)
        shape->save_points(before, true, true);
    for (shape_class* shape : figure->selection)
        edit(shape);
    figure->undo_manager.start_new_step(true);
    figure->undo_manager.record_modify_control_points(figure->selection, std::move(before), true);
    // Cached objects are dropped only for shapes that have selected points.
    for (shape_class* shape : figure->selection)
        if (has_selected_points(shape))
            drop_cached_object(shape);
    figure->set_modified(false);
    redraw(figure);
}

// The surface part the one selected shape is or lies in.
part_class* selected_surface_part(figure_class* figure)
{
    // With no shape or several shapes selected, there is no single surface and the command stays
    // disabled.
    if (figure->selection.count != 1)
        return nullptr;
    shape_class* shape = figure->first_selected();
    part_class* part = as_part(shape);
    // A shape that is not itself a part is looked up through its parent.
    if (!part)
        part = as_part(shape->parent());
    // Both the part and its part_type are checked; any other type yields nullptr.
    return part && part->part_type == 1 ? part : nullptr;
}

void delete_selected_points(figure_class* figure)
{
    figure->undo_manager.start_new_step(true);
    // Recording comes before the deletion, so the record is made while the selected points still
    // exist.
    figure->undo_manager.record_delete_active_control_points();
    for (shape_class* each : figure->selection)
        each->delete_selected_points();
    skin_window_selection_changed(figure);
    redraw(figure);
}

}  // namespace

modifier_class::modifier_class(figure_class* owner) : click_handler_class(owner)
{
    // Repaints at once so the panes show control points, which this tool displays.
    if (owner->figure_window)
        owner->figure_window->redraw();
    mark_browser_for_refresh();
    install();
    light_group(tool_box_modify);
}

// A retired tool loses its figure before it is deleted: the redraw is asked
// when it is replaced, or the panes went on showing its points.
void modifier_class::finish()
{
    if (figure && figure->figure_window)
        figure->figure_window->redraw();
    click_handler_class::finish();
}

void modifier_class::mouse_down(int32_t, vec3 at, int32_t pane, int32_t x, int32_t y, int32_t modifier_bits,
                                int32_t time, vec3*)
{
    // Presses are ignored without a figure or without a window of type figure_window_class.
    if (!figure)
        return;
    auto* window = dynamic_cast<figure_window_class*>(figure->figure_window.get());
    if (!window)
        return;
    const auto bits = static_cast<uint32_t>(modifier_bits);
    const point press{x, y};
    const auto press_time = static_cast<uint32_t>(time);
    const shape_specifier hit = figure->pick_handle(pane, x, y, 5);
    // A negative element index means the press hit nothing.
    shape_class* shape = hit.element_index() >= 0 ? resolve_shape_specifier(hit) : nullptr;
    if (shape == nullptr) {
        // On empty space, X with Z or Ctrl (Shift allowed) and no Space starts the scissors. Any
        // other combination starts the rubber-band selection; for example, Ctrl+X+Space goes to
        // the selection tracker.
        if (is_x_with_z_or_ctrl(bits, modifier_shift) && (bits & modifier_space) == 0)
            active_tracker_holder::set(new scissors_dragging_class(window, press, press_time, pane, at, &at));
        else
            start_selection_tracker(window, x, y, modifier_bits, press_time);
        return;
    }
    const int32_t g = hit.element_index();
    const bool is_point = hit.addresses_point();
    // Only plain Ctrl, with no other modifier, toggles a point. Ctrl+Shift on a point falls
    // through to a drag.
    if (bits == modifier_ctrl && is_point) {
        shape->select_point(g, !shape->is_point_selected(g));
        skin_window_selection_changed(figure);
        redraw(figure);
        return;
    }
    // An unselected element becomes the sole selected point first. A press on an already selected
    // one keeps the existing selection.
    if (!shape->is_point_selected(g))
        select_point_alone(figure, shape, g);
    mouse_tracker_class* drag = nullptr;
    if (is_point) {
        // X with Z or Ctrl and no other key deletes every selected point, including the one just
        // pressed, and no drag starts.
        if (is_x_with_z_or_ctrl(bits, 0)) {
            delete_selected_points(figure);
            return;
        }
        const vec3 position = view_position(shape, g, 0);
        move_cursor(position, true);
        // Plain Ctrl on a point returned above, so this branch is Z, or Z/Ctrl together with other
        // non-X keys. It narrows the selection to g and starts a new-control-point drag.
        if ((bits & z_or_ctrl) != 0 && (bits & modifier_x) == 0) {
            select_point_alone(figure, shape, g);
            drag = new new_control_point_dragging_class(window, shape, g, press, press_time, pane, position,
                                                        &position);
        } else {
            drag = new control_point_dragging_class(window, shape, g, press, press_time, pane, position, &position);
        }
    } else {
        drag = handle_drag(figure, window, shape, hit, g, bits, press, press_time, pane);
        // A handle that no tracker accepts only repaints, because the press may already have
        // changed the selection.
        if (drag == nullptr) {
            redraw(figure);
            return;
        }
    }
    active_tracker_holder::set(drag);
}

void modifier_class::modify_control_points(bool forward, command_state_buffer* state)
{
    if (state) {
        state->enabled = 1;
        // The menu text is built from the string table. With a language module and localized
        // access keys, the mnemonic follows the name in parentheses (N forward, P back); otherwise
        // the name's first letter is marked.
        const char* name = resource_text(forward ? 436 : 437);
        const char* keys = forward ? "\tCtrl+M" : "\tCtrl+Shift+M";
        if (program_state.language_module_in_use && preference_values.localized_access_key)
            std::snprintf(state->text, sizeof state->text, "%s(&%c)%s", name, forward ? 'N' : 'P', keys);
        else
            std::snprintf(state->text, sizeof state->text, "&%s%s", name, keys);
        return;
    }
    if (!figure)
        return;
    shape_class* shape = nullptr;
    int32_t index = -1;
    const shape_list& selected = figure->selection;
    if (forward) {
        // The running shape and index pass through every selected shape, which may update them. If
        // the search leaves shape null, the first_point pass picks a starting point instead.
        for (int32_t i = 0; i < selected.count; ++i)
            selected[i]->find_next_selected_point(shape, index);
        if (shape == nullptr)
            for (int32_t i = 0; i < selected.count; ++i)
                selected[i]->first_point(shape, index);
    } else {
        // Stepping back mirrors this, walking the shapes from last to first.
        for (int32_t i = selected.count - 1; i >= 0; --i)
            selected[i]->find_previous_selected_point(shape, index);
        if (shape == nullptr)
            for (int32_t i = selected.count - 1; i >= 0; --i)
                selected[i]->last_point(shape, index);
    }
    // If no shape offered a point, the selection stays as it was, but the notice and repaint still
    // happen.
    if (shape != nullptr) {
        for (shape_class* each : selected)
            each->select_all_points(false, true);
        shape->select_point(index, true);
    }
    skin_window_selection_changed(figure);
    redraw(figure);
}

void modifier_class::iron(command_state_buffer* state)
{
    if (state) {
        state->enabled = 1;
        return;
    }
    if (figure)
        edit_selected(figure, [](shape_class* shape) { shape->iron_selected_points(); });
}

void modifier_class::smooth(command_state_buffer* state, bool smooth, int32_t)
{
    if (state) {
        state->enabled = 1;
        return;
    }
    if (figure)
        edit_selected(figure, [smooth](shape_class* shape) { shape->smooth_selected_points(smooth); });
}

void modifier_class::reverse(command_state_buffer* state)
{
    if (state) {
        state->enabled = 1;
        return;
    }
    if (figure)
        edit_selected(figure, [](shape_class* shape) { shape->edit_selected_handles(); });
}

void modifier_class::degenerate(command_state_buffer* state)
{
    // Unlike the other commands, the state query needs the figure: the command is enabled only
    // with at least two selected points across all selected shapes.
    if (!figure)
        return;
    int32_t count = 0;
    vec3 sum(0, 0, 0);
    for (shape_class* shape : figure->selection)
        shape->accumulate_selected_points(count, sum);
    if (state) {
        if (count > 1)
            state->enabled = 1;
        return;
    }
    if (count <= 1)
        return;
    // Example: selected points (0,0,0) and (2,4,0) give count 2, sum (2,4,0) and average (1,2,0).
    // That average is passed to each selected shape.
    const vec3 average = sum * (1.0f / static_cast<float>(count));
    edit_selected(figure, [&average](shape_class* shape) { shape->edit_selected_points(average); });
}

void modifier_class::switch_surface(command_state_buffer* state)
{
    // part is found before the state check, so the menu item is enabled only when the single
    // selected shape is, or lies in, a qualifying part.
    part_class* part = figure ? selected_surface_part(figure) : nullptr;
    if (state) {
        if (part)
            state->enabled = 1;
        return;
    }
    if (!part)
        return;
    shape_class* shape = figure->first_selected();
    // The selection is stored on the undo manager before the step is opened and the switch
    // recorded.
    figure->undo_manager.saved_selection = figure->selection;
    figure->undo_manager.start_new_step(true);
    figure->undo_manager.record_switch_surface(part);
    if (shape == part) {
        // The part itself has no point to keep: it is transposed whole.
        part->transpose_surface();
        drop_cached_object(part);
    } else if (shape->switch_surface_keeping_selection() != part) {
        throw zolve_error(414, "modify", 330);
    }
    redraw(figure);
}

void modifier_class::clear(int32_t modifier_bits, command_state_buffer* state)
{
    if (state) {
        state->enabled = 1;
        return;
    }
    if (!figure)
        return;
    if ((static_cast<uint32_t>(modifier_bits) & z_or_ctrl) != 0)
        delete_selected_points(figure);
    else
        figure->delete_selection();
}

void modifier_class::select_all(command_state_buffer* state)
{
    if (state) {
        state->enabled = 1;
        return;
    }
    if (!figure)
        return;
    // Selects every point of each selected shape; the shape selection itself is unchanged.
    for (shape_class* shape : figure->selection)
        shape->select_all_points(true, true);
    skin_window_selection_changed(figure);
    redraw(figure);
}

void modifier_class::apply_memory(bool smooth)
{
    // Only a line as the first selected shape can take memory points; anything else does nothing.
    if (!figure || figure->first_selected() == nullptr || figure->first_selected()->kind() != shape_kind_line)
        return;
    auto* line = static_cast<line_class*>(figure->first_selected());
    memory_stream_class before;
    line->save_points(before, true, true);
    int32_t applied = 0;
    {
        // The block bounds rest's lifetime, so it ends before the undo record, the cache drop and
        // the repaint.
        skin_rest_pose_scope rest(line, true, false);
        const control_point_list memory = figure->control_point_memory;
        // Memory is kept in world coordinates. The inverse of the line's world matrix brings each
        // remembered point into the line's frame.
        const mat4 to_line = shape_world_matrix(line).inverse();
        int32_t m = 0;
        // Selected line points and selected memory points are paired in order. With line points 1
        // and 3 selected and memory points 0, 2 and 5 selected, point 1 takes memory 0, point 3
        // takes memory 2, and memory 5 goes unused. If memory runs out first, the remaining
        // selected line points stay put.
        for (int32_t i = 0; i < line->control_points.count(); ++i) {
            if (!line->control_points[i].selected)
                continue;
            while (m < memory.count() && !memory[m].selected)
                ++m;
            if (m >= memory.count())
                break;
            line->control_points[i].take_position_and_handles(memory[m++].transformed(to_line), smooth);
            ++applied;
        }
    }
    // When nothing was paired there is nothing to undo, so no step is recorded.
    if (applied == 0)
        return;
    drop_cached_object(line);
    figure->undo_manager.start_new_step(true);
    figure->undo_manager.record_modify_control_points(shape_list::from_shape(line), std::move(before), true);
    figure->set_modified(false);
    redraw(figure);
}
