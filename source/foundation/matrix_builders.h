#pragma once
// Builders of the usual transformation matrices and the decomposition of a
// matrix. With row vectors the left factor of a product acts first, so
// T(-c) x R x T(c) turns about the centre c.

#include "foundation/mat4.h"

struct quaternion;

mat4 translation_matrix(const vec3& v);
mat4 uniform_scaling_matrix(float s);
mat4 scaling_matrix(const vec3& v);
// T(-c) x S(v) x T(c).
mat4 scaling_about_matrix(const vec3& centre, const vec3& v);
// Scales by f along direction d through the centre; f = -1 mirrors.
mat4 directional_scaling_matrix(const vec3& centre, const vec3& direction, float f);

// Rotation about an axis through the origin (normalised first when it can be)
// by the angle with the given cosine and sine.
mat4 rotation_matrix_cos_sin(const vec3& axis, float cosine, float sine);
mat4 rotation_matrix(const vec3& axis, float angle);
mat4 rotation_about_matrix_cos_sin(const vec3& centre, const vec3& axis, float cosine, float sine);
mat4 rotation_about_matrix(const vec3& centre, const vec3& axis, float angle);
// The rotation that turns direction v onto +z; the identity for a zero or
// undefined v, a half turn about x for v along -z.
mat4 rotation_to_z_matrix(const vec3& v);
// T(-c) x q.to_matrix() x T(c).
mat4 quaternion_rotation_about_matrix(const vec3& centre, const quaternion& q);
// The shortest-arc rotation turning a into b.
mat4 vector_rotation_matrix(const vec3& a, const vec3& b);
// For the plane (a, b, c, d) with a unit normal: a point's z after the matrix
// is its distance above the plane.
mat4 plane_matrix(const double plane[4]);
// Maps x0, x1, y0, y1 of the source rectangle onto X0, X1, Y0, Y1 of the target.
mat4 window_to_viewport_matrix(float x0, float y0, float x1, float y1, float target_x0, float target_y0,
                               float target_x1, float target_y1);

// A matrix split into translation, scales, shears and rotation angles.
struct matrix_decomposition {
    vec3 scale;   // kx, ky, kz
    vec3 shear;   // sh_yz, sh_xz, sh_xy
    vec3 angles;  // ax, ay, az in radians
    vec3 translation;
};

// A degenerate matrix gives a zero scale and shears that are not finite.
matrix_decomposition decompose_matrix(const mat4& m);
