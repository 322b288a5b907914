/*
 * Tests sweeping a section line along a path of control points with sweep_along_memory. The
 * fixture puts an empty part and then a selected, named, extruded section into the root part, so
 * each test reads the result back as root child 1. A sweep replaces the section there with a part
 * holding one copy of the line per path point, and the section object itself is reused as copy 0.
 * The first test also drives the undo manager: one undo brings back the section with its name,
 * extrusion and selection, and redo rebuilds the part. The last test calls the frame,
 * corner-scaling and lateral-handle helpers directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "foundation/errors.h"
#include "geometry/memory_sweep.h"
#include "scene/child_range.h"
#include "scene/control_point_list.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/shape_modification_class.h"
#include "support/expect_zolve_error.h"
#include "support/line_through.h"
#include "support/sweep_test_support.h"

namespace {

// Appends one control point per position, in the given order, then marks the path open or closed.
control_point_list path_through(std::initializer_list<vec3> points, bool closed)
{
    control_point_list path;
    for (const vec3& p : points)
        path.append(control_point_class(p));
    path.set_closed(closed);
    return path;
}

// Checks each axis on its own within the tolerance, so a failure shows which component is off.
void expect_near(const vec3& a, const vec3& b, float tolerance = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// A selected, named and extruded section in the yz plane (a square of side
// 200 about the origin) after a sphere-less sibling part.
struct memory_sweep_test : ::testing::Test {
    // Owns the tree. SetUp inserts before first and the section second, so the section, or the
    // part that replaces it, is always root child 1.
    figure_class figure;
    part_class* before = nullptr;
    line_class* section = nullptr;

    void SetUp() override
    {
        before = new part_class(&figure);
        figure.root_part->insert_child(before, -1);
        section = line_through({{0, -100, -100}, {0, 100, -100}, {0, 100, 100}, {0, -100, 100}}, true, &figure);
        section->rename("Section");
        // Gives the section a sweep whose shape_block[2] the undo and error tests later expect to
        // be 50 again.
        extrude(section, {0, 0, 50});
        figure.root_part->insert_child(section, -1);
        figure.selection.assign_single(section);
    }
    // Casts every child to line_class without checking its kind, so it is only valid for parts
    // whose children are all lines, as the sweep result's are.
    std::vector<line_class*> lines_of(shape_class* part)
    {
        std::vector<line_class*> out;
        for (shape_class* child : children(part))
            out.push_back(static_cast<line_class*>(child));
        return out;
    }
};

TEST_F(memory_sweep_test, a_straight_open_path_gives_parallel_copies_and_one_undo_takes_it_back)
{
    // Points 1000 apart along x, which is normal to the section's yz plane, so copy i should be
    // the section moved to x = 1000 * i.
    const control_point_list path = path_through({{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}}, false);
    figure.active_shape = section;
    sweep_along_memory(path, section);
    EXPECT_EQ(figure.active_shape, section);

    part_class* part = as_part(figure.root_part->child_at(1));
    ASSERT_NE(part, nullptr);
    // An open path gives a part of type 1 whose surface is not closed; the closed-path test
    // expects surface_closed to be 1 instead.
    EXPECT_EQ(part->part_type, 1);
    EXPECT_EQ(part->surface_closed, 0);
    std::vector<line_class*> lines = lines_of(part);
    ASSERT_EQ(lines.size(), 3u);
    // Copy 0 is the original line object, and the sweep clears its name and sweep.
    EXPECT_EQ(lines[0], section);
    EXPECT_EQ(section->name.length(), 0);
    EXPECT_EQ(section->sweep.get(), nullptr);
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(lines[i]->control_points.count(), 4);
        // With no turn along the path, the y and z coordinates of the corners stay as in the
        // section: corner 0 of copy 2 is (2000, -100, -100).
        expect_near(lines[i]->control_points[0].anchor_point, {1000.0f * i, -100, -100});
        expect_near(lines[i]->control_points[2].anchor_point, {1000.0f * i, 100, 100});
        EXPECT_EQ(lines[i]->control_points[1].lateral_kind, handle_kind_none);  // ruled between copies
    }

    // Recorded so the test can check that redo lands on the same step count and adds no further
    // step.
    const int32_t steps = figure.undo_manager.step_count();
    figure.undo_manager.undo();
    ASSERT_EQ(figure.root_part->child_count(), 2);
    shape_class* restored = figure.root_part->child_at(1);
    ASSERT_EQ(restored->kind(), shape_kind_line);
    EXPECT_STREQ(restored->name.c_str(), "Section");
    ASSERT_NE(restored->sweep.get(), nullptr);
    EXPECT_EQ(restored->sweep->shape_block[2], 50.0f);
    expect_near(static_cast<line_class*>(restored)->control_points[0].anchor_point, {0, -100, -100});
    EXPECT_EQ(figure.first_selected(), restored);

    figure.undo_manager.redo();
    EXPECT_EQ(figure.undo_manager.step_count(), steps);
    ASSERT_EQ(figure.root_part->child_count(), 2);
    part_class* again = as_part(figure.root_part->child_at(1));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->part_type, 1);
    EXPECT_EQ(lines_of(again).size(), 3u);
    EXPECT_EQ(figure.first_selected(), again);
}

TEST_F(memory_sweep_test, a_closed_square_path_stretches_every_copy_but_the_first_at_its_corner)
{
    const control_point_list path =
        path_through({{0, 0, 0}, {1000, 0, 0}, {1000, 0, 1000}, {0, 0, 1000}}, true);
    // Replaces the square section with three points, so only the arms described below are tested.
    section->control_points.destroy();
    // A section across the path at its first corner (direction (1, 0, -1)):
    // an arm along y and one along (1, 0, 1) in the path's plane.
    for (const vec3& p : {vec3{0, -100, 0}, vec3{0, 100, 0}, vec3{70.710678f, 0, 70.710678f}})
        section->control_points.append(control_point_class(p));
    sweep_along_memory(path, section);

    part_class* part = as_part(figure.root_part->child_at(1));
    // A closed path makes the swept surface closed.
    EXPECT_EQ(part->surface_closed, 1);
    std::vector<line_class*> lines = lines_of(part);
    ASSERT_EQ(lines.size(), 4u);
    // Copy 0 stays; at each further corner the in-plane arm lies along the
    // corner's bisector and is stretched by sqrt 2.
    expect_near(lines[0]->control_points[2].anchor_point, {70.710678f, 0, 70.710678f});
    // Every later corner of the square path turns by 90 degrees, so the in-plane arm of length 100
    // should become 100 * sqrt 2 = 141.42, while the y arm stays 100.
    const float root2 = std::sqrt(2.0f);
    for (int32_t i = 1; i < 4; ++i) {
        SCOPED_TRACE(i);
        const vec3 corner = path[i].anchor_point;
        // Points along y are on no bisector: the y arm keeps its length.
        expect_near(lines[i]->control_points[1].anchor_point - corner, {0, 100, 0}, 0.05f);
        EXPECT_NEAR(vec3_length(lines[i]->control_points[2].anchor_point - corner), 100.0f * root2, 0.05f);
    }
}

TEST_F(memory_sweep_test, a_path_that_turns_back_turns_through_the_chord)
{
    // The path runs out to x = 1000 and comes back to within 0.001 of its start, so at point 1 the
    // incoming and outgoing directions nearly cancel. The small z offset keeps the last point
    // distinct from the first.
    const control_point_list path = path_through({{0, 0, 0}, {1000, 0, 0}, {0, 0, 0.001f}}, false);
    sweep_along_memory(path, section);
    std::vector<line_class*> lines = lines_of(figure.root_part->child_at(1));
    ASSERT_EQ(lines.size(), 3u);
    for (line_class* line : lines)
        for (const control_point_class& p : line->control_points)
            EXPECT_TRUE(std::isfinite(p.anchor_point.x) && std::isfinite(p.anchor_point.y) &&
                        std::isfinite(p.anchor_point.z));
    // Each copy keeps the section's size and stands at its path point.
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Corners 0 and 2 are opposite corners of the square, so their midpoint is the copy's
        // centre and their distance is its diagonal, 200 * sqrt 2 = 282.84, when the section is
        // neither stretched nor shrunk.
        const vec3 centre = (lines[i]->control_points[0].anchor_point + lines[i]->control_points[2].anchor_point) * 0.5f;
        expect_near(centre, path[i].anchor_point, 0.05f);
        EXPECT_NEAR(vec3_length(lines[i]->control_points[2].anchor_point - lines[i]->control_points[0].anchor_point),
                    std::sqrt(2.0f) * 200.0f, 0.05f);
    }
}

TEST_F(memory_sweep_test, a_path_of_one_point_gives_the_line_alone)
{
    // With a single point there is nothing to copy along, but the section is still wrapped in a
    // part of type 1.
    sweep_along_memory(path_through({{5, 5, 5}}, false), section);
    part_class* part = as_part(figure.root_part->child_at(1));
    EXPECT_EQ(part->part_type, 1);
    EXPECT_EQ(lines_of(part).size(), 1u);
}

TEST_F(memory_sweep_test, a_bad_path_point_leaves_tree_line_and_history_as_they_were)
{
    control_point_list path = path_through({{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}}, false);
    // Only the last point is bad, so the sweep fails part-way and the checks below require
    // everything it did to be rolled back.
    path[2].handle_kind = 7;  // found once the first copy exists
    const int32_t steps = figure.undo_manager.step_count();
    // The error is expected with this exact code, module and number; the other expect_zolve_error
    // checks in this file pin their own values the same way.
    expect_zolve_error(414, "PATCH", 1208, [&] { sweep_along_memory(path, section); });
    ASSERT_EQ(figure.root_part->child_count(), 2);
    EXPECT_EQ(figure.root_part->child_at(1), section);
    EXPECT_STREQ(section->name.c_str(), "Section");
    ASSERT_NE(section->sweep.get(), nullptr);
    EXPECT_EQ(section->sweep->shape_block[2], 50.0f);
    EXPECT_EQ(figure.undo_manager.step_count(), steps);
    // No step was recorded, and the fixture made none, so there is nothing to undo.
    EXPECT_FALSE(figure.undo_manager.can_undo());
}

TEST(memory_sweep_frames, tangents_handles_and_corners)
{
    const control_point_list path = path_through({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}}, false);
    vec3 position, direction, in, out;
    // At the open start there is no incoming segment: in is zero, out is the unit vector of the
    // first segment, and direction follows out.
    path_frame_at(path, 0, position, direction, &in, &out);
    expect_near(in, {0, 0, 0});
    expect_near(out, {1, 0, 0});
    expect_near(direction, {1, 0, 0});
    path_frame_at(path, 1, position, direction, &in, &out);
    expect_near(position, {1000, 0, 0});
    // At the corner the direction is the normalised sum of incoming (1,0,0) and outgoing (0,1,0),
    // that is (1,1,0) / sqrt 2.
    expect_near(direction, vec3{1, 1, 0} * (1.0f / std::sqrt(2.0f)));

    control_point_list bad = path;
    bad[0].handle_kind = 5;
    expect_zolve_error(414, "extrude", 61, [&] { path_frame_at(bad, 0, position, direction, nullptr, nullptr); });

    // A right-angle corner stretches by sqrt 2 along its bisector only.
    mat4 s = corner_scaling_matrix({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    const float root2 = std::sqrt(2.0f);
    // The travel direction at the corner is (1,1,0), so (1,-1,0) lies across it in the corner's
    // plane and is scaled by sqrt 2. Points along the travel direction and along z keep their
    // place.
    expect_near(transform_point(vec3{1, -1, 0}, s), vec3{1, -1, 0} * root2);
    expect_near(transform_point(vec3{1, 1, 0}, s), {1, 1, 0});
    expect_near(transform_point(vec3{0, 0, 5}, s), {0, 0, 5});
    // Straight on, or at an open end: no scaling.
    expect_near(transform_point(vec3{3, 4, 5}, corner_scaling_matrix({}, {1, 0, 0}, {1, 0, 0})), {3, 4, 5});
    expect_near(transform_point(vec3{3, 4, 5}, corner_scaling_matrix({}, {0, 0, 0}, {1, 0, 0})), {3, 4, 5});

    // Lateral handles come from the path point, moved to each control point.
    line_class line(nullptr);
    line.control_points.append(control_point_class(vec3{0, 10, 0}));
    control_point_class with_handles(vec3{0, 0, 0});
    with_handles.handle_kind = handle_kind_independent;
    with_handles.in_handle_point = {-5, 0, 0};
    with_handles.out_handle_point = {5, 0, 0};
    // The expected handles are the path point's handle offsets of -5 and +5 along x, added to the
    // control point at (0,10,0).
    set_lateral_handles_from_path(&line, with_handles, mat4(vec3{100, 0, 0}));
    EXPECT_EQ(line.control_points[0].lateral_kind, handle_kind_independent);
    expect_near(line.control_points[0].lateral_in_handle_point, {-5, 10, 0});
    expect_near(line.control_points[0].lateral_out_handle_point, {5, 10, 0});
    with_handles.handle_kind = 3;
    // A path point with handle kind 3 is refused, just as kind 5 is refused by path_frame_at
    // above.
    expect_zolve_error(414, "extrude", 94, [&] { set_lateral_handles_from_path(&line, with_handles, mat4()); });

    // At a bend the inner side's handles shorten, the outer side's lengthen,
    // none below a tenth.
    control_point_list points;
    // Each point's outgoing lateral handle is 50 long along x. The points sit at y = -100, y = 100
    // and y = 10000, the last one far from the bend.
    for (float y : {-100.0f, 100.0f, 10000.0f}) {
        control_point_class p(vec3{0, y, 0});
        p.lateral_kind = handle_kind_independent;
        p.lateral_out_handle_point = {50, y, 0};
        points.append(p);
    }
    // The expected lengths are below 50 for the point at y = 100, above 50 for the point at y =
    // -100, and exactly 50 / 10 = 5 for the distant point, where the lower limit applies.
    adjust_lateral_handle_lengths({0, 0, 0}, {-50, 0, 0}, {100, 100, 0}, points, true);
    const float inner = vec3_length(points[1].lateral_out_handle_point - points[1].anchor_point);
    const float outer = vec3_length(points[0].lateral_out_handle_point - points[0].anchor_point);
    EXPECT_LT(inner, 50.0f);
    EXPECT_GT(outer, 50.0f);
    EXPECT_NEAR(vec3_length(points[2].lateral_out_handle_point - points[2].anchor_point), 5.0f, 1e-3f);
    // An unknown lateral kind is refused even when the final argument is false.
    points[0].lateral_kind = 9;
    expect_zolve_error(414, "extrude", 156, [&] {
        adjust_lateral_handle_lengths({0, 0, 0}, {-50, 0, 0}, {100, 100, 0}, points, false);
    });
}

}  // namespace
