/*
 * Keeps a snapshot of a line's control point list and a private copy of its sweep, taken at
 * construction, so that restore can write both back into the line. The shape itself is held by the
 * base shape_saver_class, and the destructor hands over to its restore_and_release. Every
 * read-only point query goes through point, which checks the index first.
 */
#include "scene/line_saver_class.h"

#include "scene/line_class.h"

line_saver_class::line_saver_class(line_class* line) : shape_saver_class(line), points(line->control_points)
{
    // With no sweep, the saved sweep stays empty, and restore then clears the line's sweep as
    // well.
    if (line->sweep)
        sweep.assign(new shape_modification_class(*line->sweep));
}

line_saver_class::~line_saver_class()
{
    restore_and_release();
}

const control_point_class& line_saver_class::point(int32_t i) const
{
    // The check sits here so that every query below raises the same index error for any i outside
    // 0..count-1.
    if (i < 0 || i >= points.count())
        throw_index_error("line_saver_class", __LINE__);
    return points[i];
}

vec3 line_saver_class::anchor(int32_t i) const
{
    return point(i).anchor_point;
}

vec3 line_saver_class::in_handle(int32_t i) const
{
    return point(i).in_handle();
}

vec3 line_saver_class::out_handle(int32_t i) const
{
    return point(i).out_handle();
}

bool line_saver_class::linked(int32_t i) const
{
    return point(i).is_linked();
}

vec3 line_saver_class::lateral_in_handle(int32_t i) const
{
    return point(i).lateral_in_handle();
}

vec3 line_saver_class::lateral_out_handle(int32_t i) const
{
    return point(i).lateral_out_handle();
}

bool line_saver_class::lateral_linked(int32_t i) const
{
    return point(i).lateral_is_linked();
}

void line_saver_class::restore()
{
    // The cast depends on the saver having been built from a line_class, which is the only shape
    // the constructor accepts.
    auto* line = static_cast<line_class*>(shape.get());
    line->control_points.assign(points);
    line->sweep = sweep;
}
