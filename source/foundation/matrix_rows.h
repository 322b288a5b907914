#pragma once
// Rows of a transformation read as vectors: the first three are the scaled
// axes (their lengths the radii of spheres and disks), the fourth the
// translation.

#include <cmath>

#include "foundation/mat4.h"

inline vec3 matrix_row(const mat4& a, int row)
{
    return vec3(a.m[row][0], a.m[row][1], a.m[row][2]);
}

inline void set_matrix_row(mat4& a, int row, const vec3& v)
{
    a.m[row][0] = v.x;
    a.m[row][1] = v.y;
    a.m[row][2] = v.z;
}

inline float matrix_row_length(const mat4& a, int row)
{
    return vec3_length(matrix_row(a, row));
}

// Rescales the row to the length when the length is above 0; a row of
// length 0 has no direction to keep and stays.
inline void set_matrix_row_length(mat4& a, int row, float length)
{
    if (!(length > 0.0f))
        return;
    float old = matrix_row_length(a, row);
    if (!(old > 0.0f) || !std::isfinite(old))
        return;
    set_matrix_row(a, row, matrix_row(a, row) * (length / old));
}
