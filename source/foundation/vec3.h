#pragma once
// 3-D vector of single-precision floats, also used as a colour (see rgb.h).
// Everything works component by component in single precision.

#include <cmath>

#include "foundation/undefined_value.h"

struct vec3 {
    float x = 0, y = 0, z = 0;

    constexpr vec3() = default;
    constexpr vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    void set(float x_, float y_, float z_)
    {
        x = x_;
        y = y_;
        z = z_;
    }
    void set_from_doubles(double x_, double y_, double z_)
    {
        x = static_cast<float>(x_);
        y = static_cast<float>(y_);
        z = static_cast<float>(z_);
    }
    void copy(const vec3& v) { *this = v; }

    float& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
    float operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }

    vec3 sum(const vec3& w) const { return {x + w.x, y + w.y, z + w.z}; }
    vec3 difference(const vec3& w) const { return {x - w.x, y - w.y, z - w.z}; }
    vec3 scaled(float s) const { return {x * s, y * s, z * s}; }
    // Division multiplies by the inverse, as every divide of the library does.
    vec3 divided(float s) const { return scaled(1.0f / s); }
    vec3 negated() const { return {-x, -y, -z}; }

    vec3& add(const vec3& w)
    {
        x += w.x;
        y += w.y;
        z += w.z;
        return *this;
    }
    vec3& subtract(const vec3& w)
    {
        x -= w.x;
        y -= w.y;
        z -= w.z;
        return *this;
    }
    vec3& scale(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    vec3& divide(float s) { return scale(1.0f / s); }

    // 1 minus each component of a colour.
    vec3 complement() const { return {1.0f - x, 1.0f - y, 1.0f - z}; }

    vec3 cross(const vec3& b) const { return {y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x}; }

    // A normalised copy; an unchanged copy when the vector cannot be normalised.
    inline vec3 normalized() const;

    // Colour conversions; hue, saturation and value each in 0..1.
    void set_rgb_from_hsv(float hue, float saturation, float value);
    void set_hsv_from_rgb(float red, float green, float blue);

    vec3 operator+(const vec3& w) const { return sum(w); }
    vec3 operator-(const vec3& w) const { return difference(w); }
    vec3 operator-() const { return negated(); }
    vec3 operator*(float s) const { return scaled(s); }
    vec3& operator+=(const vec3& w) { return add(w); }
    vec3& operator-=(const vec3& w) { return subtract(w); }
    vec3& operator*=(float s) { return scale(s); }
    bool operator==(const vec3&) const = default;
};

inline vec3 operator*(float s, const vec3& v)
{
    return v.scaled(s);
}

// Component by component a x b.
inline vec3 vec3_multiply(const vec3& a, const vec3& b)
{
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
// a + b x s.
inline vec3 vec3_multiply_add(const vec3& a, const vec3& b, float s)
{
    return {a.x + b.x * s, a.y + b.y * s, a.z + b.z * s};
}

inline float vec3_dot(const vec3& a, const vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline vec3 vec3_cross(const vec3& a, const vec3& b)
{
    return a.cross(b);
}
inline float vec3_length_squared(const vec3& v)
{
    return vec3_dot(v, v);
}
inline float vec3_length(const vec3& v)
{
    return std::sqrt(vec3_length_squared(v));
}
// Component by component; where a component compares false (NaN), the first argument's stays.
inline vec3 vec3_min(const vec3& a, const vec3& b)
{
    return vec3(b.x < a.x ? b.x : a.x, b.y < a.y ? b.y : a.y, b.z < a.z ? b.z : a.z);
}
inline vec3 vec3_max(const vec3& a, const vec3& b)
{
    return vec3(a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y, a.z < b.z ? b.z : a.z);
}
inline float vec3_distance(const vec3& a, const vec3& b)
{
    return vec3_length(a - b);
}

// The square root, 0 for a negative argument.
inline float safe_sqrt(float f)
{
    return f < 0.0f ? 0.0f : std::sqrt(f);
}

inline float cross_length_squared(const vec3& a, const vec3& b)
{
    return vec3_length_squared(a.cross(b));
}
inline float cross_length(const vec3& a, const vec3& b)
{
    return safe_sqrt(cross_length_squared(a, b));
}

inline bool vec3_facing_away(const vec3& a, const vec3& b)
{
    return vec3_dot(a, b) < 0.0f;
}

// Normalises in place and returns the former length. A vector whose length is
// 0, not finite or undefined, or whose inverse length overflows, is left as it
// is and the result is 0.
inline float vec3_normalize(vec3& v)
{
    float length = vec3_length(v);
    if (!(length > 0.0f) || !std::isfinite(length))
        return 0.0f;
    float inverse = 1.0f / length;
    if (!std::isfinite(inverse))
        return 0.0f;
    v.scale(inverse);
    return length;
}

inline vec3 vec3::normalized() const
{
    vec3 v = *this;
    vec3_normalize(v);
    return v;
}

// False when any component holds the undefined value.
inline bool vec3_is_defined(const vec3& v)
{
    return !float_is_undefined(v.x) && !float_is_undefined(v.y) && !float_is_undefined(v.z);
}

// False when any component is infinite or not a number.
inline bool vec3_is_finite(const vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// v - 2 (v . n) n.
inline vec3 reflect_vector(const vec3& v, const vec3& n)
{
    return v - n * (2.0f * vec3_dot(v, n));
}

// The direction i refracted at a surface with normal n and relative index e.
// False on total internal reflection (factor 0, direction not written). The
// factor, when asked, is the share that passes.
bool refract_vector(const vec3& i, const vec3& n, float e, vec3& direction, float* factor = nullptr);
