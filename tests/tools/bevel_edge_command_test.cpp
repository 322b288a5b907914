// Modify > Round Edge and Bevel Edge through the selection tool: the state,
// the Radius dialog, the cut with its undo step and its script record.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compat/controls/button.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/modal_loop.h"
#include "compat/window_attributes.h"
#include "compat/window_messages.h"
#include "compat/window_tree.h"
#include "foundation/matrix_builders.h"
#include "platform/command_state_buffer.h"
#include "scene/child_range.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "shell/command_state.h"
#include "shell/dispatch_command.h"
#include "support/math_test_support.h"
#include "support/script_capture.h"
#include "support/snapshot.h"
#include "tools/bevel_edge_command.h"
#include "tools/normal_click_handler_class.h"
#include "views/modelling_window_fixture.h"

namespace {

// Command ids passed both to dispatch_command and to command_state.
constexpr uint16_t round_edge = 40081;
constexpr uint16_t bevel_edge = 40082;
constexpr int32_t ctrl = 4;
// The Bézier quarter-circle constant 4/3(√2−1); the expected handle length is the radius times
// this factor.
constexpr float handle_factor = 0.5522850f;

// A surface of three lines along x (three points each) folded at the middle
// line: the first lies on the floor 80 mm in front of the corner, the last
// rises 80 mm above it.
class bevel_edge_test : public figure_window_fixture {
protected:
    // The fixture's tool here is the selection tool, which the commands work through.
    void install_tool() override { new normal_click_handler_class(figure_); }
    void SetUp() override
    {
        figure_window_fixture::SetUp();
        part = add(new part_class(figure_));
        part->part_type = 1;
        // Offsets of the three lines: the middle one, at the origin, is the corner, and its
        // neighbours lie 80 mm along z and along y.
        const vec3 across[] = {{0, 0, 80}, {0, 0, 0}, {0, 80, 0}};
        for (const vec3& at : across) {
            auto* line = add(new line_class(figure_), part);
            // Control point i of every line sits at x = -60 + 60i, which the tests rebuild to
            // check each point.
            for (float x : {-60.0f, 0.0f, 60.0f})
                line->control_points.append(control_point_class(at + vec3(x, 0, 0)));
            lines.push_back(line);
        }
        // The middle line is the one inner line of the open surface, the only one that applies
        // before the table test changes the selection.
        figure_->selection.assign_single(lines[1]);
        // Ctrl-dispatched commands cut with this value.
        figure_->settings.default_bevel_radius = 10.0f;
    }
    void TearDown() override
    {
        clear_modal_script();
        figure_window_fixture::TearDown();
    }
    // Read again after every command, because a cut inserts a new line into the part. The cast
    // assumes every child of the part is a line.
    std::vector<line_class*> part_lines() const
    {
        std::vector<line_class*> out;
        for (shape_class* child : children(part))
            out.push_back(static_cast<line_class*>(child));
        return out;
    }
    // Returns only the enabled flag from command_state for that id.
    bool enabled(uint16_t id)
    {
        command_state_buffer state;
        command_state(id, &state);
        return state.enabled != 0;
    }

    part_class* part = nullptr;
    std::vector<line_class*> lines;
};

TEST_F(bevel_edge_test, round_edge_on_a_right_angle_moves_each_copy_by_the_radius_with_quarter_circle_handles)
{
    script_capture capture;
    dispatch_command(round_edge, ctrl);  // Ctrl: the remembered radius, no dialog
    EXPECT_TRUE(modal_log().empty());
    // After the cut, now[1] is the original line moved toward the floor, and now[2] is the new
    // copy moved toward the wall.
    const std::vector<line_class*> now = part_lines();
    ASSERT_EQ(now.size(), 4u);
    // The original object is kept rather than replaced.
    EXPECT_EQ(now[1], lines[1]);
    const float h = 10.0f * handle_factor;
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const float x = -60.0f + 60.0f * static_cast<float>(i);
        const control_point_class& toward_floor = now[1]->control_points[i];
        const control_point_class& toward_wall = now[2]->control_points[i];
        // Moving 10 mm from the corner toward the floor line at z=80 gives z=10; moving toward the
        // wall line at y=80 gives y=10.
        expect_near(toward_floor.anchor_point, {x, 0, 10}, 1e-4f);
        expect_near(toward_wall.anchor_point, {x, 10, 0}, 1e-4f);
        // The handles between the copies point back at the corner, 5.52285 mm long.
        EXPECT_EQ(toward_floor.lateral_kind, handle_kind_independent);
        // The out handle is 10 − 5.52285 = 4.47715 along z, while the in handle coincides with the
        // anchor.
        expect_near(toward_floor.lateral_out_handle_point, {x, 0, 10 - h}, 1e-4f);
        expect_near(toward_floor.lateral_in_handle_point, {x, 0, 10}, 1e-4f);
        EXPECT_EQ(toward_wall.lateral_kind, handle_kind_independent);
        expect_near(toward_wall.lateral_in_handle_point, {x, 10 - h, 0}, 1e-4f);
        expect_near(toward_wall.lateral_out_handle_point, {x, 10, 0}, 1e-4f);
    }
    // The neighbours stay.
    expect_near(now[0]->control_points[0].anchor_point, {-60, 0, 80});
    expect_near(now[3]->control_points[0].anchor_point, {-60, 80, 0});
    // One command gives exactly one script record, carrying the radius used.
    ASSERT_EQ(script_capture::operations(), std::vector<std::string>{"round_edge"});
    EXPECT_DOUBLE_EQ(script_capture::records()[0].value, 10.0);
    EXPECT_EQ(script_capture::records()[0].mode, script_mode_record);
    figure_->settings.units[0].scale1000 = 400;  // 0.4 mm a pixel
    window_->redraw();
    // Lets the queued redraw run before the window's pixels are saved.
    run_until_idle();
    save_snapshot(window_->host_window(), "round_edge_modelling_window");
}

TEST_F(bevel_edge_test, the_command_applies_to_inner_lines_of_a_surface_only)
{
    struct row {
        const char* name;
        int32_t line;
        bool closed;
        bool applies;
    };
    // On an open surface the first and last lines have a neighbour on one side only; closing the
    // surface wraps them round, so they count as inner lines.
    const row rows[] = {
        {"inner line", 1, false, true},
        {"line at the open start", 0, false, false},
        {"line at the open end", 2, false, false},
        {"first line of a closed surface", 0, true, true},
        {"last line of a closed surface", 2, true, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        part->surface_closed = r.closed ? 1 : 0;
        figure_->selection.assign_single(lines[r.line]);
        EXPECT_EQ(enabled(round_edge), r.applies);
        EXPECT_EQ(enabled(bevel_edge), r.applies);
    }
    // A loose line and the surface part itself: nothing to cut.
    part->surface_closed = 0;
    figure_->selection.assign_single(part);
    EXPECT_FALSE(enabled(round_edge));
    auto* loose = add(new line_class(figure_));
    loose->control_points.append(control_point_class(vec3(0, 0, 0)));
    figure_->selection.assign_single(loose);
    EXPECT_FALSE(enabled(bevel_edge));
    // Performing where it does not apply changes nothing.
    figure_->selection.assign_single(lines[2]);
    dispatch_command(round_edge, ctrl);
    EXPECT_EQ(part_lines().size(), 3u);
    // Nothing recorded: no undo step was made.
    EXPECT_EQ(figure_->undo_manager.steps.count, 0);
}

TEST_F(bevel_edge_test, a_neighbour_handle_facing_the_line_disables_the_command)
{
    // The middle point of the wall line is at y=80, so an in handle at y=70 points 10 mm back
    // toward the folded line.
    lines[2]->control_points[1].set_lateral_in_handle(vec3(0, 70, 0));
    EXPECT_FALSE(enabled(round_edge));
    // The handle now lies 0.0001 beyond the anchor, pointing away, and that is enough to enable
    // the command again.
    lines[2]->control_points[1].set_lateral_in_handle(vec3(0, 80.0001f, 0));
    EXPECT_TRUE(enabled(round_edge));
}

TEST_F(bevel_edge_test, undo_puts_the_three_lines_back_and_redo_cuts_again)
{
    dispatch_command(bevel_edge, ctrl);
    std::vector<line_class*> cut = part_lines();
    ASSERT_EQ(cut.size(), 4u);
    // A plain bevel sets no handles: a flat chamfer.
    EXPECT_EQ(cut[1]->control_points[0].lateral_kind, handle_kind_none);
    // The last point of the wall copy: x=60, lifted 10 mm up the wall.
    expect_near(cut[2]->control_points[2].anchor_point, {60, 10, 0}, 1e-4f);

    figure_->undo_manager.undo();
    std::vector<line_class*> back = part_lines();
    ASSERT_EQ(back.size(), 3u);
    // Undo restores the original line object, not an equal copy.
    EXPECT_EQ(back[1], lines[1]);
    for (int32_t i = 0; i < 3; ++i)
        expect_near(back[1]->control_points[i].anchor_point, {-60.0f + 60.0f * static_cast<float>(i), 0, 0});

    figure_->undo_manager.redo();
    cut = part_lines();
    ASSERT_EQ(cut.size(), 4u);
    // Redo repeats the same cut with the remembered 10 mm.
    expect_near(cut[1]->control_points[0].anchor_point, {-60, 0, 10}, 1e-4f);
    expect_near(cut[2]->control_points[0].anchor_point, {-60, 10, 0}, 1e-4f);
}

TEST_F(bevel_edge_test, the_radius_dialog_edits_the_remembered_radius_in_display_units)
{
    figure_->settings.units[0].unit = 1;  // cm
    figure_->settings.default_bevel_radius = 1.5f;
    std::string shown;
    push_modal_step([&shown](HWND dialog) {
        char text[32] = {};
        // Control 1028 is the dialog's radius field; the step reads the shown text, then types 2
        // and clicks OK.
        GetWindowTextA(GetDlgItem(dialog, 1028), text, sizeof text);
        shown = text;
        save_snapshot(dialog, "dialog_145");
        SetWindowTextA(GetDlgItem(dialog, 1028), "2");
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        return -1;
    });
    // Without Ctrl, the command opens the dialog.
    dispatch_command(round_edge, 0);
    EXPECT_EQ(shown, "1.5");
    // The stored radius takes the typed number, 2, while the cut below moves 20 mm.
    EXPECT_FLOAT_EQ(figure_->settings.default_bevel_radius, 2.0f);
    const std::vector<line_class*> now = part_lines();
    ASSERT_EQ(now.size(), 4u);
    // 2 cm: 20 mm toward each neighbour.
    expect_near(now[1]->control_points[0].anchor_point, {-60, 0, 20}, 1e-4f);
    expect_near(now[2]->control_points[0].anchor_point, {-60, 20, 0}, 1e-4f);
}

TEST_F(bevel_edge_test, cancelling_the_dialog_changes_nothing)
{
    // No scripted answer: the dialog ends as Cancel.
    dispatch_command(bevel_edge, 0);
    // One entry: the dialog was shown once and ended as Cancel.
    EXPECT_EQ(modal_log().size(), 1u);
    EXPECT_EQ(part_lines().size(), 3u);
    // Cancel leaves the remembered radius at the 10 set in SetUp, and no cut is made.
    EXPECT_FLOAT_EQ(figure_->settings.default_bevel_radius, 10.0f);
    EXPECT_EQ(figure_->undo_manager.steps.count, 0);
}

}  // namespace
