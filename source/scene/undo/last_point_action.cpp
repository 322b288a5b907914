/*
 * Undoes and redoes a change to the last point of the line being made by writing a geometry copy
 * of the old or new point onto it.
 */
#include "scene/undo/last_point_action.h"

#include "scene/figure_class.h"
#include "scene/line_class.h"

last_point_action::last_point_action(figure_class* figure, const control_point_class& old_point,
                                     const control_point_class& new_point)
    : figure_(figure), old_point_(old_point.geometry_copy()), new_point_(new_point.geometry_copy())
{
}

void last_point_action::write(const control_point_class& point)
{
    shape_class* shape = figure_->line_being_made.get();
    if (shape == nullptr || !shape->is_line())
        return;
    control_point_list& points = static_cast<line_class*>(shape)->control_points;
    // Only position and handles are copied. Nothing is written when no line is being made or the
    // line has no points.
    if (points.count() > 0)
        points[points.count() - 1].take_position_and_handles(point, true);
}

void last_point_action::redo()
{
    write(new_point_);
}

void last_point_action::undo()
{
    write(old_point_);
}
