// The light, joint, camera and offset drags in the real modelling window:
// each creation is one undo step with one script record, the remembered
// light value is kept in display units, the offset drag moves a joint's offset.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "compat/beep.h"
#include "compat/input_focus.h"
#include "compat/keyboard.h"
#include "compat/manual_clock.h"
#include "foundation/shared_pointer_template.h"
#include "compat/tick_count.h"
#include "platform/command_state_buffer.h"
#include "platform/mouse_tracker_class.h"
#include "platform/tool_window_table.h"
#include "scene/cursor_hide_scope.h"
#include "scene/disk_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/shape_modification_class.h"
#include "scene/sentinel_class.h"
#include "shell/command_state.h"
#include "shell/dispatch_command.h"
#include "support/script_capture.h"
#include "tools/click_handler_class.h"
#include "tools/light_joint_drags.h"
#include "tools/normal_click_handler_class.h"
#include "tools/shape_makers.h"
#include "tools/solid_offset_ik_tools.h"
#include "pane_drag_fixture.h"

namespace {

constexpr uint32_t rgb_mask = 0x00FFFFFFu;

// Counts the pixels whose masked colours differ, over the shorter of the two buffers only.
int differing(const pixel_buffer& a, const pixel_buffer& b)
{
    int n = 0;
    for (size_t i = 0; i < a.pixels().size() && i < b.pixels().size(); ++i)
        n += (a.pixels()[i] & rgb_mask) != (b.pixels()[i] & rgb_mask);
    return n;
}

// Checks each component on its own within the tolerance (1e-3 by default), so a failure names the
// axis.
void expect_near(const vec3& a, const vec3& b, float tolerance = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class light_joint_drags_test : public pane_drag_fixture {
protected:
    void SetUp() override
    {
        pane_drag_fixture::SetUp();
        // Unit 0 is millimetres, and scale1000 of 10000 makes one pixel 10 world units; for
        // example, a 25 pixel drag is 250.
        use_units(0, 10000);  // mm, 10 mm a pixel
    }
    void TearDown() override
    {
        // Releases a Z key that a test may have left down, before the base fixture tears down.
        set_key_down(UINT('Z'), false);
        pane_drag_fixture::TearDown();
    }
    void use_units(int32_t unit, int32_t scale1000)
    {
        figure_->settings.units[0].unit = unit;
        figure_->settings.units[0].scale1000 = scale1000;
        // Redrawing and settling makes the next press use the new scale.
        window_->redraw();
        run_until_idle();
    }
    // Answers the world points of the press and of the end of the drag.
    void drag(point from, point to, vec3& start, vec3& end)
    {
        press(from);
        start = figure_->cursor.position;
        end = start;
        if (to.x != from.x || to.y != from.y) {
            move(to);
            end = figure_->cursor.position;
        }
        release(to);
    }
    click_handler_class* tool() const
    {
        // This is an unchecked cast; tests use dynamic_cast where the concrete tool type matters.
        return static_cast<click_handler_class*>(figure_->current_click_handler.get());
    }
    int32_t shapes() const { return figure_->root_part->child_count(); }
    // The children form a ring, so the head's previous sibling is the child added last.
    shape_class* last_shape() const { return figure_->root_part->child_ring_head()->previous_sibling(); }
    pixel_buffer panes_without_cursor()
    {
        cursor_hide_scope hidden(figure_);
        return window_pixels(window_->host_window());
    }
    void undo() { dispatch_command(57643, 0); }
    void redo() { dispatch_command(57644, 0); }
};

TEST_F(light_joint_drags_test, a_point_light_dragged_to_300_mm_in_cm_leaves_30_and_the_next_click_makes_300_mm)
{
    // Centimetres at scale1000 of 1000 still give 10 world units a pixel, as asserted, but the
    // values shown to the user are in centimetres.
    use_units(1, 1000);  // cm, 10 mm a pixel
    ASSERT_FLOAT_EQ(figure_->world_per_pixel(), 10.0f);
    script_capture script;
    dispatch_command(40032, 4);  // kept
    const point p = centre_of(1);
    vec3 start, end;
    press(p);
    start = figure_->cursor.position;
    // 30 pixels at 10 units a pixel is 300 mm, which is asserted after the release.
    move(point{p.x + 30, p.y});
    end = figure_->cursor.position;
    save("point-light-mid-drag");
    release(point{p.x + 30, p.y});
    ASSERT_NEAR(vec3_length(end - start), 300.0f, 1e-3);

    ASSERT_EQ(shapes(), 1);
    auto* light = dynamic_cast<light_class*>(last_shape());
    ASSERT_NE(light, nullptr);
    EXPECT_FALSE(light->is_spotlight());
    EXPECT_NEAR(light->intensity, 300.0f, 1e-3);
    // 300 mm is 30 cm: the remembered default and the script value are kept in display units,
    // while the light's intensity stays 300 in world units.
    EXPECT_NEAR(figure_->settings.default_light_radius, 30.0f, 1e-4);
    EXPECT_EQ(figure_->first_selected(), light);
    EXPECT_EQ(figure_->line_being_made.get(), nullptr);
    ASSERT_EQ(script_capture::operations(), std::vector<std::string>{"create_point_light"});
    EXPECT_NEAR(script_capture::records()[0].value, 30.0f, 1e-4);  // display units
    EXPECT_EQ(figure_->undo_manager.step_count(), 1);

    // A click makes a light of the remembered value, back in world units.
    ASSERT_NE(dynamic_cast<point_light_maker_class*>(tool()), nullptr);
    // A click without movement uses the remembered 30 cm, turned back into 300 world units, and
    // adds a second undo step.
    const point q{p.x - 60, p.y + 40};
    press(q);
    release(q);
    ASSERT_EQ(shapes(), 2);
    EXPECT_NEAR(static_cast<light_class*>(last_shape())->intensity, 300.0f, 1e-3);
    EXPECT_EQ(figure_->undo_manager.step_count(), 2);

    // Undo removes only the clicked light, and redo brings it back.
    undo();
    EXPECT_EQ(shapes(), 1);
    redo();
    EXPECT_EQ(shapes(), 2);
}

TEST_F(light_joint_drags_test, a_spotlight_points_along_the_drag_and_a_click_keeps_it_pointing_down)
{
    script_capture script;
    dispatch_command(40033, 4);
    const point p = centre_of(2);
    // The image is captured without the cursor, so more than 40 differing pixels mid-drag come
    // from the spotlight's own drawing.
    const pixel_buffer before = panes_without_cursor();
    press(p);
    const vec3 start = figure_->cursor.position;
    move(point{p.x + 30, p.y - 40});
    const vec3 end = figure_->cursor.position;
    save("spotlight-mid-drag");
    EXPECT_GT(differing(before, panes_without_cursor()), 40);
    release(point{p.x + 30, p.y - 40});
    ASSERT_EQ(shapes(), 1);
    auto* light = dynamic_cast<light_class*>(last_shape());
    ASSERT_NE(light, nullptr);
    EXPECT_TRUE(light->is_spotlight());
    // The light sits at the press point, points along the unit vector from press to release, and
    // takes the drag length as its intensity.
    expect_near(light->position, start);
    expect_near(light->direction, (end - start).normalized());
    EXPECT_NEAR(light->intensity, vec3_length(end - start), 1e-3);
    ASSERT_EQ(script_capture::operations(), std::vector<std::string>{"create_spotlight"});
    expect_near(script_capture::records()[0].points[1], end);  // mm: factor 1

    // A click without movement makes a spotlight pointing along negative y.
    const point q{p.x - 80, p.y + 20};
    press(q);
    release(q);
    ASSERT_EQ(shapes(), 2);
    auto* clicked = static_cast<light_class*>(last_shape());
    expect_near(clicked->direction, vec3(0, -1, 0));
    EXPECT_NEAR(clicked->intensity, 500.0f, 1e-3);  // 50 pixels remembered
}

TEST_F(light_joint_drags_test, joints_take_their_axis_from_the_drag_and_a_click_gives_the_default_axis)
{
    const float d = 250.0f;  // 25 pixels of 10 mm
    struct row {
        uint16_t id;
        int32_t kind;
        const char* operation;
    };
    // Each row holds a command id, the joint type expected in part->joint.type, and the one script
    // operation expected.
    const row rows[] = {{40038, 10, "create_rotator_joint"},
                        {40039, 2, "create_slider_joint"},
                        {40040, 3, "create_scale_joint"},
                        {40041, 4, "create_uniscale_joint"},
                        {33387, 12, "create_ball_joint"}};
    int32_t made = 0;
    for (const row& r : rows) {
        SCOPED_TRACE(r.operation);
        for (bool moving : {true, false}) {
            SCOPED_TRACE(moving ? "drag" : "click");
            script_capture script;
            dispatch_command(r.id, 0);
            // Each joint starts 40 pixels to the right of the last one, from 100 left of the
            // centre, so no two of the ten presses share a point.
            const point p{centre_of(2).x - 100 + 40 * made, centre_of(2).y};
            vec3 p0, p1;
            ASSERT_NE(dynamic_cast<joint_maker_class*>(tool()), nullptr);
            // Each kind is made once as a drag (20 right, 30 up) and once as a click at the press
            // point.
            drag(p, moving ? point{p.x + 20, p.y - 30} : p, p0, p1);
            ++made;
            auto* part = as_part(figure_->first_selected());
            ASSERT_NE(part, nullptr);
            EXPECT_EQ(part->joint.type, r.kind);
            EXPECT_EQ(figure_->undo_manager.step_count(), made);
            // After each joint the tool gives way to the normal click handler, so the next pass
            // dispatches its command again.
            EXPECT_NE(dynamic_cast<normal_click_handler_class*>(tool()), nullptr);
            ASSERT_EQ(script_capture::operations(), std::vector<std::string>{r.operation});
            const vec3* points = part->joint.points;
            // For types 4 and 12, point 0 is the press and points[1].x holds the size: the drag
            // length, or d on a click; the script value equals it.
            if (r.kind == 4 || r.kind == 12) {
                expect_near(points[0], p0);
                EXPECT_NEAR(points[1].x, moving ? vec3_length(p1 - p0) : d, 1e-3);
                EXPECT_NEAR(script_capture::records()[0].value, points[1].x, 1e-3);
            } else if (r.kind == 10) {
                // For type 10 the axis is centred on the press: a drag gives p0-(p1-p0) and p1,
                // and a click gives p0 plus and minus d along z.
                expect_near(points[0], moving ? p0 * 2.0f - p1 : p0 - vec3(0, 0, d));
                expect_near(points[1], moving ? p1 : p0 + vec3(0, 0, d));
            } else {
                // For the other types the points are the press and the end, which are equal on a
                // click.
                expect_near(points[0], p0);
                expect_near(points[1], p1);
            }
        }
    }
    // Holds a shared reference to the last joint through the undo, so the comparison is against a
    // live object.
    const shared_pointer_template<shape_class> last(figure_->first_selected());
    undo();
    EXPECT_NE(figure_->first_selected(), last.get());
    redo();
    ASSERT_NE(as_part(figure_->first_selected()), nullptr);
    EXPECT_EQ(as_part(figure_->first_selected())->joint.type, joint_ball);
}

TEST_F(light_joint_drags_test, a_joint_press_in_the_perspective_pane_on_the_view_plane_beeps_and_makes_nothing)
{
    figure_->working_plane = 3;
    dispatch_command(40038, 0);
    click_handler_class* maker = tool();
    // Clearing the beep history makes the count reflect only this press.
    reset_beep_history();
    const point p = centre_of(3);
    press(p);
    // No tracker starts and one beep sounds; the move and release that follow make nothing and
    // leave the maker as the tool.
    EXPECT_EQ(active_tracker_holder::get(), nullptr);
    EXPECT_EQ(beep_history().count, 1u);
    move(point{p.x + 20, p.y});
    release(point{p.x + 20, p.y});
    EXPECT_EQ(shapes(), 0);
    EXPECT_EQ(figure_->undo_manager.step_count(), 0);
    EXPECT_EQ(tool(), maker);

    // On a main plane the perspective pane makes it.
    figure_->working_plane = 1;
    press(p);
    release(p);
    EXPECT_EQ(shapes(), 1);
}

TEST_F(light_joint_drags_test, a_camera_dragged_looks_from_the_press_to_the_release_as_one_step)
{
    script_capture script;
    figure_->settings.current_frame_is_good = 1;
    dispatch_command(33393, 0);
    const point p = centre_of(2);
    vec3 eye, target;
    // The press point becomes the camera's eye, and the release point is what it looks at.
    drag(p, point{p.x + 40, p.y + 10}, eye, target);
    ASSERT_EQ(shapes(), 1);
    auto* part = as_part(last_shape());
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->joint.type, joint_camera);
    EXPECT_EQ(part->camera.show_volume, 1);
    EXPECT_EQ(part->camera.show_sight, 1);
    EXPECT_EQ(part->camera.show_path, 1);
    expect_near(part->camera.eye_point(), eye, 1e-2f);
    // Only the direction from the eye to the target is compared, after normalising both.
    expect_near((part->camera.target_point() - eye).normalized(), (target - eye).normalized());
    EXPECT_EQ(part->joint.saved_switch, 1);
    ASSERT_EQ(script_capture::operations(), std::vector<std::string>{"create_camera_joint"});
    expect_near(script_capture::records()[0].points[0], eye, 1e-2f);
    EXPECT_EQ(figure_->undo_manager.step_count(), 1);
    undo();
    EXPECT_EQ(shapes(), 0);
}

TEST_F(light_joint_drags_test, an_offset_drag_moves_the_offset_by_the_drag_and_a_click_records_nothing)
{
    auto* part = add(new part_class(figure_));
    part->joint.set_type(false, joint_handed_rotator);
    part->joint.offset = vec3(1, 2, 3);
    const point p = centre_of(1);
    const uint32_t now = GetTickCount();
    // The tracker is installed directly, with the press point p and the current tick, so the
    // offset tool's own press handling is not involved.
    active_tracker_holder::set(new offset_dragging_class(part, window_, p, now, 1, figure_->cursor.position, nullptr));
    const vec3 start = figure_->cursor.position;
    move(point{p.x + 20, p.y + 10});
    const vec3 moved = figure_->cursor.position - start;
    release(point{p.x + 20, p.y + 10});
    // 20 pixels right and 10 down in pane 1 become 200 along x and 100 along z at 10 units a
    // pixel; the signs are not checked.
    EXPECT_NEAR(std::fabs(moved.x), 200.0f, 1e-3);
    EXPECT_NEAR(std::fabs(moved.z), 100.0f, 1e-3);
    // The offset becomes the original plus the cursor movement, in one undo step that undo takes
    // back and redo puts back.
    expect_near(part->joint.offset, vec3(1, 2, 3) + moved);
    EXPECT_EQ(figure_->undo_manager.step_count(), 1);
    undo();
    expect_near(part->joint.offset, vec3(1, 2, 3));
    redo();
    expect_near(part->joint.offset, vec3(1, 2, 3) + moved);

    active_tracker_holder::set(
        new offset_dragging_class(part, window_, p, GetTickCount(), 1, figure_->cursor.position, nullptr));
    // A second tracker released at its own press point is a click, and it adds no step.
    release(p);
    EXPECT_EQ(figure_->undo_manager.step_count(), 1);
}


TEST_F(light_joint_drags_test, the_offset_tool_drags_the_active_part_and_ignores_a_press_with_a_line_active)
{
    auto* line = add(new line_class(figure_));
    line->control_points.append(control_point_class(vec3(0, 0, 0)));
    line->control_points.append(control_point_class(vec3(100, 0, 0)));
    // While a line is the active shape the offset tool ignores the press: it stays the tool and
    // records no step.
    figure_->active_shape = line;
    dispatch_command(33424, 0);
    click_handler_class* offset_tool = tool();
    ASSERT_NE(dynamic_cast<offset_handler_class*>(offset_tool), nullptr);
    EXPECT_TRUE(offset_tool->takes_modified_presses());
    const point p = centre_of(1);
    vec3 start, end;
    drag(p, point{p.x + 20, p.y + 10}, start, end);
    EXPECT_EQ(tool(), offset_tool);
    EXPECT_EQ(figure_->undo_manager.step_count(), 0);

    auto* part = add(new part_class(figure_));
    part->joint.set_type(false, joint_handed_rotator);
    figure_->active_shape = part;
    drag(p, point{p.x + 20, p.y + 10}, start, end);
    // A new part starts from a zero offset, so after the drag its offset equals the cursor
    // movement, and the tool gives way to the normal handler.
    expect_near(part->joint.offset, end - start);
    EXPECT_NEAR(std::fabs(part->joint.offset.x), 200.0f, 1e-3);
    EXPECT_NEAR(std::fabs(part->joint.offset.z), 100.0f, 1e-3);
    EXPECT_NE(dynamic_cast<normal_click_handler_class*>(tool()), nullptr);
    EXPECT_EQ(figure_->undo_manager.step_count(), 1);
    undo();
    expect_near(part->joint.offset, vec3(0, 0, 0));
}

TEST_F(light_joint_drags_test, ik_tools_stay_after_a_press_with_z_and_give_way_without)
{
    struct row {
        bool z;
        bool stays;
    };
    // Without Z the IK tool gives way after its press; with Z held it stays the tool.
    for (const row& r : {row{false, false}, row{true, true}}) {
        SCOPED_TRACE(r.z);
        dispatch_command(40054, 0);  // IK 3
        auto* ik = dynamic_cast<ik_handler_class*>(tool());
        ASSERT_NE(ik, nullptr);
        EXPECT_EQ(ik->ik_number, 3);
        EXPECT_EQ(ik->keep, 0u);
        set_key_down(UINT('Z'), r.z);
        // No joint to move: the start fails quietly and the press goes on.
        const point p = centre_of(2);
        press(p);
        release(p);
        // Z is released before the checks so the next row starts without it; TearDown releases it
        // as well.
        set_key_down(UINT('Z'), false);
        EXPECT_EQ(dynamic_cast<ik_handler_class*>(tool()) != nullptr, r.stays);
        EXPECT_EQ(dynamic_cast<normal_click_handler_class*>(tool()) != nullptr, !r.stays);
    }
    EXPECT_EQ(ik_number_of(32900), 9);
    EXPECT_EQ(ik_number_of(40052), 1);
}

TEST_F(light_joint_drags_test, the_solid_tool_sweeps_the_selected_disk_with_its_drag_and_hands_over_to_the_selection_tool)
{
    for (uint16_t id : {uint16_t(40072), uint16_t(40073)}) {
        SCOPED_TRACE(id);
        // Each command gets a fresh disk, selected alone, so each sweep is checked on a disk that
        // has none yet.
        auto* disk = add(new disk_class(figure_));
        disk->set_geometry(vec3(0, 0, 0), 100, 1);
        figure_->selection.assign_single(disk);
        dispatch_command(id, 0);
        ASSERT_NE(dynamic_cast<solid_handler_class*>(tool()), nullptr);
        const point p = centre_of(2);
        vec3 start, end;
        drag(p, point{p.x + 30, p.y - 40}, start, end);
        ASSERT_TRUE(disk->sweep);
        EXPECT_EQ(disk->sweep->kind, id == 40072 ? 1 : 2);
        EXPECT_NE(dynamic_cast<normal_click_handler_class*>(tool()), nullptr);
    }
}

TEST_F(light_joint_drags_test, extrude_revolve_and_clear_are_enabled_exactly_when_they_would_change_a_selected_shape)
{
    // Extrude, Revolve, Solid > Clear.
    auto enabled = [] {
        std::vector<bool> out;
        for (uint16_t id : {uint16_t(40072), uint16_t(40073), uint16_t(40074)}) {
            command_state_buffer state;
            command_state(id, &state);
            out.push_back(state.enabled != 0);
        }
        return out;
    };
    auto* line = add(new line_class(figure_));
    line->control_points.append(control_point_class(vec3(0, 0, 0)));
    line->control_points.append(control_point_class(vec3(100, 0, 0)));
    auto* surface = add(new part_class(figure_));
    surface->part_type = 1;
    auto* surface_line = new line_class(figure_);
    surface->insert_child(surface_line, -1);

    figure_->selection.clear();
    // With nothing selected, or with the surface part selected, all three stay off; a plain line
    // enables extrude and revolve, and clear is enabled only once the line has a sweep.
    EXPECT_EQ(enabled(), std::vector<bool>({false, false, false}));
    figure_->selection.assign_single(surface);
    EXPECT_EQ(enabled(), std::vector<bool>({false, false, false}));
    figure_->selection.assign_single(line);
    EXPECT_EQ(enabled(), std::vector<bool>({true, true, false}));
    dispatch_command(40072, 0);
    const point p = centre_of(2);
    vec3 start, end;
    drag(p, point{p.x + 30, p.y - 40}, start, end);
    ASSERT_TRUE(line->sweep);
    EXPECT_EQ(enabled(), std::vector<bool>({true, true, true}));
}

}  // namespace
