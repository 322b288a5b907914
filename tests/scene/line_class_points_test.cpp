/*
 * Exercises line_class point editing on small lines whose anchors sit at x = 0, 1, 2 and so on.
 * The tests cover handle kinds as handles are set, removed and linked, the selected-point
 * enumerator, index checks and reversal. They also cover splitting a segment, clearing and
 * collapsing, skip-joint binding in a part hierarchy and the bulk editing operations. test_line
 * builds each line with no figure and no handles, so every kind starts at 0, and a single handle
 * already gives kind 1. Vector results are compared coordinate by coordinate within 1e-5.
 */
#include "scene/line_class.h"

#include "foundation/errors.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct test_line {
    line_class line{nullptr};

    explicit test_line(int count, bool closed = false)
    {
        line.add_reference();
        for (int i = 0; i < count; ++i)
            line.control_points.append(control_point_class(vec3(static_cast<float>(i), 0, 0)));
        line.control_points.set_closed(closed);
    }
};

void expect_point(const vec3& a, float x, float y, float z)
{
    EXPECT_NEAR(a.x, x, 1e-5f);
    EXPECT_NEAR(a.y, y, 1e-5f);
    EXPECT_NEAR(a.z, z, 1e-5f);
}

}  // namespace

TEST(line_class_points, in_handle_of_a_point_without_handles)
{
    test_line t(3);
    line_class& line = t.line;
    vec3 v;
    // With no in handle the getter answers the anchor, here (1, 0, 0).
    line.get_in_handle(1, v);
    expect_point(v, 1, 0, 0);
    // Setting only the in handle gives kind 1, yet the out side still reads as the anchor and
    // has_out_handle stays false.
    line.set_in_handle(1, vec3(0.5f, 1, 0));
    EXPECT_EQ(line.control_points[1].handle_kind, 1);
    line.get_out_handle(1, v);
    expect_point(v, 1, 0, 0);
    EXPECT_FALSE(line.has_out_handle(1));
    EXPECT_TRUE(line.has_in_handle(1));
}

TEST(line_class_points, removing_both_handles_returns_to_kind_none)
{
    test_line t(2);
    line_class& line = t.line;
    line.set_in_handle(0, vec3(-1, 0, 0));
    line.set_out_handle(0, vec3(1, 0, 0));
    line.set_linked(0, true);
    EXPECT_TRUE(line.is_linked(0));
    line.set_in_handle(0, vec3(-1, 1, 0));  // a linked point gets free handles
    EXPECT_EQ(line.control_points[0].handle_kind, 1);
    // Removing one of two handles keeps kind 1; only when the last one goes does the kind return
    // to 0.
    line.remove_in_handle(0);
    EXPECT_EQ(line.control_points[0].handle_kind, 1);
    line.remove_out_handle(0);
    EXPECT_EQ(line.control_points[0].handle_kind, 0);

    // The lateral pair follows the same rule: with only a lateral out handle, linking is accepted,
    // and removing that handle leaves lateral kind 0 even though it was linked.
    line.set_lateral_out_handle(1, vec3(1, 1, 0));
    line.set_lateral_linked(1, true);
    EXPECT_TRUE(line.is_lateral_linked(1));
    line.remove_lateral_out_handle(1);
    EXPECT_EQ(line.control_points[1].lateral_kind, 0);
}

TEST(line_class_points, linking_a_point_without_handles_keeps_kind_none)
{
    test_line t(1);
    t.line.set_linked(0, true);
    // Linking without handles changes nothing: the kind stays 0 rather than becoming linked.
    EXPECT_EQ(t.line.control_points[0].handle_kind, 0);
}

TEST(line_class_points, selected_point_enumerator)
{
    test_line t(8);
    line_class& line = t.line;
    // -1 means no point is selected.
    EXPECT_EQ(line.first_selected_control_point(), -1);
    for (int i : {1, 4, 6})
        line.select_control_point(i);
    line.select_control_point(8);  // outside: nothing
    // -1 is ignored too, so the count below is 3.
    line.select_control_point(-1);
    EXPECT_EQ(line.number_of_selected_control_points(), 3);
    EXPECT_EQ(line.first_selected_control_point(), 1);
    // next_selected_control_point continues from the previous answer in index order and gives -1
    // once past the last selected point.
    EXPECT_EQ(line.next_selected_control_point(), 4);
    EXPECT_EQ(line.next_selected_control_point(), 6);
    EXPECT_EQ(line.next_selected_control_point(), -1);
    line.select_all_control_points();
    EXPECT_EQ(line.number_of_selected_control_points(), 8);
    line.deselect_all_control_points();
    EXPECT_EQ(line.number_of_selected_control_points(), 0);
}

TEST(line_class_points, indexes_outside_the_list)
{
    test_line t(3);
    line_class& line = t.line;
    vec3 v;
    // Getters, setters and queries throw zolve_error for an index outside 0..2.
    EXPECT_THROW(line.get_anchor_point(3, v), zolve_error);
    EXPECT_THROW(line.set_in_handle(-1, v), zolve_error);
    EXPECT_THROW(line.has_lateral_in_handle(7), zolve_error);
    // remove_control_point does not throw: an out-of-range index returns 0 and removes nothing,
    // while a valid one returns the count left, 3 - 1 = 2.
    EXPECT_EQ(line.remove_control_point(3), 0);
    EXPECT_EQ(line.number_of_control_points(), 3);
    EXPECT_EQ(line.remove_control_point(0), 2);
}

TEST(line_class_points, skip_joint)
{
    test_line t(1);
    try {
        // A negative value must throw; reaching FAIL means it did not.
        t.line.set_skip_joint(-1);
        FAIL();
    } catch (const zolve_error& e) {
        // The error carries code 414 and this exact detail text.
        EXPECT_EQ(e.code, 414);
        ASSERT_NE(e.detail, nullptr);
        EXPECT_STREQ(e.detail, "Skip joint value is negative!");
    }
    // The refused call leaves the previous value 0.
    EXPECT_EQ(t.line.skip_joint, 0);
    t.line.set_skip_joint(2);
    EXPECT_EQ(t.line.skip_joint, 2);
}

TEST(line_class_points, reverse_closed_line)
{
    test_line t(3, true);
    line_class& line = t.line;
    line.set_out_handle(0, vec3(0, 1, 0));
    line.set_in_handle(2, vec3(2, 1, 0));
    line.set_lateral_in_handle(1, vec3(1, 0, 1));
    // Reversal turns the point order round and swaps each point's in and out handles: old point 2
    // is now point 0, its in handle (2, 1, 0) becoming the out handle, and old point 0's out
    // handle (0, 1, 0) becomes the in handle of the new point 2. Point 1 stays in the middle and
    // keeps its lateral in handle on the same side.
    line.reverse();
    EXPECT_TRUE(line.is_closed());
    vec3 v;
    line.get_anchor_point(0, v);
    expect_point(v, 2, 0, 0);
    line.get_out_handle(0, v);
    expect_point(v, 2, 1, 0);
    line.get_in_handle(2, v);
    expect_point(v, 0, 1, 0);
    line.get_lateral_in_handle(1, v);
    expect_point(v, 1, 0, 1);
}

TEST(line_class_points, insert_control_point_keeps_the_curve)
{
    test_line t(2);
    line_class& line = t.line;
    line.set_out_handle(0, vec3(0, 1, 0));
    line.set_in_handle(1, vec3(1, 1, 0));
    // The segment's control points are (0,0,0), (0,1,0), (1,1,0), (1,0,0); halving them gives
    // (0,0.5,0), (0.5,1,0), (1,0.5,0), then (0.25,0.75,0) and (0.75,0.75,0), then the new anchor
    // (0.5,0.75,0), exactly the values checked below, so the curve keeps its shape.
    line.insert_control_point_at(0.5f);
    ASSERT_EQ(line.number_of_control_points(), 3);
    vec3 v;
    line.get_anchor_point(1, v);
    expect_point(v, 0.5f, 0.75f, 0);
    line.get_out_handle(0, v);
    expect_point(v, 0, 0.5f, 0);
    line.get_in_handle(1, v);
    expect_point(v, 0.25f, 0.75f, 0);
    line.get_out_handle(1, v);
    expect_point(v, 0.75f, 0.75f, 0);
    line.get_in_handle(2, v);
    expect_point(v, 1, 0.5f, 0);
    // The new point's two handles lie on one line through its anchor, and it is marked linked.
    EXPECT_TRUE(line.is_linked(1));

    // The integer part picks the segment: -0.5 and 2.0 name none on an open two-point line, so
    // nothing is inserted.
    line.insert_control_point_at(-0.5f);
    line.insert_control_point_at(2.0f);  // the open line has no third segment
    EXPECT_EQ(line.number_of_control_points(), 3);
    line.set_closed(true);
    // Closed with three points there are segments 0 to 2, so 2.5 now lands in one.
    line.insert_control_point_at(2.5f);  // the closing segment
    EXPECT_EQ(line.number_of_control_points(), 4);
}

TEST(line_class_points, straight_segment_split_has_no_handles)
{
    test_line t(2);
    // Between two handle-less points the split lands at the interpolated anchor (0.25, 0, 0) and
    // adds no handles to it or its neighbour.
    t.line.insert_control_point_at(0.25f);
    ASSERT_EQ(t.line.number_of_control_points(), 3);
    EXPECT_EQ(t.line.control_points[1].handle_kind, 0);
    EXPECT_EQ(t.line.control_points[0].handle_kind, 0);
    expect_point(t.line.control_points[1].anchor_point, 0.25f, 0, 0);
}

TEST(line_class_points, clear_collapse_and_flags)
{
    test_line t(3);
    line_class& line = t.line;
    line.set_out_handle(0, vec3(0, 1, 0));
    line.set_out_handle(1, vec3(1, 1, 0));
    int32_t first[] = {0};
    // A count with a list clears only the listed points: point 0 loses its out handle, point 1
    // keeps it.
    line.clear_handles(1, first);
    EXPECT_EQ(line.control_points[0].handle_kind, 0);
    EXPECT_EQ(line.control_points[1].handle_kind, 1);
    // -1 with no list clears every point.
    line.clear_handles(-1, nullptr);
    EXPECT_EQ(line.control_points[1].handle_kind, 0);

    // Afterwards point 2, which started at x = 2, is expected at (1, 0, 0), the mean of anchors 0,
    // 1 and 2.
    line.collapse_control_points();
    expect_point(line.control_points[2].anchor_point, 1, 0, 0);

    // Hole and area-light settings read back as set.
    line.set_hole(true);
    EXPECT_TRUE(line.is_hole());
    line.set_area_light_intensity(2);
    line.set_area_light_specular(0.5f);
    line.set_area_light_visible(true);
    EXPECT_FLOAT_EQ(line.get_area_light_intensity(), 2);
    EXPECT_FLOAT_EQ(line.get_area_light_specular(), 0.5f);
    EXPECT_TRUE(line.is_area_light_visible());
}

TEST(line_class_points, skip_joint_binds_the_points_to_a_joint_part)
{
    figure_class figure;
    auto* outer = new part_class(&figure);
    // The hierarchy is root part, then outer (rotator joint), then inner (slider joint), then
    // plain (joint type left as constructed), then the line.
    outer->joint.type = joint_rotator;
    figure.add_shape(outer, nullptr);
    auto* inner = new part_class(&figure);
    inner->joint.type = joint_slider;
    outer->insert_child(inner, -1);
    auto* plain = new part_class(&figure);
    inner->insert_child(plain, -1);
    auto* line = new line_class(&figure);
    plain->insert_child(line, -1);
    line->control_points.append(control_point_class(vec3(1, 2, 3)));
    line->control_points.append(control_point_class(vec3(4, 5, 6)));

    struct {
        int32_t skip;
        part_class* joint;
    } cases[] = {{0, inner}, {1, outer}, {2, figure.root_part.get()}, {7, figure.root_part.get()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skip);
        line->set_skip_joint(c.skip);
        EXPECT_EQ(line->skip_joint, c.skip);
        for (const control_point_class& p : line->control_points) {
            // Each point holds exactly one binding at full weight 1, whatever the skip.
            ASSERT_EQ(p.skin_bindings.count(), 1);
            EXPECT_EQ(p.skin_bindings.entry(0).joint(), c.joint) << c.skip;
            EXPECT_FLOAT_EQ(p.skin_bindings.entry(0).weight, 1.0f);
        }
    }
    // With identity transformations the points stay where they are.
    expect_point(line->control_points[1].anchor_point, 4, 5, 6);
}

TEST(line_class_points, skip_joint_without_joints_only_stores)
{
    figure_class figure;
    auto* line = new line_class(&figure);
    figure.add_shape(line, nullptr);
    line->control_points.append(control_point_class(vec3(1, 2, 3)));
    // No joint part lies above this line, so the value is stored but no point gets a binding,
    // unlike the fall-back to the root part in the previous test.
    line->set_skip_joint(1);
    EXPECT_EQ(line->skip_joint, 1);
    EXPECT_EQ(line->control_points[0].skin_bindings.count(), 0);
}

TEST(line_class_points, editing_tool_operations_on_the_line)
{
    test_line unused(3);
    // unused_operation answers 0.
    EXPECT_EQ(unused.line.unused_operation(), 0);

    struct row {
        const char* name;
        int count;
        bool closed;
        // Pointer to the line_class member under test; each one takes a count and a list of point
        // indexes.
        void (line_class::*operation)(int32_t, const int32_t*);
        int32_t n;
        int32_t expected_kind_of_point_1;
    };
    // Read only when the count is not -1: a count of 1 with this list names point 0, so point 1 is
    // left as it was.
    const int32_t first_only[] = {0};
    // Over every point (-1) of three, point 1 gets linked handles; on two open points smoothing
    // leaves it without handles while auto handles still links it; listing only point 0 leaves
    // point 1 at kind none.
    const row rows[] = {
        {"relax every point", 3, false, &line_class::smooth_control_points, -1, handle_kind_linked},
        {"relax listed point only", 3, false, &line_class::smooth_control_points, 1, handle_kind_none},
        {"relax two open points", 2, false, &line_class::smooth_control_points, -1, handle_kind_none},
        {"auto handles everywhere", 3, false, &line_class::auto_handles, -1, handle_kind_linked},
        {"auto handles on two points", 2, false, &line_class::auto_handles, -1, handle_kind_linked},
        {"auto handles listed point only", 3, true, &line_class::auto_handles, 1, handle_kind_none},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        test_line t(r.count, r.closed);
        (t.line.*r.operation)(r.n, first_only);
        EXPECT_EQ(t.line.control_points[1].handle_kind, r.expected_kind_of_point_1);
    }
    test_line single(1);
    // A lone point gets no handles from auto_handles.
    single.line.auto_handles(-1, nullptr);
    EXPECT_EQ(single.line.control_points[0].handle_kind, handle_kind_none);
}
