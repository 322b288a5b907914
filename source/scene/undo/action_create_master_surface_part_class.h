#pragma once
// The master-surface part made to hold a first master surface.

#include <cstdint>

#include "foundation/memory_stream_class.h"
#include "scene/shape_specifier_list.h"
#include "scene/undo/undo_action_class.h"

class figure_class;
class part_class;
class shape_list;

class action_create_master_surface_part_class : public undo_action_class {
public:
    // Made after the part was added as the root part's last child.
    action_create_master_surface_part_class(figure_class* figure, part_class* part, const shape_list& saved,
                                            bool select);
    void redo() override;
    void undo() override;

private:
    figure_class* figure_;
    shape_specifier_list selection_;
    memory_stream_class snapshot_;
    uint8_t select_;
};
