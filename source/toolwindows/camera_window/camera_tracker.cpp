/*
 * Drives camera drags from the mouse and the joystick. At the press the tracker copies the camera;
 * each move rebuilds the camera from that copy plus the whole offset since the press, so steps
 * never build up. apply_camera_motion picks the motion by motion mode and, within it, by camera
 * mode. While the drag runs, the target cube sits in the figure's overlay slot and the sight lines
 * are the figure window's kept overlay, drawn by inverting pixels. The destructor erases them,
 * restores the saved overlays, records the script and closes the view-history step; finished keys
 * a camera object.
 */
#include "toolwindows/camera_window/camera_tracker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/errors.h"
#include "foundation/mat4.h"
#include "foundation/matrix_builders.h"
#include "platform/gl_glyphs.h"
#include "platform/gl_scopes.h"
#include "platform/keys.h"
#include "plugins/plugin_broadcasts.h"
#include "plugins/renderer_bridge.h"
#include "scene/current_camera.h"
#include "scene/cursor_hide_scope.h"
#include "scene/figure_class.h"
#include "scene/motion_keying.h"
#include "scene/part_class.h"
#include "scene/wireframe_drawing.h"
#include "script/script_interface.h"
#include "tools/xor_overlay_scope.h"
#include "toolwindows/camera_window/camera_commands.h"
#include "views/figure_window_class.h"
#include "views/view_trackers.h"

namespace {

constexpr float pi = std::numbers::pi_v<float>;
// Drag offsets no larger than this count as no motion, so nothing is recorded.
constexpr float geometric_zero = 0.0002f;
constexpr vec3 up{0.0f, 1.0f, 0.0f};
constexpr vec3 down_z{0.0f, 0.0f, -1.0f};

// Turns p by angle radians about the line through centre along axis.
vec3 turned(const vec3& p, const vec3& centre, const vec3& axis, float angle)
{
    return transform_point(p, rotation_about_matrix(centre, axis, angle));
}

// Z, Ctrl or both, and no other key.
bool along_ground(uint32_t modifiers)
{
    // Z alone or Z with Ctrl gives true; no modifiers, or Z with any other key, gives false.
    return modifiers != 0 && (modifiers & ~(modifier_z | modifier_ctrl)) == 0;
}

// Only these six fields are reset from the press-time camera; every other camera field keeps its
// current value.
void copy_geometry(camera_class& camera, const camera_class& from)
{
    *camera.position = *from.position;
    *camera.offset = *from.offset;
    *camera.rotation = *from.rotation;
    *camera.distance = *from.distance;
    *camera.zoom = *from.zoom;
    *camera.bank = *from.bank;
}

// The two free-mode turns, combined as a component-wise sum before the product.
quaternion free_turn(float a, float b, float speed, float sign)
{
    // Half angles for the quaternion: a = 1 at speed 1 gives a half angle of pi × 0.05 ≈ 0.157, a
    // turn of about 18 degrees.
    const float hp = b * pi * speed * 0.1f * 0.5f * sign;
    const float hy = a * pi * speed * 0.1f * 0.5f * sign;
    const quaternion qp(std::cos(hp), std::sin(hp), 0.0f, 0.0f);
    const quaternion qy(std::cos(hy), 0.0f, std::sin(hy), 0.0f);
    return qy.sum(qp);
}

void orbit_eye(camera_class& camera, const camera_class& start, float a, float b, float s)
{
    const vec3 e = start.eye_point();
    const vec3 t = start.target_point();
    // Mode 0 yaws about world up, then pitches about the horizontal axis across the sight line.
    // Mode 1 does the same about -Z and an axis in the XY plane. Any other mode turns the
    // quaternion.
    switch (start.camera_mode) {
    case 0: {
        const vec3 e1 = turned(e, t, up, a * pi * s * 0.1f);
        const vec3 axis = (t - e1).cross(up).normalized();
        camera.set_eye(turned(e1, t, axis, b * pi * s * 0.1f), true);
        break;
    }
    case 1: {
        const vec3 e1 = turned(e, t, down_z, a * pi * s * 0.1f);
        const vec3 v = t - e1;
        // Perpendicular to the sight line within the XY plane.
        const vec3 axis = vec3{v.y, -v.x, 0.0f}.normalized();
        camera.set_eye(turned(e1, t, axis, b * pi * s * 0.1f), true);
        break;
    }
    default:
        // The product is normalised: the sum's length does not build up over drags.
        *camera.rotation = free_turn(a, b, s, -1.0f).product(*start.rotation);
        *camera.offset = *camera.offset + (t - camera.target_point());
        break;
    }
}

void turn_view(camera_class& camera, const camera_class& start, float a, float b, float s)
{
    const vec3 e = start.eye_point();
    const vec3 t = start.target_point();
    // The turn rate scales with zoom: at zoom 0.5, speed 1 and a = 1 the target swings by -0.16
    // radians.
    const float g = *start.zoom * s;
    switch (start.camera_mode) {
    case 0: {
        const vec3 t1 = turned(t, e, up, a * g * -0.32f);
        const vec3 axis = (t1 - e).cross(up).normalized();
        camera.look_at(turned(t1, e, axis, b * g * -0.32f), true);
        break;
    }
    case 1: {
        const vec3 t1 = turned(t, e, down_z, a * g * -0.32f);
        const vec3 v = t1 - e;
        const vec3 axis = vec3{v.y, -v.x, 0.0f}.normalized();
        camera.look_at(turned(t1, e, axis, b * g * -0.32f), true);
        break;
    }
    // Free mode turns in place: the offset is untouched, so the eye stays and the target swings.
    default: *camera.rotation = free_turn(a, b, s, 1.0f).product(*start.rotation); break;
    }
}

void track_camera(camera_class& camera, const camera_class& start, float a, float b, float s, float horizontal,
                  uint32_t modifiers)
{
    const vec3 e = start.eye_point();
    const vec3 t = start.target_point();
    // Free mode pans within the camera's own X and Y axes, scaled by zoom × distance.
    if (start.camera_mode == 2) {
        const float u = *start.zoom * *start.distance * s;
        const mat4 m = start.rotation->to_matrix();
        *camera.offset = *start.offset + transform_point({a * u * 0.32f, 0.0f, 0.0f}, m) +
                         transform_point({0.0f, b * u * -0.32f, 0.0f}, m);
        return;
    }
    // The other modes use the horizontal eye–target distance taken at the press. side lies across
    // the sight line, in the XY plane for mode 1 and in the XZ plane otherwise.
    const float u = *start.zoom * horizontal * s;
    const float a1 = a * u * -0.32f;
    const float b1 = b * u * -0.32f;
    const float dx = t.x - e.x;
    const bool top = start.camera_mode == 1;
    const vec3 side = top ? vec3{t.z - e.z, -dx, 0.0f} : vec3{t.z - e.z, 0.0f, -dx};
    vec3 q = *start.position + *start.offset + side.normalized() * a1;
    // With along_ground, the vertical drag moves along the level forward direction. Otherwise it
    // moves along Z in mode 1 and along Y in other modes.
    if (along_ground(modifiers)) {
        vec3 forward = t - e;
        forward.y = 0.0f;
        q = q + forward.normalized() * b1;
    } else if (top) {
        q.z -= b1;
    } else {
        q.y += b1;
    }
    *camera.offset = q - *camera.position;
}

void zoom_and_dolly(camera_class& camera, const camera_class& start, float a, float b, float s, uint32_t modifiers)
{
    const float w = s * 0.00625f;
    *camera.zoom = std::clamp(*start.zoom * std::exp2(-a * w * 32.0f), 0.025f, 2.0f);
    // b = 5 at speed 1 gives k = 2. With along_ground the eye stays and the target moves to eye −
    // d/k; otherwise the eye moves out to target + d × k and the distance doubles.
    const float k = std::exp2(b * w * 32.0f);
    const vec3 e = start.eye_point();
    const vec3 t = start.target_point();
    const vec3 d = e - t;
    if (along_ground(modifiers)) {
        camera.look_at(e - d * (1.0f / k), false);
    } else {
        *camera.offset = (t + d * k) - *camera.position;
        *camera.distance = k * *start.distance;
    }
}

// Has no record-mode scope of its own; the destructor's scope covers it.
void report_point(const char* operation, const vec3& point)
{
    global_script_interface().record_point(operation, nullptr, &point, 0.0);
}

}  // namespace

// Eye–target distance in the XZ plane: eye (3, y, 4) with target at the origin gives 5. Free mode
// gives 0, a value track_camera does not use there.
float camera_horizontal_distance(const camera_class& camera)
{
    if (camera.camera_mode == 2)
        return 0.0f;
    const vec3 e = camera.eye_point();
    const vec3 t = camera.target_point();
    return std::sqrt((e.z - t.z) * (e.z - t.z) + (e.x - t.x) * (e.x - t.x));
}

void apply_camera_motion(camera_class& camera, const camera_class& start, int32_t motion_mode, float a, float b,
                         float speed, float horizontal_distance, uint32_t modifiers)
{
    // Every motion starts from the press-time geometry, so a and b are totals since the press.
    copy_geometry(camera, start);
    switch (motion_mode) {
    case motion_eye: orbit_eye(camera, start, a, b, speed); break;
    case motion_target: turn_view(camera, start, a, b, speed); break;
    case motion_eye_and_target: track_camera(camera, start, a, b, speed, horizontal_distance, modifiers); break;
    case motion_zoom: zoom_and_dolly(camera, start, a, b, speed, modifiers); break;
    // A motion mode other than the four throws 414 after the geometry was already copied.
    default: throw zolve_error(414, "camera1", __LINE__);
    }
}

// ---- The target cube

camera_tracker_class::camera_drawable_class::camera_drawable_class(figure_class* figure)
    : figure(figure), target(figure ? current_camera(*figure).target_point() : vec3{})
{
}

void camera_tracker_class::camera_drawable_class::draw(int32_t flags)
{
    // Draws only when the cube is shown and pane 3 is not skipped. Its size follows zoom ×
    // distance × 0.4.
    if (!figure || !camera_cube_shown() || pane_skipped(flags, 3, *figure))
        return;
    const camera_class& camera = current_camera(*figure);
    const float size = *camera.zoom * *camera.distance * 0.4f;
    // The scope restores the current GL colour when the draw ends.
    gl_color_scope colour;
    gl_color(marker_colors.active);
    if (!figure->set_pane_view(3, mat4_identity))
        return;
    gl_matrix_scope placed(scaling_matrix({size, size, size}) * translation_matrix(target));
    draw_unit_cube();
    // The cross and the square in the cube's middle plane.
    gl_begin(GL_LINES);
    emit_vertex({-1.0f, 0.0f, 0.0f}), emit_vertex({1.0f, 0.0f, 0.0f});
    emit_vertex({0.0f, 0.0f, -1.0f}), emit_vertex({0.0f, 0.0f, 1.0f});
    gl_end();
    gl_begin(GL_LINE_LOOP);
    emit_vertex({-1.0f, 0.0f, -1.0f}), emit_vertex({1.0f, 0.0f, -1.0f});
    emit_vertex({1.0f, 0.0f, 1.0f}), emit_vertex({-1.0f, 0.0f, 1.0f});
    gl_end();
}

// ---- The sight lines

bool camera_tracker_class::sight_lines_class::changed() const
{
    // Also true when the lines on screen no longer match the camera's current eye or target.
    if (wanted != drawn)
        return true;
    return drawn && (camera->eye_point() != drawn_eye || camera->target_point() != drawn_target);
}

void camera_tracker_class::sight_lines_class::draw(const vec3& eye, const vec3& target, int32_t panes) const
{
    for (int32_t pane = 0; pane < 3; ++pane) {
        // Bits 0 to 2 of panes select panes 0 to 2.
        if (!(panes & (1 << pane)) || !figure->set_pane_view(pane, mat4_identity))
            continue;
        gl_begin(GL_LINES);
        emit_vertex(eye);
        emit_vertex(target);
        gl_end();
    }
}

// Lines are drawn with the invert logic op, so drawing the old lines again erases them; then the
// new ones are drawn and drawn is set. The GL colour is saved and restored around this.
void camera_tracker_class::sight_lines_class::update_in_scope(int32_t kept)
{
    float colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    glColor3f(1.0f, 1.0f, 1.0f);
    glLogicOp(GL_INVERT);
    {
        gl_enable_scope inverting(GL_COLOR_LOGIC_OP);
        // Old lines are erased only in the kept panes, where they are still on screen.
        if (drawn)
            draw(drawn_eye, drawn_target, kept & panes());
        drawn = 0;
        if (wanted) {
            drawn_eye = camera->eye_point();
            drawn_target = camera->target_point();
            draw(drawn_eye, drawn_target, panes());
            drawn = 1;
        }
    }
    glColor4fv(colour);
}

void camera_tracker_class::sight_lines_class::bring_up_to_date(bool whole)
{
    figure_window_class* window = figure_window_of(figure);
    if (!window || !changed())
        return;
    // When a paint is pending, a normal update always waits for it. A whole update waits only if
    // that paint covers every pane the lines are in.
    if (window->paint_pending() && (!whole || (window->dirty_pane_mask & panes()) == panes()))
        return;
    xor_overlay_scope scope(*window);
    scope.draw_flags = panes();
    update_in_scope(panes());
}

// ---- The tracker

camera_tracker_class::camera_tracker_class(ktwindow_class* window, point press, uint32_t time, figure_class* figure,
                                           bool hide_cursor)
    : mouse_tracker_class(window, press, time, tracker_plain), hidden_cursor(figure, hide_cursor),
      target_marker(new camera_drawable_class(figure)),
      figure(figure), camera(&current_camera(*figure)), start_camera(*camera), press_x(press.x), press_y(press.y)
{
    // The marker is held until the destructor releases it.
    target_marker->add_reference();
    // Repaints pane bit 3 so the cube appears.
    if (camera_cube_shown() && figure->figure_window)
        figure->figure_window->invalidate_panes(8);
    // The previous overlay is kept with its own reference and assigned back in the destructor.
    saved_overlay = figure->overlay_drawable.get();
    if (saved_overlay)
        saved_overlay->add_reference();
    figure->overlay_drawable.assign(target_marker);
    // Fixed at the press, like start_camera.
    horizontal_distance = camera_horizontal_distance(start_camera);
    // Opens the history step; the destructor pushes it only after a real move.
    camera->view_history.start(*camera);
    sight_lines.figure = figure;
    sight_lines.camera = camera;
    // The window's previous kept overlay is saved and put back in the destructor.
    if (figure_window_class* panes = figure_window_of(figure)) {
        saved_kept_overlay = panes->kept_overlay;
        panes->kept_overlay = &sight_lines;
    }
    sight_lines.bring_up_to_date(false);
}

camera_tracker_class::~camera_tracker_class()
{
    try {
        // Erased now, unless the paint that waits repaints all their panes.
        sight_lines.wanted = 0;
        sight_lines.bring_up_to_date(true);
    } catch (...) {
        // Left for the next paint of those panes.
    }
    if (figure_window_class* panes = figure_window_of(figure))
        if (panes->kept_overlay == &sight_lines)
            panes->kept_overlay = saved_kept_overlay;
    // Records only when the last offsets passed the threshold. In zoom mode the eye is recorded
    // only for a vertical move, and the zoom value 18.0 / zoom only for a horizontal one.
    try {
        if (std::fabs(last_a) > geometric_zero || std::fabs(last_b) > geometric_zero) {
            script_mode_scope recording(script_mode_record);
            const float f = float(figure->units_per_millimetre());
            switch (camera_motion_mode()) {
            case motion_eye: report_point("set_camera_eye", camera->eye_point() * f); break;
            case motion_target: report_point("set_camera_target", camera->target_point() * f); break;
            case motion_eye_and_target:
                report_point("set_camera_eye", camera->eye_point() * f);
                report_point("set_camera_target", camera->target_point() * f);
                break;
            case motion_zoom:
                if (std::fabs(last_b) > geometric_zero)
                    report_point("set_camera_eye", camera->eye_point() * f);
                if (std::fabs(last_a) > geometric_zero)
                    global_script_interface().record("set_camera_zoom", nullptr, nullptr, 18.0 / *camera->zoom);
                break;
            default: break;
            }
            refresh_light_window_after_camera_change();
            camera->view_history.push(*camera);
            flag_camera_window();
            // A camera object's move is redrawn in the whole figure.
            if (figure->camera_joint)
                figure->redraw();
        }
    } catch (...) {
        // A destructor runs inside the tracker's own unwinding: nothing more to do.
    }
    // The saved overlay is reassigned before its extra reference is dropped.
    figure->overlay_drawable.assign(saved_overlay);
    if (saved_overlay)
        saved_overlay->release_reference();
    if (camera_cube_shown() && figure->figure_window)
        figure->figure_window->invalidate_panes(8);
    // The marker is released last, after the overlay slot no longer holds it.
    target_marker->release_reference();
}

void camera_tracker_class::apply_motion(float a, float b)
{
    // An unchanged offset repeats no work.
    if (a == last_a && b == last_b)
        return;
    apply_camera_motion(*camera, start_camera, camera_motion_mode(), a, b, camera_speed_factor(),
                        horizontal_distance, modifier_bits());
    // The camera window's zoom readout follows the drag live.
    if (camera_motion_mode() == motion_zoom && camera_window) {
        camera_window->motion_mode_buttons->show_zoom(*camera->zoom);
        camera_window->motion_mode_buttons->invalidate(false);
    }
    figure->set_modified(false);
    // Read by finished to decide whether plug-ins are told and the camera is keyed.
    moved_flag = 1;
    // The paint of the perspective pane draws the sight lines too: the step
    // reaches the window in one present.
    redraw_after_camera_change(figure, false);
    preview_camera_with_renderers(figure);
    // Held paints leave them to an overlay of their own.
    sight_lines.bring_up_to_date(false);
    last_a = a;
    last_b = b;
}

void camera_tracker_class::moved(int32_t x, int32_t y)
{
    // Every 64 pixels from the press is one unit of a or b.
    apply_motion(float(x - press_x) / 64.0f, float(y - press_y) / 64.0f);
}

// Has no periodic work; motion comes only from moved.
void camera_tracker_class::tick() {}

void camera_tracker_class::finished()
{
    // A press with no move leaves the plug-ins untold and no key set.
    if (!moved_flag)
        return;
    notify_plugins_camera_changed(figure);
    part_class* object = figure->camera_joint;
    if (object && figure->settings.current_frame_is_good && figure->settings.auto_keying) {
        figure->undo_manager.start_new_step(true);
        set_motion_point_at_time(object, figure->settings.current_frame, 1);
    }
}

joystick_class::joystick_tracker_class::joystick_tracker_class(joystick_class* joystick, point press, uint32_t time,
                                                               figure_class* figure)
    : camera_tracker_class(joystick->window, press, time, figure, true), joystick(joystick)
{
}

void joystick_class::joystick_tracker_class::moved(int32_t x, int32_t y)
{
    const point d = joystick->deflection(x, y);
    // A deflection of (width − 16) / 2 pixels gives 1: a width of 80 needs 32 pixels.
    const float k = 1.0f / ((float(joystick->width) - 16.0f) * 0.5f);
    // Any deflection sets the flag, even when apply_motion skips an unchanged offset.
    if (d.x != 0 || d.y != 0)
        moved_flag = 1;
    apply_motion(float(d.x) * k, float(d.y) * k);
}

void joystick_class::joystick_tracker_class::finished()
{
    // Ends the joystick drag with only a final redraw; redraw_after_camera_change tells the
    // plug-ins and keys a camera object under Auto Key itself.
    redraw_after_camera_change(figure, true);
}

void start_camera_drag_in(ktwindow_class* window, int32_t x, int32_t y)
{
    auto* figure_window = dynamic_cast<figure_window_class*>(window);
    // Only a figure window showing a figure starts a drag; the press time is 0.
    if (!figure_window || !figure_window->figure)
        return;
    // The holder takes the new tracker; the destructor's clean-up runs when it is dropped.
    active_tracker_holder::set(new camera_tracker_class(window, {x, y}, 0, figure_window->figure));
}
