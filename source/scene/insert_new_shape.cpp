#include "scene/insert_new_shape.h"

#include "scene/cursor_hide_scope.h"
#include "scene/figure_class.h"
#include "scene/inherit_wireframe_color.h"
#include "scene/insert_shape.h"
#include "scene/part_class.h"
#include "scene/quickrendering_object_class.h"
#include "scene/refresh_after_edit.h"
#include "scene/sentinel_class.h"
#include "scene/tree_links.h"
#include "scene/world_matrices.h"

namespace {

// The shape the new one goes after.
shape_class* insertion_place(figure_class* figure, const shape_class* shape)
{
    shape_class* p = figure->first_selected();
    // Nothing selected: the new shape goes last into the root part.
    if (p == nullptr)
        p = figure->root_part.get();
    if (is_empty_part(p) || p == figure->root_part.get())
        p = p->child_ring_head()->previous_sibling();
    // Only lines go into curved-surface parts, only master surfaces into the master-surface part.
    if (!shape->is_line() && p->parent() != nullptr && p->parent()->is_surface_part())
        p = p->parent();
    if (!shape->is_master_surface() && p->parent() != nullptr && is_master_surface_part(p->parent()))
        p = p->parent();
    return p;
}

}  // namespace

void insert_new_shape(shape_class* shape)
{
    figure_class* figure = shape->figure;
    cursor_hide_scope hidden(figure);
    insert_shape(shape, insertion_place(figure, shape), insert_after);
    inherit_wireframe_color(shape);
    transform_shape(shape, shape_view_matrix(shape).inverse(), frame_own);
    shape->quickrendering_object.delete_owned_object();
    figure->selection.assign_single(shape);
    figure->active_shape = shape;
    refresh_after_edit(true);
    shape->select_all_points(false, true);
    if (figure->figure_window)
        figure->figure_window->invalidate_panes(-1);
}
