// The Move and Copy tools with a stand-in drag that commits its matrix at
// the press: copies per press, undo steps, the pivot, Clear and Cancel.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "compat/controls/button.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/modal_loop.h"
#include "compat/window_attributes.h"
#include "compat/window_messages.h"
#include "compat/window_tree.h"
#include "foundation/matrix_builders.h"
#include "platform/command_state_buffer.h"
#include "platform/mouse_tracker_class.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"
#include "scene/world_matrices.h"
#include "shell/dispatch_command.h"
#include "support/math_test_support.h"
#include "support/snapshot.h"
#include "tools/click_handler_class.h"
#include "tools/mover_class.h"
#include "tools/normal_click_handler_class.h"
#include "tools/tool_selection.h"
#include "tools/transform_selection.h"
#include "views/modelling_window_fixture.h"

namespace {

// What the stand-in drag applies at each press (view space), and the starts it saw.
mat4 committed;
// Counts calls to the hook below; each test that checks it resets it first.
int32_t presses = 0;
vec3 last_start;

// Stands in for the drag: it applies `committed` to the selection at the press and returns no
// tracker, so each press finishes at once.
mouse_tracker_class* commit_at_press(mover_class*, figure_class* figure, int32_t command, point, uint32_t, int32_t,
                                     const vec3& start)
{
    ++presses;
    last_start = start;
    transform_selection(figure, command, committed);
    return nullptr;
}

class mover_test : public figure_window_fixture {
protected:
    void SetUp() override
    {
        figure_window_fixture::SetUp();
        sphere = add(new sphere_class(figure_));
        sphere->rename("s");
        sphere->transformation = translation_matrix(vec3(10, 0, 0));
        select(sphere);
        figure_->active_shape = sphere;
        presses = 0;
        // Every press in these tests goes through commit_at_press unless a test installs another
        // hook.
        make_transformation_drag.install(commit_at_press);
    }
    void TearDown() override
    {
        make_transformation_drag.install(nullptr);
        clear_modal_script();
        // Drops any tracker left active, so one test's drag cannot reach the next.
        active_tracker_holder::set(nullptr);
        figure_window_fixture::TearDown();
    }
    click_handler_class* tool() const
    {
        return static_cast<click_handler_class*>(figure_->current_click_handler.get());
    }
    void press(int32_t modifier_bits = 0)
    {
        tool_call_scope scope(figure_);
        // Wrapped in a tool_call_scope so mouse_down runs the way the figure's tool calls do; the
        // numbers are fixed press arguments reused by every test.
        tool()->mouse_down(0, vec3(0, 0, 0), 2, 300, 400, modifier_bits, 0, nullptr);
    }
    // Counts only the root part's direct children, which is where the copies land in these tests.
    int32_t shapes() const { return figure_->root_part->child_count(); }

    sphere_class* sphere = nullptr;
};

TEST_F(mover_test, copy_rotate_turns_one_duplicate_twice_and_copy_translate_makes_one_per_press)
{
    struct row {
        uint16_t command;
        int32_t duplicates;
    };
    // The test's name says which command should turn one copy twice and which should make one copy
    // per press.
    for (const row& r : {row{40056, 1}, row{40055, 2}}) {
        SCOPED_TRACE(r.command);
        committed = rotation_matrix(vec3(0, 0, 1), 0.5f);
        const int32_t before = shapes();
        const int32_t steps = figure_->undo_manager.position;
        figure_->selection.assign_single(sphere);
        dispatch_command(r.command, 0);
        ASSERT_NE(dynamic_cast<mover_class*>(tool()), nullptr);
        press();
        press();
        EXPECT_EQ(presses, 2);
        EXPECT_EQ(shapes(), before + r.duplicates);
        // The source never moves.
        expect_near(sphere->transformation, translation_matrix(vec3(10, 0, 0)));
        if (r.duplicates == 1)
            expect_near(figure_->selection[0]->transformation,
                        translation_matrix(vec3(10, 0, 0)) * committed * committed, 1e-4f);
        EXPECT_EQ(figure_->repeat.kind, 2);
        // Each copy is one step with the moves that follow it before the next copy.
        EXPECT_EQ(figure_->undo_manager.position, steps + r.duplicates);
        for (int32_t i = 0; i < r.duplicates; ++i)
            figure_->undo_manager.undo();
        EXPECT_EQ(shapes(), before);
        presses = 0;
        // Ends the tool between rows, so the second row starts with a fresh copy tool.
        finish_current_tool(figure_);
    }
}

TEST_F(mover_test, a_move_is_one_step_that_undo_takes_back_and_the_repeat_holds_it)
{
    committed = translation_matrix(vec3(3, -2, 0));
    dispatch_command(40045, 0);
    const mat4 before = sphere->transformation;
    press();
    EXPECT_EQ(figure_->repeat.kind, 1);
    expect_near(figure_->repeat.transformation, committed);
    // Compared byte for byte, so any change to the matrix counts as a move.
    EXPECT_FALSE(std::memcmp(&before, &sphere->transformation, sizeof before) == 0);
    figure_->undo_manager.undo();
    expect_near(sphere->transformation, before);
    // Without Z or Ctrl the mover stays for the next press.
    EXPECT_NE(dynamic_cast<mover_class*>(tool()), nullptr);
}

TEST_F(mover_test, a_pivoting_mover_pushes_the_selection_centre_and_takes_it_back_when_it_ends)
{
    // A point already in the list, so the test can check that the mover pushes one more and later
    // pops just its own.
    figure_->placed_points.append(vec3(1, 1, 1));
    const int32_t placed = figure_->placed_points.count;
    dispatch_command(40047, 0);
    ASSERT_EQ(figure_->placed_points.count, placed + 1);
    // The pushed point is the sphere's centre projected through its view matrix.
    expect_near(figure_->placed_points.last(), project_point(sphere->center(), shape_view_matrix(sphere)));
    // A press that moves nothing: nothing recorded, the tool stays.
    committed = mat4_identity;
    // Replaces the hook with one that counts the press but transforms nothing.
    make_transformation_drag.install(
        [](mover_class*, figure_class*, int32_t, point, uint32_t, int32_t, const vec3&) -> mouse_tracker_class* {
            ++presses;
            return nullptr;
        });
    const int32_t steps = figure_->undo_manager.step_count();
    press();
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(figure_->undo_manager.can_redo());
    // Allows at most one extra step, but nothing may be left to redo.
    EXPECT_LE(figure_->undo_manager.step_count(), steps + 1);
    EXPECT_NE(dynamic_cast<mover_class*>(tool()), nullptr);
    finish_current_tool(figure_);
    // Ending the tool removes only the point it pushed.
    EXPECT_EQ(figure_->placed_points.count, placed);
}

TEST_F(mover_test, clear_is_decided_by_the_first_selected_part_and_one_undo_gives_the_matrices_back)
{
    part_class* outer = add(new part_class(figure_));
    outer->transformation = rotation_matrix(vec3(0, 1, 0), 0.8f) * translation_matrix(vec3(4, 0, 0));
    part_class* plain = add(new part_class(figure_));
    part_class* moved = add(new part_class(figure_), outer);
    moved->transformation = rotation_matrix(vec3(1, 0, 0), 0.3f) * translation_matrix(vec3(0, 5, 0));
    // Only the order of selection changes between the two checks: plain first disables Clear,
    // moved first enables it.
    figure_->selection.clear();
    select(plain);
    select(moved);
    command_state_buffer state;
    clear_transformation(&state, figure_);
    EXPECT_EQ(state.enabled, 0);
    figure_->selection.clear();
    select(moved);
    select(plain);
    clear_transformation(&state, figure_);
    EXPECT_EQ(state.enabled, 1);

    const mat4 before = moved->transformation;
    // A null state buffer runs the command instead of asking whether it is enabled.
    clear_transformation(nullptr, figure_);
    expect_near(moved->transformation, mat4_identity);
    // Clear does not set up a repeat, unlike a move.
    EXPECT_EQ(figure_->repeat.kind, 0);
    figure_->undo_manager.undo();
    expect_near(moved->transformation, before, 1e-4f);
    figure_->undo_manager.redo();
    expect_near(moved->transformation, mat4_identity, 1e-4f);
}

TEST_F(mover_test, cancel_takes_the_parents_transformation_off_each_selected_shape_in_one_step)
{
    part_class* part = add(new part_class(figure_));
    part->transformation = translation_matrix(vec3(0, 0, 7));
    sphere_class* inner = add(new sphere_class(figure_), part);
    inner->transformation = uniform_scaling_matrix(2.0f);
    figure_->selection.clear();
    select(sphere);
    select(inner);
    figure_->active_shape = inner;
    command_state_buffer state;
    cancel_transformation(&state, figure_);
    EXPECT_EQ(state.enabled, 1);
    const mat4 sphere_before = sphere->transformation, inner_before = inner->transformation;
    cancel_transformation(nullptr, figure_);
    // Each keeps only its own matrix in the world.
    expect_near(sphere->transformation * shape_world_matrix(sphere), sphere_before, 1e-4f);
    expect_near(inner->transformation * shape_world_matrix(inner), inner_before, 1e-4f);
    // One undo brings back both shapes, so the whole cancel is a single step.
    figure_->undo_manager.undo();
    expect_near(sphere->transformation, sphere_before);
    expect_near(inner->transformation, inner_before, 1e-4f);
}

TEST_F(mover_test, special_rotates_about_the_press_point_and_remembers_the_values)
{
    push_modal_step([](HWND dialog) {
        SetWindowTextA(GetDlgItem(dialog, 1091), "90");
        // Types 90 into one field and presses OK, so the press opens the dialog and gets back a 90
        // degree turn.
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        return -1;
    });
    // Starts from default values, so only the typed 90 can turn up as remembered.
    remembered_trans_values() = trans_dialog_values{};
    dispatch_command(40050, 0);
    {
        tool_call_scope scope(figure_);
        // The press at (10, 0, 0), on the sphere's centre, is used as the pivot.
        tool()->mouse_down(0, vec3(10, 0, 0), 2, 300, 400, 0, 0, nullptr);
    }
    // About the x axis through the press point, on the sphere's centre: it stays, turned.
    expect_near(sphere->transformation,
                translation_matrix(vec3(10, 0, 0)) *
                    rotation_about_matrix(vec3(10, 0, 0), vec3(1, 0, 0), 3.1415927f / 2),
                1e-4f);
    EXPECT_EQ(remembered_trans_values().rotate[0], 90.0f);
    // Without keep the selection tool follows.
    EXPECT_NE(dynamic_cast<normal_click_handler_class*>(tool()), nullptr);
    figure_->undo_manager.undo();
    expect_near(sphere->transformation, translation_matrix(vec3(10, 0, 0)), 1e-4f);
}

}  // namespace

namespace {

std::string item_text(HWND dialog, int id)
{
    char text[64] = {};
    GetWindowTextA(GetDlgItem(dialog, id), text, sizeof text);
    return text;
}

void click_item(HWND dialog, int id)
{
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

TEST_F(mover_test, the_transformation_dialog_shows_the_remembered_values_and_reset_gives_the_identity)
{
    trans_dialog_values kept;
    kept.rotate[1] = 45;
    kept.scale[2] = 2.5f;
    kept.translate[0] = -3;
    remembered_trans_values() = kept;
    struct seen_fields {
        std::string rotate_y, scale_z, translate_x, after_reset_scale_z, after_reset_translate_x;
    } seen;
    push_modal_step([&seen](HWND dialog) {
        seen.rotate_y = item_text(dialog, 1092);
        seen.scale_z = item_text(dialog, 1090);
        seen.translate_x = item_text(dialog, 1094);
        save_snapshot(dialog, "dialog_162");
        // Reset must put scale back to 1 and translation to 0, the values of the identity.
        click_item(dialog, 1097);
        seen.after_reset_scale_z = item_text(dialog, 1090);
        seen.after_reset_translate_x = item_text(dialog, 1094);
        SetWindowTextA(GetDlgItem(dialog, 1094), "2");
        click_item(dialog, IDOK);
        return -1;
    });
    // The dialog runs straight away with no press; OK makes it return true and stores the fields
    // as the new remembered values.
    ASSERT_TRUE(run_special_transformation(figure_, 40050, vec3(0, 0, 0)));
    EXPECT_EQ(seen.rotate_y, "45");
    EXPECT_EQ(seen.scale_z, "2.5");
    EXPECT_EQ(seen.translate_x, "-3");
    EXPECT_EQ(seen.after_reset_scale_z, "1");
    EXPECT_EQ(seen.after_reset_translate_x, "0");
    EXPECT_EQ(remembered_trans_values().translate[0], 2.0f);
    // Reset also cleared the rotation, and OK stored that cleared value.
    EXPECT_EQ(remembered_trans_values().rotate[1], 0.0f);

    // Cancel changes nothing, also not the remembered values.
    push_modal_step([](HWND dialog) {
        SetWindowTextA(GetDlgItem(dialog, 1094), "9");
        click_item(dialog, IDCANCEL);
        return -1;
    });
    const mat4 before = sphere->transformation;
    // Cancel makes it return false, and the 9 typed into the field is neither stored nor applied.
    EXPECT_FALSE(run_special_transformation(figure_, 40050, vec3(0, 0, 0)));
    EXPECT_EQ(remembered_trans_values().translate[0], 2.0f);
    EXPECT_TRUE(std::memcmp(&before, &sphere->transformation, sizeof before) == 0);
}

}  // namespace
