#pragma once
// The repeat command's record: the last Move or Copy transformation, applied
// again by Repeat.

#include <cstdint>

#include "foundation/mat4.h"

class figure_class;
struct command_state_buffer;

class repeat_class {
public:
    enum : int32_t {
        nothing = 0,  // no transformation to repeat
        moved = 1,    // the last one moved the selection
        copied = 2,   // it copied the selection
    };

    mat4 transformation;
    figure_class* figure;
    int32_t kind = nothing;

    explicit repeat_class(figure_class* owner) : figure(owner) {}

    // Stores the kind and raises the tool box's refresh flag (its Repeat
    // button shows whether a repeat is possible).
    void set_kind(int32_t new_kind);
    // Replays the last transformation n times; with a state buffer only sets
    // whether it can. More than 1,000 rounds raise 414 and change nothing.
    // Built with the editing tools.
    void repeat(command_state_buffer* state, int32_t n);
};
