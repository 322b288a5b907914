/*
 * Pushes a base colour down the tree: a shape without its own takes its parent's colour and word,
 * or white and the default word at the top, and its children then follow.
 */
#include "scene/inherit_wireframe_color.h"

#include "foundation/list_template.h"
#include "scene/child_range.h"
#include "scene/sentinel_class.h"
#include "scene/shape_class.h"

bool take_inherited_base_color(shape_class* s)
{
    if (s->own_base_color)
        return false;
    if (shape_class* parent = s->parent()) {
        s->base_color = parent->base_color;
        s->base_color_word = parent->base_color_word;
    } else {
        s->base_color = rgb(1.0f, 1.0f, 1.0f);
        s->base_color_word = default_base_color_word;
    }
    return true;
}

void inherit_wireframe_color(shape_class* shape)
{
    // An explicit stack: trees read from files may nest without bound.
    list_template<shape_class*> pending;
    if (shape)
        pending.append(shape);
    // The stack is popped from its end, depth first; a shape with its own colour ends the descent,
    // so its whole subtree keeps the colours it has.
    while (pending.count > 0) {
        shape_class* s = pending.unchecked(pending.count - 1);
        pending.remove_last();
        if (!take_inherited_base_color(s))
            continue;
        for (shape_class* child : children(s))
            pending.append(child);
    }
}
