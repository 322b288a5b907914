#pragma once
// Tools > Memory: the figure keeps one line's points in world coordinates and
// lays them onto other lines (Apply, Append) or sweeps along them (Sweep).
// The commands reach the executor and the tool box through the hooks of
// tool_commands.h; with a state buffer each only says whether it applies.

// Installs memory_store, memory_apply, memory_append and memory_sweep.
void install_memory_commands();
