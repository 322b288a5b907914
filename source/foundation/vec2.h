/*
 * Plain value arithmetic on 2-D points and directions, with free functions for the cross product
 * and the length.
 */
#pragma once
// 2-D vector of single-precision floats.

#include <cmath>

struct vec2 {
    float x = 0, y = 0;

    constexpr vec2() = default;
    constexpr vec2(float x_, float y_) : x(x_), y(y_) {}

    void set(float x_, float y_)
    {
        x = x_;
        y = y_;
    }

    vec2 sum(const vec2& w) const { return {x + w.x, y + w.y}; }
    vec2 difference(const vec2& w) const { return {x - w.x, y - w.y}; }
    vec2 scaled(float s) const { return {x * s, y * s}; }
    // Division multiplies by the inverse, as every divide of the library does.
    vec2 divided(float s) const
    {
        float k = 1.0f / s;
        return {x * k, y * k};
    }

    vec2 operator+(const vec2& w) const { return sum(w); }
    vec2 operator-(const vec2& w) const { return difference(w); }
    vec2 operator*(float s) const { return scaled(s); }
    bool operator==(const vec2&) const = default;
};

// The z of the 3-D cross product: positive when b turns counter-clockwise from a, e.g. (1,0) and
// (0,1) give 1, and 0 for parallel vectors.
inline float vec2_cross(const vec2& a, const vec2& b)
{
    return a.x * b.y - a.y * b.x;
}
inline float vec2_length(const vec2& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}
