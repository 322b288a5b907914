#pragma once
// The program-wide preferences: display colours and switches of the modelling
// window, the OpenGL choices and the values new figures start from. Read by
// every layer; the preference stream fills them at start-up and stores them
// at shutdown, the Preferences dialogs and plug-ins change them.

#include <cstdint>

#include "foundation/rgb.h"
#include "foundation/string_class.h"

struct preference_values_record {
    int32_t unit = 0;               // unit index of new figures
    uint8_t grid = 0;               // new figures show the grid
    uint8_t sticky_mouse = 0;       // "Sticky Mouse": drags may outlive the button's release
    uint8_t draw_dib = 1;           // images drawn through DrawDib
    uint8_t copy_swap = 1;          // OpenGL "Backing Store": buffer swaps may copy
    uint8_t menu_column_break = 1;  // OpenGL "Break Menu": long menus break into columns
    // The control bar's groups: Coordinates, Distance, Dot, Unit, Relative,
    // Snap, Grid, Large Cursor, Cursor Plane, View Mode, Local/Global,
    // Numeric, Template, Multi-handle, Large Point.
    uint8_t control_bar_items[15] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // The modelling window's drawing colours and switches.
    rgb background_color{1.0f, 1.0f, 1.0f};
    rgb active_wireframe{0.0f, 0.0f, 0.0f};
    rgb modify_wireframe{0.0f, 0.0f, 0.0f};
    rgb inactive_wireframe{0.85f, 0.85f, 0.85f};
    rgb active_control_points{0.0f, 0.0f, 0.0f};
    rgb inactive_control_points{1.0f, 0.25f, 0.25f};
    rgb ruler_color{0.0f, 0.0f, 0.0f};
    rgb x_axis_color{0.9f, 0.9f, 0.9f};
    rgb y_axis_color{0.9f, 0.9f, 0.9f};
    rgb z_axis_color{0.9f, 0.9f, 0.9f};
    rgb major_grid_color{0.9f, 0.9f, 0.9f};
    rgb minor_grid_color{0.95f, 0.95f, 0.95f};
    rgb current_color{1.0f, 0.0f, 0.0f};  // the colour window's current colour
    rgb divider_color{0.0f, 0.0f, 0.0f};
    int32_t colored_wireframe = 0;   // "Colored Wireframe": 0 Off, 1 Off (MODIFY), 2 On
    uint8_t vertex_array = 1;        // OpenGL "Vertex Array"
    uint8_t cache_line_objects = 1;  // "Cache Line Objects"
    uint8_t draw_without_back_buffer = 1;
    uint8_t alternate_cursor = 0;  // "Cursor": White
    uint8_t hidden_menu_items = 0;
    // A rubber band dragged back and forth opens the modelling window's menu.
    uint8_t menu_gesture = 0;
    // With the language resource module in use, menu texts take the "(&N)" form.
    uint8_t localized_access_key = 1;

    // OpenGL settings.
    uint8_t accelerator = 1;
    int32_t cursor_mode = 0;  // 0 back buffer, 1 front buffer, 2 feedback
    // 0 from the back buffer, 1 RGB, 2 BGR, 3 RGBA, 4 BGRA system buffer, 5 offscreen.
    int32_t scroll_mode = 4;
    int32_t texture_format = 3;  // 0 RGB, 1 BGR, 2 RGBA, 3 BGRA; for the run only

    // Document and menu switches.
    uint8_t backward_compatible_file = 1;  // documents keep the older forms (writer flag 0x20)
    uint8_t add_preview_image = 1;
    uint8_t cross_up_menu = 0;
    uint8_t image_cache = 0;         // the switch offered to plug-ins
    int32_t menu_state_switch = 0;   // toggled by its menu command
    int32_t kept_int = 0;            // read and written back, used by nothing
    int32_t kept_flags = 0x100;      // flag bits 0x4-0x20 and 0x100, read and written back
    string_class rendering_servers;  // the More Rendering Options dialog's servers box
    string_class stored_text;        // offered to plug-ins
    int32_t stored_number = 0;       // offered to plug-ins; lives for the run only
};

inline preference_values_record preference_values;

// The colour of a member tag of the stored preferences (1 to 13), null for another.
inline rgb* preference_color_of_tag(preference_values_record& values, int32_t tag)
{
    rgb* colors[] = {nullptr,
                     &values.current_color,
                     &values.background_color,
                     &values.active_wireframe,
                     &values.inactive_wireframe,
                     &values.ruler_color,
                     &values.x_axis_color,
                     &values.y_axis_color,
                     &values.z_axis_color,
                     &values.major_grid_color,
                     &values.minor_grid_color,
                     &values.active_control_points,
                     &values.inactive_control_points,
                     &values.modify_wireframe};
    return tag >= 1 && tag <= 13 ? colors[tag] : nullptr;
}
