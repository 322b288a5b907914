#include "scene/child_position.h"

#include "scene/part_class.h"
#include "scene/shape_class.h"
#include "scene/shape_kind.h"

int32_t child_index(const shape_class* shape)
{
    const shape_class* parent = shape ? shape->parent() : nullptr;
    if (!parent)
        return 0;
    int32_t index = 0;
    for (shape_class* s = parent->first_child(); s && s->kind() != shape_kind_sentinel;
         s = s->next_sibling()) {
        if (s == shape)
            return index;
        ++index;
    }
    return index;
}

shape_class* child_at(const part_class* part, int32_t index)
{
    if (!part || index < 0)
        return nullptr;
    for (shape_class* s = part->first_child(); s && s->kind() != shape_kind_sentinel; s = s->next_sibling())
        if (index-- == 0)
            return s;
    return nullptr;
}

int32_t child_count(const part_class* part)
{
    int32_t count = 0;
    if (part)
        for (shape_class* s = part->first_child(); s && s->kind() != shape_kind_sentinel;
             s = s->next_sibling())
            ++count;
    return count;
}
