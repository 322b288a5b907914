/*
 * Converts between control point lists and flat lists of control_point_data, for one line or for
 * every line of a surface part in child order. write_point_data advances a cursor the caller
 * keeps, so one data list can be spread over several lines.
 */
#include "scene/undo/control_point_data.h"

#include "scene/child_range.h"
#include "scene/control_point_list.h"
#include "scene/line_class.h"
#include "scene/part_class.h"

control_point_data_list point_data_of(const control_point_list& points)
{
    control_point_data_list data;
    // The reserve matches the point count, one entry per point.
    data.reserve(static_cast<size_t>(points.count()));
    for (const control_point_class& point : points)
        data.push_back(control_point_data::of(point));
    return data;
}

void write_point_data(const control_point_data_list& data, size_t& next, control_point_list& points)
{
    for (control_point_class& point : points) {
        // Points past the end of the data keep their values, and next stops at data.size().
        if (next >= data.size())
            return;
        data[next++].write_to(point);
    }
}

control_point_data_list surface_point_data(const part_class* part)
{
    control_point_data_list data;
    for (shape_class* child : children(part))
        if (child->is_line())
            for (const control_point_class& point : static_cast<line_class*>(child)->control_points)
                data.push_back(control_point_data::of(point));
    return data;
}
