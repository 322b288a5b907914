#pragma once
// The process-wide integers that shape the acceleration grid, read by every
// grid build and set through the rendering interface.

#include <cstdint>

enum grid_tunable : int32_t {
    grid_minimum_cells = 0,    // least cell count on a grid's longest axis (5)
    grid_maximum_cells = 1,    // most cell count on a grid's longest axis (11)
    grid_search_depth = 2,     // levels of finer grids searched for crowded cells (20)
    grid_initial_threshold = 3,  // a list with more elements than this is crowded (20)
    grid_threshold_step = 4,   // added to the threshold per refined cell below the top grid (2)
};

int32_t get_grid_tunable(grid_tunable which);
void set_grid_tunable(grid_tunable which, int32_t value);
// Puts all five back to their defaults.
void reset_grid_tunables();
