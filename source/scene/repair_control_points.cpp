/*
 * Replaces undefined coordinates in a control point list in place. Each anchor with an undefined
 * axis goes to the origin. Then, for each handle pair whose kind is independent or linked, any
 * undefined handle is moved onto the anchor, which has already been repaired.
 */
#include "scene/repair_control_points.h"

#include "foundation/undefined_value.h"
#include "scene/control_point_class.h"
#include "scene/control_point_list.h"

namespace {

bool has_undefined(const vec3& v)
{
    return float_is_undefined(v.x) || float_is_undefined(v.y) || float_is_undefined(v.z);
}

void repair_pair(int32_t kind, const vec3& anchor, vec3& in, vec3& out)
{
    // Handles of any other kind are left as they are, even when undefined.
    if (kind != handle_kind_independent && kind != handle_kind_linked)
        return;
    if (has_undefined(in))
        in = anchor;
    if (has_undefined(out))
        out = anchor;
}

}  // namespace

void repair_control_points(control_point_list& points)
{
    for (control_point_class& p : points) {
        // The anchor is repaired first because repair_pair copies it into undefined handles.
        if (has_undefined(p.anchor_point))
            p.anchor_point = vec3(0, 0, 0);
        repair_pair(p.handle_kind, p.anchor_point, p.in_handle_point, p.out_handle_point);
        repair_pair(p.lateral_kind, p.anchor_point, p.lateral_in_handle_point, p.lateral_out_handle_point);
    }
}
