/*
 * Drops each edited shape's cached rendering object, using the parent instead for a line inside a
 * surface part, then redraws the figure's window when it has one.
 */
#include "scene/update_shapes_after_edit.h"

#include "scene/drop_cached_objects.h"
#include "scene/figure_class.h"
#include "scene/shape_class.h"
#include "scene/shape_list.h"

void update_shapes_after_edit(figure_class* figure, const shape_list& shapes)
{
    for (shape_class* shape : shapes)
        drop_cached_object(shape->is_in_surface_part() ? shape->parent() : shape);
    if (figure != nullptr && figure->figure_window)
        figure->figure_window->redraw();
}
