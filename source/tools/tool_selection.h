#pragma once
// Choosing the figure's tool by a Tools command, the return to the selection
// tool, and the makers of the tools that are built in their own files.

#include <cstdint>

class figure_class;

// Makes the tool of a Tools id for the figure (the active one); keep: Z or
// Ctrl was held, the tool stays after each use.
using tool_maker = void (*)(figure_class* figure, uint16_t id, bool keep);

// Enters the maker of the tool ids first to last (null takes them out). An id
// that names no tool is 414. Ids without a maker are accepted and change nothing.
void set_tool_maker(uint16_t first, uint16_t last, tool_maker maker);

// A Tools command with the modifier bits (the executor's select_tool):
// makes the tool or performs the edit on the active figure; nothing without
// one. An id that is no Tools command is 940.
void select_tool_command(uint16_t id, int32_t modifier_bits);

// Tools > OK (the model's finish_tool): the saved tool comes back, or the
// selection tool replaces any other; mapping mode ends.
void finish_current_tool(figure_class* figure);

// The tools' idle step for every open figure (the window idle tick's
// tool_idle): a clear of the history asked from another thread, then the
// current tool's idle with the modifier bits.
void idle_tools(uint32_t modifier_bits);

// Installs the above, Edit > Undo and Redo and Tools > OK from the keys into
// their seams; at start-up.
void install_tool_commands();
