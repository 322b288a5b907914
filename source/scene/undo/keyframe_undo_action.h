#pragma once
// The record of a key frame's deletion or duplication, by its index. Undoing
// and redoing it is left to the motion window's undo (nothing is restored yet).

#include <cstdint>

#include "scene/undo/undo_action_class.h"

class keyframe_undo_action : public undo_action_class {
public:
    enum kind_type : int32_t { deletion = 0, duplication = 1 };

    keyframe_undo_action(kind_type what, int32_t at) : kind(what), index(at) {}
    void redo() override {}
    void undo() override {}

    kind_type kind;
    int32_t index;
};
