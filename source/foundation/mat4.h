#pragma once
// 4 x 4 matrix of single-precision floats, row-major: element [r][c] is number
// 4r + c. Points are row vectors multiplied on the left (p' = p M), so a
// product A x B applies A first, then B; the translation is in row 3.

#include "foundation/undefined_value.h"
#include "foundation/vec3.h"
#include "foundation/vec4.h"

struct mat4 {
    float m[4][4];

    // A default matrix is the identity.
    constexpr mat4() : m{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}} {}
    constexpr mat4(float a00, float a01, float a02, float a03, float a10, float a11, float a12, float a13,
                   float a20, float a21, float a22, float a23, float a30, float a31, float a32, float a33)
        : m{{a00, a01, a02, a03}, {a10, a11, a12, a13}, {a20, a21, a22, a23}, {a30, a31, a32, a33}}
    {}
    // The translation by t.
    constexpr explicit mat4(const vec3& t) : m{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {t.x, t.y, t.z, 1}}
    {}
    // The uniform scaling by s.
    constexpr explicit mat4(float s) : m{{s, 0, 0, 0}, {0, s, 0, 0}, {0, 0, s, 0}, {0, 0, 0, 1}} {}

    // Element number i (0..15), row-major.
    float& element(int i) { return m[i >> 2][i & 3]; }
    float element(int i) const { return m[i >> 2][i & 3]; }

    void set(float a00, float a01, float a02, float a03, float a10, float a11, float a12, float a13,
             float a20, float a21, float a22, float a23, float a30, float a31, float a32, float a33)
    {
        *this = mat4(a00, a01, a02, a03, a10, a11, a12, a13, a20, a21, a22, a23, a30, a31, a32, a33);
    }

    mat4 sum(const mat4& b) const
    {
        mat4 out;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                out.m[r][c] = m[r][c] + b.m[r][c];
        return out;
    }
    mat4 scaled(float s) const
    {
        mat4 out;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                out.m[r][c] = m[r][c] * s;
        return out;
    }

    // this x b: applies this first, then b.
    mat4 product(const mat4& b) const
    {
        mat4 out;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                out.m[r][c] =
                    m[r][0] * b.m[0][c] + m[r][1] * b.m[1][c] + m[r][2] * b.m[2][c] + m[r][3] * b.m[3][c];
        return out;
    }
    // this = this x b.
    void multiply(const mat4& b) { *this = product(b); }

    // The inverse by cofactors over the determinant of the upper-left 3 x 3
    // part, with element [3][3] set to 1; exact for an affine matrix. When that
    // determinant is 0 or not a number, a copy of the matrix.
    mat4 inverse() const;

    mat4 operator*(const mat4& b) const { return product(b); }
    // Row 3: where the origin goes.
    vec3 translation_row() const { return {m[3][0], m[3][1], m[3][2]}; }
};

inline constexpr mat4 mat4_identity{};
inline constexpr mat4 mat4_zero{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
inline constexpr mat4 mat4_undefined{undefined_float, undefined_float, undefined_float, undefined_float,
                                     undefined_float, undefined_float, undefined_float, undefined_float,
                                     undefined_float, undefined_float, undefined_float, undefined_float,
                                     undefined_float, undefined_float, undefined_float, undefined_float};

// a = a x b.
inline void mat4_multiply(mat4& a, const mat4& b)
{
    a = a.product(b);
}
// b = a x b.
inline void mat4_premultiply(const mat4& a, mat4& b)
{
    b = a.product(b);
}

// The determinant of the 3 x 3 matrix of the chosen rows and columns.
inline float mat4_minor(const mat4& a, int r0, int r1, int r2, int c0, int c1, int c2)
{
    const auto& m = a.m;
    return m[r0][c0] * (m[r1][c1] * m[r2][c2] - m[r2][c1] * m[r1][c2]) -
           m[r0][c1] * (m[r1][c0] * m[r2][c2] - m[r2][c0] * m[r1][c2]) +
           m[r0][c2] * (m[r1][c0] * m[r2][c1] - m[r2][c0] * m[r1][c1]);
}

// True when none of the nine upper-left elements is less or greater than 0.
bool mat4_linear_part_is_zero(const mat4& a);
// False when any of the 16 elements is undefined.
bool mat4_is_defined(const mat4& a);

// out[r] = sum over i of m[r][i] v[i]: the matrix times a column.
void mat4_times_column(const mat4& a, const float v[4], float out[4]);
void mat4_times_column_double(const mat4& a, const double v[4], double out[4]);

// (x, y, z, 1) M, divided by element [3][3] only when that is not exactly 1.
inline vec3 transform_point(const vec3& p, const mat4& a)
{
    const auto& m = a.m;
    vec3 out{p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0],
             p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1],
             p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2]};
    if (m[3][3] != 1.0f)
        out.divide(m[3][3]);
    return out;
}

// (x, y, z, 1) M with the full homogeneous division by its fourth component.
inline vec3 project_point(const vec3& p, const mat4& a)
{
    const auto& m = a.m;
    float w = p.x * m[0][3] + p.y * m[1][3] + p.z * m[2][3] + m[3][3];
    vec3 out{p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0],
             p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1],
             p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2]};
    return out.divide(w);
}

// (x, y, z, w) M, all four components divided by the resulting fourth.
inline vec4 transform_homogeneous(const vec4& p, const mat4& a)
{
    const auto& m = a.m;
    float x = p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + p.w * m[3][0];
    float y = p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + p.w * m[3][1];
    float z = p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + p.w * m[3][2];
    float w = p.x * m[0][3] + p.y * m[1][3] + p.z * m[2][3] + p.w * m[3][3];
    float k = 1.0f / w;
    return {x * k, y * k, z * k, w * k};
}

// v times the upper-left 3 x 3 part as a row vector; no translation.
inline vec3 transform_vector(const vec3& v, const mat4& a)
{
    const auto& m = a.m;
    return {v.x * m[0][0] + v.y * m[1][0] + v.z * m[2][0], v.x * m[0][1] + v.y * m[1][1] + v.z * m[2][1],
            v.x * m[0][2] + v.y * m[1][2] + v.z * m[2][2]};
}

// The upper-left 3 x 3 part times v as a column (v times the transpose); with
// an inverse matrix this carries normals.
inline vec3 transform_direction(const vec3& v, const mat4& a)
{
    const auto& m = a.m;
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}
