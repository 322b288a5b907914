#include "scene/surface_saver_class.h"

#include "scene/child_range.h"
#include "scene/line_class.h"
#include "scene/part_class.h"

surface_saver_class::surface_saver_class(part_class* part) : shape_saver_class(part)
{
    // Only child lines are saved: another kind among the children has no
    // control points to take.
    for (shape_class* child : children(part))
        if (child->is_line())
            lines.push_back(static_cast<line_class*>(child)->control_points);
}

surface_saver_class::~surface_saver_class()
{
    restore_and_release();
}

int32_t surface_saver_class::smallest_count() const
{
    int32_t smallest = 0;
    for (const control_point_list& line : lines)
        if (smallest == 0 || line.count() < smallest)
            smallest = line.count();
    return smallest;
}

const control_point_class& surface_saver_class::point(int32_t i, int32_t j) const
{
    if (i < 0 || i >= saved_line_count() || j < 0 || j >= lines[size_t(i)].count())
        throw_index_error("surface_saver_class", __LINE__);
    return lines[size_t(i)][j];
}

vec3 surface_saver_class::anchor(int32_t i, int32_t j) const
{
    return point(i, j).anchor_point;
}

vec3 surface_saver_class::in_handle(int32_t i, int32_t j) const
{
    return point(i, j).in_handle();
}

vec3 surface_saver_class::out_handle(int32_t i, int32_t j) const
{
    return point(i, j).out_handle();
}

bool surface_saver_class::linked(int32_t i, int32_t j) const
{
    return point(i, j).is_linked();
}

vec3 surface_saver_class::lateral_in_handle(int32_t i, int32_t j) const
{
    return point(i, j).lateral_in_handle();
}

vec3 surface_saver_class::lateral_out_handle(int32_t i, int32_t j) const
{
    return point(i, j).lateral_out_handle();
}

bool surface_saver_class::lateral_linked(int32_t i, int32_t j) const
{
    return point(i, j).lateral_is_linked();
}

void surface_saver_class::restore()
{
    // The k-th child line takes the k-th saved entry; lines beyond the saved
    // ones (added meanwhile) are left, never read past the saved entries.
    size_t k = 0;
    for (shape_class* child : children(shape.get())) {
        if (k == lines.size())
            break;
        if (child->is_line())
            static_cast<line_class*>(child)->control_points.assign(lines[k++]);
    }
}
