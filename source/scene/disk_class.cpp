/*
 * Copies and clones a disk with its angles, closed flag, selected point, skin bindings and
 * rest-pose depth. It also lets a joint that goes away drop out of the disk's skin bindings.
 */
#include "scene/disk_class.h"

disk_class::disk_class(const disk_class& source)
    : shape_class(source), from(source.from), to(source.to), closed(source.closed),
      point_selected(source.point_selected), skin_bindings(source.skin_bindings.copy_taking_stored_paths()),
      rest_pose_depth(source.rest_pose_depth)
{}

shape_class* disk_class::clone() const
{
    return new disk_class(*this);
}

void disk_class::forget_joint_bindings(part_class* joint)
{
    // Keeping the deformed look comes with the skin blend transforms.
    skin_bindings.remove_joint(joint);
}

int32_t disk_class::unimplemented_line(bool second_range) const
{
    return second_range ? 1147 : 1146;
}
