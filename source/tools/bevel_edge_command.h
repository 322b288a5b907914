#pragma once
// Modify > Round Edge and Bevel Edge on a line of a curved surface: the line
// is doubled and the copies move apart toward the neighbouring lines.

class figure_class;
class line_class;
struct command_state_buffer;

// With a state buffer only its enabled byte is set when the command applies,
// and the answer is false. Otherwise the command runs: unless skip_dialog,
// the Radius dialog edits radius (display units) first; true when the edge
// was cut.
bool bevel_edge_command(command_state_buffer* state, figure_class* figure, line_class* line, bool round,
                        float* radius, bool skip_dialog);

// The Radius dialog: true on OK with the edited value in radius.
bool ask_radius(float* radius);
