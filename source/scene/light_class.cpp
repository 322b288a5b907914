#include "scene/light_class.h"

light_class::light_class(figure_class* figure) : shape_class(figure)
{
    // A light gives light: the renderer's light set-up takes only shapes
    // whose light-source byte is set.
    light_source = 1;
}

light_class::light_class(const light_class& source)
    : shape_class(source), intensity(source.intensity), position(source.position),
      direction(source.direction), angle(source.angle), softness(source.softness), shadow(source.shadow),
      shadow_softness(source.shadow_softness), specular(source.specular), diffuse(source.diffuse),
      square(source.square), spotlight(source.spotlight), lumen(source.lumen),
      point_selected(source.point_selected), shadows(source.shadows),
      skin_bindings(source.skin_bindings.copy_taking_stored_paths()), rest_pose_depth(source.rest_pose_depth)
{
    light_source = 1;
}

shape_class* light_class::clone() const
{
    return new light_class(*this);
}

void light_class::forget_joint_bindings(part_class* joint)
{
    // A light kept its bindings to a joint part that went, and so a pointer
    // to freed memory.
    skin_bindings.remove_joint(joint);
}

int32_t light_class::unimplemented_line(bool second_range) const
{
    return second_range ? 695 : 694;
}
