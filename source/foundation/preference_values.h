#pragma once
// The preference values the program reads below the preferences dialog (the
// scene model, the platform windows). The preferences reader and writer fill
// and store them.

#include <cstdint>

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
};

inline preference_values_record preference_values;
