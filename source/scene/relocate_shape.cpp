#include "scene/relocate_shape.h"

#include "foundation/errors.h"
#include "scene/figure_class.h"
#include "scene/shape_class.h"
#include "scene/tree_links.h"

namespace {

const shape_class* root_of(const shape_class* shape)
{
    while (shape->parent() != nullptr)
        shape = shape->parent();
    return shape;
}

}  // namespace

bool relocate_shape(figure_class* figure, shape_class* shape, shape_class* place)
{
    shape_class* new_parent = place != nullptr ? place->parent() : nullptr;
    bool allowed = shape != nullptr && new_parent != nullptr && shape->parent() != nullptr &&
                   root_of(shape) == root_of(place) && !would_enclose(shape, new_parent) &&
                   !is_master_surface_part(shape) && new_parent->accepts_child(shape) &&
                   !(is_master_surface_part(shape->parent()) && !is_master_surface_part(new_parent));
    if (!allowed) {
        beep_error();
        return false;
    }
    if (place != shape)
        move_shape_before(shape, place);
    if (figure != nullptr) {
        figure->set_modified(false);
        if (figure->figure_window)
            figure->figure_window->redraw();
    }
    return true;
}
