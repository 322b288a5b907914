#pragma once
// The steps of drawing a line point by point: each placed point, and each
// change of the last point (its handle pulled), undone one by one while the
// line is being drawn.

#include "foundation/vec3.h"
#include "scene/control_point_class.h"
#include "scene/undo/undo_action_class.h"

class figure_class;

// A point placed at the end of the line being drawn.
class action_continue_line_object_class : public undo_action_class {
public:
    // Made after the point was added; cursor_before is where the 3-D cursor was.
    action_continue_line_object_class(figure_class* figure, const control_point_class& point,
                                      const vec3& cursor_before);
    // A line that lost every point disables Undo; its step leaving the
    // history gives Undo back.
    ~action_continue_line_object_class() override;
    void redo() override;
    void undo() override;

private:
    control_point_class point_;
    figure_class* figure_;
    vec3 cursor_before_;
    vec3 relative_origin_;
};

// The last point of the line being drawn changed.
class action_modify_last_point_class : public undo_action_class {
public:
    action_modify_last_point_class(figure_class* figure, const vec3& cursor_before,
                                   const control_point_class& old_point,
                                   const control_point_class& new_point);
    void redo() override;
    void undo() override;

private:
    void write(const control_point_class& point, const vec3& cursor);

    figure_class* figure_;
    control_point_class old_point_;
    control_point_class new_point_;
    vec3 cursor_before_;
    vec3 relative_origin_;
};
