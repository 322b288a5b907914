/*
 * Computes the inverse of an affine matrix by cofactors, tests the linear part and every element,
 * and multiplies a matrix by a column in float and double. No function keeps state.
 */
#include "foundation/mat4.h"

mat4 mat4::inverse() const
{
    float d = mat4_minor(*this, 0, 1, 2, 0, 1, 2);
    // d is the determinant of the upper-left 3 x 3 part, and d != d holds only for NaN, so a
    // singular or NaN matrix comes back unchanged.
    if (d == 0.0f || d != d)
        return *this;
    float k = 1.0f / d;
    // The rows and columns that are left when one of the four is removed.
    static constexpr int others[4][3] = {{1, 2, 3}, {0, 2, 3}, {0, 1, 3}, {0, 1, 2}};
    mat4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            // Inverse element [r][c] is the cofactor of element [c][r], which is the transposed
            // adjugate. For r = 0, c = 1 it drops row 1 and column 0 and is negated.
            const int* rows = others[c];
            const int* columns = others[r];
            float cofactor = mat4_minor(*this, rows[0], rows[1], rows[2], columns[0], columns[1], columns[2]);
            out.m[r][c] = ((r + c) & 1 ? -cofactor : cofactor) * k;
        }
    // This cofactor is d itself, so the result is 1 up to rounding; an exact 1 lets
    // transform_point skip its division.
    out.m[3][3] = 1.0f;
    return out;
}

bool mat4_linear_part_is_zero(const mat4& a)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (a.m[r][c] < 0.0f || a.m[r][c] > 0.0f)
                return false;
    return true;
}

bool mat4_is_defined(const mat4& a)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (float_is_undefined(a.m[r][c]))
                return false;
    return true;
}

void mat4_times_column(const mat4& a, const float v[4], float out[4])
{
    // Summing into result first lets out be the same array as v.
    float result[4];
    for (int r = 0; r < 4; ++r)
        result[r] = a.m[r][0] * v[0] + a.m[r][1] * v[1] + a.m[r][2] * v[2] + a.m[r][3] * v[3];
    for (int r = 0; r < 4; ++r)
        out[r] = result[r];
}

void mat4_times_column_double(const mat4& a, const double v[4], double out[4])
{
    double result[4];
    for (int r = 0; r < 4; ++r)
        result[r] = a.m[r][0] * v[0] + a.m[r][1] * v[1] + a.m[r][2] * v[2] + a.m[r][3] * v[3];
    for (int r = 0; r < 4; ++r)
        out[r] = result[r];
}
