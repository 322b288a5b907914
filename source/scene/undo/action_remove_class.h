#pragma once
// A shape taken out of the tree: undo reads it back from its record into its
// old place, redo takes it out again.

#include "foundation/memory_stream_class.h"
#include "scene/shape_specifier.h"
#include "scene/shape_specifier_list.h"
#include "scene/undo/undo_action_class.h"

class figure_class;
class shape_class;
class shape_list;

class action_remove_class : public undo_action_class {
public:
    // Made while the shape is still in the tree.
    action_remove_class(figure_class* figure, shape_class* shape, const shape_list& saved);
    void redo() override;
    void undo() override;

private:
    figure_class* figure_;
    shape_specifier path_;
    shape_specifier_list selection_;
    memory_stream_class snapshot_;
};

// The whole tree replaced by a new empty root part (the root part itself was
// deleted).
class action_remove_all_class : public undo_action_class {
public:
    // Made before the root part is replaced.
    explicit action_remove_all_class(figure_class* figure);
    void redo() override;
    void undo() override;

private:
    figure_class* figure_;
    memory_stream_class snapshot_;
};
