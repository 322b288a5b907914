#pragma once
// Small routines that editing, the converters and the renderer share around
// the per-kind geometry of shapes.

#include <vector>

#include "foundation/mat4.h"

class control_point_class;
class control_point_list;
class line_class;
class shape_class;
class skin_binding_list;
class texture_class;

// Clears every point selection flag of a line or polygon mesh (null: nothing).
void deselect_points(shape_class* shape);
// The nearest shape from this one up (part, line, sphere, disk, polygon mesh)
// with a surface of its own; null for other kinds or none.
shape_class* find_surface_owner(shape_class* shape);
// The surface of a part, line, sphere, disk or mesh; the default surface for
// other kinds and null.
texture_class* surface_or_default(const shape_class* shape);
// Copies of the line's points, then those of each following sibling line that
// is a hole.
void collect_line_chain(const line_class* line, std::vector<control_point_list>& out);
// The product of the values of every light joint from the shape up to the
// root part (which is left out); 1 for none.
float light_joint_factor(const shape_class* shape);
// B x W^-1 for a point whose list binds, else identity.
mat4 point_skin_matrix(const skin_binding_list& bindings, const shape_class* shape);
