#pragma once
// The tool windows' menu commands as the command executor and the menu state
// reach them. Each tool window installs its own at start-up; until then a
// call does nothing (a query answers false or 0).

#include <cstdint>

#include "foundation/installed_hook_template.h"

class figure_class;

// Run-time menu entries, by their offset in their block of ids.
inline installed_hook_template<void (*)(figure_class* figure, int32_t n)> select_camera;
inline installed_hook_template<void (*)(int32_t n)> skin_window_command;
inline installed_hook_template<void (*)(int32_t n)> master_surface_command;
inline installed_hook_template<void (*)(figure_class* figure, int32_t n)> select_motion_group;
inline installed_hook_template<void (*)(int32_t n)> set_surface_plugin_interface;

// The keyboard-shortcut table: true when it took the id.
inline installed_hook_template<bool (*)(uint16_t id)> shortcut_table_command;
// The shortcut window's assignment ids (61000 and above arrive less 1000).
inline installed_hook_template<void (*)(int32_t id)> shortcut_window_command;
// The shortcut window's assignment ids as its menu shows them: -1 for an id
// that is not one of them, else 1 checked and 0 not.
inline installed_hook_template<int32_t (*)(int32_t id)> shortcut_assignment_state;

// Browser pop-up.
inline installed_hook_template<void (*)()> reset_joint_motion;
inline installed_hook_template<void (*)()> reset_all_joint_motions;

// Surface window.
inline installed_hook_template<void (*)(int32_t k)> set_mapping_repeat_x;
inline installed_hook_template<void (*)(int32_t k)> set_mapping_repeat_y;
inline installed_hook_template<int32_t (*)(int32_t id)> pattern_kind_of_command;
inline installed_hook_template<void (*)(int32_t kind)> set_mapping_pattern;
inline installed_hook_template<int32_t (*)(int32_t id)> layer_kind_of_command;
inline installed_hook_template<void (*)(int32_t kind)> set_mapping_layer_kind;

// Camera window.
inline installed_hook_template<void (*)(int32_t k)> set_camera_speed;
inline installed_hook_template<void (*)(int32_t id)> camera_mode_command;
inline installed_hook_template<void (*)(int32_t id)> master_camera_command;
inline installed_hook_template<void (*)(int32_t id)> camera_restore_command;
inline installed_hook_template<void (*)(int32_t id)> camera_object_menu_command;
inline installed_hook_template<void (*)(figure_class* figure)> remove_camera_record;

// Background and distant-light windows.
inline installed_hook_template<void (*)(int32_t k)> select_background_hemisphere;
inline installed_hook_template<void (*)(int32_t k)> select_background_layer;
inline installed_hook_template<void (*)(int32_t k)> set_background_texture;
// The flags of the figure's current background layer: 0 use environment
// mapping, 1 use spherical panorama.
inline installed_hook_template<bool (*)(figure_class* figure, int32_t flag)> background_layer_flag;
inline installed_hook_template<void (*)(figure_class* figure, int32_t flag)> toggle_background_layer_flag;
inline installed_hook_template<void (*)(int32_t k)> select_distant_light;
inline installed_hook_template<void (*)(int32_t k)> set_light_shadow_type;

// Motion window.
inline installed_hook_template<void (*)(int32_t k)> set_motion_repeat;
inline installed_hook_template<void (*)(int32_t k)> set_motion_start;
inline installed_hook_template<void (*)()> set_motion_row_flag_off;
inline installed_hook_template<void (*)()> set_motion_row_flag_on;
// A null name: the name dialog asks.
inline installed_hook_template<void (*)(figure_class* figure, const char* name)> add_motion_group;
inline installed_hook_template<void (*)()> remove_motion_group;
inline installed_hook_template<void (*)()> select_all_motion_rows;
inline installed_hook_template<void (*)()> toggle_stray_key_points;
inline installed_hook_template<void (*)(int32_t k)> set_view_anchor;
// True while the figure's motion window is in sequence mode.
inline installed_hook_template<bool (*)(figure_class* figure)> motion_sequence_mode;
