#pragma once
// A line of plain points (no handles) for the tests.

#include <initializer_list>

#include "scene/control_point_class.h"
#include "scene/line_class.h"

class figure_class;

inline line_class* line_through(std::initializer_list<vec3> points, bool closed, figure_class* figure = nullptr)
{
    auto* line = new line_class(figure);
    for (const vec3& p : points)
        line->control_points.append(control_point_class(p));
    line->control_points.set_closed(closed);
    return line;
}
