#pragma once
// Applying a transformation to the selection (or to its selected control
// points), the update after it, and Move > Clear and Cancel Transformation.

#include <cstdint>

#include "foundation/installed_hook_template.h"
#include "foundation/vec3.h"

class figure_class;
class shape_list;
struct command_state_buffer;
struct mat4;

// matrix is in the figure's view space. Records one move (Move commands on
// whole shapes), sets the repeat record, refreshes and tells the plug-ins.
void transform_selection(figure_class* figure, int32_t command, const mat4& matrix);
// Copy commands: the copies' cached objects and the motion window; Move
// commands: the edit update; others (Clear, Cancel, repeat): surface parts.
void refresh_after_transform(figure_class* figure, int32_t command, const shape_list& shapes);

// With a buffer only the command's state.
void clear_transformation(command_state_buffer* state, figure_class* figure);
void cancel_transformation(command_state_buffer* state, figure_class* figure);

// The numbers of Move > Special, kept for the program run.
struct trans_dialog_values {
    float rotate[3] = {0, 0, 0};  // degrees
    float scale[3] = {1, 1, 1};
    float translate[3] = {0, 0, 0};  // display units
};
trans_dialog_values& remembered_trans_values();
// Shows the Transformation dialog over the values; false when cancelled.
// The dialog installs it; until then Special is cancelled.
inline installed_hook_template<bool (*)(trans_dialog_values& values)> show_trans_dialog;

// Move or Copy > Special at the centre: true when the user confirmed.
bool run_special_transformation(figure_class* figure, int32_t command, const vec3& centre);
