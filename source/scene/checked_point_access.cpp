// Editable points as plug-ins read and write them.

#include "scene/line_class.h"
#include "scene/shape_class.h"
#include "scene/skin_rest_pose_scope.h"

bool shape_class::get_point_checked(int32_t i, vec3& out)
{
    return get_point(i, out);
}

bool shape_class::set_point_checked(int32_t i, const vec3& v)
{
    // The kinds' set_point redraws (and writes a line in its rest pose).
    if (!set_point(i, v))
        return false;
    set_modified();
    return true;
}

// A line is read in its rest pose, as it is written.
bool line_class::get_point_checked(int32_t i, vec3& out)
{
    skin_rest_pose_scope rest_pose(this, true, false);
    return get_point(i, out);
}
