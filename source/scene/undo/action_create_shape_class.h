#pragma once
// A shape made and linked into the tree: undo takes it out, redo reads it
// back from its record into the same place.

#include <cstdint>

#include "foundation/memory_stream_class.h"
#include "scene/shape_specifier.h"
#include "scene/shape_specifier_list.h"
#include "scene/undo/undo_action_class.h"

class figure_class;
class shape_class;
class shape_list;

class action_create_shape_class : public undo_action_class {
public:
    // Made after the shape was linked; saved is the selection before the operation.
    action_create_shape_class(figure_class* figure, shape_class* shape, const shape_list& saved, bool select);
    // The same with the shape's path worked out by the caller. Without a
    // saved selection undo keeps the selection it finds: of several shapes
    // made in one step, only the one undone first restores it, while every
    // path of the tree it was taken in still resolves.
    action_create_shape_class(figure_class* figure, shape_class* shape, shape_specifier path,
                              const shape_list* saved, bool select);
    void redo() override;
    void undo() override;

private:
    figure_class* figure_;
    memory_stream_class snapshot_;
    shape_specifier path_;
    shape_specifier_list selection_;
    uint8_t restores_selection_;
    uint8_t select_;
};
