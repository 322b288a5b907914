// The figure's view commands and display options: the scale series, the
// view centre, the unit, local and global frames and the option bytes.

#include <cmath>

#include "foundation/matrix_builders.h"
#include "foundation/preference_values.h"
#include "platform/tool_window_table.h"
#include "scene/cursor_moves.h"
#include "scene/edit_recording_notice.h"
#include "scene/figure_class.h"
#include "scene/camera_class.h"
#include "scene/part_class.h"
#include "scene/pane_repaint_notice.h"
#include "scene/tool_mode_notice.h"
#include "scene/unit_factors.h"
#include "scene/view_projection.h"
#include "scene/world_matrices.h"

namespace {

int32_t leading_digit(int32_t s)
{
    while (s >= 10)
        s /= 10;
    return s;
}

bool is_active(const figure_class* figure)
{
    return active_figure() == figure;
}

void flag_control_bar_of(const figure_class* figure)
{
    if (is_active(figure))
        flag_control_bar();
}

void invalidate_every_pane(figure_class* figure)
{
    if (figure->figure_window)
        figure->figure_window->invalidate_panes(-1);
}

// A centre in display units, as the view commands record it.
void record_with_centre(figure_class* figure, const char* operation, const vec3* centre)
{
    if (!centre) {
        record_command(operation);
        return;
    }
    const vec3 display = centre->scaled(static_cast<float>(units_per_millimetre(figure->unit())));
    record_command(operation, nullptr, &display);
}

// The view record's rotation; a zero one (older records) counts as none.
mat4 rotation_matrix(const unit_record& view)
{
    const quaternion& q = view.rotation;
    const float n = q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z;
    return n > 0.0f && std::isfinite(n) ? q.to_matrix() : mat4_identity;
}

// The frame that a part's children are placed in, in world coordinates.
mat4 inner_frame_matrix(const part_class* part)
{
    mat4 m = part->transformation;
    if (part->joint.type != joint_none)
        m = m * part_joint_matrix(part, 1.0f);
    return m * shape_world_matrix(part);
}

// After a change of frame: matrices, transforms, repaint, the windows that
// show the frame; recorded unless operation is null.
void frame_changed(figure_class* figure, const char* operation)
{
    update_view_matrices(*figure);
    figure->update_pane_transforms();
    figure->redraw();
    if (is_active(figure)) {
        flag_control_bar();
        flag_tool_window(ruler_entry);
        flag_tool_window(distant_light_entry);
        flag_tool_window(camera_entry);
    }
    if (operation)
        record_command(operation);
}

}  // namespace

mat4 figure_class::view_orientation() const
{
    const mat4 rotation = rotation_matrix(settings.units[0]);
    return settings.local_part ? inner_frame_matrix(settings.local_part).inverse() * rotation : rotation;
}

// ---- Scale series

bool figure_class::shrink_scale()
{
    int32_t& s = settings.units[0].scale1000;
    if (s > 99999999)
        return false;
    const int32_t d = leading_digit(s);
    if (d == 1 || d == 5)
        s *= 2;
    else if (d == 2)
        s = s / 2 * 5;
    return true;
}

bool figure_class::magnify_scale()
{
    int32_t& s = settings.units[0].scale1000;
    if (s == 1)
        return false;
    const int32_t d = leading_digit(s);
    if (d == 1 || d == 2)
        s /= 2;
    else if (d == 5)
        s = s / 5 * 2;
    return true;
}

// ---- Centre and scale

void figure_class::update_view()
{
    settings.units[0].precise_center = snap_view_centre();
    if (figure_window)
        redraw();
    set_modified(false);
    if (is_active(this)) {
        flag_control_bar();
        flag_tool_window(ruler_entry);
    }
    refresh_cursor_fields(this, 8);
}

bool figure_class::magnify(const vec3* centre)
{
    if (centre)
        settings.units[0].precise_center = *centre;
    if (!magnify_scale())
        return false;
    update_view();
    record_with_centre(this, "magnify", centre);
    return true;
}

bool figure_class::shrink(const vec3* centre)
{
    if (centre)
        settings.units[0].precise_center = *centre;
    if (!shrink_scale())
        return false;
    update_view();
    record_with_centre(this, "shrink", centre);
    return true;
}

void figure_class::center_view(const vec3* centre)
{
    if (centre)
        settings.units[0].precise_center = *centre;
    update_view();
    record_with_centre(this, "center", centre);
}

// ---- Unit

void figure_class::set_unit(int32_t unit)
{
    change_unit(unit);
    flag_control_bar_of(this);
}

void figure_class::change_unit(int32_t new_unit)
{
    if (new_unit < 0)
        return;
    if (new_unit != settings.units[0].unit)
        record_command("set_unit", nullptr, nullptr, new_unit);
    settings.units[0].unit = new_unit;
    preference_values.unit = new_unit;
    redraw();
    if (is_active(this)) {
        flag_control_bar();
        flag_tool_window(ruler_entry);
    }
}

// ---- Options

void figure_class::set_relative(bool on)
{
    cursor.relative = on ? 1 : 0;
    flag_control_bar_of(this);
}

void figure_class::set_snap(bool on)
{
    settings.snap = on ? 1 : 0;
    flag_control_bar_of(this);
}

void figure_class::set_grid(bool on)
{
    settings.grid = on ? 1 : 0;
    preference_values.grid = settings.grid;
    invalidate_every_pane(this);
    flag_control_bar_of(this);
    // The menu command and the control bar both come here: a script replays it.
    record_command("set_grid_shown", nullptr, nullptr, on ? 1.0 : 0.0);
}

void figure_class::set_show_template(bool on)
{
    settings.show_template = on ? 1 : 0;
    flag_control_bar_of(this);
    invalidate_every_pane(this);
    set_modified(false);
    record_command("show_template", nullptr, nullptr, on ? 1.0 : 0.0);
}

void figure_class::set_large_cursor(bool on)
{
    cursor.large_cursor = on ? 1 : 0;
    cursor.drawer.update();
    flag_control_bar_of(this);
}

void figure_class::set_multi_handle(bool on)
{
    multi_handle = on ? 1 : 0;
    flag_control_bar_of(this);
}

void figure_class::toggle_large_point()
{
    large_handles = large_handles ? 0 : 1;
    set_modified(false);
    if (!is_active(this))
        return;
    if (current_tool_query())
        invalidate_every_pane(this);
    flag_control_bar();
}

void figure_class::delete_templates()
{
    for (auto& picture : template_images)
        picture.assign(nullptr);
    invalidate_every_pane(this);
    record_command("delete_templates");
    set_modified(false);
    flag_control_bar_of(this);
}

// ---- Local and global frames

void figure_class::enter_local()
{
    shape_class* active = first_selected();
    if (!active)
        return;
    part_class* part = as_part(active);
    if (!part)
        part = as_part(active->parent());
    if (!part)
        return;
    if (settings.local_part)
        settings.local_part->units = settings.units[0];
    else
        settings.units[1] = settings.units[0];
    settings.local_part = part;
    settings.units[0] = part->units;
    settings.units[0].precise_center = snap_view_centre();
    settings.local_transformation = view_orientation();
    frame_changed(this, "local");
}

namespace {

// The local part keeps the local view; the saved global one comes back.
void restore_global_frame(figure_class* figure, const char* operation)
{
    figure_settings_record& s = figure->settings;
    s.local_part->units = s.units[0];
    s.units[0] = s.units[1];
    s.local_part = nullptr;
    s.local_transformation = figure->view_orientation();
    frame_changed(figure, operation);
}

}  // namespace

void figure_class::leave_local()
{
    if (settings.local_part)
        restore_global_frame(this, "global");
}

void figure_class::forget_shapes_within(const shape_class* shape)
{
    // Not a command of its own: the edit that removes the part is recorded.
    if (settings.local_part != nullptr && settings.local_part->is_within(shape))
        restore_global_frame(this, nullptr);
    if (active_shape != nullptr && active_shape->is_within(shape))
        active_shape = nullptr;
    if (last_picked_shape != nullptr && last_picked_shape->is_within(shape))
        last_picked_shape = nullptr;
    if (camera_joint != nullptr && camera_joint->is_within(shape))
        camera_joint = nullptr;
    // An open creation session keeps the selection from its begin to its end,
    // across plug-in calls that may take some of it out of the tree; and it
    // goes on where the shapes were (before the first one, the part's
    // sentinel), still open for its end.
    if (creation_session.is_open())
        undo_manager.saved_selection.remove_within(shape);
    shape_class*& point = creation_session.insertion_point;
    if (point != nullptr && point->is_within(shape))
        point = shape->parent() != nullptr ? shape->previous_sibling() : nullptr;
}

// ---- Fit to window

namespace {

// The camera moved to look at the centre from the extent's distance.
void aim_camera_at(camera_class& camera, const vec3& centre, float extent)
{
    const vec3 eye = camera.eye_point();
    const vec3 moved_eye = eye + (centre - camera.target_point());
    vec3 direction = moved_eye - centre;
    const float length = vec3_length(direction);
    direction = length > 0.0f ? direction.scaled(1.0f / length) : vec3(0.0f, 0.0f, -1.0f);
    *camera.position = camera.anchor_mode == 1 ? centre : centre + direction.scaled(extent);
    *camera.distance = extent;
}

}  // namespace

bool figure_class::fit_to_window(bool aim_camera)
{
    figure_class* figure = this;
    figure->measure_scene_extent();
    const bounding_box box = figure->scene_extent;
    if (box.empty)
        return false;
    unit_record& view = figure->settings.units[0];
    view.precise_center = (box.minimum + box.maximum).scaled(0.5f);
    const vec3 size = box.maximum - box.minimum;
    float e = size.x + size.y + size.z;
    if (e < 0.0002f)
        e = 0.0002f;
    if (aim_camera) {
        if (camera_class* camera = figure->cameras.current_camera())
            aim_camera_at(*camera, view.precise_center, e);
    }
    const rectangle client = figure->client_rect();
    const double t = static_cast<double>(client.width() + client.height()) * 0.001;
    const double r = t > 0.0 ? ::units_per_millimetre(view.unit) * e * 0.002 / t : 0.0;
    view.scale1000 = 1;
    if (r > 0.001)
        while (view.scale1000 * 0.001 < r && figure->shrink_scale()) {
        }
    view.precise_center = figure->snap_view_centre();
    figure->update_pane_transforms();
    if (active_figure() == figure) {
        flag_control_bar();
        flag_tool_window(ruler_entry);
    }
    invalidate_every_pane(figure);
    record_command("fit_to_window", nullptr, nullptr, aim_camera ? 1.0 : 0.0);
    return true;
}
