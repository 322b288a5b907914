#pragma once
// Viewing transforms of the camera modes and the small matrices that the view
// fitting and the renderer's pixel mapping build from.

#include "foundation/mat4.h"
#include "foundation/quaternion.h"
#include "foundation/vec2.h"

// Camera modes 0 (Normal) and 1 (Top, z_up): the eye goes to the origin and the
// target to (0, 0, |target - eye|).
mat4 look_at_view_matrix(const vec3& eye, const vec3& target, float bank, float correction_value,
                         const vec2& shift, const vec2& film_shift, const vec2& film_tilt, float parallel,
                         bool z_up);

// Camera mode 2 (Free): the camera looks along the negative z axis of its rotation.
mat4 oriented_view_matrix(const vec3& eye, const quaternion& rotation, float distance, const vec2& shift,
                          const vec2& film_shift, const vec2& film_tilt, float parallel);

// The projection of the view fitting: w takes z.
mat4 perspective_matrix(float near_distance, float x_scale, float y_scale);
mat4 scale_translate_matrix(float x_scale, float y_scale, float x_offset, float y_offset);
// z gains a x + b y.
mat4 depth_shear_matrix(float a, float b);
// T(-c) S(s) Rx Ry Rz T(t) T(c): the numeric transformation of a selection.
mat4 compose_transform_matrix(const vec3& centre, const vec3& scale, const vec3& angles,
                              const vec3& translation);
