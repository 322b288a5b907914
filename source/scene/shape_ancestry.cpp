// The ancestry tests that selection code and the walkers use.

#include "scene/joint_class.h"
#include "scene/next_joint_part.h"
#include "scene/part_class.h"
#include "scene/sentinel_class.h"
#include "scene/shape_class.h"

bool shape_class::is_within(const shape_class* other) const
{
    // Walks the parent chain starting from this shape itself, so a shape counts as within itself.
    for (const shape_class* s = this; s != nullptr; s = s->parent())
        if (s == other)
            return true;
    return false;
}

bool shape_class::is_moved_by(const shape_class* other) const
{
    const shape_class* shape = this;
    // Steps along next_joint_part until other is reached. A shape whose parent is null or itself
    // ends the chain with false.
    while (shape != other) {
        const shape_class* parent = shape->parent();
        if (parent == nullptr || parent == shape)
            return false;
        shape = next_joint_part(shape);
    }
    return true;
}

bool shape_class::is_not_path_curve() const
{
    if (!is_line())
        return true;
    // A line whose next sibling is a part with a joint along a path is that joint's path curve.
    const part_class* next = as_part(next_sibling());
    return next == nullptr || next->joint.type != joint_along_path;
}

bool part_class::is_bar_marked_joint() const
{
    return has_joint() && name.length() != 0 && name.has_flag_character('|');
}
