/*
 * Quaternion work that needs matrices or trigonometry: the rotation matrix, rotations turning one
 * direction into another, a quaternion from a matrix's angles, and spherical interpolation. The
 * arc builders give the unnormalised form (1 + cos, -(a x b)); for unit inputs its normalisation
 * is the half-angle quaternion. The matrix is laid out as the usual column-vector rotation of q,
 * so applied to row vectors it turns the other way; this is why the arc builders negate their
 * cross products.
 */
#include "foundation/quaternion.h"

#include "foundation/mat4.h"
#include "foundation/math_constants.h"
#include "foundation/matrix_builders.h"

mat4 quaternion::to_matrix() const
{
    float ww = w * w, xx = x * x, yy = y * y, zz = z * z;
    float n = ww + xx + yy + zz;
    // Dividing the 3 x 3 part by the squared norm lets a quaternion of any length give a pure
    // rotation: (2, 0, 0, 0) gives a diagonal of 4, times 1/4, the identity.
    float k = 1.0f / n;
    mat4 out{ww + xx - yy - zz,
             2 * x * y - 2 * w * z,
             2 * w * y + 2 * x * z,
             0,
             2 * w * z + 2 * x * y,
             ww - xx + yy - zz,
             2 * y * z - 2 * w * x,
             0,
             2 * x * z - 2 * w * y,
             2 * w * x + 2 * y * z,
             ww - xx - yy + zz,
             0,
             0,
             0,
             0,
             1};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out.m[r][c] *= k;
    return out;
}

void quaternion::set_arc(const vec3& a, const vec3& b)
{
    vec3 c = a.cross(b);
    vec3 axis = c;
    // The negated test also treats a NaN length as too short.
    float length = vec3_normalize(axis);
    if (!(length >= geometric_zero)) {
        *this = quaternion_identity;
        return;
    }
    // For a = (1, 0, 0) and b = (0, 1, 0): c = (0, 0, 1) and the dot is 0, so (1, 0, 0, -1), which
    // normalises to (0.707, 0, 0, -0.707).
    set_scalar_vector(1.0f + vec3_dot(a, b), -c);
}

void quaternion::set_arc_about_axis(const vec3& from, const vec3& to, const vec3& axis, bool restrict)
{
    if (!restrict) {
        vec3 c = from.cross(to);
        // With no usable cross product, parallel directions give the identity and opposite ones a
        // half turn about the given axis.
        if (vec3_length(c) < geometric_zero) {
            if (vec3_dot(from, to) >= 0.0f)
                *this = quaternion_identity;
            else
                set_scalar_vector(0.0f, axis);
            return;
        }
        set_scalar_vector(1.0f + vec3_dot(from, to), -c);
        return;
    }
    // Both directions are projected onto the plane perpendicular to the axis, assumed to be a unit
    // vector, so only the turn about it remains.
    vec3 f = from - axis * vec3_dot(from, axis);
    vec3 t = to - axis * vec3_dot(to, axis);
    vec3_normalize(f);
    vec3_normalize(t);
    vec3 c = f.cross(t);
    float s = vec3_length(c);
    float k = vec3_dot(f, t);
    // A nearly zero s with k >= 0 falls through to about (2, 0, 0, 0), the identity after
    // normalising.
    if (s < geometric_zero && k < 0.0f) {
        set_scalar_vector(0.0f, axis);
        return;
    }
    // The sign of c along the axis gives the turn's direction. With axis z, f = (1, 0, 0) and t =
    // (0, 1, 0): s = 1, k = 0, giving (1, 0, 0, -1).
    if (vec3_dot(c, axis) >= 0.0f)
        set_scalar_vector(1.0f + k, axis * -s);
    else
        set_scalar_vector(1.0f + k, axis * s);
}

void quaternion::set_from_matrix(const mat4& m)
{
    vec3 a = decompose_matrix(m).angles;
    // Each angle becomes a half-angle rotation with a negated sine, following the row-vector
    // convention. product normalises after each multiplication, in the order x, y, z.
    quaternion qx(std::cos(a.x / 2), std::sin(-a.x / 2), 0, 0);
    quaternion qy(std::cos(a.y / 2), 0, std::sin(-a.y / 2), 0);
    quaternion qz(std::cos(a.z / 2), 0, 0, std::sin(-a.z / 2));
    *this = qx.product(qy).product(qz);
}

quaternion quaternion_slerp(const quaternion& a, const quaternion& b, float t)
{
    // The angle comes from |dot|, but b keeps its sign, so b is used exactly as passed.
    float c = std::fabs(quaternion_dot(a, b));
    float wa, wb;
    // Near-equal quaternions would divide by a sine close to 0, so they take plain linear weights
    // instead. With c = 0 and t = 0.5, both weights are sin(pi/4) / 1 = 0.707. The result is not
    // normalised.
    if (1.0f - c > geometric_zero) {
        float angle = std::acos(c);
        float s = std::sin(angle);
        wa = std::sin((1.0f - t) * angle) / s;
        wb = std::sin(t * angle) / s;
    } else {
        wa = 1.0f - t;
        wb = t;
    }
    return a.scaled(wa).sum(b.scaled(wb));
}
