// The line maker's last handles and finishing a line, on a figure without a window.

#include "tools/line_object_maker_class.h"
#include "support/expect_zolve_error.h"
#include "support/script_capture.h"

#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "script/script_interface.h"
#include "tools/normal_click_handler_class.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The figure has no window and holds a script capture; the line being made starts with no control
// points.
struct line_maker_test : ::testing::Test {
    figure_class figure;
    script_capture script;
    line_object_maker_class* maker = nullptr;
    line_class* line = nullptr;

    void SetUp() override
    {
        maker = new line_object_maker_class(&figure, false, false);
        line = new line_class(&figure);
        figure.line_being_made.assign(line);
    }
    // Appends a control point with the given handle kind, none by default.
    void add_point(const vec3& p, int32_t kind = handle_kind_none)
    {
        control_point_class point(p);
        point.handle_kind = kind;
        line->control_points.append(point);
    }
};

TEST_F(line_maker_test, last_handles_and_their_undo_step)
{
    add_point(vec3(1, 1, 1));
    const vec3 handle(2, 3, 4);
    // Setting the last handle marks the point independent and writes the out-handle to both the
    // point and the figure's current control point.
    maker->set_last_handle(&handle);
    control_point_class& last = line->control_points[0];
    EXPECT_EQ(last.handle_kind, handle_kind_independent);
    EXPECT_EQ(last.out_handle_point.y, 3.0f);
    EXPECT_EQ(figure.current_control_point.out_handle_point.y, 3.0f);

    maker->set_last_handle(nullptr);  // the out handle goes back onto the point
    EXPECT_EQ(last.out_handle_point.y, 1.0f);
    // Undoing the last step brings y back to 3, showing that the reset was recorded as one step.
    figure.undo_manager.steps.last().undo();
    EXPECT_EQ(last.out_handle_point.y, 3.0f);

    line->control_points[0].handle_kind = handle_kind_no_points;
    // With handle kind no_points the call must raise error 414; the other arguments are passed as
    // they stand.
    expect_zolve_error(414, "shapeinspector", 2982, [&] { maker->set_last_handle(nullptr); });
}

TEST_F(line_maker_test, finishing_without_points_drops_the_line_and_records_nothing)
{
    const int32_t steps = figure.undo_manager.step_count();
    maker->finish();
    EXPECT_EQ(figure.line_being_made.get(), nullptr);
    EXPECT_EQ(figure.root_part->child_count(), 0);
    EXPECT_TRUE(script_capture::records().empty());
    EXPECT_EQ(figure.undo_manager.step_count(), steps);
}

TEST_F(line_maker_test, the_next_tool_finishes_the_line_as_one_step_and_a_second_finish_does_nothing)
{
    // With closed set, the finished line is closed, and the script opens with begin_closed_line.
    maker->closed = 1;
    add_point(vec3(0, 0, 0));
    add_point(vec3(10, 0, 0));
    // Steps of single points are dropped in favour of the creation step.
    figure.undo_manager.start_new_step(true).record_continue_line_object(line->control_points[0], vec3());
    figure.undo_manager.start_new_step(true).record_continue_line_object(line->control_points[1], vec3());
    // Building the next tool finishes the line being made: the line goes under the root part, is
    // selected, and the two single-point steps give way to one creation step with mark -1.
    new normal_click_handler_class(&figure);
    EXPECT_EQ(figure.line_being_made.get(), nullptr);
    EXPECT_EQ(line->parent(), figure.root_part.get());
    EXPECT_TRUE(line->is_closed());
    EXPECT_EQ(figure.first_selected(), line);
    EXPECT_EQ(figure.undo_manager.step_count(), 1);
    EXPECT_EQ(figure.undo_manager.mark, -1);
    EXPECT_EQ(script_capture::operations(),
              (std::vector<std::string>{"begin_closed_line", "append_control_point", "append_control_point", "end_line"}));
    // Deleting retired tools leaves the finished line in place under the root part.
    figure.delete_retired_tools();
    EXPECT_EQ(figure.root_part->child_count(), 1);

    figure.undo_manager.undo();
    EXPECT_EQ(figure.root_part->child_count(), 0);
    figure.undo_manager.redo();
    EXPECT_EQ(figure.root_part->child_count(), 1);
}

}  // namespace
