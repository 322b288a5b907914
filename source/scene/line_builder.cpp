/*
 * Appends one control point to the builder's line, with both handle pairs set to the independent
 * kind so the four given handles are stored as passed.
 */
#include "scene/line_builder.h"

#include "scene/control_point_class.h"
#include "scene/line_class.h"

void line_builder::add_point(const vec3& anchor, const vec3& handle_before, const vec3& handle_after,
                             const vec3& lateral_before, const vec3& lateral_after)
{
    control_point_class point(anchor);
    point.handle_kind = handle_kind_independent;
    point.in_handle_point = handle_before;
    point.out_handle_point = handle_after;
    point.lateral_kind = handle_kind_independent;
    point.lateral_in_handle_point = lateral_before;
    point.lateral_out_handle_point = lateral_after;
    // The transformation is applied after all five points are set, so the handles move with the
    // anchor.
    point.transform(transformation);
    line_->control_points.append(point);
}
