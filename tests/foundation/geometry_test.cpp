/*
 * Checks the geometry helpers against hand-worked cases: areas, planes and normals of polygons,
 * centroids, containment and distances, crossings of segments seen orthographically, from an apex
 * or along a direction, automatic handles for curves and animation keys, Bezier length tables and
 * parameters inside a quad. Most tests run a table of rows under SCOPED_TRACE so a failing row
 * reports its index. Vectors are compared with expect_near from the math support header, and each
 * expected value is worked out from the row's numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include <cmath>
#include <cstring>

#include "foundation/errors.h"
#include "foundation/geometry.h"
#include "foundation/value_vector.h"
#include "support/expect_zolve_error.h"
#include "support/math_test_support.h"

namespace {

// Counter-clockwise seen from +z, so its signed area is +1 and its normal points along +z.
const vec3 unit_square[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
const vec2 unit_square_2d[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

TEST(geometry, unit_square_plane_and_area)
{
    EXPECT_FLOAT_EQ(polygon_area_2d(4, unit_square_2d), 1.0f);
    const vec2 clockwise[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // The area is signed: reversing the winding gives -1.
    EXPECT_FLOAT_EQ(polygon_area_2d(4, clockwise), -1.0f);
    double plane[4];
    bool planar = false;
    float area = 0;
    // The plane comes back as a, b, c, d with ax + by + cz + d = 0 and a unit normal, so z = 0
    // gives 0, 0, 1, 0.
    ASSERT_TRUE(polygon_plane(4, unit_square, plane, &planar, &area));
    EXPECT_DOUBLE_EQ(plane[0], 0);
    EXPECT_DOUBLE_EQ(plane[1], 0);
    EXPECT_DOUBLE_EQ(plane[2], 1);
    EXPECT_DOUBLE_EQ(plane[3], 0);
    // The area is half the Newell normal's length: 2 / 2 = 1 for the unit square.
    EXPECT_FLOAT_EQ(area, 1.0f);
    EXPECT_TRUE(planar);
}

TEST(geometry, newell_normal_is_twice_the_area_along_the_normal)
{
    const vec3 square[4] = {{0, 0, 2}, {2, 0, 2}, {2, 2, 2}, {0, 2, 2}};
    // For a 2 by 2 square the normal is twice its area, 2 * 4 = 8, along +z; the height z = 2 does
    // not enter.
    const vec3 n = newell_normal(4, square);
    EXPECT_FLOAT_EQ(n.x, 0);
    EXPECT_FLOAT_EQ(n.y, 0);
    EXPECT_FLOAT_EQ(n.z, 8);
    const vec3 reversed[3] = {{0, 0, 0}, {0, 3, 0}, {2, 0, 0}};
    // A triangle of area 3 wound clockwise seen from +z, so the z part is -2 * 3 = -6.
    EXPECT_FLOAT_EQ(newell_normal(3, reversed).z, -6);
}

TEST(geometry, plane_offset_and_non_planar_flag)
{
    const vec3 raised[4] = {{0, 0, 2}, {1, 0, 2}, {1, 1, 2}, {0, 1, 2}};
    double plane[4];
    ASSERT_TRUE(polygon_plane(4, raised, plane));
    // z = 2 with normal (0, 0, 1): 1 * 2 + d = 0, so d = -2.
    EXPECT_DOUBLE_EQ(plane[3], -2);
    const vec3 bent[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0.5f}, {0, 1, 0}};
    bool planar = true;
    ASSERT_TRUE(polygon_plane(4, bent, plane, &planar));
    // Lifting one corner by 0.5 clears the planar flag, yet a plane is still returned.
    EXPECT_FALSE(planar);
}

TEST(geometry, degenerate_planes)
{
    struct plane_case {
        int count;
        vec3 points[4];
        bool planar_written;
    };
    // Every row fails and the plane is zeroed over the 9s written before; the flag comes back true
    // for the collinear and empty rows and stays false for rows whose first point repeats.
    const plane_case cases[] = {
        {3, {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}, false},  // first and last equal
        {3, {{0, 0, 0}, {0, 0, 0}, {1, 1, 0}}, false},  // first and second equal
        {3, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, true},   // collinear
        {4, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, true},
        {0, {}, true},
    };
    for (const plane_case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(&c - cases));
        double plane[4] = {9, 9, 9, 9};
        bool planar = false;
        EXPECT_FALSE(polygon_plane(c.count, c.points, plane, &planar));
        for (double value : plane)
            EXPECT_EQ(value, 0.0);
        EXPECT_EQ(planar, c.planar_written);
    }
}

TEST(geometry, centroid_of_few_points)
{
    // No points is an error with or without an array: zolve_error 414 tagged geometry 208.
    EXPECT_THROW(centroid(0, unit_square), zolve_error);
    expect_zolve_error(414, "geometry 208", [] { centroid(0, nullptr); });
    // Up to three points the centroid is the plain mean: (0 + 1 + 1) / 3 = 2/3 in x and (0 + 0 +
    // 1) / 3 = 1/3 in y.
    expect_near(centroid(1, unit_square), {0, 0, 0});
    expect_near(centroid(2, unit_square), {0.5f, 0, 0});
    expect_near(centroid(3, unit_square), {2.0f / 3, 1.0f / 3, 0});
}

TEST(geometry, centroid_is_area_weighted)
{
    expect_near(centroid(4, unit_square), {0.5f, 0.5f, 0});
    // An L of three unit squares: its centroid is not the mean of its corners.
    const vec3 l_shape[6] = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}};
    // The three squares centred at (0.5, 0.5), (1.5, 0.5) and (0.5, 1.5) average to (5/6, 5/6),
    // while the mean of the six corners is (1, 1).
    expect_near(centroid(6, l_shape), {5.0f / 6, 5.0f / 6, 0});
}

TEST(geometry, centroid_falls_back_to_the_mean_when_weights_cancel)
{
    const vec3 line[4] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {5, 0, 0}};
    // Points on one line enclose no area, so the weights are zero and the plain mean (0 + 1 + 2 +
    // 5) / 4 = 2 is used.
    vec3 c = centroid(4, line);
    expect_near(c, {2, 0, 0});
    const vec3 same[5] = {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
    // Coincident points take the same path and give back the point.
    expect_near(centroid(5, same), {1, 1, 1});
}

TEST(geometry, point_in_polygon)
{
    struct inside_case {
        vec2 point;
        bool inside;
    };
    // Edge points are not treated alike: x = 0 counts outside, while x = 1 between bottom and top
    // counts inside.
    const inside_case cases[] = {
        {{0.5f, 0.5f}, true},  {{0, 0.5f}, false},  // on the left edge
        {{1, 0.5f}, true},                          // on the right edge, strictly between bottom and top
        {{1.5f, 0.5f}, false}, {{0.5f, 1.5f}, false}, {{0.5f, -0.5f}, false},
    };
    for (const inside_case& c : cases)
        EXPECT_EQ(point_in_polygon_2d(c.point, 4, unit_square_2d), c.inside) << c.point.x << "," << c.point.y;
}

TEST(geometry, dominant_axis)
{
    struct axis_case {
        vec3 v;
        int axis;
    };
    // Ties go to the later axis: (1, 1, 0) gives y, (1, 1, 1) gives z and the zero vector gives z;
    // signs are ignored, so -3 wins in x.
    const axis_case cases[] = {
        {{1, 1, 0}, 1}, {{1, 1, 1}, 2}, {{2, 1, 1}, 0}, {{-3, 1, 2}, 0}, {{0, -5, 4}, 1}, {{0, 0, 0}, 2},
    };
    for (const axis_case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(&c - cases));
        EXPECT_EQ(dominant_axis(c.v), c.axis);
        // The double-array form must agree with the vec3 one.
        const double d[3] = {c.v.x, c.v.y, c.v.z};
        EXPECT_EQ(dominant_axis(d), c.axis);
    }
}

TEST(geometry, point_segment_distance)
{
    struct distance_case {
        vec3 a, b, p;
        float distance_squared, overshoot;
    };
    // overshoot is how far past an end the nearest point on the line lies, 0 inside: (5, 4)
    // projects to x = 5, 3 beyond b at x = 2, and sits 3 off b in x and 4 in y, so 9 + 16 = 25.
    const distance_case cases[] = {
        {{0, 0, 0}, {2, 0, 0}, {0, 1, 0}, 1, 0},
        {{0, 0, 0}, {2, 0, 0}, {-1, 0, 0}, 1, 1},
        {{0, 0, 0}, {2, 0, 0}, {5, 4, 0}, 25, 3},
        {{0, 0, 0}, {2, 0, 0}, {1, 3, 4}, 25, 0},
        // A segment of zero length: the distance from its point.
        {{1, 1, 1}, {1, 1, 1}, {1, 4, 5}, 25, 0},
    };
    for (const distance_case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(&c - cases));
        // Preset to -1 so every row proves the output is written, 0 included.
        float overshoot = -1;
        EXPECT_FLOAT_EQ(point_segment_distance_squared(c.a, c.b, c.p, &overshoot), c.distance_squared);
        EXPECT_FLOAT_EQ(overshoot, c.overshoot);
    }
}

TEST(geometry, scissors_orthographic)
{
    float t = -1, fraction = -1;
    // p-q from (0,0) to (2,0); cut r-s from (0.5,-1) to (0.5,3).
    ASSERT_TRUE(
        scissor_intersection(nullptr, {0, 0, 0}, {2, 0, 0}, {0.5f, -1, 7}, {0.5f, 3, -7}, t, fraction));
    EXPECT_NEAR(t, 0.25f, 1e-6f);
    EXPECT_NEAR(fraction, 0.25f, 1e-6f);
    // The cut line misses the segment.
    EXPECT_FALSE(scissor_intersection(nullptr, {0, 0, 0}, {2, 0, 0}, {3, -1, 0}, {3, 1, 0}, t, fraction));
    // The segment misses the cut.
    EXPECT_FALSE(
        scissor_intersection(nullptr, {0, 0, 0}, {2, 0, 0}, {0.5f, 1, 0}, {0.5f, 3, 0}, t, fraction));
    // Degenerate: everything in one point.
    EXPECT_FALSE(scissor_intersection(nullptr, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}, t, fraction));
}

TEST(geometry, scissors_from_an_apex)
{
    const vec3 eye{0, 0, 10};
    float t = -1, fraction = -1;
    // The cut r-s lies in the plane x = 1 as seen from the eye.
    ASSERT_TRUE(scissor_intersection(&eye, {0, 0, 0}, {4, 0, 0}, {1, -1, 0}, {1, 1, 0}, t, fraction));
    EXPECT_NEAR(t, 0.25f, 1e-5f);
    EXPECT_NEAR(fraction, 0.5f, 1e-5f);
    // The crossing lies outside the angle between r and s.
    EXPECT_FALSE(scissor_intersection(&eye, {0, 5, 0}, {4, 5, 0}, {1, -1, 0}, {1, 1, 0}, t, fraction));
    // Both ends on one side.
    EXPECT_FALSE(scissor_intersection(&eye, {2, 0, 0}, {4, 0, 0}, {1, -1, 0}, {1, 1, 0}, t, fraction));
}

TEST(geometry, segment_crossing_along_a_view_direction)
{
    float t = -1, fraction = -1;
    // Seen along x the piece (y from 0 to 4 at z = 0) and the cutting line
    // (z from -2 to 2 at y = 1, far off in x) cross; seen along z they do not.
    const vec3 along_x{1, 0, 0}, along_z{0, 0, 1};
    // Looking along x drops x: the piece runs y 0 to 4 at z 0 and the cut z -2 to 2 at y 1, so t =
    // 1/4 and fraction = 2/4.
    ASSERT_TRUE(segment_crossing(&along_x, {0, 0, 0}, {0, 4, 0}, {50, 1, -2}, {50, 1, 2}, t, fraction));
    EXPECT_NEAR(t, 0.25f, 1e-5f);
    EXPECT_NEAR(fraction, 0.5f, 1e-5f);
    // Along z the cut shrinks to the point (50, 1), which is off the piece at x = 0.
    EXPECT_FALSE(segment_crossing(&along_z, {0, 0, 0}, {0, 4, 0}, {50, 1, -2}, {50, 1, 2}, t, fraction));
    // Without a direction: x and y only, as the orthographic test.
    ASSERT_TRUE(segment_crossing(nullptr, {0, 0, 0}, {2, 0, 0}, {0.5f, -1, 7}, {0.5f, 3, -7}, t, fraction));
    EXPECT_NEAR(t, 0.25f, 1e-6f);
}

TEST(geometry, auto_handles_of_collinear_points)
{
    vec3 in, out;
    // Evenly spaced collinear points put each handle a third of the way to its neighbour: 1 - 1/3
    // and 1 + 1/3.
    auto_handles({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, in, out);
    expect_near(in, {2.0f / 3, 0, 0});
    expect_near(out, {4.0f / 3, 0, 0});
    // Each handle takes a third of its own side: 1/3 back toward x = 0, and 3/3 forward toward x =
    // 4, landing at 2.
    auto_handles({0, 0, 0}, {1, 0, 0}, {4, 0, 0}, in, out);
    expect_near(in, {2.0f / 3, 0, 0});
    expect_near(out, {2, 0, 0});
}

TEST(geometry, auto_handles_at_a_corner)
{
    vec3 in, out;
    auto_handles({0, 1, 0}, {0, 0, 0}, {1, 0, 0}, in, out);
    // k is the expected handle length at this right-angle corner; dividing by sqrt 2 splits it
    // evenly over x and y along the direction from the previous point to the next.
    float k = 1.0f / 3 + 0.0571910f;
    float h = k / std::sqrt(2.0f);
    expect_near(in, {-h, h, 0});
    expect_near(out, {h, -h, 0});
}

TEST(geometry, auto_handles_of_coincident_neighbour_are_zeroed)
{
    vec3 in{9, 9, 9}, out{9, 9, 9};
    // A previous point on top of the current one gives zero-length handles: both land on the
    // current point though the next point is apart.
    auto_handles({1, 0, 0}, {1, 0, 0}, {3, 0, 0}, in, out);
    expect_near(in, {1, 0, 0});
    expect_near(out, {1, 0, 0});
    auto_handles({1, 0, 0}, {1, 0, 0}, {1, 0, 0}, in, out);
    expect_near(in, {1, 0, 0});
    expect_near(out, {1, 0, 0});
}

TEST(geometry, mirror_across_bisector)
{
    // The middle point is reflected in the plane halfway between the outer two, normal to the line
    // joining them: x = 1 crosses x = 2 to 3, and in the last row (0, 2, 3) goes to (0, -1, 0).
    expect_near(mirror_across_bisector({0, 0, 0}, {1, 5, 2}, {4, 0, 0}), {3, 5, 2});
    expect_near(mirror_across_bisector_reversed({0, 0, 0}, {1, 5, 2}, {4, 0, 0}), {3, 5, 2});
    expect_near(mirror_across_bisector({0, 0, 0}, {0, 2, 3}, {0, 2, 2}), {0, -1, 0});
}

TEST(geometry, bezier_length_table_of_a_straight_segment)
{
    float table[32];
    // A straight segment of length 3 in 32 pieces; entries are running totals, so table[31] = 32 *
    // (2/3) * (3/32) = 2.
    bezier_length_table({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, table);
    // Evenly spaced control points: each piece measures two thirds of its length.
    for (int i = 0; i < 32; ++i)
        EXPECT_NEAR(table[i], (i + 1) * (2.0f / 3) * (3.0f / 32), 1e-5f);
    // Lookups clamp to 0..1: 0 and below give 0, the total and beyond give 1.
    EXPECT_EQ(bezier_parameter_at_length(0, table), 0.0f);
    EXPECT_EQ(bezier_parameter_at_length(table[31], table), 1.0f);
    EXPECT_EQ(bezier_parameter_at_length(table[31] * 2, table), 1.0f);
    // Half the total falls at u = 0.5; inside the first piece it interpolates linearly, so half of
    // table[0] gives 0.5/32.
    EXPECT_NEAR(bezier_parameter_at_length(table[31] / 2, table), 0.5f, 1e-6f);
    EXPECT_NEAR(bezier_parameter_at_length(table[0] / 2, table), 0.5f / 32, 1e-6f);
    EXPECT_EQ(bezier_parameter_at_length(-1, table), 0.0f);
}

TEST(geometry, bezier_length_table_of_a_curve_is_increasing)
{
    float table[32];
    bezier_length_table({0, 0, 0}, {0, 3, 0}, {4, 3, 0}, {4, 0, 0}, table);
    // For this curve every piece adds a positive measure, so the totals rise strictly.
    for (int i = 1; i < 32; ++i)
        EXPECT_GT(table[i], table[i - 1]);
    // The measure of fine pieces approaches the arc length from below (2/3 of a chord sum).
    EXPECT_GT(table[31], 0.0f);
    float previous = 0;
    // Tenths of the total must map to parameters that never go back.
    for (int k = 1; k <= 10; ++k) {
        float u = bezier_parameter_at_length(table[31] * k / 10, table);
        EXPECT_GE(u, previous);
        previous = u;
    }
}

TEST(geometry, bezier_parameter_of_empty_table)
{
    float table[32] = {};
    // An all-zero table gives 0 for any length.
    EXPECT_EQ(bezier_parameter_at_length(5, table), 0.0f);
    // A first piece of measure 0 and a lookup at 0.
    float table2[32];
    bezier_length_table({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, table2);
    EXPECT_EQ(bezier_parameter_at_length(0, table2), 0.0f);
}

TEST(geometry, scalar_key_handles)
{
    struct key_case {
        float a, b, c, d, e, in, out;
    };
    // a and b are the times of the neighbouring keys around the current key at 0, and c, d, e
    // their values; a peak, a trough, a value level with its neighbour and a = b all give flat
    // handles at d. In the plain row the slope from 0 to 2 over two frames is 1, so a third of a
    // frame each way gives 1 - 1/3 and 1 + 1/3.
    const key_case cases[] = {
        {-1, 1, 0, 5, 0, 5, 5},  // peak
        {-1, 1, 5, 0, 5, 0, 0},  // trough
        {-1, 1, 0, 0, 1, 0, 0},  // level with the previous
        {1, 1, 0, 1, 2, 1, 1},   // a equals b
        {-1, 1, 0, 1, 2, 1 - 1.0f / 3, 1 + 1.0f / 3},
        // Uneven spacing: k = 2/3, A = -2/9 ... B = 4/9 of the 3-frame step.
        {-1, 2, 0, 1, 2, 1 - 2.0f / 9, 1 + 4.0f / 9},
        // The out handle would pass the next value: both scaled to 2/3 of e - d.
        {-1, 1, 0, 1.9f, 2, 1.9f - (2.0f / 3) * 0.1f, 1.9f + (2.0f / 3) * 0.1f},
        // The in handle would pass the previous value.
        {-1, 1, 0, 0.1f, 2, 0.1f - (2.0f / 3) * 0.1f, 0.1f + (2.0f / 3) * 0.1f},
    };
    for (const key_case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(&c - cases));
        // -99 shows any output that was not written.
        float in = -99, out = -99;
        scalar_key_handles(c.a, c.b, c.c, c.d, c.e, in, out);
        EXPECT_NEAR(in, c.in, 1e-5f) << c.d;
        EXPECT_NEAR(out, c.out, 1e-5f) << c.d;
    }
}

TEST(geometry, value_vector_key_handles)
{
    value_vector previous{3, {0, 0, 5}}, current{3, {1, 5, 5}}, next{3, {2, 0, 5}};
    value_vector in{1, {9, 9, 9}}, out{1, {9, 9, 9}};
    // Each component follows the scalar rule: x runs 0, 1, 2 so its handles are 1 - 1/3 and 1 +
    // 1/3; y is a peak and z is level, so both stay flat at 5.
    value_vector_key_handles(-1, 1, previous, current, next, in, out);
    // The outputs take the count of the first vector given, 3 here, whatever they held before.
    EXPECT_EQ(in.count, 3);
    EXPECT_EQ(out.count, 3);
    EXPECT_NEAR(in.values[0], 1 - 1.0f / 3, 1e-5f);
    EXPECT_NEAR(out.values[0], 1 + 1.0f / 3, 1e-5f);
    EXPECT_EQ(in.values[1], 5.0f);
    EXPECT_EQ(out.values[2], 5.0f);

    value_vector scalar{1, {0, 7, 7}};
    value_vector in1{3, {9, 9, 9}}, out1{3, {9, 9, 9}};
    // With a one-value previous vector the outputs shrink to one value and entries past it are
    // left as they were.
    value_vector_key_handles(-1, 1, scalar, current, next, in1, out1);
    EXPECT_EQ(in1.count, 1);
    EXPECT_EQ(in1.values[1], 9.0f);  // beyond the count: untouched

    value_vector broken{1000, {0, 0, 0}};
    // A count beyond the stored values is copied to the outputs as it is.
    value_vector_key_handles(-1, 1, broken, current, next, in1, out1);
    EXPECT_EQ(in1.count, 1000);
}

TEST(geometry, quad_parameters)
{
    const vec3 square[4] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    // Measures from the edges p0p1 (bottom), p1p2 (right), p2p3 (top), p3p0 (left).
    const float centre[4] = {1, 1, 1, 1};
    // Each parameter is a ratio of two opposite measures; with all four equal to 1 each is 1 / (1
    // + 1) = 0.5.
    vec2 uv = quad_parameters(square, centre);
    EXPECT_FLOAT_EQ(uv.x, 0.5f);
    EXPECT_FLOAT_EQ(uv.y, 0.5f);
    const float off_centre[4] = {0.5f, 0.5f, 1.5f, 1.5f};
    // 0.5 against 1.5 gives 0.5 / 2 = 0.25 one way and 1.5 / 2 = 0.75 the other.
    uv = quad_parameters(square, off_centre);
    EXPECT_FLOAT_EQ(uv.x, 0.25f);
    EXPECT_FLOAT_EQ(uv.y, 0.75f);
    // A triangle: the edge p1p2 has collapsed.
    const vec3 triangle[4] = {{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {0, 2, 0}};
    const float measures[4] = {1, 3, 1, 2};
    // The collapsed edge p1p2 is still handed a measure, and the result is the middle, 0.5, 0.5.
    uv = quad_parameters(triangle, measures);
    EXPECT_FLOAT_EQ(uv.x, 0.5f);
    EXPECT_FLOAT_EQ(uv.y, 0.5f);
}

TEST(geometry, quad_bilinear_parameters)
{
    const vec3 quads[][4] = {
        {{0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0}},         // a square, in the z = 0 plane
        {{0, 0, 0}, {0.5f, 2, 0}, {3, 3, 0}, {2, -0.5f, 0}},  // a general quadrilateral
        {{0, 1, 0}, {0, 1, 2}, {2, 1, 3}, {2, 1, 0}},         // in the y = 1 plane, a trapezoid
    };
    // The axis to drop for each quad: z for the two lying in z = 0 and y for the one in y = 1.
    const int dropped[] = {2, 2, 1};
    const vec2 samples[] = {{0.5f, 0.5f}, {0.1f, 0.8f}, {0.9f, 0.3f}, {0, 0}, {1, 1}};
    for (int q = 0; q < 3; ++q)
        for (const vec2& s : samples) {
            const vec3* p = quads[q];
            float u = s.x, v = s.y;
            // The point is built from the bilinear form with p0 at (0, 0), p1 at v = 1, p2 at (1,
            // 1) and p3 at u = 1, so the inverse must give back the same u and v, corners
            // included.
            vec3 point =
                p[0] * ((1 - v) * (1 - u)) + p[1] * (v * (1 - u)) + p[2] * (v * u) + p[3] * ((1 - v) * u);
            vec2 uv = quad_bilinear_parameters(p, point, dropped[q]);
            EXPECT_NEAR(uv.x, u, 1e-4f) << q;
            EXPECT_NEAR(uv.y, v, 1e-4f) << q;
        }
    const vec3 flat[4] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    vec2 uv = quad_bilinear_parameters(flat, {1, 0, 0}, 2);
    // Four points on one line have no inverse, and the result carries a NaN.
    EXPECT_TRUE(std::isnan(uv.x) || std::isnan(uv.y));
}

}  // namespace
