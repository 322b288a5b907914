// The ancestry tests that selection code and the walkers use.

#include "scene/joint_class.h"
#include "scene/part_class.h"
#include "scene/sentinel_class.h"
#include "scene/shape_class.h"

bool shape_class::is_within(const shape_class* other) const
{
    for (const shape_class* s = this; s != nullptr; s = s->parent())
        if (s == other)
            return true;
    return false;
}

bool shape_class::is_moved_by(const shape_class* other) const
{
    const shape_class* shape = this;
    while (shape != other) {
        const shape_class* parent = shape->parent();
        if (parent == nullptr || parent == shape)
            return false;
        const shape_class* mover = parent;
        for (const shape_class* s = shape->previous_sibling(); s != nullptr && s->kind() != shape_kind_sentinel;
             s = s->previous_sibling()) {
            const part_class* part = as_part(s);
            if (part != nullptr && part->has_joint() && part->joint.flat_joint) {
                mover = part;
                break;
            }
        }
        shape = mover;
    }
    return true;
}

bool shape_class::is_not_path_curve() const
{
    if (!is_line())
        return true;
    const part_class* next = as_part(next_sibling());
    return next == nullptr || next->joint.type != joint_along_path;
}

bool part_class::is_bar_marked_joint() const
{
    return has_joint() && name.length() != 0 && name.has_flag_character('|');
}
