#pragma once
// What the scene interface reaches above the interfaces: the clipboard's Cut
// and the current tool's Select All. The shell and the tools install them at
// start-up; until then a call does nothing (Cut answers false).

#include <cstdint>

#include "foundation/installed_hook_template.h"

class figure_class;
class line_class;
struct mat4;

// Copies the figure's selection to the clipboard and, when copied, deletes it.
inline installed_hook_template<bool (*)(figure_class* figure)> cut_selection_to_clipboard;
// The Select All operation of the figure's current tool, performed.
inline installed_hook_template<void (*)(figure_class* figure)> select_all_shapes;

// The control-point memory's commands on the figure: 0 Memory, 1 Apply,
// 2 Append, 3 Sweep.
inline installed_hook_template<void (*)(figure_class* figure, int32_t which)> scene_memory_command;

// The figure's document saves itself to the path and takes it as its own:
// false when that failed or there is no document.
inline installed_hook_template<bool (*)(figure_class* figure, const char* path)> save_document_to;
// Hands a menu command to the figure's document's command routing: true
// when a handler took it.
inline installed_hook_template<bool (*)(figure_class* figure, int32_t command)> route_document_command;

// The editing tools' routines behind the editing commands, performed (no
// command-state buffer): a Move or Copy command's transformation of the
// selection (matrix in the view's frame; it sets the repeat record), Move >
// Clear, an operation of the figure's current tool, and rounding or
// bevelling the edge of a surface part at a line (radius in display units;
// false when the line cannot be cut).
inline installed_hook_template<void (*)(figure_class* figure, int32_t command, const mat4& matrix)>
    apply_transform_command;
inline installed_hook_template<void (*)(figure_class* figure)> clear_transformation_command;
enum tool_operation : int32_t {
    tool_iron,
    tool_smooth,
    tool_unsmooth,
    tool_degenerate,
    tool_reverse,
    tool_switch,
    tool_convert,
    // Ctrl+M, the "next" variant: enter the Modify Control Points mode, or
    // step to the next point in it.
    tool_modify_control_points,
};
inline installed_hook_template<void (*)(figure_class* figure, int32_t operation, const int32_t* divisions,
                                        bool alternative)>
    run_tool_operation;
inline installed_hook_template<bool (*)(figure_class* figure, line_class* line, bool round, float radius)>
    round_or_bevel_surface_line;

// Makes the Part menu's creation commands (interface_commands.h) run in the
// scene interface's creation session.
void install_scene_creation_commands();
