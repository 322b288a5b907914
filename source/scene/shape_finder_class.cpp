#include "scene/shape_finder_class.h"

#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/shape_walk.h"

shape_class* shape_finder_class::find()
{
    for (int32_t i = 0; i < open_figure_list.count; ++i) {
        figure_class* figure = open_figure_list[i];
        shape_class* found = nullptr;
        walk_subtree(static_cast<shape_class*>(figure->root_part.get()), [&](shape_class* shape) {
            if (!found && accepts(shape))
                found = shape;
            return found == nullptr;
        });
        if (found)
            return found;
    }
    return nullptr;
}
