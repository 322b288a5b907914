// The Camera window headless: layout and refresh, the slider edits, the
// joystick's drag, the motion formulas' invariants, and the operations
// behind the buttons and menus (records, view history, Restore Default).

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "compat/automation.h"
#include "foundation/ktthread_class.h"
#include "foundation/string_table.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/offscreen_class.h"
#include "platform/tool_window_table.h"
#include "platform/toolkit_hooks.h"
#include "plugins/plugin_registry.h"
#include "plugins_so/method_probe.h"
#include "scene/camera_class.h"
#include "scene/child_range.h"
#include "scene/current_camera.h"
#include "scene/figure_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "support/expect_zolve_error.h"
#include "support/loaded_module.h"
#include "support/modified_document.h"
#include "support/part_tree.h"
#include "support/script_capture.h"
#include "support/snapshot.h"
#include "toolwindows/camera_window/camera_commands.h"
#include "toolwindows/camera_window/camera_tracker.h"
#include "toolwindows/camera_window/camera_window.h"
#include "interfaces/camera_interface.h"
#include "interfaces/camera_window_hooks.h"
#include "interfaces/interface_factories.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/scene_interface.h"
#include "toolwindows/camera_window_operations.h"
#include "toolwindows/tool_window_creators.h"

namespace {

// A float pi keeps the slider angles and the spotlight-angle check entirely in float arithmetic.
constexpr float pi = std::numbers::pi_v<float>;

// The buffer is zero-filled before get_title writes into it, so the returned string stops at the
// first zero.
std::string title_of(ktwindow_class* window)
{
    char buffer[256] = {};
    window->get_title(buffer);
    return buffer;
}

// The camera tests compare positions through this distance against small tolerances, not with
// exact equality, because each motion runs in float.
float distance(const vec3& a, const vec3& b)
{
    return vec3_length(a - b);
}

// This is the norm over all four components. A pure rotation has norm 1, and the thousand-drag
// test checks that this still holds after the drags add up their errors.
float quaternion_length(const quaternion& q)
{
    return std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
}

// Each test gets a new Camera window, but a figure only when it calls make_figure. This lets the
// first test check the window's state with no figure before one exists. The script member collects
// recorded operations, and the document member's modified flag shows whether an edit marked the
// document.
struct camera_window_test : ::testing::Test, part_tree_builder {
    figure_class* figure = nullptr;
    camera_window_class* window = nullptr;
    script_capture script;
    modified_document document;

    // The window is created through the global camera_window, and the fixture then reads it back.
    // The ASSERT ends the test at once if creation failed. Later steps place the client area at
    // (40, 40) so that screen_point_of can turn client coordinates into injected screen points.
    void SetUp() override
    {
        reset_automation();
        adopt_main_thread();
        load_string_table();
        create_shared_fonts();
        create_pattern_brushes();
        install_toolkit_hooks();
        install_camera_window_operations();
        create_camera_window();
        window = camera_window;
        ASSERT_NE(window, nullptr);
        window->move_client_to(40, 40);
        window->show();
    }
    // The tool windows are deleted before the figure, and the global pointer is cleared so the
    // next SetUp does not meet a stale window.
    void TearDown() override
    {
        delete_tool_windows();
        camera_window = nullptr;
        delete figure;
        reset_automation();
    }
    // Setting owner makes add_part build parts inside this figure. The document pointer lets tests
    // observe the modified flag. The refresh brings the window's controls up to date with the new
    // figure.
    void make_figure()
    {
        figure = new figure_class;
        owner = figure;
        figure->document = &document;
        refresh();
    }
    // run_until_idle is needed after refresh so that the paints and messages it posts are handled
    // before the test looks at the window.
    void refresh()
    {
        window->refresh();
        run_until_idle();
    }
    camera_class& camera() { return current_camera(*figure); }
    HWND host() { return window->host_window(); }
    // A press in the joystick's middle, moves to the points, a release.
    void drag_joystick(std::initializer_list<point> moves)
    {
        // The press lands at client (43, 43), the joystick's middle. Each move is followed by
        // run_until_idle so that it is handled as a step of its own. The release goes to the last
        // point, or back to the start when the list is empty.
        const POINT start = screen_point_of(host(), 43, 43);
        inject_mouse_move(start);
        inject_mouse_down(start);
        run_until_idle();
        POINT last = start;
        for (const point& p : moves) {
            last = screen_point_of(host(), p.x, p.y);
            inject_mouse_move(last);
            run_until_idle();
        }
        inject_mouse_up(last);
        run_until_idle();
    }
};

TEST_F(camera_window_test, stands_at_its_size_and_shows_the_default_camera)
{
    // With no figure, the refresh must leave every one of the 32 controls disabled.
    refresh();
    EXPECT_EQ(title_of(window), "Camera");
    EXPECT_EQ(window->client_rect().width(), 214);
    EXPECT_EQ(window->client_rect().height(), 307);
    EXPECT_EQ(window->controls.count, 32);
    for (control_class* control : window->controls) {
        SCOPED_TRACE(control->id);
        EXPECT_FALSE(control->enabled);
    }
    // A figure makes the joystick and the set button live. The volume, sight, path and master
    // controls stay grey until a camera object exists.
    make_figure();
    EXPECT_STREQ(window->motion_mode_buttons->items[3], "Zoom   50mm");
    EXPECT_TRUE(window->joystick->enabled);
    EXPECT_TRUE(window->set_button->enabled);
    for (control_class* grey : {static_cast<control_class*>(window->volume_button), static_cast<control_class*>(window->sight_button),
                                static_cast<control_class*>(window->path_button), static_cast<control_class*>(window->master_popup)}) {
        SCOPED_TRACE(grey->id);
        EXPECT_FALSE(grey->enabled);
    }
    EXPECT_STREQ(window->view_popup->display_text(), "Meta-camera 0");
    run_until_idle();
    save_snapshot(host(), "camera_window");

    // A camera object makes them live.
    part_class* object = add_part(figure->root_part.get(), "Camera Object");
    object->make_camera_joint();
    select_camera_of(figure, 1);
    refresh();
    EXPECT_TRUE(window->volume_button->enabled);
    EXPECT_TRUE(window->master_popup->enabled);
    EXPECT_STREQ(window->view_popup->display_text(), "Camera Object");
}

TEST_F(camera_window_test, scale_never_stores_below_its_floor)
{
    // The slider filters a drag to 0 and passes the result on, but the stored scale factor still
    // rests at 0.0002.
    make_figure();
    window->scale_slider->change_begins(1.0f);
    window->scale_slider->value_changing(window->scale_slider->filtered(0.0f));
    EXPECT_FLOAT_EQ(camera().scale_factor, 0.0002f);
}

TEST_F(camera_window_test, a_free_mode_bank_drag_turns_about_the_view_axis_and_records_degrees)
{
    make_figure();
    // Camera mode 2 is the free mode named in the test. The bank slider is driven through a whole
    // change, from begin through changing and set to changed, by a quarter turn in radians.
    camera().camera_mode = 2;
    refresh();
    const vec3 eye = camera().eye_point();
    const quaternion before = *camera().rotation;
    camera_volume_class* bank = window->bank_slider;
    bank->change_begins(0.0f);
    bank->value_changing(pi / 2);
    bank->set_value(pi / 2);
    bank->value_changed(pi / 2, true);
    // Once the change ends, the turn is held in the rotation quaternion, so both the slider and
    // the bank value read 0 again. The eye stays put, and the recorded value is in degrees: pi/2
    // becomes 90.
    EXPECT_FLOAT_EQ(float(bank->value()), 0.0f);
    EXPECT_FLOAT_EQ(*camera().bank, 0.0f);
    EXPECT_FALSE(camera().rotation->equals(before));
    EXPECT_LT(distance(camera().eye_point(), eye), 1e-2f);
    ASSERT_FALSE(script_capture::records().empty());
    EXPECT_STREQ(script_capture::records().back().operation, "set_camera_bank");
    EXPECT_NEAR(script_capture::records().back().value, 90.0, 1e-3);
}

TEST_F(camera_window_test, a_slider_drag_without_change_records_nothing)
{
    make_figure();
    // When a change ends at the value it began with, nothing is recorded and the document stays
    // unmodified.
    window->shift_slider->change_begins(0.0f);
    window->shift_slider->value_changed(0.0f, false);
    EXPECT_TRUE(script_capture::records().empty());
    EXPECT_FALSE(document.modified);
}

// ---- Motion

TEST_F(camera_window_test, each_motion_keeps_what_it_must_in_every_camera_mode)
{
    // Every mode and motion pair starts from a fresh default camera and moves a copy of it. The
    // eye-to-target distance scales the tolerances, so "kept" means kept relative to the camera's
    // size.
    make_figure();
    for (int32_t mode : {0, 1, 2}) {
        for (int32_t motion : {motion_eye, motion_target, motion_eye_and_target, motion_zoom}) {
            SCOPED_TRACE("mode " + std::to_string(mode) + " motion " + std::to_string(motion));
            camera_class start;
            start.camera_mode = mode;
            camera_class moved(start);
            apply_camera_motion(moved, start, motion, 0.3f, -0.2f, 5.0f, camera_horizontal_distance(start), 0);
            const float scale = vec3_length(start.eye_point() - start.target_point());
            // Each motion has its own invariant. Eye motion keeps the target. Target motion keeps
            // the eye. Eye and target together keep the viewing direction while the eye moves.
            // Zoom keeps the target and changes the zoom.
            switch (motion) {
            case motion_eye:
                EXPECT_LT(distance(moved.target_point(), start.target_point()), 1e-4f * scale);
                EXPECT_GT(distance(moved.eye_point(), start.eye_point()), 1.0f);
                break;
            case motion_target:
                EXPECT_LT(distance(moved.eye_point(), start.eye_point()), 1e-4f * scale);
                EXPECT_GT(distance(moved.target_point(), start.target_point()), 1.0f);
                break;
            case motion_eye_and_target: {
                const vec3 view = (moved.target_point() - moved.eye_point()).normalized();
                const vec3 was = (start.target_point() - start.eye_point()).normalized();
                EXPECT_LT(distance(view, was), 1e-4f);
                EXPECT_GT(distance(moved.eye_point(), start.eye_point()), 1.0f);
                break;
            }
            default:
                EXPECT_LT(distance(moved.target_point(), start.target_point()), 1e-4f * scale);
                EXPECT_NE(*moved.zoom, *start.zoom);
                break;
            }
        }
    }
}

TEST_F(camera_window_test, zoom_stays_between_its_limits)
{
    camera_class start;
    camera_class moved(start);
    // The offsets of -100 and +100 are far beyond any drag, so the result should be pinned at one
    // of the clamp limits, 0.025 and 2.0. Each pass starts from the same unmoved start camera.
    for (float a : {-100.0f, 100.0f}) {
        apply_camera_motion(moved, start, motion_zoom, a, 0.0f, 20.0f, 0.0f, 0);
        EXPECT_GE(*moved.zoom, 0.025f);
        EXPECT_LE(*moved.zoom, 2.0f);
    }
}

TEST_F(camera_window_test, a_thousand_free_drags_keep_the_orientation_unit)
{
    camera_class camera;
    camera.camera_mode = 2;
    // Each drag starts from a copy of the camera as the previous drag left it, so rounding errors
    // in the rotation add up across the 1000 alternating eye and target drags.
    for (int32_t i = 0; i < 1000; ++i) {
        camera_class start(camera);
        apply_camera_motion(camera, start, i % 2 ? motion_eye : motion_target, 0.7f, 0.4f, 20.0f, 0.0f, 0);
    }
    EXPECT_NEAR(quaternion_length(*camera.rotation), 1.0f, 1e-4f);
}

TEST_F(camera_window_test, a_joystick_drag_moves_records_and_pushes_the_history)
{
    make_figure();
    const vec3 target = camera().target_point();
    const vec3 eye = camera().eye_point();
    // The drag moves the eye by more than 10 while the target stays in place. The history then
    // holds two entries, with position 0 being the newest view.
    drag_joystick({{60, 43}, {75, 30}});
    EXPECT_LT(distance(camera().target_point(), target), 1e-2f);
    EXPECT_GT(distance(camera().eye_point(), eye), 10.0f);
    EXPECT_EQ(camera().view_history.entries.count, 2);
    EXPECT_EQ(camera().view_history.position, 0);
    ASSERT_FALSE(script_capture::records().empty());
    EXPECT_STREQ(script_capture::records().back().operation, "set_camera_eye");
    EXPECT_TRUE(document.modified);

    // << goes back to the view before the drag, >> forward again; both stop at the ends.
    refresh();
    EXPECT_TRUE(window->back_button->enabled);
    EXPECT_FALSE(window->forward_button->enabled);
    window->back_button->press();
    EXPECT_LT(distance(camera().eye_point(), eye), 1e-2f);
    window->back_button->press();
    EXPECT_EQ(camera().view_history.position, 1);
    camera_history_forward(figure);
    camera_history_forward(figure);
    EXPECT_EQ(camera().view_history.position, 0);
}

TEST_F(camera_window_test, the_three_d_cursor_is_hidden_while_the_joystick_drags)
{
    make_figure();
    // Pressing on the joystick turns the cursor drawer off, and it stays off through every move.
    // The release turns it back on to 1, its value before the drag.
    cursor_drawer& drawer = figure->cursor.drawer;
    drawer.enabled = 1;
    const POINT start = screen_point_of(host(), 43, 43);
    inject_mouse_move(start);
    inject_mouse_down(start);
    run_until_idle();
    EXPECT_EQ(drawer.enabled, 0);
    const POINT moved = screen_point_of(host(), 60, 43);
    inject_mouse_move(moved);
    run_until_idle();
    EXPECT_EQ(drawer.enabled, 0);
    inject_mouse_up(moved);
    run_until_idle();
    EXPECT_EQ(drawer.enabled, 1);
}

// A rendering method built apart that previews, chosen in the figure's
// setting: it renders the kept image once for each pointer move.
TEST_F(camera_window_test, a_previewing_rendering_method_renders_once_per_pointer_move)
{
    // The probe module's own functions reset and read its counters. The module is registered as a
    // plugin, and its renderer id is then set in the figure's rendering settings.
    loaded_module module{METHOD_PROBE_MODULE};
    auto reset = module.find<void (*)(bool)>("method_probe_reset");
    auto seen = module.find<const method_probe_report* (*)()>("method_probe_seen");
    reset(true);
    const char* path = METHOD_PROBE_MODULE;
    register_plugin_files(&path, 1);
    make_figure();
    figure->current_rendering_settings().renderer_id = 0x6d0001;
    drag_joystick({{60, 43}});
    // With no kept image, the preview has nothing to draw into, so the move renders nothing. With
    // a 40 by 30 image, three moves give three renders, and the centre pixel (20, 15) comes out
    // white in its low 24 bits.
    EXPECT_EQ(seen()->rendered, 0);  // nothing kept to draw into

    figure->kept_image = new offscreen_class(40, 30, 32);
    drag_joystick({{60, 43}, {75, 30}, {80, 35}});
    EXPECT_EQ(seen()->rendered, 3);
    EXPECT_EQ(figure->kept_image->get_pixel(20, 15) & 0xffffffu, 0xffffffu);
    // Clearing the renderer entries stops the registered probe from staying in the renderer list
    // after this test.
    renderer_entries().clear();
}

TEST_F(camera_window_test, a_press_outside_the_middle_square_or_a_return_to_it_changes_nothing)
{
    // The click at (10, 10) falls outside the joystick's middle square. The drag then returns to
    // (45, 45), back inside it. Neither changes the eye, records anything or adds more than one
    // history entry.
    make_figure();
    const vec3 eye = camera().eye_point();
    inject_click(host(), 10, 10);
    run_until_idle();
    drag_joystick({{60, 43}, {45, 45}});
    EXPECT_EQ(camera().eye_point(), eye);
    EXPECT_TRUE(script_capture::records().empty());
    EXPECT_LE(camera().view_history.entries.count, 1);
}

// ---- Operations

// The focus changes no picture, so nothing else would repaint the slider
// before the window's next refresh: the setter moves it and has it painted.
TEST_F(camera_window_test, set_focus_through_the_host_interface_moves_and_paints_the_focus_slider_at_once)
{
    make_figure();
    interface_pointer_template<scene_interface> scene(make_scene_interface(figure));
    interface_pointer_template<camera_interface> camera_through(scene->get_camera_interface());
    // The lambda collects the pixels of the focus slider's own rectangle, row by row, so only that
    // slider's repaint is compared.
    const rectangle slider = window->focus_slider->own_rect();
    const auto slider_pixels = [&] {
        const pixel_buffer all = window_pixels(host());
        std::vector<uint32_t> out;
        for (int32_t y = slider.top; y < slider.bottom; ++y)
            for (int32_t x = slider.left; x < slider.right; ++x)
                out.push_back(all.at(x, y));
        return out;
    };
    const std::vector<uint32_t> before = slider_pixels();
    // The setter stores the focus and also moves the slider at once. The idle run then handles
    // only the paints it posted.
    camera_through->set_focus(0, 0.75f);
    EXPECT_FLOAT_EQ(camera().focus, 0.75f);
    EXPECT_FLOAT_EQ(static_cast<float>(window->focus_slider->value()), 0.75f);
    run_until_idle();  // the paints, without the idle tick that refreshes the window
    EXPECT_NE(slider_pixels(), before);
    save_snapshot(host(), "camera_window_focus");

    // Another figure's camera leaves the window alone.
    figure_class other;
    other.document = &document;
    // After the swap of the first two open figures, the check confirms that the test figure is
    // still the active one. The other figure's setter therefore runs for a figure that is not
    // active, and it must leave the slider at 0.75.
    std::swap(open_figure_list.unchecked(0), open_figure_list.unchecked(1));
    ASSERT_EQ(active_figure(), figure);
    interface_pointer_template<scene_interface> other_scene(make_scene_interface(&other));
    interface_pointer_template<camera_interface> other_camera(other_scene->get_camera_interface());
    other_camera->set_focus(0, 0.25f);
    EXPECT_FLOAT_EQ(static_cast<float>(window->focus_slider->value()), 0.75f);
    // The other figure is detached from the shared document before it goes out of scope.
    other.document = nullptr;
}

TEST_F(camera_window_test, focal_length_fifty_is_zoom_point_three_six)
{
    make_figure();
    // A focal length of 50 stores zoom 0.36, which is the same zoom the default camera's "Zoom
    // 50mm" label shows. The spotlight test uses this value again for its cone angle.
    set_camera_value(figure, camera_window_value::zoom, vec3{50.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(*camera().zoom, 0.36f);
}

TEST_F(camera_window_test, restore_default_in_metres_puts_the_eye_at_the_defaults_in_metres)
{
    make_figure();
    // After the unit change, the Restore Default command must put the eye at coordinates in the
    // millions, each within 1 of the expected value. The eye set just before has no effect on
    // where it ends up.
    figure->set_unit(2);
    camera().set_eye({1.0f, 2.0f, 3.0f}, false);
    camera_command(figure, 33519);
    const vec3 eye = camera().eye_point();
    EXPECT_NEAR(eye.x, 2000000.0f, 1.0f);
    EXPECT_NEAR(eye.y, 2000000.0f, 1.0f);
    EXPECT_NEAR(eye.z, 3000000.0f, 1.0f);
}

TEST_F(camera_window_test, remove_is_offered_only_with_two_records_and_no_camera_object)
{
    make_figure();
    // update_states runs before the lookup so that the menu reflects the current records. A
    // find_command result of -1 means the Remove item is not there.
    auto offered = [&] {
        window->view_popup->menu(0)->update_states();
        return window->view_popup->menu(0)->find_command(199) >= 0;
    };
    // Remove is offered only with two records and the plain camera selected. Selecting the camera
    // object withdraws it. Removing then leaves one record, with current at index 0.
    EXPECT_FALSE(offered());
    figure->cameras.append_new();
    EXPECT_TRUE(offered());
    part_class* object = add_part(figure->root_part.get(), "Camera Object");
    object->make_camera_joint();
    select_camera_of(figure, 2);
    EXPECT_FALSE(offered());
    select_camera_of(figure, 1);
    EXPECT_TRUE(offered());
    remove_camera_record_of(figure);
    EXPECT_EQ(figure->cameras.count(), 1);
    EXPECT_EQ(figure->cameras.current, 0);
}

TEST_F(camera_window_test, a_spotlight_from_the_camera_stands_on_the_eye_and_undoes)
{
    make_figure();
    const camera_class& c = camera();
    // The spotlight stands on the eye and points along the normalised view direction. Its angle is
    // atan(0.36) in degrees, about 19.8, and its intensity is the camera distance.
    make_object_from_camera(figure, 33328);
    auto* light = dynamic_cast<light_class*>(figure->first_selected());
    ASSERT_NE(light, nullptr);
    EXPECT_TRUE(light->is_spotlight());
    EXPECT_LT(distance(light->position, c.eye_point()), 1e-2f);
    EXPECT_LT(distance(light->direction, (c.target_point() - c.eye_point()).normalized()), 1e-4f);
    EXPECT_NEAR(light->angle, std::atan(0.36f) * 180.0f / pi, 1e-3f);
    EXPECT_FLOAT_EQ(light->intensity, *c.distance);
    EXPECT_STREQ(script_capture::records().back().operation, "camera_to_spotlight");
    EXPECT_EQ(light->parent(), figure->root_part.get());
    // This counts the non-null children of the root. The light must be the single child, and undo
    // must leave none.
    auto child_count = [&] {
        int32_t n = 0;
        for (shape_class* child : children(figure->root_part.get()))
            n += child != nullptr;
        return n;
    };
    EXPECT_EQ(child_count(), 1);
    figure->undo_manager.undo();
    EXPECT_EQ(child_count(), 0);
}

TEST_F(camera_window_test, a_line_object_and_a_camera_object_from_the_camera)
{
    make_figure();
    // The line object has two control points, the first one on the eye. The camera object has
    // joint type 13 and its volume shown. The third command must raise error 414 naming "camera1".
    make_object_from_camera(figure, 33327);
    auto* line = dynamic_cast<line_class*>(figure->first_selected());
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->number_of_control_points(), 2);
    EXPECT_LT(distance(line->point_position(0), camera().eye_point()), 1e-2f);

    make_object_from_camera(figure, 33401);
    auto* object = as_part(figure->first_selected());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->joint.type, 13);
    EXPECT_EQ(object->camera.show_volume, 1);
    EXPECT_LT(distance(object->camera.eye_point(), camera().eye_point()), 1e-2f);
    expect_zolve_error_in(414, "camera1", [&] { make_object_from_camera(figure, 33400); });
}

TEST_F(camera_window_test, a_camera_object_made_in_sequence_mode_saves_the_joint_state_it_is_made_in)
{
    make_figure();
    // Normally the camera object's joint saves switch 0. With the current frame marked good, it
    // saves switch 1, and its saved value is a byte-for-byte copy of the joint's value.
    make_object_from_camera(figure, 33401);
    EXPECT_EQ(as_part(figure->first_selected())->joint.saved_switch, 0);

    figure->settings.current_frame_is_good = 1;
    make_object_from_camera(figure, 33401);
    const joint_class& joint = as_part(figure->first_selected())->joint;
    EXPECT_EQ(joint.saved_switch, 1);
    EXPECT_EQ(std::memcmp(&joint.saved_value, &joint.value, sizeof(joint_value)), 0);
}

TEST_F(camera_window_test, restoring_from_a_point_light_moves_only_the_eye)
{
    make_figure();
    // Restoring from a point light moves the eye onto the light's position while the rotation
    // stays exactly the same. The restore is recorded as camera_from_object.
    auto* light = new light_class(figure);
    light->position = {100.0f, 200.0f, 300.0f};
    figure->root_part->insert_child(light, -1);
    const quaternion turn = *camera().rotation;
    EXPECT_TRUE(restore_camera_from_object(figure, light));
    EXPECT_LT(distance(camera().eye_point(), light->position), 1e-2f);
    EXPECT_TRUE(camera().rotation->equals(turn));
    EXPECT_STREQ(script_capture::records().back().operation, "camera_from_object");
    // With no camera object present, the pivot command leaves the master mode at 0.
    set_master_camera_pivot(figure, 33403);  // no camera object: nothing
    EXPECT_EQ(camera().master_mode, 0);
}

}  // namespace
