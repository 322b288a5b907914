#pragma once
// Four-component homogeneous vector of single-precision floats.

struct vec4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr vec4() = default;
    constexpr vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    bool operator==(const vec4&) const = default;
};

// Component-wise a - b.
constexpr vec4 vec4_difference(const vec4& a, const vec4& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
