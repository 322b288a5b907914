/*
 * Tests that each control-point undo record puts a line, or a surface part's lines, back as they
 * were and that redo brings the change back. The fixture builds one three-point line on the
 * figure's root part, and each test edits the points, records the step on the figure's undo
 * manager, then undoes and redoes and compares anchor lists. Most records are made after the edit.
 * Deleting points and switching a surface are recorded before the edit, while the data they keep
 * is still there. The surface fixture adds a part holding two lines of three points each.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/memory_stream_class.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/undo/control_point_data.h"
#include "scene/undo/undo_manager_class.h"
#include "support/math_test_support.h"
#include "support/part_tree.h"

namespace {

// Copies the anchors in order, so one EXPECT_EQ compares a whole line, point count included.
std::vector<vec3> anchors(const line_class* line)
{
    std::vector<vec3> out;
    for (const control_point_class& p : line->control_points)
        out.push_back(p.anchor_point);
    return out;
}

// Root: a line through (0,0,0), (1,0,0), (2,0,0).
struct control_point_undo_test : ::testing::Test, part_tree_builder {
    figure_class figure;
    // figure is declared before this reference and before line, so it is already built when they
    // and the constructor use it.
    undo_manager_class& undo = figure.undo_manager;
    line_class* line = nullptr;
    const std::vector<vec3> start{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};

    control_point_undo_test()
    {
        owner = &figure;
        line = add_line(figure.root_part.get(), {start[0], start[1], start[2]});
    }
};

TEST_F(control_point_undo_test, a_drag_of_selected_points_writes_back_only_those_points)
{
    line->control_points[0].selected = 1;
    line->control_points[2].selected = 1;
    memory_stream_class before(-1);
    line->save_points(before, true, true);
    for (control_point_class& p : line->control_points)
        if (p.selected)
            p.translate(vec3(0, 5, 0));
    // The record gets the pre-drag stream as the undo data and keeps only the selected points 0
    // and 2, so point 1's later change to (1,7,0) is untouched by both undo and redo.
    undo.start_new_step(true).record_modify_control_points(shape_list::from_shape(line), before, true);
    // A point the drag did not touch changes afterwards: neither undo nor redo writes it.
    line->control_points[1].anchor_point = vec3(1, 7, 0);

    undo.undo();
    EXPECT_EQ(anchors(line), (std::vector<vec3>{{0, 0, 0}, {1, 7, 0}, {2, 0, 0}}));
    undo.redo();
    EXPECT_EQ(anchors(line), (std::vector<vec3>{{0, 5, 0}, {1, 7, 0}, {2, 5, 0}}));
}

TEST_F(control_point_undo_test, deleted_points_come_back_and_go_again)
{
    // The line is made the single selection and point 1 is selected, so point 1 is the only active
    // control point when the record is made.
    figure.selection.assign_single(line);
    line->control_points[1].selected = 1;
    // Recorded before delete_selected_points, while point 1 is still on the line; undo brings it
    // back at index 1 with its selected flag still 1.
    undo.start_new_step(true).record_delete_active_control_points();
    line->delete_selected_points();
    ASSERT_EQ(line->control_points.count(), 2);

    undo.undo();
    EXPECT_EQ(anchors(line), start);
    EXPECT_EQ(line->control_points[1].selected, 1);
    undo.redo();
    EXPECT_EQ(anchors(line), (std::vector<vec3>{start[0], start[2]}));
}

TEST_F(control_point_undo_test, appended_points_are_taken_off_and_appended_again)
{
    // The record gets only the two appended points, so undo takes the last two off and redo
    // appends (5,0,0) and (6,0,0) again, giving five points.
    control_point_list memory;
    memory.append(control_point_class(vec3(5, 0, 0)));
    memory.append(control_point_class(vec3(6, 0, 0)));
    for (const control_point_class& p : memory)
        line->control_points.append(p);
    undo.start_new_step(true).record_append_control_points(line, memory);

    undo.undo();
    EXPECT_EQ(anchors(line), start);
    undo.redo();
    EXPECT_EQ(anchors(line), (std::vector<vec3>{start[0], start[1], start[2], {5, 0, 0}, {6, 0, 0}}));
}

TEST_F(control_point_undo_test, replaced_points_get_their_old_data_and_the_new_again)
{
    struct row {
        const char* name;
        bool one;
    } rows[] = {{"every point", false}, {"one point", true}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row starts with an empty history; the undo at the end of the loop also puts the
        // line back to start, so the second row's snapshot is start again.
        undo.clear();
        // Copied before point 1 is edited; record_replace_control_points gets the whole list and
        // record_replace_control_point only its entry 1.
        const control_point_list snapshot(line->control_points);
        line->control_points[1].anchor_point = vec3(1, 3, 0);
        line->control_points[1].set_handle_kind(handle_kind_independent);
        line->control_points[1].out_handle_point = vec3(2, 3, 0);
        line->control_points[1].selected = 1;
        if (r.one)
            undo.start_new_step(true).record_replace_control_point(line, 1, snapshot[1]);
        else
            undo.start_new_step(true).record_replace_control_points(snapshot, line);

        undo.undo();
        EXPECT_EQ(anchors(line), start);
        EXPECT_EQ(line->control_points[1].handle_kind, handle_kind_none);
        EXPECT_EQ(line->control_points[1].selected, 0);
        undo.redo();
        expect_near(line->control_points[1].anchor_point, vec3(1, 3, 0));
        expect_near(line->control_points[1].out_handle_point, vec3(2, 3, 0));
        EXPECT_EQ(line->control_points[1].selected, 1);
        undo.undo();
    }
}

TEST_F(control_point_undo_test, reversing_is_undone_and_redone_by_reversing)
{
    // Flipped first, then recorded: undo and redo both run a reversal, turning (2,1,0 order) back
    // to start and then back again.
    line->flip();
    undo.start_new_step(true).record_reverse_points(line);
    undo.undo();
    EXPECT_EQ(anchors(line), start);
    undo.redo();
    EXPECT_EQ(anchors(line), (std::vector<vec3>{start[2], start[1], start[0]}));
}

// A surface part of two lines of three points.
struct surface_undo_test : control_point_undo_test {
    part_class* part = nullptr;
    surface_undo_test()
    {
        part = add_part(figure.root_part.get());
        part->part_type = 1;
        add_line(part, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
        add_line(part, {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}});
    }
    std::vector<std::vector<vec3>> lines() const
    {
        std::vector<std::vector<vec3>> out;
        for (shape_class* child : children(part))
            out.push_back(anchors(static_cast<line_class*>(child)));
        return out;
    }
};

TEST_F(surface_undo_test, a_replaced_surface_gets_the_points_of_every_line_back)
{
    const auto before = lines();
    // Taken before the translate, so the record holds every line's pre-move points.
    const control_point_data_list old = surface_point_data(part);
    for (shape_class* child : children(part))
        for (control_point_class& p : static_cast<line_class*>(child)->control_points)
            p.translate(vec3(0, 0, 4));
    const auto after = lines();
    undo.start_new_step(true).record_replace_surface(old, part);

    undo.undo();
    EXPECT_EQ(lines(), before);
    undo.redo();
    EXPECT_EQ(lines(), after);
}

TEST_F(surface_undo_test, a_switched_surface_gets_its_lines_back_and_is_switched_again)
{
    const auto before = lines();
    // Recorded before transpose_surface. Two lines of three points become three lines of two, and
    // switched goes from 0 to 1.
    undo.start_new_step(true).record_switch_surface(part);
    part->transpose_surface();
    const auto switched = lines();
    ASSERT_EQ(switched.size(), 3u);
    ASSERT_EQ(part->switched, 1);

    undo.undo();
    EXPECT_EQ(lines(), before);
    EXPECT_EQ(part->switched, 0);
    undo.redo();
    EXPECT_EQ(lines(), switched);
    EXPECT_EQ(part->switched, 1);
}

}  // namespace
