/*
 * Tests undo of drawing a line point by point. place() sets each point the way the line maker
 * does: it deselects the previous last point, appends the new one selected, moves the cursor onto
 * it and records a step holding the point and the cursor position before it. Undo takes points off
 * one at a time, reselects the new last point and puts the cursor back. With none left it turns
 * undo off, and rolling back to the mark set in the constructor turns it on again. Changing the
 * last point is recorded before the change and undone together with the cursor move.
 */
#include <gtest/gtest.h>

#include "scene/cursor_moves.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/undo/undo_manager_class.h"
#include "support/math_test_support.h"

namespace {

// A line being drawn, its points placed as the line maker places them: the
// last one selected, the cursor moved onto it, each point a step under a mark.
struct line_drawing_test : ::testing::Test {
    figure_class figure;
    undo_manager_class& undo = figure.undo_manager;
    // The figure's line_being_made takes this line in the constructor, before any point is placed.
    line_class* line = new line_class(&figure);
    control_point_list& points = line->control_points;

    line_drawing_test()
    {
        figure.line_being_made.assign(line);
        // Set before any point exists, so roll_back_to_mark drops every step made by place().
        undo.set_mark();
    }

    void place(const vec3& at)
    {
        // Read before move_cursor, so the record can put the cursor back where it was before this
        // point.
        const vec3 before = figure.cursor.position;
        if (points.count() > 0)
            points[points.count() - 1].selected = 0;
        control_point_class point(at);
        point.selected = 1;
        points.append(point);
        move_cursor(at, true);
        undo.start_new_step(true).record_continue_line_object(point, before);
    }
};

TEST_F(line_drawing_test, undo_takes_points_back_one_by_one_and_disables_undo_with_none_left)
{
    // The cursor starts away from every placed point, so undoing the first point shows it going
    // back to (9,9,9).
    move_cursor(vec3(9, 9, 9), true);
    place(vec3(1, 0, 0));
    place(vec3(2, 0, 0));
    place(vec3(3, 0, 0));
    ASSERT_EQ(undo.step_count(), 3);

    undo.undo();
    ASSERT_EQ(points.count(), 2);
    EXPECT_EQ(points[1].selected, 1);
    expect_near(figure.cursor.position, vec3(2, 0, 0));
    expect_near(figure.current_control_point.anchor_point, vec3(2, 0, 0));
    EXPECT_TRUE(undo.can_undo());

    undo.undo();
    undo.undo();
    EXPECT_EQ(points.count(), 0);
    expect_near(figure.cursor.position, vec3(9, 9, 9));
    // With no points left can_undo is false, though redo steps remain.
    EXPECT_FALSE(undo.can_undo());

    undo.redo();
    ASSERT_EQ(points.count(), 1);
    EXPECT_EQ(points[0].selected, 1);
    expect_near(points[0].anchor_point, vec3(1, 0, 0));
    expect_near(figure.cursor.position, vec3(1, 0, 0));
    EXPECT_TRUE(undo.can_undo());

    undo.redo();
    ASSERT_EQ(points.count(), 2);
    EXPECT_EQ(points[0].selected, 0);
    EXPECT_EQ(points[1].selected, 1);
}

TEST_F(line_drawing_test, the_steps_leaving_the_history_give_undo_back)
{
    place(vec3(1, 0, 0));
    undo.undo();
    ASSERT_FALSE(undo.undo_enabled);
    undo.roll_back_to_mark();
    EXPECT_TRUE(undo.undo_enabled);
}

TEST_F(line_drawing_test, a_changed_last_point_is_undone_with_the_cursor_and_redone)
{
    place(vec3(1, 0, 0));
    const vec3 before = figure.cursor.position;
    control_point_class& last = points[0];
    // The new state is built on a separate copy, so last still holds the old data when the record
    // is made.
    control_point_class changed = last.geometry_copy();
    changed.set_handle_kind(handle_kind_linked);
    changed.out_handle_point = vec3(2, 1, 0);
    changed.in_handle_point = vec3(0, -1, 0);
    undo.start_new_step(true).record_modify_last_point(before, last, changed);
    last.take_position_and_handles(changed, false);
    move_cursor(vec3(2, 1, 0), true);

    undo.undo();
    EXPECT_EQ(points[0].handle_kind, handle_kind_none);
    EXPECT_EQ(points[0].selected, 1);
    expect_near(figure.cursor.position, before);
    EXPECT_EQ(points.count(), 1);

    undo.redo();
    EXPECT_EQ(points[0].handle_kind, handle_kind_linked);
    expect_near(points[0].out_handle_point, vec3(2, 1, 0));
    expect_near(points[0].in_handle_point, vec3(0, -1, 0));
}

}  // namespace
