/*
 * Checks how cubic segments and lines of control points become lists of points. Segment helpers
 * split, evaluate and subdivide single Bézier segments. flatten_segment and flatten_line turn a
 * line into a polyline with 2^level intervals per curved segment, while straight segments stay
 * single spans unless forced. flatten_line_runs groups the points into straight and curved runs,
 * and point_along_line samples a line by a fraction. Refused interval counts raise error 414 at
 * one location, which expect_patch_error checks.
 */
#include "geometry/line_flattening.h"

#include "foundation/errors.h"
#include "foundation/mat4.h"
#include "scene/control_point_list.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "support/expect_zolve_error.h"
#include "support/math_test_support.h"

#include <gtest/gtest.h>

#include <string>

#include <limits>

namespace {

// Three points on a bow; with handles when asked.
control_point_list three_points(bool handles, bool closed = false)
{
    // An arch through (0,0), (1,1) and (2,0). The in handle of the first point and the out handle
    // of the last give the closing segment its curve.
    control_point_list list;
    list.append(control_point_class(vec3(0, 0, 0)));
    list.append(control_point_class(vec3(1, 1, 0)));
    list.append(control_point_class(vec3(2, 0, 0)));
    if (handles) {
        list[0].set_out_handle(vec3(0, 0.5f, 0));
        list[1].set_in_handle(vec3(0.5f, 1, 0));
        list[1].set_out_handle(vec3(1.5f, 1, 0));
        list[2].set_in_handle(vec3(2, 0.5f, 0));
        list[0].set_in_handle(vec3(0.5f, -0.5f, 0));
        list[2].set_out_handle(vec3(1.5f, -0.5f, 0));
    }
    list.set_closed(closed);
    return list;
}

// Returns 1 when subdividing into n intervals throws error 414 at the subdivision location, and 0
// when it succeeds.
int expect_patch_error(int32_t n)
{
    cubic_segment s{{vec3(0, 0, 0), vec3(1, 1, 0), vec3(2, 1, 0), vec3(3, 0, 0)}};
    vec3 points[max_segment_intervals + 1];
    try {
        subdivide_segment(n, s, points, nullptr);
    } catch (const zolve_error& e) {
        EXPECT_EQ(e.code, 414);
        EXPECT_STREQ(e.location, "PATCH 1306");
        return 1;
    }
    return 0;
}

}  // namespace

TEST(segment, split_gives_the_point_at_t)
{
    cubic_segment s{{vec3(0, 0, 0), vec3(0, 1, 0), vec3(1, 1, 0), vec3(1, 0, 0)}};
    cubic_segment left, right;
    // B(0.5) = 0.125 (b0 + b3) + 0.375 (b1 + b2) = (0.5, 0.75, 0). The two halves share that point
    // and keep the outer end points.
    split_segment(0.5f, s, left, right);
    expect_near(left.b[3], vec3(0.5f, 0.75f, 0));
    expect_near(right.b[0], left.b[3]);
    expect_near(left.b[0], s.b[0]);
    expect_near(right.b[3], s.b[3]);
    // At t = 0.25, x = 0.140625 + 0.015625 and y = 0.421875 + 0.140625, which gives (0.15625,
    // 0.5625, 0).
    expect_near(segment_point(0.25f, s), vec3(0.15625f, 0.5625f, 0));
}

TEST(segment, handles_of_points)
{
    control_point_class a(vec3(0, 0, 0));
    vec3 h;
    // A point with no handle kind has no start handle, and the vector comes back as the origin,
    // where the anchor also lies.
    EXPECT_FALSE(segment_start_handle(a, &h));
    expect_near(h, vec3(0, 0, 0));
    a.set_handle_kind(1);
    // Kind 1 with the handle still on the anchor also counts as no handle, and a null output is
    // accepted.
    EXPECT_FALSE(segment_start_handle(a, nullptr));  // handle on its point
    a.set_out_handle(vec3(1, 0, 0));
    EXPECT_TRUE(segment_start_handle(a, &h));
    expect_near(h, vec3(1, 0, 0));
    // Kind 5 is written straight into the field. Both handle readers refuse it with error 414,
    // each at its own location.
    a.handle_kind = 5;
    expect_zolve_error(414, "PATCH 1194", [&] { segment_start_handle(a, &h); });
    expect_zolve_error(414, "PATCH 1208", [&] { segment_end_handle(a, &h); });
}

TEST(subdivision, interval_counts)
{
    // Only powers of two from 1 to 512 pass. Zero, negatives, 3, 6 and anything from 1024 up
    // throw.
    for (int32_t n : {1, 2, 4, 8, 512})
        EXPECT_EQ(expect_patch_error(n), 0) << n;
    for (int32_t n : {0, -4, 3, 6, 1024, 1 << 30})
        EXPECT_EQ(expect_patch_error(n), 1) << n;
}

TEST(subdivision, points_lie_on_the_curve_with_end_tangents)
{
    cubic_segment s{{vec3(0, 0, 0), vec3(0, 1, 0), vec3(1, 1, 0), vec3(1, 0, 0)}};
    vec3 points[9], tangents[9];
    // Eight intervals give nine points at t = k/8.
    subdivide_segment(8, s, points, tangents);
    for (int k = 0; k <= 8; ++k)
        expect_near(points[k], segment_point(k / 8.0f, s));
    // The end tangents equal the end handle vectors b1 - b0 and b3 - b2.
    expect_near(tangents[0], vec3(0, 1, 0));
    expect_near(tangents[8], vec3(0, -1, 0));
    expect_near(tangents[4], vec3(0.25f, 0, 0));

    // Both handles lie on their anchors, so the end tangents fall back to the direction toward the
    // other end, (1, 0, 0).
    cubic_segment collapsed{{vec3(0, 0, 0), vec3(0, 0, 0), vec3(1, 0, 0), vec3(1, 0, 0)}};
    subdivide_segment(2, collapsed, points, tangents);
    expect_near(tangents[0], vec3(1, 0, 0));
    expect_near(tangents[2], vec3(1, 0, 0));
}

TEST(flatten_segment, level_zero_curved_and_straight)
{
    control_point_list list = three_points(true);
    vec3 points[2], tangents[2];
    // One interval for the curved segment. Its tangents are point 0's out handle, (0, 0.5, 0), and
    // point 1's anchor minus its in handle, (0.5, 0, 0).
    EXPECT_EQ(flatten_segment(false, 1, list[0], list[1], points, tangents), 1);
    expect_near(tangents[0], vec3(0, 0.5f, 0));
    expect_near(tangents[1], vec3(0.5f, 0, 0));

    control_point_class a(vec3(0, 0, 0)), b(vec3(2, 0, 0));
    a.set_handle_kind(1);  // handles on their points: still straight
    vec3 many[5];
    // Without forcing, a straight segment stays one interval whatever count is asked, with the
    // chord as its tangent.
    EXPECT_EQ(flatten_segment(false, 4, a, b, many, tangents), 1);
    expect_near(tangents[0], vec3(2, 0, 0));
    // Forcing gives the four intervals, so the midpoint (1, 0, 0) appears at index 2.
    EXPECT_EQ(flatten_segment(true, 4, a, b, many, nullptr), 4);
    expect_near(many[2], vec3(1, 0, 0));
}

TEST(flatten_line, counts)
{
    // Examples: with handles, open, level 2 gives 2 × 4 + 1 = 9 points, and closed gives 3 × 4 =
    // 12 without repeating the start. Forced level 1 open gives 2 × 2 + 1 = 5. Levels -1 and 0
    // both give one interval per segment.
    struct {
        bool handles, closed, force;
        int32_t level;
        int32_t expected;
    } cases[] = {
        {true, false, false, 2, 9},  {true, true, false, 2, 12}, {false, false, false, 2, 3},
        {false, true, false, 5, 3},  {false, false, true, 1, 5}, {false, true, true, 1, 6},
        {true, false, false, -1, 3}, {true, false, false, 0, 3},
    };
    for (const auto& c : cases) {
        // The row index is the element's offset in the array.
        SCOPED_TRACE("row " + std::to_string(&c - cases));
        control_point_list list = three_points(c.handles);
        polyline out;
        flatten_line(out, nullptr, list, c.force, c.closed, c.level);
        EXPECT_EQ(out.size(), c.expected) << c.handles << c.closed << c.force << c.level;
    }
}

TEST(flatten_line, point_count_helper)
{
    control_point_list list = three_points(true);
    // The third argument here is the interval count itself: 4 intervals give 9 points open and 12
    // closed. Without handles, only forcing adds points.
    EXPECT_EQ(flattened_point_count(false, list, 4, false), 9);
    EXPECT_EQ(flattened_point_count(false, list, 4, true), 12);
    EXPECT_EQ(flattened_point_count(false, three_points(false), 4, true), 3);
    EXPECT_EQ(flattened_point_count(true, three_points(false), 4, true), 12);
}

TEST(flatten_line, points_without_handles_are_the_line_itself)
{
    control_point_list list = three_points(false);
    polyline out;
    flatten_line(out, nullptr, list, false, true, 4);
    ASSERT_EQ(out.size(), 3);
    for (int i = 0; i < 3; ++i)
        expect_near(out[i], list[i].anchor_point);
}

TEST(flatten_line, closed_curve_does_not_repeat_its_first_point)
{
    control_point_list list = three_points(true);
    polyline out;
    // Four intervals per segment put the anchors at indices 0, 4 and 8. Index 11 is the last point
    // before the start, not a copy of it.
    flatten_line(out, nullptr, list, false, true, 2);
    ASSERT_EQ(out.size(), 12);
    expect_near(out[0], vec3(0, 0, 0));
    expect_near(out[4], vec3(1, 1, 0));
    expect_near(out[8], vec3(2, 0, 0));
    EXPECT_GT(vec3_length(out[11] - out[0]), 0.01f);
}

TEST(flatten_line, single_point_and_empty)
{
    control_point_list list;
    polyline out;
    flatten_line(out, nullptr, list, true, false, 3);
    EXPECT_EQ(out.size(), 0);
    list.append(control_point_class(vec3(1, 2, 3)));
    // out is reused without clearing, and the one-point result shows that flatten_line replaces
    // what was there.
    flatten_line(out, nullptr, list, true, false, 3);
    ASSERT_EQ(out.size(), 1);
    expect_near(out[0], vec3(1, 2, 3));
}

TEST(flatten_line, levels_beyond_the_buffers_are_refused)
{
    control_point_list list = three_points(true);
    polyline out;
    // Level 10 asks for 1024 intervals per segment, more than subdivision accepts. The run variant
    // throws too and leaves no records.
    for (int32_t level : {10, 31, 200}) {
        SCOPED_TRACE(level);
        expect_zolve_error(414, "PATCH 1306", [&] { flatten_line(out, nullptr, list, false, false, level); });
        run_record_list records;
        EXPECT_THROW(flatten_line_runs(records, level, list, false, nullptr), zolve_error);
        EXPECT_EQ(records.count(), 0);
    }
    // Level 9 is accepted: 2 × 512 + 1 = 1025 points.
    flatten_line(out, nullptr, list, false, false, 9);
    EXPECT_EQ(out.size(), 1025);
}

TEST(point_along_line, open_and_closed)
{
    control_point_list list = three_points(false);
    // The fraction spans the whole line. Open has two segments, so 0.5 lands on point 1. Closed
    // has three, so 0.5 is halfway along 1 → 2, (1.5, 0.5, 0), and 1.0 wraps back to point 0.
    expect_near(point_along_line(0.5f, list, false), vec3(1, 1, 0));
    expect_near(point_along_line(1.0f, list, false), vec3(2, 0, 0));
    expect_near(point_along_line(0.0f, list, false), vec3(0, 0, 0));
    expect_near(point_along_line(0.5f, list, true), vec3(1.5f, 0.5f, 0));
    expect_near(point_along_line(1.0f, list, true), vec3(0, 0, 0));
}

// A damaged path joint value may be undefined or huge: turning it into an
// index must not go through an int that cannot hold it.
TEST(point_along_line, fractions_no_int_can_hold)
{
    control_point_list list = three_points(false);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float x : {nan, inf, -inf}) {
        SCOPED_TRACE(x);
        // NaN and both infinities give the first point.
        expect_near(point_along_line(x, list, false), vec3(0, 0, 0));
    }
    // Huge finite fractions must still land exactly on some anchor, open or closed.
    for (float x : {1e30f, -1e30f, 3e9f}) {
        SCOPED_TRACE(x);
        for (bool closed : {false, true}) {
            SCOPED_TRACE(closed);
            vec3 p = point_along_line(x, list, closed);
            bool an_anchor = false;
            for (const control_point_class& point : list)
                an_anchor = an_anchor || vec3_length(p - point.anchor_point) < 1e-5f;
            EXPECT_TRUE(an_anchor);
        }
    }
}

TEST(runs, straight_and_curved_runs)
{
    control_point_list list = three_points(false);
    // Point 1's out handle makes only segment 1 → 2 curved.
    list[1].set_out_handle(vec3(1.5f, 1.5f, 0));
    run_record_list records;
    // Level 2, closed: a straight run of 2 records, a curved run of 4 + 1 = 5 and a straight
    // closing run of 2. Each run's first record carries its length, and the record after it shows
    // 0.
    flatten_line_runs(records, 2, list, true, nullptr);
    // Straight, curved (5 records), straight closing run.
    ASSERT_EQ(records.count(), 2 + 5 + 2);
    EXPECT_EQ(records[0].run_length, 2);
    EXPECT_EQ(records[0].curved, 0);
    // A straight run's tangent is the chord from point 0 to point 1.
    expect_near(records[0].tangent, vec3(1, 1, 0));
    EXPECT_EQ(records[1].run_length, 0);
    EXPECT_EQ(records[2].run_length, 5);
    for (int i = 2; i < 7; ++i)
        EXPECT_EQ(records[i].curved, 1);
    expect_near(records[2].position, vec3(1, 1, 0));
    expect_near(records[6].position, vec3(2, 0, 0));
    EXPECT_EQ(records[7].run_length, 2);
    expect_near(records[8].position, vec3(0, 0, 0));

    run_record_list moved;
    mat4 shift(vec3(0, 0, 1));
    // Level 0, open, with the shift: two runs of 2 records, and positions pass through the
    // transform, so point 2 lands at z = 1.
    flatten_line_runs(moved, 0, list, false, &shift);
    ASSERT_EQ(moved.count(), 4);
    expect_near(moved[3].position, vec3(2, 0, 1));
}

TEST(runs, growth)
{
    // append returns the index of the first new record. The bulk list reserves at least 50 at
    // once, while the plain one grows to the exact count.
    run_record_list bulk(true);
    EXPECT_EQ(bulk.append(3), 0);
    EXPECT_GE(bulk.capacity(), 50);
    EXPECT_EQ(bulk.append(60), 3);
    EXPECT_GE(bulk.capacity(), 63);
    run_record_list plain;
    plain.append(2);
    EXPECT_EQ(plain.capacity(), 2);
    EXPECT_EQ(plain.append(1), 2);
    EXPECT_EQ(plain.capacity(), 3);
}

TEST(flatten_line, skin_bound_points_follow_their_joint)
{
    figure_class figure;
    // The joint is shifted by +1 in z. Point 0 of the line is bound to it and point 1 is not.
    auto* joint = new part_class(&figure);
    joint->transformation = mat4(vec3(0, 0, 1));
    figure.add_shape(joint, nullptr);
    auto* line = new line_class(&figure);
    figure.selection.clear();
    figure.add_shape(line, nullptr);
    line->control_points.append(control_point_class(vec3(0, 0, 0)));
    line->control_points.append(control_point_class(vec3(1, 0, 0)));
    line->control_points[0].skin_bindings.append(joint, 1);

    polyline out;
    // Level -1 keeps one interval per straight segment, so the output is just the two anchors.
    flatten_line(out, line, line->control_points, false, false, -1);
    ASSERT_EQ(out.size(), 2);
    EXPECT_GT(out[0].z, 0.5f);
    EXPECT_NEAR(out[1].z, 0, 1e-6f);
    // With the extra word set to 1, the binding no longer moves point 0.
    line->control_points.set_extra_word(1);  // the rest pose
    flatten_line(out, line, line->control_points, false, false, -1);
    EXPECT_NEAR(out[0].z, 0, 1e-6f);
}
