#include "scene/disk_class.h"

shape_class* disk_class::clone() const
{
    return new disk_class(*this);
}

void disk_class::remove_joint_bindings(part_class* joint)
{
    // Keeping the deformed look comes with the skin blend transforms.
    skin_bindings.remove_joint(joint);
}

int32_t disk_class::unimplemented_line(bool second_range) const
{
    return second_range ? 1147 : 1146;
}
