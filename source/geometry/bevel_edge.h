#pragma once
// Bevel and round edge: the line of a surface part is doubled and the two copies
// move apart toward the neighbouring lines; the round form sets the lateral
// handles between the copies so that the surface rounds the corner.

#include <cstdint>

class line_class;

// The previous and next lines around the line in its surface part (across the
// ring head when the part is closed), when the edge can be cut there.
bool bevel_neighbours(line_class* line, line_class** previous, line_class** next);
// Side 0: the neighbour comes before the line; side 1: after it.
bool edge_is_bevelable(const line_class* line, const line_class* neighbour, int32_t side);
// The whole applicability test of the command.
bool line_edge_is_bevelable(line_class* line);

// Moves the line's points by radius (display units) toward the neighbour's points.
void move_line_toward(line_class* line, const line_class* neighbour, float radius, bool round, int32_t side);
// The geometric step; the line must be bevelable.
void bevel_line(line_class* line, bool round, float radius);
// The step when the edge can be cut, then the part redrawn; false when it cannot.
bool bevel_line_edge(line_class* line, bool round, float radius);
