/*
 * Undoable release of a shape's own surface. The action keeps a shared reference to the surface,
 * so undo can assign the same one back.
 */
#include "scene/undo/tree_edit_actions.h"

#include "scene/child_position.h"
#include "scene/figure_class.h"
#include "scene/keyframe_class.h"
#include "scene/part_class.h"
#include "scene/shape_list.h"

surface_release_action::surface_release_action(shape_class* shape)
    : shape_(shape_specifier::from_shape(shape)), surface_(shape->surface.get())
{
}

void surface_release_action::redo()
{
    // A path that no longer resolves makes both directions do nothing.
    if (shape_class* shape = resolve_shape_specifier(shape_))
        shape->surface.release();
}

void surface_release_action::undo()
{
    if (shape_class* shape = resolve_shape_specifier(shape_))
        shape->surface.assign(surface_.get());
}
