#pragma once
// A shape merged into the tree after another (pasted, or made by an extrusion).

#include "foundation/memory_stream_class.h"
#include "scene/shape_specifier.h"
#include "scene/shape_specifier_list.h"
#include "scene/undo/undo_action_class.h"

class figure_class;
class shape_class;
class shape_list;

class action_merge_shape_class : public undo_action_class {
public:
    // Made after the shape was added; target is the shape it was placed after,
    // null for a first child or a place the figure chose.
    action_merge_shape_class(figure_class* figure, shape_class* shape, shape_class* target,
                             const shape_list& saved);
    void redo() override;
    void undo() override;

private:
    figure_class* figure_;
    shape_specifier path_;
    shape_specifier target_path_;
    bool has_target_;
    shape_specifier_list selection_;
    memory_stream_class snapshot_;
};
