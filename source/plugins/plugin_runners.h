#pragma once
// Running one registered component on the active figure, from its menu
// entry, a shortcut (by id) or the scene interface's exports and imports.
// Every run loads the module for its span, checks the interface version,
// takes the component (resident, or made for the run), does its kind's work
// with undo recording suspended and reports its errors once.

#include <cstdint>
#include <string>
#include <vector>

class figure_class;
class stream_class;

void run_exporter(int32_t index);
void run_importer(int32_t index);
void run_creator(int32_t index, int32_t modifier_bits);
void run_modifier(int32_t index, int32_t modifier_bits);
void run_command_plugin(int32_t index);
void run_figure_plugin(int32_t index);
void run_browser_plugin(int32_t index);
void run_rendering_image_plugin(int32_t index);
// The active image box's picture, filtered in place; no active box: nothing.
void run_image_box_plugin(int32_t index);
// target: -1 automatic, 0 the selected shape, 1 the distant light, 2 the camera.
void run_attribute(int32_t index, int32_t modifier_bits, int32_t target);
// No list holds the id: nothing happens.
void run_plugin_by_id(int32_t id, int32_t modifier_bits);

// The scene interface's exports and imports by component id: every entry
// with the id, in list order, over the figure and the open stream.
void export_with_plugin(figure_class* figure, int32_t id, stream_class& stream);
void import_with_plugin(figure_class* figure, int32_t id, stream_class& stream);

// What the plug-in command dispatch calls, by list and index.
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

// The dispatch's calls, "runner index [bits [sub]]" per call, oldest first
// ("importer 0", "custom_info 2 4 1"): what the menus reached.
const std::vector<std::string>& plugin_run_log();
void clear_plugin_run_log();
