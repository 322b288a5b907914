#pragma once
// The inverse of a full 4 x 4 matrix, projections included (mat4::inverse is
// exact only for affine matrices).

struct mat4;

// False, with `out` untouched, when the matrix is singular or not finite.
bool projective_inverse(const mat4& a, mat4& out);
