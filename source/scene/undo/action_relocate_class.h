#pragma once
// A shape moved to another place in the tree, keeping its place in the world.

#include "scene/shape_specifier.h"
#include "scene/shape_specifier_list.h"
#include "scene/undo/undo_action_class.h"

class figure_class;
class shape_class;

class action_relocate_class : public undo_action_class {
public:
    // Made after the move: the shape stands at its new place.
    action_relocate_class(figure_class* figure, const shape_specifier& old_path, shape_class* shape);
    void redo() override;
    void undo() override;

private:
    figure_class* figure_;
    shape_specifier_list selection_;
    shape_specifier old_path_;
    shape_specifier new_path_;
};

// Moves the shape at path from to the place path to names (resolved with the
// shape taken out), keeping its world position. False, with nothing changed,
// when from leads to no shape with a parent or to no longer names a place.
bool move_shape_between_paths(figure_class* figure, const shape_specifier& from, const shape_specifier& to);
