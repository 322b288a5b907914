/*
 * Tests bevelling and rounding the edge that a line forms in a part's surface. corner_surface
 * builds a part of three two-point lines whose middle one is a right-angled corner.
 * line_edge_is_bevelable decides whether a line has the neighbours and handles a cut needs, and
 * round_edge and bevel_edge replace the line by two lines pulled back from the corner, or leave it
 * alone.
 */
#include "geometry/bevel_edge.h"

#include "scene/line_class.h"
#include "scene/part_class.h"
#include "support/math_test_support.h"

#include <gtest/gtest.h>

namespace {

// Three lines of two points: along x at y = 0, 10 and 10 with z = 10, so the
// middle line is a right-angled corner of the surface.
struct corner_surface {
    part_class part{nullptr};
    line_class* lines[3];

    explicit corner_surface(bool closed = false)
    {
        // The part is given a reference before children go in; each line is a two-point run 5 long
        // along x, appended at the end by index -1.
        part.add_reference();
        part.part_type = 1;
        part.surface_closed = closed ? 1 : 0;
        const vec3 starts[] = {{0, 0, 0}, {0, 10, 0}, {0, 10, 10}};
        for (int i = 0; i < 3; ++i) {
            lines[i] = new line_class(nullptr);
            lines[i]->control_points.append(control_point_class(starts[i]));
            lines[i]->control_points.append(control_point_class(starts[i] + vec3(5, 0, 0)));
            part.insert_child(lines[i], -1);
        }
    }
};

}  // namespace

TEST(bevel_edge, applicability)
{
    struct row {
        const char* name;
        bool closed;
        int line;
        bool applies;
    };
    // A line needs a neighbour on each side; on a closed surface the first line also qualifies,
    // and a line in no part never does.
    const row rows[] = {
        {"middle line", false, 1, true},
        {"first line of an open surface", false, 0, false},
        {"last line of an open surface", false, 2, false},
        {"first line of a closed surface", true, 0, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        corner_surface s(r.closed);
        EXPECT_EQ(line_edge_is_bevelable(s.lines[r.line]), r.applies);
    }
    line_class loose(nullptr);
    loose.add_reference();
    EXPECT_FALSE(line_edge_is_bevelable(&loose));
}

TEST(bevel_edge, lateral_handles_refuse_the_cut)
{
    struct row {
        const char* name;
        int line;
        bool out;
        vec3 offset;
        bool applies;
    };
    // Offsets run in y or z, across the lines: a lateral handle on the line itself, or on a
    // neighbour pointing towards it, blocks the cut, while one pointing away or only 0.0001 long
    // is accepted.
    const row rows[] = {
        {"own lateral handle", 1, true, {0, 0, 1}, false},
        {"previous handle facing the line", 0, true, {0, 1, 0}, false},
        {"previous handle facing away", 0, false, {0, 1, 0}, true},
        {"next handle facing the line", 2, false, {0, 0, -1}, false},
        {"facing handle within tolerance", 2, false, {0, 0, -0.0001f}, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        corner_surface s;
        control_point_class& p = s.lines[r.line]->control_points[0];
        if (r.out)
            p.set_lateral_out_handle(p.anchor_point + r.offset);
        else
            p.set_lateral_in_handle(p.anchor_point + r.offset);
        EXPECT_EQ(line_edge_is_bevelable(s.lines[1]), r.applies);
    }
}

TEST(bevel_edge, round_edge_of_a_right_angle)
{
    corner_surface s;
    // Radius 2 moves the line from y 10 to 8 and inserts a copy after it at z 2, so the part has 4
    // children. Each handle between them reaches 2 * 0.5522850, about 1.105, towards the corner,
    // the usual cubic Bézier length for a quarter circle.
    s.lines[1]->round_edge(2.0f);
    ASSERT_EQ(s.part.child_count(), 4);
    auto* moved = static_cast<line_class*>(s.part.child_at(1));
    auto* copy = static_cast<line_class*>(s.part.child_at(2));
    EXPECT_EQ(moved, s.lines[1]);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        float x = 5.0f * i;
        const control_point_class& a = moved->control_points[i];
        const control_point_class& b = copy->control_points[i];
        expect_near(a.anchor_point, {x, 8, 0}, 1e-4f);
        expect_near(b.anchor_point, {x, 10, 2}, 1e-4f);
        // The lateral handles between the copies point back at the corner.
        EXPECT_EQ(a.lateral_kind, handle_kind_independent);
        expect_near(a.lateral_out_handle_point, {x, 8 + 2 * 0.5522850f, 0}, 1e-4f);
        expect_near(a.lateral_in_handle_point, {x, 8, 0}, 1e-4f);
        expect_near(b.lateral_in_handle_point, {x, 10, 2 - 2 * 0.5522850f}, 1e-4f);
        expect_near(b.lateral_out_handle_point, {x, 10, 2}, 1e-4f);
    }
}

TEST(bevel_edge, straight_bevel_and_coinciding_points)
{
    corner_surface s;
    // The neighbour's second point lies on the line's: that point stays.
    s.lines[2]->control_points[1].anchor_point = {5, 10, 0};
    // The straight bevel makes the same two lines without lateral handles; the copy's second point
    // keeps (5, 10, 0), where the neighbour's point already lies, instead of rising to z 2.
    s.lines[1]->bevel_edge(2.0f);
    ASSERT_EQ(s.part.child_count(), 4);
    auto* copy = static_cast<line_class*>(s.part.child_at(2));
    expect_near(s.lines[1]->control_points[0].anchor_point, {0, 8, 0}, 1e-4f);
    EXPECT_EQ(s.lines[1]->control_points[0].lateral_kind, handle_kind_none);
    expect_near(copy->control_points[0].anchor_point, {0, 10, 2}, 1e-4f);
    expect_near(copy->control_points[1].anchor_point, {5, 10, 0}, 1e-4f);
    EXPECT_EQ(copy->control_points[1].lateral_kind, handle_kind_none);
}

TEST(bevel_edge, a_line_that_cannot_be_cut_is_left_alone)
{
    corner_surface s;
    // The first line of an open surface cannot be bevelled, so the part keeps 3 children and the
    // point does not move.
    s.lines[0]->bevel_edge(2.0f);
    EXPECT_EQ(s.part.child_count(), 3);
    expect_near(s.lines[0]->control_points[0].anchor_point, {0, 0, 0}, 1e-4f);
}
