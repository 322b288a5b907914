// Tools > Memory: storing a line's points, Apply, Append and Sweep with their
// states, the Smooth toggle, the modify tool's hand-over and the undo steps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/matrix_builders.h"
#include "platform/command_state_buffer.h"
#include "platform/tool_window_table.h"
#include "scene/child_range.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/world_matrices.h"
#include "shell/command_state.h"
#include "shell/dispatch_command.h"
#include "support/math_test_support.h"
#include "support/script_capture.h"
#include "tools/modifier_class.h"
#include "tools/normal_click_handler_class.h"
#include "tools/tool_box_window.h"
#include "tools/tool_commands.h"
#include "views/modelling_window_fixture.h"

namespace {

// Command ids that are dispatched and queried below; states() reports them in this order.
constexpr uint16_t memory_id = 32827;
constexpr uint16_t apply_id = 32828;
constexpr uint16_t append_id = 32830;
constexpr uint16_t sweep_id = 32831;

class memory_commands_test : public figure_window_fixture {
protected:
    // Only constructed here; the test keeps no pointer to the tool.
    void install_tool() override { new normal_click_handler_class(figure_); }
    void SetUp() override
    {
        figure_window_fixture::SetUp();
        // memory_smooth_flag is shared state that one test sets, so it is reset on both sides to
        // keep tests apart.
        memory_smooth_flag = 0;
    }
    void TearDown() override
    {
        memory_smooth_flag = 0;
        figure_window_fixture::TearDown();
    }
    // Points at (x0 + 10 i, y, 0).
    line_class* add_line(int32_t points, float y, part_class* parent = nullptr, float x0 = 0.0f)
    {
        auto* line = add(new line_class(figure_), parent);
        for (int32_t i = 0; i < points; ++i)
            line->control_points.append(control_point_class(vec3(x0 + 10.0f * static_cast<float>(i), y, 0)));
        return line;
    }
    void select_line(line_class* line) { figure_->selection.assign_single(line); }
    // Memory acts on the selection, so the line is made the single selected shape first.
    void store(line_class* line)
    {
        select_line(line);
        dispatch_command(memory_id, 0);
    }
    std::vector<bool> states()
    {
        std::vector<bool> out;
        for (uint16_t id : {memory_id, apply_id, append_id, sweep_id}) {
            command_state_buffer state;
            command_state(id, &state);
            // Each entry is the enabled flag that command_state fills in for that id.
            out.push_back(state.enabled != 0);
        }
        return out;
    }
    static std::vector<vec3> anchors(const line_class* line)
    {
        std::vector<vec3> out;
        for (const control_point_class& p : line->control_points)
            out.push_back(p.anchor_point);
        return out;
    }
    static void expect_points(const line_class* line, const std::vector<vec3>& expected)
    {
        // ASSERT returns early on a count mismatch, so the loop never indexes past the line's
        // points.
        ASSERT_EQ(line->control_points.count(), static_cast<int32_t>(expected.size()));
        for (size_t i = 0; i < expected.size(); ++i)
            expect_near(line->control_points[static_cast<int32_t>(i)].anchor_point, expected[i], 1e-4f);
    }
};

TEST_F(memory_commands_test, states_follow_the_active_line_the_memory_the_tool_and_the_line_being_drawn)
{
    using states_row = std::vector<bool>;  // Memory, Apply, Append, Sweep
    line_class* empty = add_line(0, 0);
    line_class* line = add_line(3, 0);
    auto* surface = add(new part_class(figure_));
    // part_type 1 makes this a surface part; Sweep is off for its lines, as the row below shows.
    surface->part_type = 1;
    line_class* in_surface = add_line(3, 5, surface);

    EXPECT_EQ(states(), (states_row{false, false, false, false})) << "nothing selected";
    select_line(empty);
    EXPECT_EQ(states(), (states_row{false, false, false, false})) << "a line without points";
    select_line(line);
    EXPECT_EQ(states(), (states_row{true, false, false, false})) << "the memory empty";
    store(line);
    EXPECT_EQ(states(), (states_row{true, true, true, true})) << "a line and the memory";
    select_line(in_surface);
    EXPECT_EQ(states(), (states_row{true, true, true, false})) << "a line of a surface part";

    select_line(line);
    // A line still being drawn turns off every command but Memory. It is released right after so
    // the figure does not keep it.
    figure_->line_being_made.assign(add_line(2, 30));
    EXPECT_EQ(states(), (states_row{true, false, false, false})) << "a line being drawn";
    figure_->line_being_made.release();

    // The modify tool replaces the current one, and delete_retired_tools removes the old tool so
    // states() sees the new one. With it only Memory and Apply stay on.
    new modifier_class(figure_);
    figure_->delete_retired_tools();
    EXPECT_EQ(states(), (states_row{true, true, false, false})) << "the modify tool current";

    // The tool box's text buttons read the same states.
    create_tool_box();
    tool_window_class* box = tool_box_window();
    // The buttons hold their own enabled flags, so each one is refreshed before it is read.
    for (int32_t button : {tool_box_memory, tool_box_apply, tool_box_append, tool_box_sweep})
        box->buttons[button]->refresh();
    EXPECT_EQ(box->buttons[tool_box_memory]->enabled, 1);
    EXPECT_EQ(box->buttons[tool_box_apply]->enabled, 1);
    EXPECT_EQ(box->buttons[tool_box_append]->enabled, 0);
    EXPECT_EQ(box->buttons[tool_box_sweep]->enabled, 0);
}

TEST_F(memory_commands_test, memory_keeps_world_points_without_bindings_and_asks_the_tool_box_to_refresh)
{
    auto* parent = add(new part_class(figure_));
    parent->transformation = translation_matrix(vec3(0, 0, 100));
    line_class* line = add_line(2, 0, parent);
    line->set_closed(true);
    line->control_points.set_extra_word(7);
    line->control_points[0].skin_bindings.append(parent, 1.0f);
    create_tool_box();
    // Cleared beforehand, so the 1 checked later can only come from storing.
    tool_box_window()->refresh_pending = 0;
    script_capture capture;
    store(line);
    const control_point_list& memory = figure_->control_point_memory;
    ASSERT_EQ(memory.count(), 2);
    // The line's point (10, 0, 0) under a parent moved 100 along z is kept as the world point (10,
    // 0, 100).
    expect_near(memory[1].anchor_point, {10, 0, 100});
    EXPECT_TRUE(memory.closed());
    EXPECT_EQ(memory.extra_word(), 7);
    // Bindings are left out of the memory copy but stay on the line itself.
    EXPECT_EQ(memory[0].skin_bindings.count(), 0);
    EXPECT_EQ(line->control_points[0].skin_bindings.count(), 1);
    ASSERT_EQ(figure_->shape_stack.count, 1);
    EXPECT_EQ(figure_->shape_stack[0], line);
    EXPECT_EQ(tool_box_window()->refresh_pending, 1);
    EXPECT_EQ(script_capture::operations(), std::vector<std::string>{"memory"});
    // Storing adds no undo step, though it is recorded as a script operation.
    EXPECT_EQ(figure_->undo_manager.steps.count, 0);
}

TEST_F(memory_commands_test, apply_changes_only_as_many_points_as_both_have_and_undoes_in_one_step)
{
    struct row {
        int32_t memory_points, line_points;
    };
    // One row has more line points than memory and the other fewer, so both ways the count is the
    // smaller of the two. Only y differs between source and target, so y = 50 marks the changed
    // points.
    for (const row r : {row{5, 8}, row{5, 3}}) {
        SCOPED_TRACE(std::to_string(r.memory_points) + " onto " + std::to_string(r.line_points));
        line_class* source = add_line(r.memory_points, 50);
        line_class* target = add_line(r.line_points, 0);
        store(source);
        select_line(target);
        const std::vector<vec3> before = anchors(target);
        script_capture capture;
        dispatch_command(apply_id, 0);
        std::vector<vec3> expected = before;
        for (int32_t i = 0; i < std::min(r.memory_points, r.line_points); ++i)
            expected[static_cast<size_t>(i)].y = 50;
        expect_points(target, expected);
        EXPECT_EQ(script_capture::operations(), std::vector<std::string>{"memory_apply"});
        // Undo and redo must each restore the whole change in a single step.
        figure_->undo_manager.undo();
        expect_points(target, before);
        figure_->undo_manager.redo();
        expect_points(target, expected);
    }
}

// The source is turned a quarter turn about z and the target moved and tilted about x, so equal
// world points need different local coordinates.
TEST_F(memory_commands_test, apply_puts_the_points_at_the_stored_world_positions_under_any_parent)
{
    auto* turned = add(new part_class(figure_));
    turned->transformation = rotation_about_matrix(vec3(0, 0, 0), vec3(0, 0, 1), 3.1415927f / 2);
    auto* moved = add(new part_class(figure_));
    moved->transformation = translation_matrix(vec3(5, -7, 3)) * rotation_about_matrix(vec3(0, 0, 0), vec3(1, 0, 0), 1.0f);
    line_class* source = add_line(3, 2, turned);
    line_class* target = add_line(3, 0, moved);
    store(source);
    select_line(target);
    dispatch_command(apply_id, 0);
    const mat4 source_world = shape_world_matrix(source);
    const mat4 target_world = shape_world_matrix(target);
    for (int32_t i = 0; i < 3; ++i)
        expect_near(transform_point(target->control_points[i].anchor_point, target_world),
                    transform_point(source->control_points[i].anchor_point, source_world), 1e-3f);
}

TEST_F(memory_commands_test, smooth_decides_whether_apply_takes_the_lateral_handles)
{
    line_class* source = add_line(1, 10);
    source->control_points[0].set_lateral_out_handle(vec3(0, 10, 5));
    line_class* target = add_line(1, 0);
    target->control_points[0].set_lateral_out_handle(vec3(0, 0, -2));
    store(source);
    select_line(target);
    // Off: the target's own lateral handle moves with the position.
    dispatch_command(apply_id, 0);
    // The target sits at y 0 and moves to y 10, and its own handle at (0, 0, -2) shifts with it to
    // (0, 10, -2).
    expect_near(target->control_points[0].lateral_out_handle_point, {0, 10, -2});
    memory_smooth_flag = 1;
    dispatch_command(apply_id, 0);
    // With Smooth on, the source's handle at (0, 10, 5) is taken as it is.
    expect_near(target->control_points[0].lateral_out_handle_point, {0, 10, 5});
}

TEST_F(memory_commands_test, with_the_modify_tool_apply_goes_to_its_selected_points)
{
    line_class* source = add_line(3, 50);
    line_class* target = add_line(3, 0);
    store(source);
    // Only memory point 1, (10, 50, 0), and target point 2 are selected, so only target point 2
    // changes, and it takes that memory point.
    figure_->control_point_memory[1].selected = 1;
    target->control_points[2].selected = 1;
    select_line(target);
    new modifier_class(figure_);
    figure_->delete_retired_tools();
    dispatch_command(apply_id, 0);
    expect_points(target, {{0, 0, 0}, {10, 0, 0}, {10, 50, 0}});
}

TEST_F(memory_commands_test, append_adds_the_points_in_the_line_frame_and_redo_puts_them_there_again)
{
    // The stored points are (100, 50, 0) and (110, 50, 0) in world space. The target's part is
    // moved 40 along z, so in the line's frame they appear at z -40.
    line_class* source = add_line(2, 50, nullptr, 100);
    auto* moved = add(new part_class(figure_));
    moved->transformation = translation_matrix(vec3(0, 0, 40));
    line_class* target = add_line(2, 0, moved);
    store(source);
    select_line(target);
    script_capture capture;
    dispatch_command(append_id, 0);
    const std::vector<vec3> appended = {{0, 0, 0}, {10, 0, 0}, {100, 50, -40}, {110, 50, -40}};
    expect_points(target, appended);
    EXPECT_EQ(script_capture::operations(), std::vector<std::string>{"memory_append"});
    figure_->undo_manager.undo();
    expect_points(target, {{0, 0, 0}, {10, 0, 0}});
    figure_->undo_manager.redo();
    expect_points(target, appended);
}

TEST_F(memory_commands_test, sweep_makes_a_surface_from_the_line_along_the_memory_and_undoes)
{
    line_class* path = add_line(3, 0);
    line_class* section = add_line(2, 0);
    // The section runs from (0, 0, 0) to (0, 10, 0); the path has three points along x.
    section->control_points[1].anchor_point = {0, 10, 0};
    store(path);
    select_line(section);
    script_capture capture;
    dispatch_command(sweep_id, 0);
    // Sweep moves the section into the new surface part, so its parent is that part.
    auto* surface = as_part(section->parent());
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->part_type, 1);
    EXPECT_EQ(surface->child_count(), 3);
    EXPECT_EQ(script_capture::operations().back(), "memory_sweep");
    figure_->undo_manager.undo();
    // Undo leaves the two original lines at the root, with the section, which was added second,
    // back at index 1.
    EXPECT_EQ(figure_->root_part->child_count(), 2);
    EXPECT_EQ(figure_->root_part->child_at(1)->kind(), shape_kind_line);
}

}  // namespace
