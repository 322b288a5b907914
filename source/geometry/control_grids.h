#pragma once
// Grids of points that shapes hand out as their mesh grid: a sphere sampled
// by parallels and meridians, and a surface sampled through its control net.

#include <cstdint>

struct mat4;
class mesh_class;

// r + 1 rows from pole to pole (the pole on the local y axis), c columns
// around, closed along the columns; each point carried by the matrix.
// Counts below 1 count as 1.
void sphere_control_grid(const mat4& matrix, int32_t r, int32_t c, mesh_class& out);

// a + 1 rows (a when the net closes across) by b + 1 columns (b when it
// closes along) sampled from a bicubic control net; each sample blends the
// two completions of its patch. Counts below 1 count as 1.
void sample_control_net(const mesh_class& net, int32_t a, int32_t b, mesh_class& out);
