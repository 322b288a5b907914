#pragma once
// Sweeping a line object along the figure's control-point memory: the line
// and one copy per further path point, each moved and turned from one path
// point to the next, become the lines of a new surface part, as one undo step.

#include "foundation/mat4.h"
#include "foundation/vec3.h"

class control_point_class;
class control_point_list;
class line_class;

// The path frame at point i: its position, the direction between the two
// tangents, and the unit incoming and outgoing tangents (zero at the open
// ends; a tangent of no finite length stays as it is).
void path_frame_at(const control_point_list& path, int32_t i, vec3& position, vec3& direction, vec3* in,
                   vec3* out);
// Every control point of the line takes the lateral handles of the path
// point (carried by the matrix), moved to the control point.
void set_lateral_handles_from_path(line_class* line, const control_point_class& path_point, const mat4& matrix);
// Shortens the lateral out (or in) handles on the inner side of a bend at P
// (own: the path's handle there, far: the other end's), lengthens the outer ones.
void adjust_lateral_handle_lengths(const vec3& p, const vec3& own, const vec3& far, control_point_list& points,
                                   bool out);
// Widens the section across the corner's bisector so that the tube keeps its width.
mat4 corner_scaling_matrix(const vec3& p, const vec3& in, const vec3& out);

void sweep_along_memory(const control_point_list& path, line_class* line);
