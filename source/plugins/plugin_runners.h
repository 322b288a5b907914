#pragma once
// Starting a registered component from its menu entry. Until the plug-in
// host loads modules, a runner only notes its call (the run log) so that
// menus and commands can be seen reaching it.

#include <cstdint>
#include <string>
#include <vector>

class figure_class;
class stream_class;

void run_exporter_entry(int32_t index);
void run_importer_entry(int32_t index);
void run_creator_entry(int32_t index, int32_t modifier_bits);
void run_modifier_entry(int32_t index, int32_t modifier_bits);
// sub: the two low bits of the chosen id (0 to 3).
void run_custom_info_entry(int32_t index, int32_t modifier_bits, int32_t sub);
void run_plugin_command_entry(int32_t index, int32_t modifier_bits);
void run_image_box_entry(int32_t index, int32_t modifier_bits);
void run_figure_popup_entry(int32_t index, int32_t modifier_bits);
void run_browser_entry(int32_t index, int32_t modifier_bits);
void run_image_window_entry(int32_t index, int32_t modifier_bits);

// The scene interface's exports and imports by component id: every entry
// with the id, in list order, over the figure and the open stream.
void export_with_plugin(figure_class* figure, int32_t id, stream_class& stream);
void import_with_plugin(figure_class* figure, int32_t id, stream_class& stream);

// "runner index [bits [sub]]" per call, oldest first ("importer 0",
// "custom_info 2 4 1").
const std::vector<std::string>& plugin_run_log();
void clear_plugin_run_log();
