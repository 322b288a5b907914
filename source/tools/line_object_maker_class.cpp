/*
 * Builds a line point by point in the figure's line_being_made. Each press in mouse_down appends a
 * selected point and hands the drag to a line_dragging_class, which records that point's undo
 * step. With two or more points, a double click, or on a closed line a press near the first point,
 * installs the next tool, and that installation calls finish. finish rolls every point and handle
 * step back to the mark set in the constructor, detaches the line from the figure and inserts it
 * as a new shape under one creation step. idle swaps the shown edit state whenever the modifier
 * bits tested with 5 change.
 */
#include "tools/line_object_maker_class.h"

#include <cmath>

#include "compat/input_focus.h"
#include "compat/tick_count.h"
#include "foundation/errors.h"
#include "platform/mouse_tracker_class.h"
#include "scene/cursor_moves.h"
#include "scene/figure_class.h"
#include "scene/insert_new_shape.h"
#include "scene/line_class.h"
#include "scene/record_new_line.h"
#include "scene/refresh_after_edit.h"
#include "tools/line_dragging_class.h"
#include "tools/normal_click_handler_class.h"
#include "tools/tool_box_window.h"

namespace {

line_class* line_of(figure_class* figure)
{
    return as_line(figure->line_being_made.get());
}

void redraw_panes(figure_class* figure)
{
    if (figure->figure_window)
        figure->figure_window->invalidate_panes(-1);
}

}  // namespace

line_object_maker_class::line_object_maker_class(figure_class* owner, bool is_closed, bool keep_tool)
    : click_handler_class(owner), closed(is_closed ? 1 : 0), keep(keep_tool ? 1 : 0)
{
    install();
    light_group(tool_box_pen);
    // After the previous tool finished: a previous line maker rolls back to its own mark.
    if (figure)
        figure->undo_manager.set_mark();
}

line_object_maker_class::~line_object_maker_class()
{
    mark_tool_box_for_refresh();
}

bool line_object_maker_class::takes_modified_presses()
{
    line_class* line = figure ? line_of(figure) : nullptr;
    // Modified presses only reach this tool once the line has a point to edit.
    return line != nullptr && line->control_points.count() > 0;
}

bool line_object_maker_class::near_first_point(const vec3& p, const vec3& first) const
{
    // Half of grid_step_pixels, scaled by the first unit's scale1000 / 1000 and divided by units
    // per millimetre. The test is a cube around first, not a sphere.
    const double h = (figure_class::grid_step_pixels / 2) * figure->settings.units[0].scale1000 * 0.001 /
                     figure->units_per_millimetre();
    return std::fabs(p.x - first.x) < h && std::fabs(p.y - first.y) < h && std::fabs(p.z - first.z) < h;
}

void line_object_maker_class::mouse_down(int32_t, vec3 at, int32_t pane, int32_t x, int32_t y, int32_t modifier_bits,
                                         int32_t time, vec3*)
{
    if (!figure)
        return;
    // The line is created on the first press and stays in the figure until finish takes it.
    if (!line_of(figure))
        figure->line_being_made.assign(new line_class(figure));
    line_class* line = line_of(figure);
    control_point_list& points = line->control_points;
    const point pixel{x, y};
    // With 0 or 1 points every press adds a point: finishing and handle edits need at least 2.
    if (points.count() > 1) {
        // A time earlier than last_time turns into a large unsigned value and fails the test. The
        // press must also land on exactly the same pixel as the previous one.
        const bool double_click = static_cast<uint32_t>(time - last_time) <= GetDoubleClickTime() &&
                                  pixel.x == last_press.x && pixel.y == last_press.y;
        if (double_click || (closed && near_first_point(at, points[0].anchor_point))) {
            // Installing the next tool finishes this one and so the line.
            if (keep)
                new line_object_maker_class(figure, closed != 0, true);
            else
                new normal_click_handler_class(figure);
            // The finishing press adds no point.
            return;
        }
        const bool z_or_ctrl = (modifier_bits & 5) != 0;
        const bool x_key = (modifier_bits & 2) != 0;
        if (z_or_ctrl || x_key) {
            // Edits the last point instead of adding one: with the bits in mask 5 its out handle
            // moves to the press point; with only bit 2 the handle goes back onto the anchor.
            set_last_handle(z_or_ctrl ? &at : nullptr);
            restore_previous_origin();
            redraw_panes(figure);
            last_press = pixel;
            // Handle presses take the tick count here; point presses get last_time from the drag's
            // release.
            last_time = static_cast<int32_t>(GetTickCount());
            return;
        }
    }
    // Only the newest point stays selected.
    if (points.count() > 0)
        points[points.count() - 1].selected = 0;
    control_point_class added(at);
    added.selected = 1;
    points.append(added);
    last_press = pixel;
    // Without a window the point is added, but no drag runs and no undo step is recorded for it.
    if (!figure->figure_window)
        return;
    active_tracker_holder::set(new line_dragging_class(this, line, points.count() - 1, pixel,
                                                       static_cast<uint32_t>(time), pane, at, nullptr));
}

void line_object_maker_class::idle(int32_t modifier_bits)
{
    const bool held = (modifier_bits & 5) != 0;
    const bool was_held = (last_modifier_bits & 5) != 0;
    line_class* line = figure ? line_of(figure) : nullptr;
    if (held != was_held && line != nullptr && line->control_points.count() > 0) {
        control_point_class& last = line->control_points[line->control_points.count() - 1];
        // While the bits are held, the edit state shows a bare point at the last anchor; once they
        // are released it shows the last point again with its handles.
        if (held) {
            control_point_class bare(last.anchor_point);
            figure->set_edit_state(bare);
        } else {
            figure->set_edit_state(last);
        }
    }
    last_modifier_bits = modifier_bits;
}

void line_object_maker_class::set_last_handle(const vec3* out_handle)
{
    line_class* line = line_of(figure);
    if (line == nullptr || line->control_points.count() == 0)
        return;
    control_point_class& last = line->control_points[line->control_points.count() - 1];
    // Edits a copy so that the undo record receives both the old and the new point.
    control_point_class point = last.geometry_copy();
    if (out_handle != nullptr) {
        point.set_handle_kind(handle_kind_independent);
        point.out_handle_point = *out_handle;
    } else if (point.handle_kind == handle_kind_independent || point.handle_kind == handle_kind_linked) {
        point.out_handle_point = point.anchor_point;
    } else if (point.handle_kind != handle_kind_none) {
        throw zolve_error(414, "shapeinspector", 2982);
    }
    // Each handle edit is its own undo step; like the point steps, it lies above the mark and is
    // rolled back at finish.
    figure->undo_manager.start_new_step(true).record_modify_last_point(figure->cursor.position, last, point);
    last.take_position_and_handles(point, false);
    figure->set_edit_state(last);
}

void line_object_maker_class::finish()
{
    // finished_ makes the second call, from installing the next tool, a no-op.
    if (finished_ || !figure)
        return;
    finished_ = true;
    click_handler_class::finish();
    undo_manager_class& undo = figure->undo_manager;
    // The single points' steps give way to the one step that creates the line.
    if (undo.mark != -1)
        undo.roll_back_to_mark();
    undo.undo_enabled = true;
    // held keeps the line alive after line_being_made lets it go; the static_cast is only used
    // after the is_line check.
    shared_pointer_template<shape_class> held(figure->line_being_made.get());
    figure->line_being_made.release();
    auto* line = static_cast<line_class*>(held.get());
    if (line != nullptr && line->is_line()) {
        // The selection is saved before insert_new_shape changes it, so undo can restore it.
        undo.saved_selection = figure->selection;
        line->set_closed(closed != 0);
        // A line with no points is never inserted and gets no undo step.
        if (line->control_points.count() > 0) {
            for (control_point_class& point : line->control_points)
                point.selected = 0;
            insert_new_shape(line);
            record_new_line(line);
            figure->set_modified(false);
            refresh_after_edit(true);
            // The creation step is opened only after the line is inserted and recorded, so it is
            // the single step that the rolled-back point steps give way to.
            undo.start_new_step(true);
            undo.record_create_shape(line, true);
        }
    }
    mark_tool_box_for_refresh();
    figure->reset_edit_mode();
    redraw_panes(figure);
}
