#pragma once
// The preference values the program reads below the preferences dialog (the
// scene model, the platform windows). The preferences reader and writer fill
// and store them.

#include <cstdint>

#include "foundation/rgb.h"

struct preference_values_record {
    int32_t unit = 0;  // unit index of new figures
    uint8_t grid = 0;  // new figures show the grid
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
    rgb divider_color{0.0f, 0.0f, 0.0f};
    int32_t colored_wireframe = 0;     // "Colored Wireframe": 0 Off, 1 Off (MODIFY), 2 On
    uint8_t vertex_array = 1;          // OpenGL "Vertex Array"
    uint8_t cache_line_objects = 1;    // "Cache Line Objects"
    uint8_t draw_without_back_buffer = 1;
    uint8_t alternate_cursor = 0;
    uint8_t hidden_menu_items = 0;
};

inline preference_values_record preference_values;
