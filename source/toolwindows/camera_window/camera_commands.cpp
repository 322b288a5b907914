/*
 * Holds the steps that end every camera change and the camera window's button operations.
 * redraw_after_camera_change does the pane invalidation; only when final does it update the
 * browser and motion windows, key a camera object and notify plug-ins. The cursor operations move
 * the 3-D cursor into camera space and change the current camera between view_history.start and
 * push, so one step back undoes the change. Each then runs the same tail: final redraw,
 * light-window refresh and camera-window flag.
 */
#include "toolwindows/camera_window/camera_commands.h"

#include "compat/window_messages.h"
#include "files/setting_file_commands.h"
#include "foundation/mat4.h"
#include "platform/keys.h"
#include "platform/pump_through_application.h"
#include "platform/tool_window_table.h"
#include "plugins/plugin_broadcasts.h"
#include "scene/camera_class.h"
#include "scene/current_camera.h"
#include "scene/figure_class.h"
#include "scene/motion_keying.h"
#include "scene/part_class.h"
#include "scene/world_matrices.h"
#include "script/script_interface.h"
#include "toolwindows/camera_window/camera_window.h"
#include "toolwindows/camera_window_operations.h"
#include "toolwindows/light_window/light_window.h"
#include "views/figure_window_class.h"

namespace {

// Pane bits for invalidate_panes: 8 is bit 3 alone, and 15 sets bits 0 to 3, so every pane.
constexpr int32_t perspective_pane_mask = 8;
constexpr int32_t all_panes_mask = 15;

// Maps the cursor's position through the inverse of the figure's view matrix, giving the point in
// the space the camera's focus, eye and target are kept in.
vec3 cursor_in_camera_space(const figure_class& figure)
{
    return project_point(figure.cursor.position, figure.view_matrix().inverse());
}

// The scope switches the script interface to record mode for this one call only.
void record_point(const char* operation, const vec3& point)
{
    script_mode_scope recording(script_mode_record);
    global_script_interface().record_point(operation, nullptr, &point, 0.0);
}

}  // namespace

void redraw_after_camera_change(figure_class* figure, bool final)
{
    if (!figure)
        return;
    // A camera carried by a camera object moves that object, so a final change repaints every
    // pane, not only the perspective one.
    const bool through_object = figure->camera_joint != nullptr;
    if (figure->figure_window) {
        figure->figure_window->invalidate_panes(through_object && final ? all_panes_mask : perspective_pane_mask);
        // During a drag the WM_PAINT messages for the host window are pumped at once, so the pane
        // is painted before the next mouse step arrives.
        if (!final)
            if (auto* window = dynamic_cast<figure_window_class*>(figure->figure_window.get()))
                pump_through_application(window->host_window(), WM_PAINT, WM_PAINT);
    }
    figure->set_modified(false);
    if (!final)
        return;
    if (part_class* object = figure->camera_joint) {
        flag_tool_window(browser_entry);
        flag_tool_window(motion_entry);
        // Keys only with a valid current frame and Auto Key on, in a fresh undo step.
        if (figure->settings.current_frame_is_good && figure->settings.auto_keying) {
            figure->undo_manager.start_new_step(true);
            set_motion_point_at_time(object, figure->settings.current_frame, 1);
        }
    }
    notify_plugins_camera_changed(figure);
}

void refresh_light_window_after_camera_change()
{
    if (light_window_view_mode() == 3)
        flag_tool_window(distant_light_entry);
}

void set_camera_focus_from_cursor(figure_class* figure)
{
    if (!figure)
        return;
    current_camera(*figure).focus_point = cursor_in_camera_space(*figure);
    // The script gets the cursor's own position scaled by units_per_millimetre, not the
    // camera-space point stored as the focus.
    record_point("set_camera_focus_point", figure->cursor.position * float(figure->units_per_millimetre()));
}

void set_camera_from_cursor(figure_class* figure, int32_t motion_mode)
{
    if (!figure)
        return;
    camera_class& camera = current_camera(*figure);
    vec3 d = cursor_in_camera_space(*figure);
    // With a camera object the point goes one step further, into that object's local space, where
    // its camera lives.
    if (figure->camera_joint)
        d = project_point(d, shape_world_matrix(figure->camera_joint).inverse());
    // Any other motion mode changes nothing, yet still pushes a history entry and redraws.
    camera.view_history.start(camera);
    const vec3 reported = d * float(figure->units_per_millimetre());
    if (motion_mode == motion_eye) {
        camera.set_eye(d, false);
        record_point("set_camera_eye", reported);
    } else if (motion_mode == motion_target) {
        camera.look_at(d, false);
        record_point("set_camera_target", reported);
    }
    camera.view_history.push(camera);
    redraw_after_camera_change(figure, true);
    refresh_light_window_after_camera_change();
    flag_camera_window();
}

void load_camera(figure_class* figure)
{
    // A failed or cancelled load returns before any redraw.
    if (!figure || !load_camera_file())
        return;
    redraw_after_camera_change(figure, true);
    refresh_light_window_after_camera_change();
    flag_camera_window();
}

void save_camera(uint32_t modifiers)
{
    int32_t flags = 0;
    // Z and Ctrl both give 0x1000; X adds 0x2000 alongside it.
    if (modifiers & (modifier_z | modifier_ctrl))
        flags |= 0x1000;
    if (modifiers & modifier_x)
        flags |= 0x2000;
    save_camera_file(flags);
}

void camera_history_back(figure_class* figure)
{
    // With no figure nothing happens.
    if (figure)
        step_view_history(figure, -1);
}

void camera_history_forward(figure_class* figure)
{
    if (figure)
        step_view_history(figure, 1);
}
