#pragma once
// A cubic Bezier segment B0..B3 between two control points of a line, and de
// Casteljau's construction on it. Fixed-size values: nothing here allocates.

#include "foundation/vec3.h"

class control_point_class;

struct cubic_segment {
    vec3 b[4];
};

// The segment's out handle at its start: false with the position when the point has
// no handles, else the out handle and whether it differs from the position. A handle
// kind other than 0, 1 or 2 throws 414.
bool segment_start_handle(const control_point_class& point, vec3* out);
// The same with the in handle, for the point a segment ends at.
bool segment_end_handle(const control_point_class& point, vec3* out);
// The same on the lateral pair, read as a segment across the lines: the lateral
// out handle where it starts, the lateral in handle where it ends.
bool lateral_start_handle(const control_point_class& point, vec3* out);
bool lateral_end_handle(const control_point_class& point, vec3* out);
cubic_segment bezier_segment(const control_point_class& start, const control_point_class& end);

inline vec3 midpoint(const vec3& a, const vec3& b)
{
    return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f};
}

inline vec3 lerp_point(const vec3& a, const vec3& b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// The two halves of a segment at t; left.b[3] == right.b[0] is the point at t.
inline void split_segment(float t, const cubic_segment& s, cubic_segment& left, cubic_segment& right)
{
    vec3 p01 = lerp_point(s.b[0], s.b[1], t);
    vec3 p12 = lerp_point(s.b[1], s.b[2], t);
    vec3 p23 = lerp_point(s.b[2], s.b[3], t);
    vec3 p012 = lerp_point(p01, p12, t);
    vec3 p123 = lerp_point(p12, p23, t);
    vec3 mid = lerp_point(p012, p123, t);
    left = {{s.b[0], p01, p012, mid}};
    right = {{mid, p123, p23, s.b[3]}};
}

// The halves at 0.5.
inline void split_segment_half(const cubic_segment& s, cubic_segment& left, cubic_segment& right)
{
    vec3 p01 = midpoint(s.b[0], s.b[1]);
    vec3 p12 = midpoint(s.b[1], s.b[2]);
    vec3 p23 = midpoint(s.b[2], s.b[3]);
    vec3 p012 = midpoint(p01, p12);
    vec3 p123 = midpoint(p12, p23);
    vec3 mid = midpoint(p012, p123);
    left = {{s.b[0], p01, p012, mid}};
    right = {{mid, p123, p23, s.b[3]}};
}

inline vec3 segment_point(float t, const cubic_segment& s)
{
    cubic_segment left, right;
    split_segment(t, s, left, right);
    return left.b[3];
}
