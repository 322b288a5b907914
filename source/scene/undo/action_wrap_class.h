#pragma once
// A shape wrapped into a new part that now encloses it.

#include <cstdint>

#include "scene/shape_specifier.h"
#include "scene/shape_specifier_list.h"
#include "scene/undo/undo_action_class.h"

class figure_class;
class part_class;
class shape_list;

class action_wrap_class : public undo_action_class {
public:
    // Made after wrapping; saved is the selection before the operation.
    action_wrap_class(figure_class* figure, part_class* part, const shape_list& saved);
    void redo() override;
    void undo() override;

private:
    figure_class* figure_;
    shape_specifier part_path_;
    shape_specifier_list selection_;
    int32_t part_type_;
};
