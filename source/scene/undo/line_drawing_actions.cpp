/*
 * The steps of drawing a line, applied to the figure's line being made, which is looked up on each
 * call. Undoing a placed point removes it, selects the new last point and moves the cursor back.
 * Emptying the line resets the edit mode and disables Undo until redo or the step's destructor
 * turns it back on. Changing the last point writes its old or new position and handles, then moves
 * the cursor.
 */
#include "scene/undo/line_drawing_actions.h"

#include "scene/cursor_hide_scope.h"
#include "scene/cursor_moves.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/undo/tree_edit_procedures.h"

namespace {

control_point_list* points_being_drawn(figure_class* figure)
{
    // Gives nullptr when no line is being made.
    line_class* line = as_line(figure->line_being_made.get());
    return line != nullptr ? &line->control_points : nullptr;
}

}  // namespace

action_continue_line_object_class::action_continue_line_object_class(figure_class* figure,
                                                                     const control_point_class& point,
                                                                     const vec3& cursor_before)
    : point_(point), figure_(figure), cursor_before_(cursor_before),
      relative_origin_(figure->cursor.relative_origin)
{}

action_continue_line_object_class::~action_continue_line_object_class()
{
    figure_->undo_manager.undo_enabled = true;
}

void action_continue_line_object_class::undo()
{
    if (control_point_list* points = points_being_drawn(figure_); points != nullptr && points->count() > 0) {
        points->remove(points->count() - 1);
        // With no points left, the edit mode is reset and Undo is turned off, so no further undo
        // runs on an empty line.
        if (points->count() == 0) {
            figure_->reset_edit_mode();
            figure_->undo_manager.undo_enabled = false;
        } else {
            control_point_class& last = (*points)[points->count() - 1];
            last.selected = 1;
            figure_->set_edit_state(last);
        }
    }
    move_cursor(cursor_before_, true);
    redraw_figure(figure_);
}

void action_continue_line_object_class::redo()
{
    if (control_point_list* points = points_being_drawn(figure_)) {
        // The previous last point is deselected, so only the newly appended point is selected.
        if (points->count() > 0)
            (*points)[points->count() - 1].selected = 0;
        points->append(point_);
        (*points)[points->count() - 1].selected = 1;
        figure_->set_edit_state(point_);
    }
    // The cursor goes to the relative origin recorded at construction, after the point was placed.
    move_cursor(relative_origin_, true);
    figure_->undo_manager.undo_enabled = true;
    redraw_figure(figure_);
}

action_modify_last_point_class::action_modify_last_point_class(figure_class* figure,
                                                               const vec3& cursor_before,
                                                               const control_point_class& old_point,
                                                               const control_point_class& new_point)
    : figure_(figure), old_point_(old_point), new_point_(new_point), cursor_before_(cursor_before),
      relative_origin_(figure->cursor.relative_origin)
{}

void action_modify_last_point_class::write(const control_point_class& point, const vec3& cursor)
{
    {
        // The cursor stays hidden while the point changes and the figure redraws. It moves only
        // after the scope ends.
        cursor_hide_scope hide(figure_);
        if (control_point_list* points = points_being_drawn(figure_);
            points != nullptr && points->count() > 0) {
            // Position and handles: the point keeps its selection and bindings.
            (*points)[points->count() - 1].take_position_and_handles(point, true);
            figure_->set_edit_state((*points)[points->count() - 1]);
        }
        redraw_figure(figure_);
    }
    move_cursor(cursor, true);
}

void action_modify_last_point_class::undo()
{
    write(old_point_, cursor_before_);
}

void action_modify_last_point_class::redo()
{
    write(new_point_, relative_origin_);
}
