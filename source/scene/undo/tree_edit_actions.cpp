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
    if (shape_class* shape = resolve_shape_specifier(shape_))
        shape->surface.release();
}

void surface_release_action::undo()
{
    if (shape_class* shape = resolve_shape_specifier(shape_))
        shape->surface.assign(surface_.get());
}

keyframe_owner_action::keyframe_owner_action(figure_class* figure, int32_t index) : figure_(figure), index_(index)
{
    if (index >= 0 && index < figure->keyframes.count())
        if (part_class* owner = figure->keyframes.keyframes.items[index]->owner)
            owner_ = shape_specifier::from_shape(owner);
}

void keyframe_owner_action::redo()
{
    if (index_ >= 0 && index_ < figure_->keyframes.count())
        figure_->keyframes.keyframes.items[index_]->owner = nullptr;
}

void keyframe_owner_action::undo()
{
    if (index_ >= 0 && index_ < figure_->keyframes.count() && owner_.figure != nullptr)
        figure_->keyframes.keyframes.items[index_]->owner = as_part(resolve_shape_specifier(owner_));
}
