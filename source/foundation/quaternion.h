#pragma once
// Rotation quaternion, scalar first. A quaternion q stands for the matrix
// q.to_matrix() applied to row vectors.

#include "foundation/undefined_value.h"
#include "foundation/vec3.h"

struct mat4;

struct quaternion {
    float w = 1, x = 0, y = 0, z = 0;

    // A default quaternion is the identity.
    constexpr quaternion() = default;
    constexpr quaternion(float w_, float x_, float y_, float z_) : w(w_), x(x_), y(y_), z(z_) {}
    constexpr quaternion(float w_, const vec3& v) : w(w_), x(v.x), y(v.y), z(v.z) {}

    void set(float w_, float x_, float y_, float z_)
    {
        w = w_;
        x = x_;
        y = y_;
        z = z_;
    }
    void set_scalar_vector(float w_, const vec3& v) { set(w_, v.x, v.y, v.z); }
    // w undefined, the vector part 0.
    void set_undefined()
    {
        set_float_undefined(w);
        x = y = z = 0.0f;
    }

    vec3 vector() const { return {x, y, z}; }

    quaternion sum(const quaternion& p) const { return {w + p.w, x + p.x, y + p.y, z + p.z}; }
    quaternion difference(const quaternion& p) const { return {w - p.w, x - p.x, y - p.y, z - p.z}; }
    quaternion scaled(float s) const { return {w * s, x * s, y * s, z * s}; }
    quaternion& scale(float s)
    {
        w *= s;
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    quaternion divided(float s) const { return scaled(1.0f / s); }

    // The Hamilton product q p, normalised.
    inline quaternion product(const quaternion& p) const;
    void multiply(const quaternion& p) { *this = product(p); }
    // The conjugate divided by the squared norm.
    quaternion inverse() const { return quaternion(w, -x, -y, -z).divided(w * w + x * x + y * y + z * z); }
    // q times the inverse of p, normalised.
    quaternion quotient(const quaternion& p) const { return product(p.inverse()); }
    // q times 1 / its length; no guard against length 0.
    quaternion normalized() const { return scaled(1.0f / std::sqrt(w * w + x * x + y * y + z * z)); }

    bool equals(const quaternion& p) const { return w == p.w && x == p.x && y == p.y && z == p.z; }
    bool differs(const quaternion& p) const { return !equals(p); }

    // The rotation matrix; an unnormalised quaternion gives a pure rotation too.
    mat4 to_matrix() const;

    // The rotation turning a into b (not normalised); the identity when a x b
    // is too short to give an axis.
    void set_arc(const vec3& a, const vec3& b);
    // The rotation turning from into to; restricted to turns about the axis
    // when asked, and a half turn about the axis for opposite directions.
    void set_arc_about_axis(const vec3& from, const vec3& to, const vec3& axis, bool restrict);
    // The rotation part of a matrix, through its decomposition into angles.
    void set_from_matrix(const mat4& m);
};

inline quaternion quaternion::product(const quaternion& p) const
{
    // q = (a, u), p = (b, v): (a b - u . v, a v + b u + u x v)
    float rw = w * p.w - (x * p.x + y * p.y + z * p.z);
    float rx = w * p.x + p.w * x + (y * p.z - z * p.y);
    float ry = w * p.y + p.w * y + (z * p.x - x * p.z);
    float rz = w * p.z + p.w * z + (x * p.y - y * p.x);
    float length = std::sqrt(rw * rw + rx * rx + ry * ry + rz * rz);
    return {rw / length, rx / length, ry / length, rz / length};
}

inline constexpr quaternion quaternion_identity{};
inline constexpr quaternion quaternion_zero{0, 0, 0, 0};
inline constexpr quaternion quaternion_undefined{undefined_float, undefined_float, undefined_float,
                                                 undefined_float};

// The four-component dot product.
inline float quaternion_dot(const quaternion& a, const quaternion& b)
{
    return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
}

// Spherical interpolation from a (t = 0) to b (t = 1). b is used as given, so
// callers that want the shorter arc pass a and b with a non-negative dot.
quaternion quaternion_slerp(const quaternion& a, const quaternion& b, float t);
