#include "scene/undo/tree_edit_actions.h"

#include "scene/child_position.h"
#include "scene/figure_class.h"
#include "scene/keyframe_class.h"
#include "scene/part_class.h"
#include "scene/shape_list.h"

shape_link_action::shape_link_action(shape_class* shape, bool created, bool select)
    : shape_(shape), parent_(shape_specifier::from_shape(shape->parent())), position_(child_index(shape)),
      created_(created), select_(select)
{
}

void shape_link_action::keep_selection(const shape_list& selection)
{
    selection_ = shape_specifier_list::from_shapes(selection);
}

void shape_link_action::link()
{
    part_class* parent = as_part(resolve_shape_specifier(parent_));
    if (parent == nullptr)
        return;
    parent->insert_child(shape_.get(), position_ <= parent->child_count() ? position_ : -1);
}

void shape_link_action::unlink()
{
    figure_class* figure = shape_->figure;
    if (figure != nullptr) {
        for (int32_t i = figure->selection.count - 1; i >= 0; --i)
            if (figure->selection.items[i]->is_within(shape_.get()))
                figure->selection.remove_at(i);
        if (figure->selection.count == 0 && shape_->parent() != nullptr)
            figure->selection.append(shape_->parent());
        if (figure->active_shape != nullptr && figure->active_shape->is_within(shape_.get()))
            figure->active_shape = nullptr;
    }
    shape_->unlink();
}

void shape_link_action::redo()
{
    if (created_) {
        link();
        if (select_ && shape_->figure != nullptr)
            shape_->figure->selection.assign_single(shape_.get());
    } else {
        unlink();
    }
}

void shape_link_action::undo()
{
    if (created_) {
        unlink();
        return;
    }
    link();
    figure_class* figure = shape_->figure;
    if (figure == nullptr || selection_.count == 0)
        return;
    shape_list selection;
    for (int32_t i = 0; i < selection_.count; ++i)
        if (shape_class* s = resolve_shape_specifier(selection_.items[i]))
            selection.append(s);
    if (selection.count > 0)
        figure->selection = selection;
}

root_replacement_action::root_replacement_action(figure_class* figure, part_class* old_root, part_class* new_root)
    : figure_(figure), old_root_(old_root), new_root_(new_root)
{
}

namespace {

void make_root(figure_class* figure, part_class* root)
{
    figure->camera_joint = nullptr;
    figure->active_shape = root;
    figure->selection.assign_single(root);
    figure->root_part.assign(root);
}

}  // namespace

void root_replacement_action::redo()
{
    make_root(figure_, new_root_.get());
}

void root_replacement_action::undo()
{
    make_root(figure_, old_root_.get());
}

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

sweep_change_action::sweep_change_action(shape_class* shape, shape_modification_class* other)
    : shape_(shape_specifier::from_shape(shape)), other_(other)
{
}

void sweep_change_action::trade()
{
    shape_class* shape = resolve_shape_specifier(shape_);
    if (shape == nullptr)
        return;
    shared_pointer_template<shape_modification_class> current(shape->sweep.get());
    shape->sweep.assign(other_.get());
    other_.assign(current.get());
}
