/*
 * Carries out the modify tool's handle drags. The base picks the targets: the selection when
 * multi-handle is on, otherwise the pressed shape alone. The pivot drags save every target's
 * points at begin. On each update they reload those points and apply the turn and stretch that
 * handle_turn derives from the subclass's pivot, handle and new place, drawing old and new
 * wireframes in an XOR overlay. At end they record one undo step through commit, and only if the
 * pointer moved. handle_dragging_class does the same for a line's in or out handle. It narrows the
 * selection to the pressed point while it works and restores it afterwards. Retracting is done
 * wholly in begin.
 */
#include "tools/handle_drags.h"

#include <cmath>

#include "foundation/geometry.h"
#include "geometry/line_flattening.h"
#include "platform/keys.h"
#include "scene/change_notice.h"
#include "scene/motion_class.h"
#include "scene/figure_class.h"
#include "scene/joint_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/world_matrices.h"
#include "tools/point_drags.h"
#include "tools/xor_overlay_scope.h"
#include "views/figure_window_class.h"

namespace {

// The modifier state is read at each call, so pressing or releasing Shift mid-drag switches
// behaviour on the next update.
bool shift_held()
{
    return (modifier_bits() & modifier_shift) != 0;
}

// The context lives on this stack frame; that is enough because commit calls record synchronously
// before returning.
void record_targets(dragging_tracker_class& drag, const shape_list& targets, const memory_stream_class& saved)
{
    struct context_record {
        const shape_list& targets;
        const memory_stream_class& saved;
    } context{targets, saved};
    // The lambda captures nothing, so it converts to commit's plain function pointer and reaches
    // its data only through the context pointer.
    drag.commit(
        [](dragging_tracker_class& d, void* data) {
            auto* c = static_cast<context_record*>(data);
            d.figure->undo_manager.record_modify_control_points(c->targets, c->saved, true);
        },
        &context);
}

}  // namespace

bool handle_turn(const vec3& c, const vec3& h, const vec3& n, const vec3& axis, bool keep_direction,
                 quaternion& rotation, float& scale)
{
    // vec3_normalize returns the length it divided by, so u and v become unit directions while
    // their lengths are kept for the stretch.
    vec3 u = h - c;
    vec3 v = n - c;
    const float u_length = vec3_normalize(u);
    const float v_length = vec3_normalize(v);
    // A handle on its pivot has no direction to turn nor length to stretch.
    if (!(u_length > 0.0f))
        return false;
    // For pivot c=(0,0,0), handle h=(2,0,0) and new place n=(0,3,0), the lengths are 2 and 3, so
    // scale is 1.5 and rotation is the arc from +x to +y about axis.
    scale = v_length / u_length;
    // A very short u_length can make the ratio infinite or NaN; such a turn is refused.
    if (!std::isfinite(scale))
        return false;
    rotation = quaternion_identity;
    // keep_direction leaves rotation at identity, so only the length changes.
    if (!keep_direction)
        rotation.set_arc_about_axis(u, v, axis, false);
    return true;
}

// ---- Base

handle_dragging_base_class::handle_dragging_base_class(figure_window_class* window, shape_class* pressed,
                                                       bool multi, point press, uint32_t press_time, int32_t pane,
                                                       const vec3& start, const vec3* origin)
    : dragging_tracker_class(window, press, press_time, pane, start, origin, tracker_sticky),
      shape(pressed),
      multi_handle(multi ? 1 : 0)
{
    // With multi-handle on, own_targets stays empty and targets() returns the selection instead.
    if (!multi_handle && shape)
        own_targets.append(shape);
}

const shape_list& handle_dragging_base_class::targets() const
{
    // Without a figure, own_targets is used even with multi-handle on.
    return multi_handle && figure ? figure->selection : own_targets;
}

// ---- Joint, sphere and light handles

pivot_handle_dragging_class::pivot_handle_dragging_class(figure_window_class* window, shape_class* pressed,
                                                         int32_t index, bool multi, point press,
                                                         uint32_t press_time, int32_t pane, const vec3& start,
                                                         const vec3* origin)
    : handle_dragging_base_class(window, pressed, multi, press, press_time, pane, start, origin),
      handle_index(index)
{
}

bool pivot_handle_dragging_class::begin()
{
    if (!figure || !shape)
        return false;
    // All targets write into one stream in targets() order; update reads it back in the same
    // order, so the selection must not change during the drag.
    for (shape_class* s : targets())
        s->save_points(saved_points, true, true);
    return true;
}

void pivot_handle_dragging_class::draw_targets(int32_t flags)
{
    if (multi_handle)
        figure->selection.draw_wireframes(flags);
    else
        shape->draw_wireframe(shape_world_matrix(shape), flags);
}

void pivot_handle_dragging_class::update(const vec3&, int32_t, int32_t)
{
    if (!figure || !shape)
        return;
    vec3 c, h, n;
    // c, h and n are in view space, and n follows the pointer.
    handle_points(c, h, n);
    quaternion rotation;
    float scale = 0.0f;
    // The default least_scale of -1 lets any finite scale through; the sphere's 0.0002 refuses
    // near-collapse. A refused update leaves the last good shape in place.
    if (!handle_turn(c, h, n, constraint_axis, shift_held(), rotation, scale) || scale <= least_scale())
        return;
    // Each apply reloads the saved points before transforming, so the turn and stretch are
    // measured from the drag's start and do not pile up across moves. The first draw erases the
    // previous XOR image and the second draws the new one.
    auto apply = [&](int32_t flags) {
        if (flags)
            draw_targets(flags);
        saved_points.seek(0);
        for (shape_class* s : targets()) {
            s->load_points(saved_points, true, true);
            s->transform_selected_points(multi_handle != 0, handle_index, rotation, scale);
        }
        drop_selected_point_caches(*figure);
        if (flags)
            draw_targets(flags);
    };
    // Not drawn when a repaint of every pane waits: it would draw over all of it.
    if (figure_window && !overlay_repainted_anyway(*figure_window)) {
        xor_overlay_scope scope(*figure_window, true);
        apply(scope.draw_flags | 0xA0);
    } else {
        // Without the overlay the points still change; the pending repaint shows them.
        apply(0);
    }
}

void pivot_handle_dragging_class::end()
{
    // A press with no accepted move records nothing and opens no undo step.
    if (!figure || !shape || !moved_flag)
        return;
    record_targets(*this, targets(), saved_points);
}

void joint_handle_dragging_class::handle_points(vec3& c, vec3& h, vec3& n)
{
    const auto* part = static_cast<const part_class*>(shape);
    const mat4 view = shape_view_matrix(part);
    c = transform_point(part->joint.center(), view);
    // Handle index 4 turns joint point 1; any other index turns point 0.
    h = transform_point(part->joint.points[handle_index == 4 ? 1 : 0], view);
    // The new place is the handle moved by the pointer's offset from the start, so a pointer
    // offset of (1,0,0) gives n = h + (1,0,0).
    n = h + (current_point - start_point);
}

void sphere_handle_dragging_class::handle_points(vec3& c, vec3& h, vec3& n)
{
    // The unit axes are carried through the shape's own transformation and then the view, giving
    // handle points on the sphere's surface in view space.
    const mat4 m = shape->transformation * shape_view_matrix(shape);
    static const vec3 axes[6] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
    // Handle indices 5 to 10 pick -x, +x, -y, +y, -z and +z; index 8, for example, gives axes[3] =
    // (0,1,0). Any other index falls back to 5, which is -x.
    const int32_t code = handle_index >= 5 && handle_index <= 10 ? handle_index : 5;
    c = transform_point(vec3(0, 0, 0), m);
    h = transform_point(axes[code - 5], m);
    n = h + (current_point - start_point);
}

void light_handle_dragging_class::handle_points(vec3& c, vec3& h, vec3& n)
{
    vec3 position;
    static_cast<const light_class*>(shape)->get_position(position);
    c = transform_point(position, shape_view_matrix(shape));
    // The start point stands for the handle and the pointer for its new place; only the pivot
    // comes from the light.
    h = start_point;
    n = current_point;
}

void area_light_handle_dragging_class::handle_points(vec3& c, vec3& h, vec3& n)
{
    const auto* line = static_cast<const line_class*>(shape);
    polyline outline;
    // The line is flattened with the argument 4 into a polyline, and the pivot is that outline's
    // centroid in view space.
    flatten_line(outline, line, line->control_points, false, line->is_closed(), 4);
    c = transform_point(centroid(outline.count, outline.data()), shape_view_matrix(line));
    h = start_point;
    n = current_point;
}

target_handle_dragging_class::target_handle_dragging_class(figure_window_class* window, part_class* camera_part,
                                                           int32_t point_number, int32_t index, bool multi,
                                                           point press, uint32_t press_time, int32_t pane,
                                                           const vec3& start, const vec3* origin)
    : pivot_handle_dragging_class(window, camera_part, index, multi, press, press_time, pane, start, origin),
      motion_point(point_number)
{
}

void target_handle_dragging_class::handle_points(vec3& c, vec3& h, vec3& n)
{
    const auto* part = static_cast<const part_class*>(shape);
    vec3 eye = part->camera.eye_point();
    const std::vector<motion_point_class>& points = part->joint.motion.points;
    // Motion points are numbered from 1: n picks points[n-1], and its offset is added to the
    // camera position. A value of 0 or out of range keeps the camera's current eye point.
    if (motion_point > 0 && static_cast<size_t>(motion_point) <= points.size())
        eye = points[static_cast<size_t>(motion_point) - 1].value.offset + *part->camera.position;
    c = transform_point(eye, shape_view_matrix(part));
    h = start_point;
    n = current_point;
}

void target_handle_dragging_class::end()
{
    if (!figure || !shape || !moved_flag)
        return;
    // The base end applies its own guard again and records the undo step before the camera joints
    // are updated.
    pivot_handle_dragging_class::end();
    // Camera joints follow the scene camera when edits are keyed.
    if (figure->settings.current_frame_is_good && figure->settings.auto_keying)
        for (shape_class* s : targets())
            s->update_camera_joint(multi_handle != 0);
    // The camera-changed notice is sent after every moved drag, keyed or not.
    notify_camera_changed(figure);
}

// ---- Handles of a line's control points

handle_dragging_class::handle_dragging_class(figure_window_class* window, line_class* pressed, int32_t point,
                                             int32_t handle, bool unlink_pair, bool retract_handle, bool multi,
                                             ::point press, uint32_t press_time, int32_t pane, const vec3& start,
                                             const vec3* origin)
    : handle_dragging_base_class(window, pressed, multi, press, press_time, pane, start, origin),
      line(pressed),
      point_index(point),
      handle_index(handle),
      unlink(unlink_pair ? 1 : 0),
      retract(retract_handle ? 1 : 0)
{
    // The pressed line's point selection is copied only for a single-handle drag; the destructor
    // frees it.
    if (!multi_handle && line)
        saved_selection = line->copy_point_selection();
}

handle_dragging_class::~handle_dragging_class()
{
    delete[] saved_selection;
}

void handle_dragging_class::select_pressed_point_only()
{
    // With multi-handle on, the user's selection is kept so every selected point is transformed.
    if (multi_handle)
        return;
    // Selecting the pressed point alone makes transform_selected_points and the save act on that
    // one point.
    line->select_all_points(false, false);
    line->select_point(point_index, true);
}

void handle_dragging_class::restore_selection()
{
    // saved_selection is null in multi-handle mode, so nothing is restored there.
    if (saved_selection)
        line->restore_point_selection(saved_selection);
}

void handle_dragging_class::draw_targets(int32_t flags)
{
    if (multi_handle)
        figure->selection.draw_wireframes(flags);
    else
        line->draw_wireframe(shape_world_matrix(line), flags);
}

void handle_dragging_class::record()
{
    record_targets(*this, targets(), saved_points);
}

bool handle_dragging_class::begin()
{
    // An out-of-range point index refuses the drag before anything is saved or selected.
    if (!figure || !line || point_index < 0 || point_index >= line->control_points.count())
        return false;
    select_pressed_point_only();
    // Points are saved after the selection is narrowed and before any unlink, so the stream holds
    // the untouched state.
    for (shape_class* s : targets())
        s->save_points(saved_points, true, true);
    // Retract acts and records at once; finished_early then makes update and end do nothing.
    if (retract) {
        for (shape_class* s : targets())
            s->edit_selected_points_by_type(handle_index);
        drop_selected_point_caches(*figure);
        record();
        finished_early = 1;
    } else {
        // The saved stream predates this unlink, so update repeats the unlink after each reload.
        if (unlink)
            for (shape_class* s : targets())
                s->unlink_selected_handles();
        const control_point_class& pressed = line->control_points[point_index];
        // The pressed point is fixed in view space once, through its skin world matrix and the
        // view. update measures every move against this copy.
        view_point = pressed.transformed(skin_world_matrix(pressed.skin_bindings, line) * figure->view_matrix());
    }
    restore_selection();
    return true;
}

void handle_dragging_class::update(const vec3&, int32_t, int32_t)
{
    if (!figure || !line || finished_early)
        return;
    const vec3 p = view_point.position();
    // Handle index 1 is the in handle; any other index uses the out handle.
    const vec3 h = handle_index == 1 ? view_point.in_handle_point : view_point.out_handle_point;
    quaternion rotation;
    float scale = 0.0f;
    if (shift_held()) {
        // Only the length changes: the pointer's reach along the handle.
        vec3 w = current_point - p;
        vec3 u = h - p;
        const float w_length = vec3_normalize(w);
        const float u_length = vec3_normalize(u);
        if (!(u_length > 0.0f))
            return;
        // This is the pointer's reach along the handle divided by the handle length. With p at the
        // origin, h=(2,0,0) and the pointer at (3,1,0), w_length·dot is 3, so scale is 1.5. A
        // pointer behind the pivot gives a negative value, clamped to 0.
        scale = w_length * vec3_dot(w, u) / u_length;
        if (!std::isfinite(scale))
            return;
        if (scale < 0.0f)
            scale = 0.0f;
    } else if (!handle_turn(p, h, h + (current_point - start_point), constraint_axis, false, rotation, scale)) {
        return;
    }
    auto apply = [&](int32_t flags) {
        if (flags)
            draw_targets(flags);
        // The pressed point is selected alone for the transform and the user's selection restored
        // afterwards, so between updates the selection looks unchanged.
        select_pressed_point_only();
        saved_points.seek(0);
        for (shape_class* s : targets()) {
            s->load_points(saved_points, true, true);
            if (unlink)
                s->unlink_selected_handles();
            s->transform_selected_points(multi_handle != 0, handle_index, rotation, scale);
        }
        drop_selected_point_caches(*figure);
        restore_selection();
        if (flags)
            draw_targets(flags);
    };
    if (figure_window && !overlay_repainted_anyway(*figure_window)) {
        xor_overlay_scope scope(*figure_window, true);
        apply(scope.draw_flags | 0x1A0);
    } else {
        apply(0);
    }
}

void handle_dragging_class::end()
{
    // Retracted drags were recorded in begin, and unmoved drags have nothing to record.
    if (!figure || !line || finished_early || !moved_flag)
        return;
    // The pressed point alone is selected while recording, matching the state the updates worked
    // in.
    select_pressed_point_only();
    record();
    restore_selection();
    redraw();
}
