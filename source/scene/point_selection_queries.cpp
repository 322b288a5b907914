// Whether editable point i of each kind is selected.

#include "scene/disk_class.h"
#include "scene/keyframe_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/sphere_class.h"

bool shape_class::is_point_selected(int32_t) const
{
    return false;
}

// The point after the last stands for the line itself.
bool line_class::is_point_selected(int32_t i) const
{
    if (i == control_points.count())
        return line_selected != 0;
    return i >= 0 && i < control_points.count() && control_points[i].selected;
}

bool polygon_mesh_class::is_point_selected(int32_t i) const
{
    return i >= 0 && i < mesh.vertices.size() && mesh.vertices[i].selected;
}

bool disk_class::is_point_selected(int32_t) const
{
    return point_selected != 0;
}

bool sphere_class::is_point_selected(int32_t) const
{
    return point_selected != 0;
}

bool light_class::is_point_selected(int32_t) const
{
    return point_selected != 0;
}

// Point 0 is the joint; point i above it the key frame of motion point i - 1.
bool part_class::is_point_selected(int32_t i) const
{
    if (i == 0)
        return joint.selected != 0;
    if (i < 0 || i > joint.motion.count())
        return false;
    const keyframe_class* key = joint.motion.points[size_t(i - 1)].keyframe;
    return key && key->selected;
}
