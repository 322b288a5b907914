#pragma once
// The Part menu's commands that make a part at once, on the active figure:
// a part (or curved surface) around or after the first selected shape, and
// a light, path or morph joint after the active shape. Each is one undo step.

#include <cstdint>

struct vec3;

// surface: a curved-surface part; wrap: enclose the shape (Z or Ctrl held).
void wrap_selection_in_part(bool surface, bool wrap);
// A joint part of the kind, its joint centre at point and direction along
// vector (view space).
void make_joint_part(int32_t joint_kind, const vec3& point, const vec3& vector, float size);
