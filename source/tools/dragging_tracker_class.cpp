/*
 * Turns a pointer drag in one pane of the modelling window into a stream of world points for a
 * subclass. The constructor fixes the drag's axis and puts the cursor on the start point. started
 * resets edit mode and calls begin. Each move maps the pixel into world space, snaps it if wanted,
 * and calls update only when the point changed. finished calls end. commit wraps a subclass's
 * record callback in a fresh undo step, with an optional script report. The virtual hooks for
 * Shift, snapping, snap reference and press-pixel constraint have defaults here that subclasses
 * override.
 */
#include "tools/dragging_tracker_class.h"

#include "compat/input_focus.h"
#include "foundation/mat4.h"
#include "scene/cursor_hide_scope.h"
#include "scene/cursor_moves.h"
#include "scene/figure_class.h"
#include "script/script_interface.h"
#include "tools/xor_overlay_scope.h"
#include "views/figure_window_class.h"

namespace {

// The plane a drag works in: from the pane, in the perspective pane from the cursor plane.
void derive_axis(const figure_class& figure, int32_t pane, int32_t& index, vec3& axis)
{
    // Panes 0 to 2 give their own axis index; pane 3 and up take the figure's working plane, so
    // pane 3 with working_plane 1 gives index 1 and axis (0,1,0).
    index = pane < 3 ? pane : figure.working_plane;
    switch (index) {
    case 0: axis = vec3(1, 0, 0); break;
    case 1: axis = vec3(0, 1, 0); break;
    case 2: axis = vec3(0, 0, 1); break;
    default: {
        // For an index outside 0 to 2 the axis is the negated m[2] row of the inverted camera view
        // matrix. index keeps that out-of-range value, which joint_dragging_class::begin tests
        // for.
        const mat4 inverse = figure.camera_view_matrix.inverse();
        vec3 view(-inverse.m[2][0], -inverse.m[2][1], -inverse.m[2][2]);
        // A zero vector is left as it is rather than normalised.
        if (vec3_length(view) > 0.0f)
            vec3_normalize(view);
        axis = view;
    }
    }
}

}  // namespace

dragging_tracker_class::dragging_tracker_class(figure_window_class* window, point press, uint32_t press_time,
                                               int32_t press_pane, const vec3& start, const vec3* origin,
                                               int32_t kind)
    : mouse_tracker_class(window, press, press_time, kind),
      figure_window(window),
      figure(window ? window->figure : nullptr),
      press_point(press),
      start_point(start),
      current_point(start),
      working_point(start),
      last_point(start),
      pane(press_pane),
      axis_index(0)
{
    // GetDoubleClickTime is the Win32 double-click interval in milliseconds; hold_ms takes half of
    // it.
    hold_ms = static_cast<int32_t>(GetDoubleClickTime() / 2);
    if (figure) {
        derive_axis(*figure, pane, axis_index, constraint_axis);
        // The relative origin is set before the cursor is first moved, so that first placement
        // already uses it.
        if (origin)
            figure->cursor.relative_origin = *origin;
    }
    move_cursor(start_point, true);
}

void dragging_tracker_class::moved(int32_t x, int32_t y)
{
    if (!figure)
        return;
    point pixel{x, y};
    constrain_press_pixel(press_point, pixel);
    // screen_to_world reads and writes working_point, so it starts from the start point on every
    // move instead of carrying the previous move's result.
    working_point = start_point;
    vec3 mid;
    figure->screen_to_world(pane, pixel.x, pixel.y, working_point, &mid, constrains_with_shift(), nullptr);
    // With the base snap_reference returning false, snapping is absolute; subclasses that return
    // true snap relative to their reference.
    if (snaps()) {
        vec3 reference;
        const bool relative = snap_reference(reference);
        working_point = figure->snap_point(pane, working_point, relative ? &reference : nullptr);
    }
    // An exact repeat of the last accepted point, after snapping, does nothing: no cursor move, no
    // update, no redraw, and moved_flag is left as it was.
    if (working_point.x == last_point.x && working_point.y == last_point.y && working_point.z == last_point.z)
        return;
    last_point = working_point;
    // The cursor is drawn with the step's paint or overlay: one present.
    cursor_draw_deferral deferral(figure);
    // Both deferrals stay alive across the cursor move, update and redraw, so all three reach the
    // window in one present when the scope ends.
    overlay_present_deferral held(redraw_repaints() ? figure_window : nullptr);
    move_cursor(working_point, false);
    current_point = working_point;
    update(working_point, pixel.x, pixel.y);
    // Ends test moved_flag to skip recording a drag that never produced a new point.
    moved_flag = 1;
    redraw();
}

bool dragging_tracker_class::started()
{
    if (figure)
        figure->reset_edit_mode();
    {
        // begin runs inside the deferral so its overlay drawing and the redraw are presented
        // together. begin's result is not checked here.
        overlay_present_deferral held(redraw_repaints() ? figure_window : nullptr);
        begin();
        redraw();
    }
    return mouse_tracker_class::started();
}

void dragging_tracker_class::finished()
{
    if (figure)
        figure->reset_edit_mode();
    end();
}

void dragging_tracker_class::redraw()
{
    if (figure_window)
        figure_window->redraw();
}

bool dragging_tracker_class::constrains_with_shift()
{
    return false;
}

bool dragging_tracker_class::snaps()
{
    return true;
}

bool dragging_tracker_class::snap_reference(vec3&)
{
    return false;
}

void dragging_tracker_class::constrain_press_pixel(point, point&) {}

void dragging_tracker_class::commit(void (*record)(dragging_tracker_class& drag, void* context), void* context,
                                    void (*report)(dragging_tracker_class& drag, void* context))
{
    if (!figure)
        return;
    // The selection is stored in the undo manager before the step opens, so the step can bring it
    // back.
    figure->undo_manager.saved_selection = figure->selection;
    figure->undo_manager.start_new_step(true);
    record(*this, context);
    if (report) {
        // Script mode 2 lasts only for the report call and ends before the redraw.
        script_mode_scope recording(2);
        report(*this, context);
    }
    redraw();
}
