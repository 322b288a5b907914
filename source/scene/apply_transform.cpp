// Slot 152 for the kinds whose geometry is their transformation, and the
// containment test the drag preview needs.

#include "scene/disk_class.h"
#include "scene/part_class.h"
#include "scene/shape_list.h"
#include "scene/sphere_class.h"
#include "scene/world_matrices.h"

void shape_class::apply_transform(const mat4&) {}

void part_class::apply_transform(const mat4& m)
{
    if (joint.type == joint_none) {
        transformation = transformation * m;
        return;
    }
    mat4 before = part_joint_matrix(this, 1.0f);
    joint.transform(m);
    mat4 original = transformation;
    transformation = original * m;
    mat4 after = part_joint_matrix(this, 1.0f);
    transformation = original * before * m * after.inverse();
}

void sphere_class::apply_transform(const mat4& m)
{
    transformation = transformation * m;
}

void disk_class::apply_transform(const mat4& m)
{
    transformation = transformation * m;
}

bool shape_class::is_within_any(const shape_list& list) const
{
    for (const shape_class* s = this; s != nullptr; s = s->parent())
        for (int32_t i = 0; i < list.count; ++i)
            if (list[i] == s)
                return true;
    return false;
}
