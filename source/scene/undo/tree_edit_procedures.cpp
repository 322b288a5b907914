/*
 * Helpers shared by the tree-edit undo actions: linking a shape at a recorded path, restoring the
 * selection from paths, clearing the figure's pointers into a subtree, and repainting.
 */
#include "scene/undo/tree_edit_procedures.h"

#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/shape_list.h"
#include "scene/shape_specifier.h"
#include "scene/shape_specifier_list.h"
#include "scene/tree_links.h"

bool insert_shape_at_path(const shape_specifier& path, shape_class* shape)
{
    // Positions count from 1. For path {2, 3} the parent path is {2}, and the shape is inserted at
    // child index 2.
    if (path.count == 0 || path.items[path.count - 1] < 1)
        return false;
    shape_specifier parent_path(path.figure);
    for (int32_t i = 0; i + 1 < path.count; ++i)
        parent_path.append(path.items[i]);
    part_class* parent = as_part(resolve_shape_specifier(parent_path));
    const int32_t position = path.items[path.count - 1];
    // With 4 children, position 5 appends and position 6 fails.
    if (parent == nullptr || position > parent->child_count() + 1 || !parent->accepts_child(shape))
        return false;
    parent->insert_child(shape, position - 1);
    return true;
}

void restore_selection(figure_class* figure, const shape_specifier_list& paths)
{
    figure->selection = shape_list::from_specifiers(paths);
}

void forget_subtree(figure_class* figure, const shape_class* shape)
{
    figure->clear_pick_lists();
    figure->selection.remove_within(shape);
    figure->forget_shapes_within(shape);
}

void redraw_figure(figure_class* figure)
{
    if (figure->figure_window)
        figure->figure_window->redraw();
}
