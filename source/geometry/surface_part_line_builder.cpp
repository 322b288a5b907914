/*
 * Builds a new curved-surface part in three steps that must run in order. begin makes the part,
 * new_line appends a child line and makes it the current line, and add_point appends a control
 * point to that line. Calling new_line before begin, or add_point before any line exists, throws
 * error 414.
 */
#include "geometry/surface_part_line_builder.h"

#include "foundation/errors.h"
#include "scene/control_point_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"

void surface_part_line_builder::begin(figure_class* figure, bool surface_closed, bool line_closed)
{
    part_ = shared_pointer_template<part_class>(new part_class(figure));
    part_->part_type = 1;
    part_->surface_closed = surface_closed ? 1 : 0;
    line_ = nullptr;
    line_closed_ = line_closed;
}

line_class* surface_part_line_builder::new_line()
{
    if (!part_)
        throw zolve_error(414, "surface_part_line_builder", __LINE__);
    auto* line = new line_class(part_->figure);
    part_->insert_child(line, -1);
    line->control_points.set_closed(line_closed_);
    line_ = line;
    return line;
}

void surface_part_line_builder::add_point(const vec3& position)
{
    if (!line_)
        throw zolve_error(414, "surface_part_line_builder", __LINE__);
    line_->control_points.append(control_point_class(position));
}
