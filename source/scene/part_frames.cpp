// Moving a part's frame into its children or onto its joint.

#include "foundation/list_template.h"
#include "foundation/mat4.h"
#include "foundation/matrix_builders.h"
#include "foundation/vec3.h"
#include "scene/child_range.h"
#include "scene/part_class.h"
#include "scene/quickrendering_object_class.h"

// An explicit stack stands in for recursion. Each part drops its cached quick-rendering object,
// pushes its matrix into its children and becomes identity. Sub-parts are pushed only after their
// parent's matrix has reached them, and they are taken last in, first out.
void part_class::freeze_transformation(bool recursive)
{
    list_template<part_class*> pending;
    pending.append(this);
    while (pending.count > 0) {
        part_class* part = pending.unchecked(pending.count - 1);
        pending.remove_last();
        part->quickrendering_object.delete_owned_object();
        const mat4 t = part->transformation;
        for (shape_class* child : children(part))
            child->apply_transform(t);
        part->transformation = mat4_identity;
        if (recursive)
            for (shape_class* child : children(part))
                if (part_class* below = as_part(child))
                    pending.append(below);
    }
}

void part_class::align_frame_to_joint()
{
    const mat4 old = transformation;
    const vec3 c = joint.center();
    mat4 frame = translation_matrix(c);
    // Joint types 1 and 10 also turn the frame by the inverse of rotation_to_z_matrix, taken along
    // the direction from the joint's first point to its second.
    if (joint.type == 1 || joint.type == 10) {
        const vec3 d = joint.points[1] - joint.points[0];
        frame = rotation_to_z_matrix(d).inverse() * translation_matrix(c);
    }
    transformation = frame;
    // move × frame equals old. The children take move, so their product with the new frame in that
    // order is still the old frame.
    const mat4 move = old * frame.inverse();
    for (shape_class* child : children(this))
        child->apply_transform(move);
}
