#pragma once
// Free functions on points, polygons and cubic Bezier segments. A polygon is a
// count and an array of points, closed implicitly. Single precision except
// where doubles are named; tolerances are relative to the size of the data.

#include "foundation/vec2.h"
#include "foundation/vec3.h"

struct value_vector;

// Plane (a, b, c, d) of a polygon by Newell's method, with a x + b y + c z + d
// = 0 and (a, b, c) a unit normal. False, with a zero plane, for a degenerate
// polygon. The planar flag, when asked, tells whether every point lies within
// the tolerance of the plane; the area is half the Newell normal's length.
bool polygon_plane(int count, const vec3* points, double plane[4], bool* planar = nullptr,
                   float* area = nullptr);

// The Newell normal of a polygon, summed in single precision: its length is
// twice the area.
vec3 newell_normal(int count, const vec3* points);

// Signed area, positive for counter-clockwise order with x right and y up.
float polygon_area_2d(int count, const vec2* points);

// The area-weighted centroid of a polygon (for three or fewer points, their
// mean). Throws zolve_error 414 for no points.
vec3 centroid(int count, const vec3* points);

// Even-odd test; points on a left edge are outside, on a right edge inside.
bool point_in_polygon_2d(const vec2& p, int count, const vec2* points);

// The index of the largest absolute component; ties go to y over x and to z
// over both.
int dominant_axis(double x, double y, double z);
inline int dominant_axis(const double v[3])
{
    return dominant_axis(v[0], v[1], v[2]);
}
inline int dominant_axis(const vec3& v)
{
    return dominant_axis(v.x, v.y, v.z);
}

// The squared distance of p from the segment a-b; the overshoot is how far p
// lies before a or beyond b along the segment (0 when beside it).
float point_segment_distance_squared(const vec3& a, const vec3& b, const vec3& p, float* overshoot = nullptr);

// Whether the segment p-q is cut by the line r-s: seen from the apex (a
// perspective eye) when one is given, else in x and y only. t is the
// parameter on p-q, fraction the share of the way from r to s.
bool scissor_intersection(const vec3* apex, const vec3& p, const vec3& q, const vec3& r, const vec3& s,
                          float& t, float& fraction);
// Whether the piece p-q crosses the cutting line r-s as seen along direction
// (a parallel view) or, without one, in x and y. along_piece and along_line
// are the crossing's parameters on each.
bool segment_crossing(const vec3* direction, const vec3& p, const vec3& q, const vec3& r, const vec3& s,
                      float& along_piece, float& along_line);

// In and out handle positions of a smooth control point between its neighbours.
void auto_handles(const vec3& previous, const vec3& point, const vec3& next, vec3& in_handle,
                  vec3& out_handle);

// The point mirrored across the plane through the midpoint of a and b, normal
// to the direction between them (a to b, or b to a for the reversed form).
vec3 mirror_across_bisector(const vec3& a, const vec3& point, const vec3& b);
vec3 mirror_across_bisector_reversed(const vec3& a, const vec3& point, const vec3& b);

inline constexpr int bezier_length_table_size = 32;

// The cumulative measure of the 32 pieces of a cubic Bezier segment.
void bezier_length_table(const vec3& p0, const vec3& p1, const vec3& p2, const vec3& p3,
                         float table[bezier_length_table_size]);
// The curve parameter in 0..1 at a measure along the table.
float bezier_parameter_at_length(float s, const float table[bezier_length_table_size]);

// Overshoot-free handle values of an animation key with value d between the
// previous value c and the next value e; a and b are the time offsets to the
// previous key (normally negative) and to the next one.
void scalar_key_handles(float a, float b, float c, float d, float e, float& in_handle, float& out_handle);
// The same element by element; both outputs take the previous vector's count.
void value_vector_key_handles(float a, float b, const value_vector& previous, const value_vector& current,
                              const value_vector& next, value_vector& in_handle, value_vector& out_handle);

// The (u, v) parameters inside the quadrilateral p0..p3 of a point given by its
// measures from the edges p0p1, p1p2, p2p3 and p3p0.
vec2 quad_parameters(const vec3 corners[4], const float measures[4]);

// The bilinear (u, v) of a point in the quadrilateral p0..p3 after dropping one
// axis, with point = (1-v)(1-u) p0 + v(1-u) p1 + v u p2 + (1-v) u p3. Not a
// number in a component when the quadrilateral is degenerate.
vec2 quad_bilinear_parameters(const vec3 corners[4], const vec3& point, int dropped_axis);
