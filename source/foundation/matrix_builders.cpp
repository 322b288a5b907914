/*
 * Builds transformation matrices as products of translations, scalings and rotations. With row
 * vectors, T(-c) x M x T(c) moves the centre to the origin, applies M and moves it back.
 * rotation_to_z_matrix feeds directional_scaling_matrix and plane_matrix. decompose_matrix runs
 * the other way, splitting a matrix into scale, shear, angles and translation by orthogonalising
 * its first three rows.
 */
#include "foundation/matrix_builders.h"

#include <algorithm>

#include "foundation/math_constants.h"
#include "foundation/quaternion.h"

mat4 translation_matrix(const vec3& v)
{
    return mat4(v);
}

mat4 uniform_scaling_matrix(float s)
{
    return mat4(s);
}

mat4 scaling_matrix(const vec3& v)
{
    return {v.x, 0, 0, 0, 0, v.y, 0, 0, 0, 0, v.z, 0, 0, 0, 0, 1};
}

mat4 scaling_about_matrix(const vec3& centre, const vec3& v)
{
    // A point at the centre goes to the origin, stays there under S and returns, so the centre is
    // fixed. With centre (1, 0, 0) and v = (2, 2, 2), the point (2, 0, 0) goes to (3, 0, 0).
    return translation_matrix(-centre) * scaling_matrix(v) * translation_matrix(centre);
}

mat4 directional_scaling_matrix(const vec3& centre, const vec3& direction, float f)
{
    // The direction is turned onto z and only z is scaled by f. The inverse is exact because r is
    // affine.
    mat4 r = rotation_to_z_matrix(direction);
    return translation_matrix(-centre) * r * scaling_matrix({1, 1, f}) * r.inverse() *
           translation_matrix(centre);
}

mat4 rotation_matrix_cos_sin(const vec3& axis, float c, float s)
{
    vec3 a = axis;
    vec3_normalize(a);
    float x = a.x, y = a.y, z = a.z;
    // The diagonal c + x²(1 - c) and the off-diagonal k x y ± z s form the axis-angle rotation
    // with row vectors.
    float k = 1.0f - c;
    return {x * x + (1.0f - x * x) * c,
            k * x * y + z * s,
            k * x * z - y * s,
            0,
            k * x * y - z * s,
            y * y + (1.0f - y * y) * c,
            k * y * z + x * s,
            0,
            k * x * z + y * s,
            k * y * z - x * s,
            z * z + (1.0f - z * z) * c,
            0,
            0,
            0,
            0,
            1};
}

mat4 rotation_matrix(const vec3& axis, float angle)
{
    return rotation_matrix_cos_sin(axis, std::cos(angle), std::sin(angle));
}

mat4 rotation_about_matrix_cos_sin(const vec3& centre, const vec3& axis, float cosine, float sine)
{
    return translation_matrix(-centre) * rotation_matrix_cos_sin(axis, cosine, sine) *
           translation_matrix(centre);
}

mat4 rotation_about_matrix(const vec3& centre, const vec3& axis, float angle)
{
    return rotation_about_matrix_cos_sin(centre, axis, std::cos(angle), std::sin(angle));
}

mat4 rotation_to_z_matrix(const vec3& v)
{
    vec3 d = v;
    // Normalising yields the old length, and the negated test also catches NaN.
    if (!(vec3_normalize(d) > 0.0f))
        return mat4_identity;
    // axis is d x (0, 0, 1), and the turn has cosine d.z and a sine that is never negative. A zero
    // axis means d lies along ±z.
    vec3 axis{d.y, -d.x, 0.0f};
    if (vec3_length(axis) > 0.0f)
        return rotation_matrix_cos_sin(axis, d.z, safe_sqrt(1.0f - d.z * d.z));
    if (d.z < 0.0f)
        return rotation_matrix({1, 0, 0}, pi_float);
    return mat4_identity;
}

mat4 quaternion_rotation_about_matrix(const vec3& centre, const quaternion& q)
{
    return translation_matrix(-centre) * q.to_matrix() * translation_matrix(centre);
}

mat4 vector_rotation_matrix(const vec3& a, const vec3& b)
{
    quaternion q;
    q.set_arc(a, b);
    return q.to_matrix();
}

mat4 plane_matrix(const double plane[4])
{
    vec3 normal;
    normal.set_from_doubles(plane[0], plane[1], plane[2]);
    // The rotation carries the normal n onto z, so a point's z becomes p · n; row 3 then adds the
    // plane's d.
    mat4 out = rotation_to_z_matrix(normal);
    out.m[3][0] = 0.0f;
    out.m[3][1] = 0.0f;
    out.m[3][2] = static_cast<float>(plane[3]);
    out.m[3][3] = 1.0f;
    return out;
}

mat4 window_to_viewport_matrix(float x0, float y0, float x1, float y1, float target_x0, float target_y0,
                               float target_x1, float target_y1)
{
    // Source to the square -1..1: x0 to -1, x1 to +1, y1 to -1, y0 to +1.
    float sx = 2.0f / (x1 - x0), ox = -(x1 + x0) / (x1 - x0);
    // With x0 = 0 and x1 = 10, sx = 0.2 and ox = -1, so 0 maps to -1 and 10 maps to 1. The y scale
    // is negative when y0 > y1 is false.
    float sy = 2.0f / (y0 - y1), oy = -(y0 + y1) / (y0 - y1);
    mat4 to_square{sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, 1, 0, ox, oy, 0, 1};
    // The square to the target: -1 to X0, +1 to X1, -1 to Y1, +1 to Y0.
    float tx = (target_x1 - target_x0) / 2.0f, px = (target_x1 + target_x0) / 2.0f;
    // With X0 = 100 and X1 = 300, tx = 100 and px = 200, so -1 maps to 100 and +1 maps to 300.
    float ty = (target_y0 - target_y1) / 2.0f, py = (target_y0 + target_y1) / 2.0f;
    mat4 to_target{tx, 0, 0, 0, 0, ty, 0, 0, 0, 0, 1, 0, px, py, 0, 1};
    return to_square * to_target;
}

matrix_decomposition decompose_matrix(const mat4& matrix)
{
    // Dividing by [3][3] normalises the homogeneous scale: with [3][3] = 2 the translation halves.
    // Element [3][3] is then set to exactly 1.
    mat4 m = matrix.scaled(1.0f / matrix.m[3][3]);
    m.m[3][3] = 1.0f;
    matrix_decomposition out;
    out.translation = {m.m[3][0], m.m[3][1], m.m[3][2]};
    vec3 r0{m.m[0][0], m.m[0][1], m.m[0][2]};
    vec3 r1{m.m[1][0], m.m[1][1], m.m[1][2]};
    vec3 r2{m.m[2][0], m.m[2][1], m.m[2][2]};

    // This is Gram-Schmidt on the rows. kx is the length of row 0, and each shear is the
    // projection of a later row on an earlier unit row, divided by the later row's scale. The
    // identity gives scales of 1 and shears of 0.
    float kx = vec3_normalize(r0);
    float sh_xy = vec3_dot(r0, r1);
    r1 -= r0 * sh_xy;
    float ky = vec3_normalize(r1);
    sh_xy /= ky;
    float sh_xz = vec3_dot(r0, r2);
    r2 -= r0 * sh_xz;
    float sh_yz = vec3_dot(r1, r2);
    r2 -= r1 * sh_yz;
    float kz = vec3_normalize(r2);
    sh_xz /= kz;
    sh_yz /= kz;

    // A negative triple product means a mirror. Negating all scales and rows leaves a proper
    // rotation to read angles from.
    if (vec3_dot(r0, r1.cross(r2)) < 0.0f) {
        kx = -kx;
        ky = -ky;
        kz = -kz;
        r0 = -r0;
        r1 = -r1;
        r2 = -r2;
    }

    // Rounding can leave |r0.z| just above 1, where asin gives NaN.
    float ay = std::asin(std::clamp(-r0.z, -1.0f, 1.0f));
    float ax, az;
    float cos_y = std::cos(ay);
    // When cos y is within geometric_zero of 0, y is near ±90 degrees and x and z turn about the
    // same axis. All of that turn is put into ax, from r1, and az is 0.
    if (cos_y < -geometric_zero || cos_y > geometric_zero) {
        ax = std::atan2(r1.z, r2.z);
        az = std::atan2(r0.y, r0.x);
    } else {
        ax = std::atan2(r1.x, r1.y);
        az = 0.0f;
    }
    out.scale = {kx, ky, kz};
    out.shear = {sh_yz, sh_xz, sh_xy};
    out.angles = {ax, ay, az};
    return out;
}
