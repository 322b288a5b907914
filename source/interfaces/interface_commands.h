#pragma once
// What the command executor and the menu state reach of the host interface
// layer. Installed by the layer at start-up; until then a call does nothing
// (a query leaves the buffer greyed).

#include <cstdint>

#include "foundation/installed_hook_template.h"

class figure_class;
class repeat_class;
struct command_state_buffer;

// The figure's repeat object: with a buffer only whether a repeat is
// possible; without one the last transformation again, count times.
inline installed_hook_template<void (*)(repeat_class* repeat, command_state_buffer* state, int32_t count)>
    repeat_transformation;

// A creation session of the scene interface over the figure: shapes begun
// and ended in it make one undo step.
struct scene_creation_commands {
    installed_hook_template<void (*)(figure_class*)> begin_creating;
    installed_hook_template<void (*)(figure_class*, const char* name)> begin_part;
    installed_hook_template<void (*)(figure_class*)> end_part;
    installed_hook_template<void (*)(figure_class*)> end_creating;
};
inline scene_creation_commands scene_creation;
