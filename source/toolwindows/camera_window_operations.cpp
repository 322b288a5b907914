/*
 * Carries out the camera window's edits on a figure's current camera, the one `current_camera`
 * returns. Each operation changes the camera or the figure's camera list, then redraws or notifies
 * through the figure. When the figure is the active one, it also updates the light window, the
 * matching slider and the window's refresh flag. `install_camera_window_operations` puts these
 * functions behind the hook objects, so callers reach them only through those hooks. Camera View
 * menu positions list the figure's camera records first, then its camera objects in the
 * depth-first order of `camera_objects`.
 */
#include "toolwindows/camera_window_operations.h"

#include <vector>

#include "foundation/vec3.h"
#include "interfaces/camera_window_hooks.h"
#include "scene/camera_class.h"
#include "scene/current_camera.h"
#include "scene/change_notice.h"
#include "scene/child_range.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "toolwindows/camera_window/camera_commands.h"
#include "toolwindows/camera_window/camera_tracker.h"
#include "toolwindows/camera_window/camera_window.h"
#include "toolwindows/tool_window_commands.h"
#include "views/view_trackers.h"

namespace {

constexpr int32_t camera_joint_type = 13;
constexpr int32_t command_mode_normal = 33394;
constexpr int32_t command_mode_free = 33396;
constexpr int32_t command_restore_object = 33518;
constexpr int32_t command_restore_default = 33519;
constexpr int32_t command_master_none = 33402;
constexpr int32_t command_master_target = 33404;

// The camera joints below the part, depth first, each part before its children.
void collect_camera_joints(const shape_class* shape, std::vector<part_class*>& out)
{
    // Recurses into every part child, including parts that are not camera joints, so a camera
    // joint under any depth of ordinary parts is still found; children that are not parts are
    // skipped with their subtrees.
    for (shape_class* child : children(shape)) {
        part_class* part = as_part(child);
        if (!part)
            continue;
        if (part->joint.type == camera_joint_type)
            out.push_back(part);
        collect_camera_joints(part, out);
    }
}

void refresh_after_camera_change(figure_class* figure)
{
    // Used after the camera selection changes, which needs a notice and the modified mark but no
    // direct redraw.
    notify_camera_changed(figure);
    figure->set_modified(false);
}

void show_snapshot(camera_class& camera, const camera_snapshot& snapshot)
{
    *camera.position = snapshot.position;
    *camera.offset = snapshot.offset;
    *camera.rotation = snapshot.rotation;
    *camera.distance = snapshot.distance;
    *camera.zoom = snapshot.zoom;
}

// The window's slider that shows the value; null for the values it shows otherwise.
camera_volume_class* slider_showing(camera_window_value which)
{
    if (!camera_window)
        return nullptr;
    camera_window_class& w = *camera_window;
    switch (which) {
    case camera_window_value::bank: return w.bank_slider;
    case camera_window_value::focus: return w.focus_slider;
    case camera_window_value::shift: return w.shift_slider;
    case camera_window_value::rise: return w.rise_slider;
    case camera_window_value::correction: return w.correction_slider;
    case camera_window_value::film_shift: return w.film_shift_slider;
    case camera_window_value::film_rise: return w.film_rise_slider;
    case camera_window_value::film_swing: return w.film_swing_slider;
    case camera_window_value::film_tilt: return w.film_tilt_slider;
    case camera_window_value::lens_swing: return w.lens_swing_slider;
    case camera_window_value::lens_tilt: return w.lens_tilt_slider;
    case camera_window_value::lens_scale: return w.scale_slider;
    // Eye, target, zoom, distant and focus point have no slider, so callers get null and must
    // check for it.
    default: return nullptr;
    }
}

// A slider or the Distant toggle shows the new value at once: the focus
// values redraw nothing else, so no paint would bring the slider up to date
// before the next refresh.
void show_in_window(camera_window_value which, const vec3& value)
{
    if (camera_volume_class* slider = slider_showing(which)) {
        slider->set_value(value.x);
        slider->invalidate(false);
    } else if (which == camera_window_value::distant && camera_window && camera_window->distant_button) {
        camera_window->distant_button->set_value(value.x != 0.0f);
        camera_window->distant_button->invalidate(false);
    }
}

void restore_default(figure_class* figure)
{
    camera_class& camera = current_camera(*figure);
    // Starting the history before the change and pushing after it makes Restore Default one step
    // that Back can undo.
    camera.view_history.start(camera);
    // `set_defaults` would reset the three display toggles too, so they are saved here and put
    // back after it.
    const uint8_t volume = camera.show_volume;
    const uint8_t sight = camera.show_sight;
    const uint8_t path = camera.show_path;
    camera.set_defaults();
    camera.show_volume = volume;
    camera.show_sight = sight;
    camera.show_path = path;
    // Scales the defaults by the figure's millimetres per unit, so the restored camera fits the
    // figure's units rather than the defaults' own.
    camera.scale(float(figure->millimetres_per_unit()));
    camera.view_history.push(camera);
    redraw_after_camera_change(figure, true);
    if (figure == active_figure()) {
        flag_camera_window();
        refresh_light_window_after_camera_change();
    }
}

}  // namespace

std::vector<part_class*> camera_objects(const figure_class& figure)
{
    std::vector<part_class*> joints;
    collect_camera_joints(figure.root_part.get(), joints);
    return joints;
}

void set_camera_value(figure_class* figure, camera_window_value which, const vec3& value)
{
    camera_class& camera = current_camera(*figure);
    // Which of the window's follow-ups the value needs when the figure is the active one.
    bool light_window_follows = true;
    switch (which) {
    case camera_window_value::eye: camera.set_eye(value, true); break;
    case camera_window_value::target: camera.look_at(value, true); break;
    // Stores the reciprocal scaled by 18, so a value of 36 stores 0.5 and a value of 9 stores 2.
    case camera_window_value::zoom: *camera.zoom = 18.0f / value.x; light_window_follows = false; break;
    case camera_window_value::distant: camera.distant = value.x != 0.0f; light_window_follows = false; break;
    case camera_window_value::bank: *camera.bank = value.x; break;
    // The focus values change no picture.
    case camera_window_value::focus: camera.focus = value.x; break;
    case camera_window_value::focus_point: camera.focus_point = value; break;
    case camera_window_value::shift: camera.shift.x = value.x; light_window_follows = false; break;
    case camera_window_value::rise: camera.shift.y = value.x; light_window_follows = false; break;
    case camera_window_value::correction: camera.correction_value = value.x; break;
    case camera_window_value::film_shift: camera.film_shift.x = value.x; break;
    case camera_window_value::film_rise: camera.film_shift.y = value.x; break;
    case camera_window_value::film_swing: camera.film_tilt.x = value.x; break;
    case camera_window_value::film_tilt: camera.film_tilt.y = value.x; break;
    case camera_window_value::lens_swing: camera.lens_tilt.x = value.x; break;
    case camera_window_value::lens_tilt: camera.lens_tilt.y = value.x; break;
    case camera_window_value::lens_scale: camera.scale_factor = value.x; light_window_follows = false; break;
    }
    const bool focus = which == camera_window_value::focus || which == camera_window_value::focus_point;
    // The focus values only mark the figure as modified; every other value redraws the figure's
    // camera views.
    if (!focus)
        redraw_after_camera_change(figure, true);
    else
        figure->set_modified(false);
    // For a figure that is not active, the record and its views change, but the window's controls
    // are left alone, since they show the active figure.
    if (figure != active_figure())
        return;
    if (light_window_follows && !focus)
        refresh_light_window_after_camera_change();
    show_in_window(which, value);
    flag_camera_window();
}

void camera_command(figure_class* figure, int32_t command)
{
    if (command >= command_mode_normal && command <= command_mode_free) {
        camera_class& camera = current_camera(*figure);
        // The three mode commands map to modes 0, 1 and 2, so 33395 gives mode 1.
        const int32_t mode = command - command_mode_normal;
        // Setting the mode it already has sends no notice and leaves the window's flag alone.
        if (camera.camera_mode == mode)
            return;
        camera.camera_mode = mode;
        notify_camera_changed(figure);
        if (figure == active_figure())
            flag_camera_window();
    } else if (command == command_restore_default) {
        restore_default(figure);
    } else if (command == command_restore_object) {
        restore_camera_from_shape(figure, figure->first_selected());
    } else if (command >= command_master_none && command <= command_master_target) {
        // The whole command id is passed on, not an offset, so the callee tells the three master
        // commands apart itself.
        set_master_camera_pivot(figure, command);
    } else if (command == 33327 || command == 33328 || command == 33401) {
        make_object_from_camera(figure, command);
    }
}

void select_camera_of(figure_class* figure, int32_t n)
{
    const int32_t count = figure->cameras.count();
    // A menu index below the record count selects a record and clears the camera joint, so the
    // record takes over from any camera object.
    if (n >= 0 && n < count) {
        figure->camera_joint = nullptr;
        figure->cameras.current = n;
    } else if (n >= count) {
        const std::vector<part_class*> joints = camera_objects(*figure);
        // Indices past the records select camera objects: with 3 records, n = 4 picks the second
        // camera object. An index past both lists, or a negative one, changes nothing, but the
        // refresh below still runs.
        if (size_t(n - count) < joints.size())
            figure->camera_joint = joints[size_t(n - count)];
    }
    refresh_after_camera_change(figure);
}

int32_t camera_menu_index(figure_class* figure)
{
    if (!figure->camera_joint)
        return figure->cameras.current;
    // Counts the joints before the selected one; a joint that is no longer in the tree ends at the
    // number of joints, one past the last menu entry.
    int32_t place = 0;
    for (part_class* joint : camera_objects(*figure)) {
        if (joint == figure->camera_joint)
            break;
        ++place;
    }
    return figure->cameras.count() + place;
}

void remove_camera_record_of(figure_class* figure)
{
    camera_list_class& list = figure->cameras;
    // At least one record is always kept. A record is never removed while a camera object is the
    // current camera, because the menu's current entry is then not a record.
    if (figure->camera_joint || list.count() < 2)
        return;
    list.remove_at(list.current);
    // Keeps the current index on a record: removing the last of three (current 2) leaves two
    // records and current 1.
    if (list.current >= list.count())
        list.current = list.count() - 1;
    if (figure->figure_window)
        figure->figure_window->invalidate_panes(8);
    if (figure == active_figure())
        flag_camera_window();
    figure->set_modified(false);
}

void step_view_history(figure_class* figure, int32_t step)
{
    camera_class& camera = current_camera(*figure);
    view_history_class& history = camera.view_history;
    // Newest first: back is towards the end of the list.
    const int32_t next = history.position - step;
    // An unstarted history, or a step past either end, is ignored, so repeated Back at the oldest
    // entry does nothing.
    if (!history.started() || next < 0 || next >= history.entries.count)
        return;
    // Moving the position does not push anything, so stepping back and then forward again finds
    // the same entries.
    history.position = next;
    show_snapshot(camera, history.entries[next]);
    notify_camera_changed(figure);
}

void install_camera_window_operations()
{
    set_camera_window_value.install(set_camera_value);
    run_camera_window_command.install(camera_command);
    select_figure_camera.install(select_camera_of);
    current_camera_menu_index.install(camera_menu_index);
    remove_current_camera_record.install(remove_camera_record_of);
    step_camera_history.install(step_view_history);
    // The Camera View menu and the menus' commands on the active figure.
    select_camera.install(select_camera_of);
    remove_camera_record.install(remove_camera_record_of);
    camera_mode_command.install([](int32_t id) {
        if (figure_class* figure = active_figure())
            camera_command(figure, id);
    });
    restore_figure_camera_from_shape.install(restore_camera_from_shape);
    camera_object_menu_command.install([](int32_t id) { make_object_from_camera(active_figure(), id); });
    master_camera_command.install([](int32_t id) { set_master_camera_pivot(active_figure(), id); });
    // The hook's index k is offset into the Speed commands, so 0, 1 and 2 give 32812, 32813 and
    // 32814.
    set_camera_speed.install([](int32_t k) { select_camera_speed(k + 32812); });
    start_camera_drag.install(start_camera_drag_in);
    camera_restore_command.install([](int32_t id) {
        if (figure_class* figure = active_figure())
            camera_command(figure, id);
    });
}
