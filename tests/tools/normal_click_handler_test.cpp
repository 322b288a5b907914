// The selection tool's own commands: Modify Control Points, Select All and
// the texture-mapping switch.
#include "tools/normal_click_handler_class.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/string_table.h"
#include "platform/command_state_buffer.h"
#include "platform/program_state.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/child_range.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"
#include "script/script_edit_recorder.h"
#include "support/figure_selection.h"
#include "support/script_capture.h"
#include "tools/modifier_class.h"
#include "tools/object_info.h"
#include "toolwindows/object_info_dialogs.h"
#include "scene/tree_links.h"

namespace {

class normal_click_handler_test : public testing::Test {
protected:
    void SetUp() override
    {
        install_script_edit_recorder();
        tool_ = new normal_click_handler_class(&figure_);
    }
    normal_click_handler_class* current() const
    {
        return dynamic_cast<normal_click_handler_class*>(figure_.current_click_handler.get());
    }

    figure_class figure_;
    normal_click_handler_class* tool_ = nullptr;
};

// With a state buffer the command only reports its state: the true call gets enabled 1 and the
// menu text with its Ctrl+M shortcut, the false call gets enabled 0. Neither call replaces the
// figure's current click handler, which is still this tool afterwards.
TEST_F(normal_click_handler_test, modify_control_points_names_itself_and_installs_the_modify_tool)
{
    load_string_table();
    command_state_buffer forward, backward;
    tool_->modify_control_points(true, &forward);
    tool_->modify_control_points(false, &backward);
    EXPECT_EQ(forward.enabled, 1);
    EXPECT_STREQ(forward.text, "&Modify Control Points\tCtrl+M");
    EXPECT_EQ(backward.enabled, 0);
    EXPECT_EQ(current(), tool_);
    // A language module's menus carry the access key after the text.
    program_state.language_module_in_use = 1;
    command_state_buffer localized;
    tool_->modify_control_points(true, &localized);
    program_state.language_module_in_use = 0;
    EXPECT_STREQ(localized.text, "Modify Control Points(&M)\tCtrl+M");

    // A null buffer runs the command instead of querying it. The current click handler then
    // becomes a modifier_class that shows control points and does not use the cursor hit.
    tool_->modify_control_points(false, nullptr);
    auto* modify = dynamic_cast<modifier_class*>(figure_.current_click_handler.get());
    ASSERT_NE(modify, nullptr);
    EXPECT_TRUE(figure_.current_tool_query());
    EXPECT_TRUE(modify->shows_control_points());
    EXPECT_FALSE(modify->uses_cursor_hit());
}

// Select All is checked in two ways. With a buffer it only reports enabled 1 and leaves the sphere
// as the selection. Run with a null buffer, it replaces the selection with the root part and
// records one "select_root" operation.
TEST_F(normal_click_handler_test, select_all_selects_the_root_part_once)
{
    auto* sphere = new sphere_class(&figure_);
    figure_.root_part->insert_child(sphere, -1);
    select_shapes(figure_, {sphere});
    command_state_buffer state;
    tool_->select_all(&state);
    EXPECT_EQ(state.enabled, 1);
    EXPECT_EQ(selected_shapes(figure_), std::vector<shape_class*>{sphere});

    script_capture capture;
    tool_->select_all(nullptr);
    EXPECT_EQ(selected_shapes(figure_), std::vector<shape_class*>{figure_.root_part.get()});
    EXPECT_EQ(script_capture::operations(), std::vector<std::string>{"select_root"});
    // A second Select All while the root part is already selected records nothing more, so exactly
    // one record stays captured.
    tool_->select_all(nullptr);
    EXPECT_EQ(script_capture::records().size(), 1u);
}

// A fresh selection tool does not take presses. Turning the mapping mode on makes takes_presses
// true and is_mapping_mode report the switch.
TEST_F(normal_click_handler_test, mapping_mode_makes_the_tool_take_presses)
{
    EXPECT_FALSE(tool_->takes_presses());
    tool_->set_mapping_mode(true);
    EXPECT_TRUE(tool_->takes_presses());
    EXPECT_TRUE(tool_->is_mapping_mode());
}

// Adds helpers that build lines and surface parts under the figure's root part, plus one that asks
// a command for its enabled state without running it.
class modify_commands_test : public normal_click_handler_test {
protected:
    // Copies each control point's anchor in list order, so a line's geometry can be compared
    // before a command, after it and after its undo.
    std::vector<vec3> anchors(const line_class* line) const
    {
        std::vector<vec3> out;
        for (const control_point_class& p : line->control_points)
            out.push_back(p.anchor_point);
        return out;
    }
    // Point i is placed at (10i, 10 when i is odd else 0, z), a zigzag; for example, 3 points give
    // (0,0,z), (10,10,z) and (20,0,z). parent is cast to part_class without a check, so callers
    // must pass a part.
    line_class* add_line(shape_class* parent, int32_t points, float z = 0.0f)
    {
        auto* line = new line_class(&figure_);
        for (int32_t i = 0; i < points; ++i) {
            control_point_class point;
            point.anchor_point = {static_cast<float>(i) * 10.0f, static_cast<float>(i % 2) * 10.0f, z};
            line->control_points.append(point);
        }
        static_cast<part_class*>(parent)->insert_child(line, -1);
        return line;
    }
    // Adds a part with part_type 1 (what these tests call a surface) under the root and fills it
    // with lines of the given point count. Line i lies at z = 10i, so 3 lines of 4 points give
    // zigzags at z 0, 10 and 20.
    part_class* add_surface(int32_t lines, int32_t points)
    {
        auto* part = new part_class(&figure_);
        part->part_type = 1;
        figure_.root_part->insert_child(part, -1);
        for (int32_t i = 0; i < lines; ++i)
            add_line(part, points, static_cast<float>(i) * 10.0f);
        return part;
    }
    // Calls the given member command with a state buffer, so only its state query runs and the
    // figure is left unchanged. It returns true when the reported enabled value is nonzero.
    bool enabled(void (normal_click_handler_class::*command)(command_state_buffer*))
    {
        command_state_buffer state;
        (tool_->*command)(&state);
        return state.enabled != 0;
    }
};

// Ironing is enabled only when every line involved has at least three points. A lone two-point
// line is refused, and so is a surface where any one of its lines has only two points.
TEST_F(modify_commands_test, iron_needs_three_points_in_every_line)
{
    struct row {
        const char* name;
        std::vector<int32_t> surface_lines;  // empty: a single line of points[0]
        int32_t points;
        bool enabled;
    };
    const row rows[] = {
        {"line of 2", {}, 2, false},
        {"line of 3", {}, 3, true},
        {"surface with a line of 2", {3, 2, 3}, 0, false},
        {"surface of 3s", {3, 3, 3}, 0, true},
    };
    // Every row adds its shape to the same figure without removing the shapes of earlier rows.
    // Each row then selects only its own new shape before the enabled query.
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        shape_class* shape;
        if (r.surface_lines.empty()) {
            shape = add_line(figure_.root_part.get(), r.points);
        } else {
            auto* part = new part_class(&figure_);
            part->part_type = 1;
            figure_.root_part->insert_child(part, -1);
            for (int32_t n : r.surface_lines)
                add_line(part, n);
            shape = part;
        }
        select_shapes(figure_, {shape});
        EXPECT_EQ(enabled(&normal_click_handler_class::iron), r.enabled);
    }
}

TEST_F(modify_commands_test, iron_on_a_line_and_on_a_surface_is_one_undo_step)
{
    line_class* line = add_line(figure_.root_part.get(), 4);
    const std::vector<vec3> before = anchors(line);
    select_shapes(figure_, {line});
    script_capture capture;
    // Run with a null buffer, iron changes the anchors and records one "iron" operation. One undo
    // restores every anchor exactly.
    tool_->iron(nullptr);
    EXPECT_NE(anchors(line), before);
    EXPECT_EQ(script_capture::operations(), std::vector<std::string>{"iron"});
    figure_.undo_manager.undo();
    EXPECT_EQ(anchors(line), before);

    // On a surface the anchors of every child line are compared after a single undo. So ironing
    // all of the surface's lines has to be one undo step.
    part_class* part = add_surface(3, 4);
    std::vector<std::vector<vec3>> lines_before;
    for (shape_class* child : children(part))
        lines_before.push_back(anchors(static_cast<line_class*>(child)));
    select_shapes(figure_, {part});
    tool_->iron(nullptr);
    figure_.undo_manager.undo();
    std::vector<std::vector<vec3>> lines_after;
    for (shape_class* child : children(part))
        lines_after.push_back(anchors(static_cast<line_class*>(child)));
    EXPECT_EQ(lines_after, lines_before);
}

// The second argument chooses between smoothing (true) and unsmoothing (false), and the third is 0
// throughout. With two lines selected smoothing is disabled; with one line it is enabled.
TEST_F(modify_commands_test, smooth_wants_exactly_one_shape)
{
    line_class* a = add_line(figure_.root_part.get(), 3);
    line_class* b = add_line(figure_.root_part.get(), 3);
    command_state_buffer state;
    select_shapes(figure_, {a, b});
    tool_->smooth(&state, true, 0);
    EXPECT_EQ(state.enabled, 0);
    select_shapes(figure_, {a});
    tool_->smooth(&state, true, 0);
    EXPECT_EQ(state.enabled, 1);
    // Without handles there is nothing to unsmooth.
    command_state_buffer unsmooth;
    tool_->smooth(&unsmooth, false, 0);
    EXPECT_EQ(unsmooth.enabled, 0);

    // Running smooth gives the line handles, and one undo takes them away again.
    tool_->smooth(nullptr, true, 0);
    EXPECT_TRUE(a->has_handles());
    figure_.undo_manager.undo();
    EXPECT_FALSE(a->has_handles());
}

// The surface starts as four lines of five points. Switching turns it into five lines of four, and
// the selected point keeps its place with its line and point indices exchanged.
TEST_F(modify_commands_test, switch_on_a_line_keeps_the_user_on_the_same_point)
{
    part_class* part = add_surface(4, 5);
    std::vector<shape_class*> lines;
    for (shape_class* child : children(part))
        lines.push_back(child);
    auto* second = static_cast<line_class*>(lines[1]);
    // The third point of the second line marks where the user is. After the switch the same point
    // is expected as the second point of the third line, which becomes the selected shape.
    second->control_points[2].selected = 1;
    select_shapes(figure_, {second});
    EXPECT_TRUE(enabled(&normal_click_handler_class::switch_surface));
    script_capture capture;
    tool_->switch_surface(nullptr);

    std::vector<shape_class*> now;
    for (shape_class* child : children(part))
        now.push_back(child);
    ASSERT_EQ(now.size(), 5u);
    ASSERT_GT(figure_.selection.count, 0);
    EXPECT_EQ(figure_.selection[0], now[2]);
    auto* active = static_cast<line_class*>(now[2]);
    ASSERT_EQ(active->control_points.count(), 4);
    for (int32_t p = 0; p < 4; ++p)
        EXPECT_EQ(active->control_points[p].selected, p == 1 ? 1 : 0) << p;
    EXPECT_EQ(script_capture::operations(), std::vector<std::string>{"switch"});

    // One undo gives the four lines of five points back.
    figure_.undo_manager.undo();
    std::vector<int32_t> counts;
    for (shape_class* child : children(part))
        counts.push_back(static_cast<line_class*>(child)->control_points.count());
    EXPECT_EQ(counts, (std::vector<int32_t>{5, 5, 5, 5}));
}

// The line's anchors are (0,0,0), (10,10,0), (20,0,0) and (30,10,0). Degenerate moves every point
// to (15,5,0), their average, and records one "degenerate" operation; undo brings back the old
// anchors.
TEST_F(modify_commands_test, degenerate_collapses_a_line_and_keeps_its_old_points)
{
    line_class* line = add_line(figure_.root_part.get(), 4);
    select_shapes(figure_, {line});
    // The surface is added while the line is still the selection, so the following enabled check
    // and the degenerate run act on the line alone.
    part_class* part = add_surface(2, 3);
    EXPECT_TRUE(enabled(&normal_click_handler_class::degenerate));
    script_capture capture;
    const std::vector<vec3> before = anchors(line);
    tool_->degenerate(nullptr);
    for (const control_point_class& p : line->control_points)
        EXPECT_EQ(p.anchor_point, vec3(15, 5, 0));
    EXPECT_EQ(script_capture::operations(), std::vector<std::string>{"degenerate"});
    figure_.undo_manager.undo();
    EXPECT_EQ(anchors(line), before);

    // A surface part does not degenerate; it reverses.
    select_shapes(figure_, {part});
    // For a surface part degenerate is disabled and reverse is enabled. Reverse flips the order of
    // the first child line's anchors, and undo puts them back in their old order.
    EXPECT_FALSE(enabled(&normal_click_handler_class::degenerate));
    EXPECT_TRUE(enabled(&normal_click_handler_class::reverse));
    auto* first = static_cast<line_class*>(*children(part).begin());
    const std::vector<vec3> points = anchors(first);
    tool_->reverse(nullptr);
    EXPECT_EQ(anchors(first), std::vector<vec3>(points.rbegin(), points.rend()));
    figure_.undo_manager.undo();
    EXPECT_EQ(anchors(first), points);
}

}  // namespace

namespace {

// TearDown installs a null dialog runner, so the recording hook a test installs does not outlive
// that test.
class object_info_test : public normal_click_handler_test {
protected:
    void TearDown() override { run_object_info_dialog.install(nullptr); }
};

// The installed runner writes the requested dialog kind here. -1 means that no dialog was asked
// for, and it is reset before each call that is checked.
object_info_dialog dialog_seen = object_info_dialog(-1);

TEST_F(object_info_test, object_info_opens_the_dialog_of_the_active_shapes_kind)
{
    // The hook records which dialog kind would open instead of opening it. The shape argument is
    // ignored.
    run_object_info_dialog.install([](object_info_dialog dialog, shape_class*) { dialog_seen = dialog; });
    auto* sphere = new sphere_class(&figure_);
    figure_.root_part->insert_child(sphere, -1);
    select_shapes(figure_, {sphere});
    dialog_seen = object_info_dialog(-1);
    show_object_info_dialog();
    EXPECT_EQ(dialog_seen, object_info_sphere);

    // A master-surface part opens nothing.
    auto* master = new part_class(&figure_);
    // A part with master_surface set to 1 opens no dialog, so dialog_seen keeps its reset value.
    master->master_surface = 1;
    figure_.root_part->insert_child(master, -1);
    select_shapes(figure_, {master});
    dialog_seen = object_info_dialog(-1);
    show_object_info_dialog();
    EXPECT_EQ(dialog_seen, object_info_dialog(-1));
}

}  // namespace
