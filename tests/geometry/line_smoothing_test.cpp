/*
 * Checks three handle operations on lines of control points, and their surface-part forms. Ironing
 * gives linked handles half way to the neighbours and can move anchors. Smoothing gives linked
 * handles a third of the way to the neighbours. Unsmoothing clears the handle kind. A
 * line_point_filter chooses which points each operation touches. test_line builds a free-standing
 * line from bare points, and the part test runs all three part operations in turn on one part.
 */
#include "geometry/line_smoothing.h"

#include "foundation/shared_pointer_template.h"
#include "scene/child_range.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"
#include "support/math_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct test_line {
    line_class line{nullptr};

    // Points are appended as bare anchors, so every line starts with handle kind none.
    test_line(std::vector<vec3> points, bool closed)
    {
        line.add_reference();
        for (const vec3& p : points)
            line.control_points.append(control_point_class(p));
        line.control_points.set_closed(closed);
    }
    control_point_class& operator[](int i) { return line.control_points[i]; }
};

}  // namespace

TEST(iron_line, open_collinear_line_keeps_its_points_and_gets_half_way_handles)
{
    test_line t({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, false);
    // The default filter acts on every point. Collinear anchors stay put, each handle sits half
    // way to its neighbour, and the ends mirror theirs, e.g. point 0's in handle is (-0.5, 0, 0).
    iron_line(t.line, line_point_filter{});
    struct expected {
        vec3 anchor, in, out;
    };
    const expected cases[] = {
        {{0, 0, 0}, {-0.5f, 0, 0}, {0.5f, 0, 0}},
        {{1, 0, 0}, {0.5f, 0, 0}, {1.5f, 0, 0}},
        {{2, 0, 0}, {1.5f, 0, 0}, {2.5f, 0, 0}},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t[i].handle_kind, handle_kind_linked);
        expect_near(t[i].anchor_point, cases[i].anchor);
        expect_near(t[i].in_handle_point, cases[i].in);
        expect_near(t[i].out_handle_point, cases[i].out);
    }
}

TEST(iron_line, closed_square_shrinks_against_the_points_before_the_pass)
{
    test_line t({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, true);
    // Point 1 gets an independent lateral pair whose out handle is lifted to z = 1.
    t[1].set_lateral_kind(handle_kind_independent);
    t[1].lateral_out_handle_point = {2, 0, 1};
    // Handles come from the corners before any anchor moves. Corner (0,0) gets in (0,1,0) and out
    // (1,0,0), then moves to their middle (0.5, 0.5, 0) while its handles stay.
    iron_line(t.line, line_point_filter{});
    // Each corner moves to the middle of its half-way handles.
    const vec3 anchors[] = {{0.5f, 0.5f, 0}, {1.5f, 0.5f, 0}, {1.5f, 1.5f, 0}, {0.5f, 1.5f, 0}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        expect_near(t[i].anchor_point, anchors[i]);
    }
    expect_near(t[0].in_handle_point, {0, 1, 0});
    expect_near(t[0].out_handle_point, {1, 0, 0});
    // The lateral pair moves with its point.
    expect_near(t[1].lateral_out_handle_point, {1.5f, 0.5f, 1});
    // Point 1 moved by (-0.5, 0.5, 0). The lifted out handle keeps z = 1, and the in handle ends
    // on the new anchor.
    expect_near(t[1].lateral_in_handle_point, {1.5f, 0.5f, 0});
}

TEST(iron_line, too_few_points_and_the_filter)
{
    struct row {
        int count;
        bool closed;
        bool changes;
    };
    // Open lines need three points and closed lines two before ironing changes anything.
    const row rows[] = {{2, false, false}, {3, false, true}, {1, true, false}, {2, true, true}};
    for (const row& r : rows) {
        // The trace value is the point count times 10 plus the closed flag.
        SCOPED_TRACE(r.count * 10 + r.closed);
        std::vector<vec3> points;
        for (int i = 0; i < r.count; ++i)
            points.push_back({static_cast<float>(i), static_cast<float>(i * i), 0});
        test_line t(points, r.closed);
        iron_line(t.line, line_point_filter{});
        EXPECT_EQ(t[0].handle_kind, r.changes ? handle_kind_linked : handle_kind_none);
    }
    test_line t({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}}, false);
    const int32_t listed[] = {2};
    // Listing index 2 touches only point 2, so point 1 keeps kind none.
    iron_line(t.line, line_point_filter{false, 1, listed});
    EXPECT_EQ(t[1].handle_kind, handle_kind_none);
    EXPECT_EQ(t[2].handle_kind, handle_kind_linked);
    t[3].selected = 1;
    // This filter acts on the selected point 3 and leaves the unselected point 0 alone.
    iron_line(t.line, line_point_filter{true, -1, nullptr});
    EXPECT_EQ(t[3].handle_kind, handle_kind_linked);
    EXPECT_EQ(t[0].handle_kind, handle_kind_none);
}

TEST(smooth_line, two_points_get_handles_a_third_of_the_way)
{
    test_line t({{0, 0, 0}, {3, 0, 0}}, false);
    // Each handle lies a third of the 3-unit span from its anchor, and each outer handle mirrors
    // the inner one.
    smooth_line(t.line, line_point_filter{});
    EXPECT_EQ(t[0].handle_kind, handle_kind_linked);
    EXPECT_EQ(t[1].handle_kind, handle_kind_linked);
    expect_near(t[0].out_handle_point, {1, 0, 0});
    expect_near(t[0].in_handle_point, {-1, 0, 0});
    expect_near(t[1].in_handle_point, {2, 0, 0});
    expect_near(t[1].out_handle_point, {4, 0, 0});
}

TEST(smooth_line, collinear_points_and_mirrored_ends)
{
    test_line t({{0, 0, 0}, {3, 0, 0}, {6, 0, 0}}, false);
    smooth_line(t.line, line_point_filter{});
    // The inner handles sit a third of each 3-unit span away.
    expect_near(t[1].in_handle_point, {2, 0, 0});
    expect_near(t[1].out_handle_point, {4, 0, 0});
    // The ends mirror their neighbour's facing handle across the bisecting plane.
    expect_near(t[0].out_handle_point, {1, 0, 0});
    expect_near(t[0].in_handle_point, {-1, 0, 0});
    // Point 1's out handle (4, 0, 0), mirrored across x = 4.5 between points 1 and 2, gives point
    // 2's in handle (5, 0, 0).
    expect_near(t[2].in_handle_point, {5, 0, 0});
    expect_near(t[2].out_handle_point, {7, 0, 0});
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(t[i].handle_kind, handle_kind_linked);
}

TEST(smooth_line, closed_line_and_end_without_smooth_neighbour)
{
    test_line closed({{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}}, true);
    smooth_line(closed.line, line_point_filter{});
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(closed[i].handle_kind, handle_kind_linked);
        // Tangent handles of a circle-like ring: perpendicular to the radius.
        vec3 tangent = closed[i].out_handle_point - closed[i].anchor_point;
        // A zero dot product with the anchor means the handle is perpendicular to the radius from
        // the origin, the ring's centre.
        EXPECT_NEAR(vec3_dot(tangent, closed[i].anchor_point), 0, 1e-5f);
    }
    test_line open({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, false);
    const int32_t only_end[] = {0};
    // Only end 0 is listed. It has no smoothed neighbour handle to mirror, so it stays without
    // handles, and the unlisted point 1 is untouched.
    smooth_line(open.line, line_point_filter{false, 1, only_end});
    EXPECT_EQ(open[0].handle_kind, handle_kind_none);
    EXPECT_EQ(open[1].handle_kind, handle_kind_none);
}

TEST(unsmooth_line, clears_the_kind_but_keeps_the_lateral_pair)
{
    test_line t({{0, 0, 0}, {1, 0, 0}}, false);
    t[0].set_out_handle({0.5f, 1, 0});
    t[0].set_lateral_out_handle({0, 0, 1});
    // The lateral kind is independent after set_lateral_out_handle, and it survives unsmoothing
    // along with its point.
    unsmooth_line(t.line, line_point_filter{});
    EXPECT_EQ(t[0].handle_kind, handle_kind_none);
    EXPECT_EQ(t[0].lateral_kind, handle_kind_independent);
    expect_near(t[0].lateral_out_handle_point, {0, 0, 1});
}

TEST(surface_part, each_line_of_the_part_takes_the_operation)
{
    shared_pointer_template<part_class> part(new part_class(nullptr));
    for (float y : {0.0f, 1.0f}) {
        auto* line = new line_class(nullptr);
        for (float x : {0.0f, 1.0f, 2.0f})
            line->control_points.append(control_point_class(vec3{x, y, 0}));
        part->insert_child(line, -1);
    }
    part->insert_child(new sphere_class(nullptr), -1);  // not a line: left alone
    struct step {
        const char* name;
        void (*run)(part_class&, const line_point_filter&);
        int32_t kind;  // of every point's handles afterwards
    };
    // The steps run in order on the same part, so unsmoothing clears the ironed handles before
    // smoothing sets them again.
    const step steps[] = {
        {"iron", iron_surface_part, handle_kind_linked},
        {"unsmooth", unsmooth_surface_part, handle_kind_none},
        {"smooth", smooth_surface_part, handle_kind_linked},
    };
    for (const step& s : steps) {
        SCOPED_TRACE(s.name);
        s.run(*part, line_point_filter{});
        int32_t lines = 0;
        // Counting the line children shows that both lines were checked and the sphere was
        // skipped.
        for (shape_class* child : children(part.get()))
            if (child->kind() == shape_kind_line) {
                ++lines;
                for (const control_point_class& p : static_cast<line_class*>(child)->control_points)
                    EXPECT_EQ(p.handle_kind, s.kind);
            }
        EXPECT_EQ(lines, 2);
    }
}
