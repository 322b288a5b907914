#pragma once
// Where a shape is: the matrices from a shape's own coordinates up to the world
// through the enclosing parts' transformations and joints.

#include <vector>

#include "foundation/mat4.h"

class camera_class;
class figure_class;
class joint_class;
class part_class;
class shape_class;
class shape_list;
class skin_binding_list;
struct joint_value;

// The joint value that a thread reads: the render value on rendering threads,
// the current value elsewhere.
const joint_value& joint_value_for_thread(const joint_class& joint);

// Blends from the rest value towards the value by weight; 1.0 exactly gives
// the value unchanged.
joint_value weighted_joint_value(const joint_class& joint, const joint_value& value, float weight);

// The transform that the part's joint makes of a value; identity for kind 0.
mat4 joint_transform(const part_class* part, const joint_value& value);

// The joint transform of the part at the given weight (1.0 for the full pose).
mat4 part_joint_matrix(const part_class* part, float weight = 1.0f);

// From the shape's coordinates up to the stop shape's (the world when the stop
// is null or never met).
mat4 parent_chain_matrix(const shape_class* shape, const shape_class* stop, bool with_joints, bool with_skin);

// The chain to the world with the drag preview applied when the shape is
// within the selection being dragged.
mat4 with_drag_preview(const shape_class* shape, const mat4& chain);

// From the shape's coordinates to the world, including the drag preview.
mat4 shape_world_matrix(const shape_class* shape, bool with_skin = true);

// shape_world_matrix of each listed shape, in order: a parent's children are
// looked through for flat joints once, not once for each child in the list.
void shape_world_matrices(const shape_list& shapes, std::vector<mat4>& matrices);

// The shape's coordinates in the modelling window's frame.
mat4 shape_view_matrix(const shape_class* shape);

// B x W^-1 of a shape that moves as one under its whole-shape bindings (W its
// world matrix with skin); identity when they bind nothing, or when this
// thread is already computing the same shape's (a binding loop).
mat4 rigid_skin_matrix(const shape_class* shape, const skin_binding_list& bindings);

// Where a bound point's list takes it: the blend when the list binds, else the
// shape's world matrix.
mat4 skin_world_matrix(const skin_binding_list& bindings, const shape_class* shape);
