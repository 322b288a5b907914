/*
 * Converts between a shape and its child positions below a root. between climbs from the shape to
 * the root and reverses what it collects, and resolve walks back down.
 */
#include "scene/shape_path.h"

#include "scene/child_position.h"
#include "scene/part_class.h"

#include <algorithm>

shape_path shape_path::between(const shape_class* root, const shape_class* shape)
{
    shape_path path;
    const shape_class* s = shape;
    for (; s && s != root; s = s->parent())
        path.steps.push_back(child_index(s));
    // Reaching null means the climb passed the top without meeting root, or shape was null; either
    // way the path is returned unset.
    if (!s || !shape) {
        path.steps.clear();
        return path;
    }
    std::reverse(path.steps.begin(), path.steps.end());
    path.set = true;
    return path;
}

shape_class* shape_path::resolve(shape_class* root) const
{
    if (!set)
        return nullptr;
    shape_class* s = root;
    for (int32_t index : steps) {
        if (!s)
            break;
        s = child_at(as_part(s), index);
    }
    return s;
}
