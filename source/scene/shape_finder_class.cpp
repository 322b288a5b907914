/*
 * Searches for the first shape that accepts approves: find goes through the open figures in list
 * order and asks find_in_figure, which starts find_in_tree at the figure's root part. The walk
 * itself belongs to walk_subtree.
 */
#include "scene/shape_finder_class.h"

#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/shape_walk.h"

shape_class* shape_finder_class::find()
{
    for (int32_t i = 0; i < open_figure_list.count; ++i)
        if (shape_class* found = find_in_figure(open_figure_list[i]))
            return found;
    return nullptr;
}

shape_class* shape_finder_class::find_in_figure(figure_class* figure)
{
    return find_in_tree(static_cast<shape_class*>(figure->root_part.get()));
}

shape_class* shape_finder_class::find_in_tree(shape_class* root)
{
    shape_class* found = nullptr;
    walk_subtree(root, [&](shape_class* shape) {
        if (!found && accepts(shape))
            found = shape;
        // Returns true while nothing has been found; the first accepted shape makes it return
        // false, which tells the walk to stop.
        return found == nullptr;
    });
    return found;
}
