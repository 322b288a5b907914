#pragma once
// The modelling window's commands as the command executor and the menu state
// reach them: the figure's view options and view changes, the quick
// rendering's switches, renaming from the browser, the control bar's layout.
// The views install each at start-up; until then a call does nothing (a
// query answers false or 0).

#include <cstdint>

#include "foundation/installed_hook_template.h"

class figure_class;
class ktwindow_class;
class quickrendering_scene_class;
struct vec3;

// The view options and view changes of a figure (its setters flag the control
// bar, redraw and record the command).
struct figure_view_commands {
    installed_hook_template<void (*)(figure_class*, int32_t unit)> set_unit;
    installed_hook_template<void (*)(figure_class*, bool)> set_relative;
    installed_hook_template<void (*)(figure_class*, bool)> set_snap;
    installed_hook_template<void (*)(figure_class*, bool)> set_grid;
    installed_hook_template<void (*)(figure_class*, bool)> set_large_cursor;
    installed_hook_template<void (*)(figure_class*, bool)> set_multi_handle;
    installed_hook_template<bool (*)(const figure_class*)> is_multi_handle;
    installed_hook_template<void (*)(figure_class*)> toggle_large_point;
    installed_hook_template<bool (*)(const figure_class*)> is_large_point;
    installed_hook_template<void (*)(figure_class*, bool)> set_show_template;
    installed_hook_template<void (*)(figure_class*)> delete_templates;
    // 0 side, 1 top, 2 front, 3 perspective, 4 shared.
    installed_hook_template<void (*)(figure_class*, int32_t layout)> set_view_layout;
    installed_hook_template<int32_t (*)(const figure_class*)> view_layout;
    // Null centre: the view keeps its centre.
    installed_hook_template<bool (*)(figure_class*, const vec3* centre)> shrink;
    installed_hook_template<bool (*)(figure_class*, const vec3* centre)> magnify;
    installed_hook_template<void (*)(figure_class*)> enter_local;
    installed_hook_template<void (*)(figure_class*)> leave_local;
};
inline figure_view_commands figure_view;

// The active figure's cursor plane: 0 YZ, 1 XZ, 2 XY, 3 View.
inline installed_hook_template<void (*)(int32_t plane)> set_cursor_plane;
inline installed_hook_template<bool (*)(figure_class* figure, bool aim_camera)> fit_to_window;

// The quick rendering of a figure.
struct quickrendering_commands {
    installed_hook_template<void (*)(quickrendering_scene_class*, int32_t pane)> toggle_view;
    installed_hook_template<void (*)(quickrendering_scene_class*, bool)> set_show_wireframe;
    installed_hook_template<void (*)(quickrendering_scene_class*, bool)> set_smooth;
    installed_hook_template<void (*)(quickrendering_scene_class*, bool)> set_single_sided;
    installed_hook_template<void (*)(quickrendering_scene_class*, bool)> set_all_lights;
    installed_hook_template<void (*)(quickrendering_scene_class*)> clear_cache;
    installed_hook_template<void (*)(quickrendering_scene_class*)> update_textures;
    installed_hook_template<void (*)(quickrendering_scene_class*)> clear_textures;
};
inline quickrendering_commands quickrendering;

// The figure's modelling window as a platform window, null while it has none.
inline installed_hook_template<ktwindow_class* (*)(figure_class* figure)> modelling_window_of;
// The pane of the figure's modelling window that is current, -1 when none.
inline installed_hook_template<int32_t (*)(figure_class* figure)> current_pane;
// Browser: asks for a new name of the active shape.
inline installed_hook_template<void (*)()> rename_active_shape;
// The control bar lays its items out again (after a preference changed).
inline installed_hook_template<void (*)()> apply_control_bar_layout;

// Program-wide switches of hidden items, read by the modelling window.
inline uint8_t show_time_flag = 0;
inline uint8_t show_hidden_features_flag = 0;
