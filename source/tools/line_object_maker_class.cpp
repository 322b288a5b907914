#include "tools/line_object_maker_class.h"

#include "foundation/errors.h"
#include "scene/figure_class.h"
#include "scene/insert_new_shape.h"
#include "scene/line_class.h"
#include "scene/record_new_line.h"
#include "scene/refresh_after_edit.h"

namespace {

line_class* line_of(figure_class* figure)
{
    shape_class* shape = figure->line_being_made.get();
    return shape != nullptr && shape->is_line() ? static_cast<line_class*>(shape) : nullptr;
}

}  // namespace

void line_object_maker_class::set_last_handle(const vec3* out_handle)
{
    line_class* line = line_of(figure);
    if (line == nullptr || line->control_points.count() == 0)
        return;
    control_point_class& last = line->control_points[line->control_points.count() - 1];
    control_point_class point = last.geometry_copy();
    if (out_handle != nullptr) {
        point.set_handle_kind(handle_kind_independent);
        point.out_handle_point = *out_handle;
    } else if (point.handle_kind == handle_kind_independent || point.handle_kind == handle_kind_linked) {
        point.out_handle_point = point.anchor_point;
    } else if (point.handle_kind != handle_kind_none) {
        throw zolve_error(414, "shapeinspector", 2982);
    }
    figure->undo_manager.start_new_step(true).record_modify_last_point(figure->cursor.position, last, point);
    last.take_position_and_handles(point, false);
    figure->set_edit_state(last);
}

bool line_object_maker_class::finish()
{
    bool inserted = false;
    if (line_class* line = line_of(figure)) {
        line->set_closed(closed != 0);
        if (line->control_points.count() > 0) {
            insert_new_shape(line);
            record_new_line(line);
            figure->set_modified(false);
            refresh_after_edit(true);
            inserted = true;
        }
    }
    figure->line_being_made.release();
    return inserted;
}
