#pragma once
// Cuts that insert a control point (or a mesh vertex) without changing the
// shape's form: a Bezier segment split by de Casteljau's construction, the
// neighbours' handles shortened to match. The scissors and the undo of their
// cuts use them.

#include <cstdint>

class line_class;
class polygon_mesh_class;

// A new point on segment a (from point a to a + 1, the last segment of a
// closed line ending at point 0) at t, inserted after point a. Nothing for a
// t outside [0, 1] or a segment the line does not have; on an error the two
// neighbours are put back as they were.
void insert_point_at(line_class* line, int32_t a, float t);
// The cut of one line, recorded.
void cut_line(line_class* line, int32_t a, float t);
// The same cut in every line of the line's surface part, recorded; nothing
// when a line of the part is too short for segment a.
void cut_surface_part(line_class* line, int32_t a, float t);
// A vertex at t between vertices a and b takes the edge's place in the edge
// list (two edges) and in every face that has the edge.
void split_mesh_edge(polygon_mesh_class* mesh, int32_t a, int32_t b, float t);
