/*
 * Drags that create point lights, spotlights, joints and cameras, plus the drag that moves an
 * existing part's joint offset. Each creation drag holds a new shape through shape_creation_drag
 * and sets it up in begin from the start point. On each update it draws the previous image again
 * in the XOR overlay to erase it, then draws the changed shape. At end it calls create with a
 * callback that issues the matching script_interface command, with coordinates multiplied by units
 * per millimetre. The offset drag changes the joint offset live; at end it records one undo step
 * and keys a motion point when auto-keying is on.
 */
#include "tools/light_joint_drags.h"

#include <cmath>

#include "foundation/mat4.h"
#include "platform/tool_window_table.h"
#include "platform/window_class.h"
#include "scene/figure_class.h"
#include "scene/light_class.h"
#include "scene/motion_keying.h"
#include "scene/part_class.h"
#include "scene/quickrendering_caches.h"
#include "scene/world_matrices.h"
#include "files/part_records.h"
#include "script/script_interface.h"
#include "tools/xor_overlay_scope.h"
#include "views/figure_window_class.h"

namespace {

float unit_factor(const figure_class& figure)
{
    // Internal values are multiplied by this factor when passed to script commands or stored as
    // default_light_radius, and divided by it when read back.
    return static_cast<float>(figure.units_per_millimetre());
}

// Distances are measured as the panes show them.
float in_view_distance(const figure_class& figure, const vec3& a, const vec3& b)
{
    // Both points are mapped back through the inverse view matrix before measuring.
    const mat4 back = figure.view_matrix().inverse();
    return vec3_length(transform_point(a, back) - transform_point(b, back));
}

void flag_motion_window()
{
    // Nothing is flagged when the motion entry has no window.
    if (window_class* window = tool_window_table[motion_entry])
        window->refresh_pending = 1;
}

}  // namespace

float default_joint_extent(const figure_class& figure)
{
    // The extent is 25 pixels at the current zoom: at 0.1 world units per pixel it is 2.5.
    return 25.0f * figure.world_per_pixel();
}

bool joint_drag_possible(const figure_class& figure, int32_t pane)
{
    // This uses the same pane-to-axis rule as the drag's constructor; it fails only when pane 3 or
    // higher meets a working plane outside 0 to 2.
    const int32_t axis = pane < 3 ? pane : figure.working_plane;
    return axis >= 0 && axis <= 2;
}

// ---- Lights

point_light_dragging_class::point_light_dragging_class(figure_window_class* window, point press,
                                                       uint32_t press_time, int32_t pane, const vec3& start,
                                                       const vec3* origin, bool spot)
    : shape_creation_drag(window, press, press_time, pane, start, origin,
                          new light_class(window ? window->figure : nullptr))
{
    // The spot flag is set before begin so begin can give the light its first direction.
    if (spot)
        light()->spotlight = 1;
}

point_light_dragging_class::point_light_dragging_class(figure_window_class* window, point press,
                                                       uint32_t press_time, int32_t pane, const vec3& start,
                                                       const vec3* origin)
    : point_light_dragging_class(window, press, press_time, pane, start, origin, false)
{
}

light_class* point_light_dragging_class::light() const
{
    return static_cast<light_class*>(shape_.get());
}

bool point_light_dragging_class::begin()
{
    light_class* made = light();
    // A new spotlight points down -y until the pointer moves.
    if (made->spotlight)
        made->direction = vec3(0, -1, 0);
    // The radius starts from the stored default: with default_light_radius 50 and a factor of 10,
    // the intensity is 5.
    made->intensity = figure->settings.default_light_radius / unit_factor(*figure);
    made->position = start_point;
    if (figure_window) {
        xor_overlay_scope scope(*figure_window);
        draw(scope);
        drawn_ = true;
    }
    return true;
}

void point_light_dragging_class::show_changed(const vec3& point)
{
    light_class* made = light();
    xor_overlay_scope scope(*figure_window);
    // The old image is erased only if one was drawn.
    if (drawn_)
        draw(scope);
    if (made->spotlight) {
        vec3 direction = point - start_point;
        const float length = vec3_length(direction);
        // The direction is normalised; with the pointer on the start point the length is 0 and the
        // zero vector is kept.
        if (length != 0.0f && std::isfinite(1.0f / length))
            direction = direction * (1.0f / length);
        made->direction = direction;
    }
    // The light's intensity is its distance from the pointer as seen in the panes.
    made->intensity = in_view_distance(*figure, made->position, point);
    draw(scope);
    drawn_ = true;
}

void point_light_dragging_class::update(const vec3& point, int32_t, int32_t)
{
    show_changed(point);
}

void point_light_dragging_class::end()
{
    // The radius is stored back so the next light starts at the size of this drag.
    figure->settings.default_light_radius = light()->intensity * unit_factor(*figure);
    create(
        [](dragging_tracker_class& drag, void*) {
            const light_class* made = static_cast<point_light_dragging_class&>(drag).light();
            const float f = unit_factor(*drag.figure);
            global_script_interface().create_point_light(nullptr, made->position * f, made->intensity * f);
        },
        nullptr, nullptr);
}

spotlight_dragging_class::spotlight_dragging_class(figure_window_class* window, point press, uint32_t press_time,
                                                   int32_t pane, const vec3& start, const vec3* origin)
    : point_light_dragging_class(window, press, press_time, pane, start, origin, true)
{
}

void spotlight_dragging_class::update(const vec3& point, int32_t, int32_t)
{
    show_changed(point);
}

void spotlight_dragging_class::end()
{
    figure->settings.default_light_radius = light()->intensity * unit_factor(*figure);
    create(
        [](dragging_tracker_class& drag, void*) {
            const light_class* made = static_cast<spotlight_dragging_class&>(drag).light();
            const float f = unit_factor(*drag.figure);
            // The spotlight command takes the pointer's point as its aim, not the direction
            // vector.
            global_script_interface().create_spotlight(nullptr, made->position * f, drag.current_point * f);
        },
        nullptr, nullptr);
}

// ---- Joints

joint_dragging_class::joint_dragging_class(figure_window_class* window, int32_t kind, point press,
                                           uint32_t press_time, int32_t pane, const vec3& start,
                                           const vec3* origin)
    : shape_creation_drag(window, press, press_time, pane, start, origin,
                          new part_class(window ? window->figure : nullptr)),
      joint_kind(kind)
{
    part()->joint.set_type(false, kind);
    // The joint type is set and a keyframe row added while the part is built, before any drag
    // step.
    add_keyframe_row(part());
}

part_class* joint_dragging_class::part() const
{
    return static_cast<part_class*>(shape_.get());
}

bool joint_dragging_class::begin()
{
    // The View cursor plane gives no axis: nothing is made.
    if (axis_index < 0 || axis_index > 2)
        return false;
    joint_class& joint = part()->joint;
    const float d = default_joint_extent(*figure);
    joint.points[0] = start_point;
    joint.points[1] = start_point;
    switch (joint_kind) {
    case joint_handed_rotator:
        // A rotator spans ±d along the drag axis: with axis 1, start (0,5,0) and d 2.5, the points
        // are (0,2.5,0) and (0,7.5,0).
        joint.points[0][axis_index] -= d;
        joint.points[1][axis_index] += d;
        break;
    case joint_uni_scale:
    // For uniform-scale and ball joints, points[1] holds the radius in x, not a position.
    case joint_ball: joint.points[1] = vec3(d, 0, 0); break;
    default: break;
    }
    // begun_ stays false when begin refuses, so update and end then draw and create nothing.
    begun_ = true;
    if (figure_window) {
        xor_overlay_scope scope(*figure_window);
        draw(scope);
        drawn_ = true;
    }
    return true;
}

void joint_dragging_class::update(const vec3& point, int32_t, int32_t)
{
    if (!begun_)
        return;
    joint_class& joint = part()->joint;
    xor_overlay_scope scope(*figure_window);
    if (drawn_)
        draw(scope);
    switch (joint_kind) {
    case joint_handed_rotator:
        joint.points[1] = point;
        // The rotator stays symmetric about the start: with start (1,0,0) and pointer (3,0,0),
        // points[0] is (-1,0,0).
        joint.points[0] = start_point * 2.0f - point;
        break;
    case joint_uni_scale:
    case joint_ball: joint.points[1] = vec3(in_view_distance(*figure, start_point, point), 0, 0); break;
    default: joint.points[1] = point; break;
    }
    draw(scope);
    drawn_ = true;
}

void joint_dragging_class::end()
{
    if (!begun_)
        return;
    create(
        [](dragging_tracker_class& drag, void*) {
            auto& self = static_cast<joint_dragging_class&>(drag);
            const joint_class& joint = self.part()->joint;
            const float f = unit_factor(*drag.figure);
            const vec3 first = joint.points[0] * f;
            const vec3 second = joint.points[1] * f;
            script_interface& commands = global_script_interface();
            switch (self.joint_kind) {
            case joint_handed_rotator: commands.create_rotator_joint(nullptr, first, second); break;
            case joint_slider: commands.create_slider_joint(nullptr, first, second); break;
            case joint_scale: commands.create_scale_joint(nullptr, first, second); break;
            // Uniform-scale and ball joints pass only second.x, the scaled radius.
            case joint_uni_scale: commands.create_uniscale_joint(nullptr, first, second.x); break;
            case joint_ball: commands.create_ball_joint(nullptr, first, second.x); break;
            default: break;
            }
        },
        nullptr, nullptr);
    figure->set_modified(false);
}

// ---- Camera

camera_dragging_class::camera_dragging_class(figure_window_class* window, point press, uint32_t press_time,
                                             int32_t pane, const vec3& start, const vec3* origin)
    : shape_creation_drag(window, press, press_time, pane, start, origin,
                          new part_class(window ? window->figure : nullptr))
{
    part_class* made = part();
    made->make_camera_joint();
    made->camera.show_volume = 1;
    made->camera.show_sight = 1;
    made->camera.show_path = 1;
    add_keyframe_row(made);
}

part_class* camera_dragging_class::part() const
{
    return static_cast<part_class*>(shape_.get());
}

bool camera_dragging_class::begin()
{
    camera_class& camera = part()->camera;
    // The eye moves to the start point; the camera keeps its direction.
    *camera.position = *camera.position + (start_point - camera.eye_point());
    if (figure_window) {
        xor_overlay_scope scope(*figure_window);
        draw(scope);
        drawn_ = true;
    }
    return true;
}

void camera_dragging_class::update(const vec3& point, int32_t, int32_t)
{
    xor_overlay_scope scope(*figure_window);
    if (drawn_)
        draw(scope);
    // The eye stays where begin placed it, and the camera turns to aim at the pointer.
    part()->camera.look_at(point, false);
    draw(scope);
    drawn_ = true;
}

void camera_dragging_class::end()
{
    part_class* made = part();
    if (figure->settings.current_frame_is_good) {
        // On a good frame the joint's current value is kept as its saved value before the part is
        // created.
        made->joint.saved_value = made->joint.value;
        made->joint.saved_switch = 1;
    }
    create(
        [](dragging_tracker_class& drag, void*) {
            const camera_class& camera = static_cast<camera_dragging_class&>(drag).part()->camera;
            const float f = unit_factor(*drag.figure);
            global_script_interface().create_camera_joint(nullptr, camera.eye_point() * f, camera.target_point() * f);
        },
        nullptr, nullptr);
    figure->set_modified(false);
}

// ---- Offset

offset_dragging_class::offset_dragging_class(part_class* moved, figure_window_class* window, point press,
                                             uint32_t press_time, int32_t pane, const vec3& start,
                                             const vec3* origin)
    : dragging_tracker_class(window, press, press_time, pane, start, origin), part(moved)
{
}

bool offset_dragging_class::begin()
{
    // The edit state is set at the start point before the offset is saved.
    figure->set_edit_state_at(start_point);
    // saved_offset is both the base of every update and the value undo restores.
    saved_offset = part->joint.offset;
    return true;
}

bool offset_dragging_class::snap_reference(vec3& reference)
{
    // Snapping is relative to the start point, so the displacement snaps rather than the absolute
    // position.
    reference = start_point;
    return true;
}

void offset_dragging_class::update(const vec3& point, int32_t, int32_t)
{
    const mat4 back = shape_view_matrix(part).inverse();
    // The offset is rebuilt from saved_offset each time, plus the pointer's displacement turned
    // back into the part's space by the inverse view matrix. transform_vector is used because a
    // displacement takes no translation.
    part->joint.offset = saved_offset + transform_vector(point - start_point, back);
    discard_skin_quickrendering_caches(figure->root_part.get(), part);
}

void offset_dragging_class::end()
{
    undo_manager_class& undo = figure->undo_manager;
    // The step is opened even for an unmoved drag; drop_empty_step removes it when neither the
    // offset nor a key was recorded.
    undo.start_new_step(true);
    if (moved_flag)
        undo.record_offset(part, saved_offset);
    const bool keying = figure->settings.current_frame_is_good && figure->settings.auto_keying;
    if (keying) {
        // The joint is keyed at the current frame, and the motion window is flagged to refresh.
        set_motion_point_at_time(part, figure->settings.current_frame, 1);
        flag_motion_window();
    }
    undo.drop_empty_step();
    // A redraw follows only when a key was set.
    if (keying && figure_window)
        figure_window->redraw();
}
