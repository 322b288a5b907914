#pragma once
// An integer rectangle; right and bottom are exclusive, so it covers x from
// left to right - 1 and y from top to bottom - 1. Empty unless left < right
// and top < bottom; absent (ignored by unions) when right < left or
// bottom < top.

#include <cstdint>

#include "foundation/point.h"

struct rectangle {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    void set(int32_t l, int32_t t, int32_t r, int32_t b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    // (0, 0, -1, -1): unions ignore it.
    void set_absent() { set(0, 0, -1, -1); }
    void copy_to(rectangle& target) const { target = *this; }
    bool operator==(const rectangle& other) const = default;

    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
    bool is_empty() const { return !(left < right && top < bottom); }
    bool is_absent() const { return right < left || bottom < top; }

    // True when neither is empty and their intersection is not empty.
    bool intersects(const rectangle& other) const;
    // The empty rectangle when either is empty, else the overlap (maybe empty).
    rectangle intersection(const rectangle& other) const;
    void intersect(const rectangle& other) { *this = intersection(other); }
    // An absent rectangle gives way to the other.
    rectangle united(const rectangle& other) const;
    void unite(const rectangle& other) { *this = united(other); }
    // Unites with the 1 x 1 rectangle of the point.
    rectangle united_with_point(const point& p) const;
    void include(const point& p) { *this = united_with_point(p); }

    rectangle moved(const point& p) const { return {left + p.x, top + p.y, right + p.x, bottom + p.y}; }
    void move(const point& p) { *this = moved(p); }
    rectangle moved_back(const point& p) const { return {left - p.x, top - p.y, right - p.x, bottom - p.y}; }
    void move_back(const point& p) { *this = moved_back(p); }
    rectangle scaled(int32_t factor) const
    {
        return {left * factor, top * factor, right * factor, bottom * factor};
    }
    // Integer division, rounding toward zero; callers never divide by 0.
    rectangle divided(int32_t divisor) const
    {
        return {left / divisor, top / divisor, right / divisor, bottom / divisor};
    }
    // Left and top grow by dx and dy, right and bottom shrink by them.
    void inset(int32_t dx, int32_t dy)
    {
        left += dx;
        top += dy;
        right -= dx;
        bottom -= dy;
    }
    rectangle inset_by(int32_t dx, int32_t dy) const
    {
        rectangle r = *this;
        r.inset(dx, dy);
        return r;
    }
};

// Intersections with an empty rectangle give it; damaged and visible areas start with it.
inline constexpr rectangle empty_rectangle{1, 1, -1, -1};
// Graphics contexts clip every filled rectangle to it.
inline constexpr rectangle drawable_limit{-16383, -16383, 16383, 16383};

// (0, 0, width, height)
inline rectangle rectangle_from_size(int32_t width, int32_t height)
{
    return {0, 0, width, height};
}

inline bool point::is_in(const rectangle& r) const
{
    return !r.is_empty() && r.left <= x && x < r.right && r.top <= y && y < r.bottom;
}
