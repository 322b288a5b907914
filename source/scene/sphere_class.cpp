/*
 * Copying a sphere carries over its selection flag, its rest-pose depth and skin bindings made
 * through copy_taking_stored_paths; clone builds on that copy constructor, so a clone's bindings
 * come about the same way.
 */
#include "scene/sphere_class.h"

sphere_class::sphere_class(const sphere_class& source)
    : shape_class(source), point_selected(source.point_selected),
      skin_bindings(source.skin_bindings.copy_taking_stored_paths()), rest_pose_depth(source.rest_pose_depth)
{}

shape_class* sphere_class::clone() const
{
    return new sphere_class(*this);
}

// Only the bindings that name this joint are removed; the sphere's transformation is left as it
// is.
void sphere_class::forget_joint_bindings(part_class* joint)
{
    // Keeping the deformed look comes with the skin blend transforms.
    skin_bindings.remove_joint(joint);
}

int32_t sphere_class::unimplemented_line(bool second_range) const
{
    return second_range ? 1075 : 1074;
}
