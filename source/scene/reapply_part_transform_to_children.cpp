/*
 * Applies a jointed part's joint matrix, at factor 1, to each sibling after it up to the sentinel;
 * a flat joint applies the inverse instead. A part without a joint, or a null part, is left alone.
 */
#include "scene/reapply_part_transform_to_children.h"

#include "scene/joint_class.h"
#include "scene/part_class.h"
#include "scene/sentinel_class.h"
#include "scene/world_matrices.h"

void reapply_part_transform_to_children(part_class* part)
{
    if (part == nullptr || part->joint.type == joint_none)
        return;
    mat4 joint = part_joint_matrix(part, 1.0f);
    if (part->joint.flat_joint)
        joint = joint.inverse();
    for (shape_class* s = part->next_sibling(); s != nullptr && s->kind() != shape_kind_sentinel;
         s = s->next_sibling())
        s->apply_transform(joint);
}
