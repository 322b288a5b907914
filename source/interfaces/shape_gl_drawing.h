#pragma once
// The drawing helpers that plug-ins reach through shape interfaces, in the
// current OpenGL context.

#include <cstdint>

class shape_class;
struct mat4;
struct vec3;

// Inside a matrix scope of the matrix: the three unit axes as a cross when the
// shape's third switch resolves on, else three 16-point unit circles.
void draw_shape_marker_gl(const shape_class* shape, const mat4& matrix);
// Inside a matrix scope of the matrix: a line loop (closed) or strip through the points.
void draw_outline_through_gl(const mat4& matrix, int32_t count, const vec3* points, bool closed);
