#pragma once
// The scissors' search: where a cutting line drawn in a pane crosses a line
// object (flattened) or a polygon mesh's edges, and the cut of the selected
// shapes there.

#include <cstdint>

struct mat4;
struct vec3;
class figure_class;
class shape_class;

// A world point in the pane's plane: pixels in the side, top and front panes;
// in the perspective pane the point through projection (with the homogeneous
// division), or the point itself without one. 414 for another pane.
vec3 scissors_project(const figure_class& figure, int32_t pane, const vec3& point, const mat4* projection);

// The crossing of the cutting line start-end nearest to its start: for a
// line the segment (index) and the parameter along it, for a polygon mesh
// the edge and the parameter along the edge. False when none crosses.
bool find_cut(figure_class& figure, int32_t pane, const vec3& start, const vec3& end, shape_class* shape,
              int32_t& index, float& t);

// The shape cuts itself where the cutting line crosses it: line objects
// (their whole surface part when in one), parts (the first child that cuts)
// and polygon meshes; true when it took the cut.
bool cut_at_selection(shape_class* shape, int32_t pane, const vec3& start, const vec3& end);
