// The scene interface's display modes and values: redraw suspension, the
// unit, the 3-D cursor, the pane layout and options, the view matrices, the
// sequence time and the animation frame counts, the creation defaults and
// the renderer-thread query.

#include <algorithm>

#include "foundation/errors.h"
#include "foundation/ktthread_class.h"
#include "foundation/mat4.h"
#include "foundation/vec3.h"
#include "interfaces/interface_checks.h"
#include "interfaces/scene_interface.h"
#include "render/rendering_plugins.h"
#include "scene/change_notice.h"
#include "scene/cursor_moves.h"
#include "scene/figure_class.h"
#include "scene/joint_class.h"
#include "scene/keyframe_class.h"
#include "scene/pane_repaint_notice.h"
#include "scene/part_class.h"
#include "scene/shape_walk.h"

namespace {

// Source tag passed, together with an error code and __LINE__, to zolve_error and require_object.
constexpr const char* here = "source/sceneinterface";

// A figure with no window is skipped silently; callers pass -1, with every bit set, or a smaller
// mask that selects only some panes.
void invalidate_panes(figure_class& figure, int32_t mask)
{
    if (figure.figure_window)
        figure.figure_window->invalidate_panes(mask);
}

// True once any joint under the root keeps a saved state.
bool joint_states_saved(part_class* root)
{
    // Only parts whose joint type is nonzero and whose saved_switch is set count; any single one
    // makes the result true.
    bool saved = false;
    // The walk runs over the whole subtree, root included, and keeps going after a hit because the
    // lambda only raises the flag.
    walk_subtree(static_cast<shape_class*>(root), [&saved](shape_class* shape) {
        if (part_class* part = as_part(shape); part && part->joint.type != 0 && part->joint.saved_switch)
            saved = true;
    });
    return saved;
}

}  // namespace

// ---- Redraw suspension

void scene_interface::suspend_redraw(void*)
{
    // Nesting counter: each suspend needs one matching resume, and the panes are repainted only
    // when the count falls back to zero.
    ++open_figure().redraw_hold_count;
}

// An unpaired call leaves the count at 0: below it the panes would stay
// unpainted until as many suspensions came back.
void scene_interface::resume_redraw(void*)
{
    figure_class& figure = open_figure();
    // Clamps a stray negative count to 0 and returns without repainting.
    if (figure.redraw_hold_count <= 0) {
        figure.redraw_hold_count = 0;
        return;
    }
    // Repaints every pane only on the last matching resume: two suspends and then two resumes
    // repaint once, on the second resume.
    if (--figure.redraw_hold_count == 0)
        invalidate_panes(figure, -1);
}

// ---- Inert positions

void scene_interface::inert_313(void*) {}

// Placeholders that accept their arguments and return false or 0 without touching any state.
void scene_interface::inert_332(int32_t, void*) {}

bool scene_interface::inert_333(void*)
{
    return false;
}

int32_t scene_interface::inert_342(void*)
{
    return 0;
}

bool scene_interface::inert_395(void*)
{
    return false;
}

bool scene_interface::inert_396(void*)
{
    return false;
}

bool scene_interface::inert_398(void*)
{
    return false;
}

bool scene_interface::inert_399(void*)
{
    return false;
}

bool scene_interface::is_figure_missing(void*)
{
    // A stored pointer is not enough: the figure must still be open under the generation recorded
    // here, so a figure that was closed reads as missing.
    return figure_ == nullptr || !figure_class::is_open(figure_, figure_generation_);
}

// ---- Display modes

void scene_interface::set_display_unit(int32_t unit, void*)
{
    figure_class& figure = open_figure();
    figure.set_unit(unit);
    figure.set_modified(false);
}

int32_t scene_interface::get_display_unit(void*)
{
    return open_figure().unit();
}

// The interface's own figure's cursor moves, whichever figure is active.
void scene_interface::place_cursor(const vec3& point, void*)
{
    figure_class& figure = open_figure();
    cursor_class& cursor = figure.cursor;
    // The old relative origin is kept before both the position and the relative origin move to the
    // new point.
    cursor.previous_relative_origin = cursor.relative_origin;
    cursor.position = point;
    cursor.relative_origin = point;
    // The same bit set, 7, selects the panes to repaint and the cursor fields to refresh.
    invalidate_panes(figure, 0x7);
    refresh_cursor_fields(&figure, 7);
}

vec3* scene_interface::get_cursor_position(vec3* out, void*)
{
    // The output pointer is checked before the figure is read, so a null out fails without
    // touching the figure.
    require_object(out, here, __LINE__);
    *out = open_figure().cursor.position;
    return out;
}

void scene_interface::set_view_layout(int32_t layout, void*)
{
    figure_class& figure = open_figure();
    figure.set_view_layout(layout);
    figure.set_modified(false);
}

int32_t scene_interface::get_view_layout(void*)
{
    return open_figure().view_layout();
}

void scene_interface::set_snap_enabled(bool on, void*)
{
    figure_class& figure = open_figure();
    figure.set_snap(on);
    figure.set_modified(false);
}

bool scene_interface::is_snap_enabled(void*)
{
    return open_figure().is_snap();
}

void scene_interface::set_grid_shown(bool on, void*)
{
    figure_class& figure = open_figure();
    figure.set_grid(on);
    figure.set_modified(false);
}

bool scene_interface::is_grid_shown(void*)
{
    return open_figure().is_grid();
}

void scene_interface::set_large_cursor_enabled(bool on, void*)
{
    figure_class& figure = open_figure();
    figure.set_large_cursor(on);
    figure.set_modified(false);
}

bool scene_interface::is_large_cursor_enabled(void*)
{
    return open_figure().is_large_cursor();
}

void scene_interface::set_template_shown(bool on, void*)
{
    figure_class& figure = open_figure();
    figure.set_show_template(on);
    figure.set_modified(false);
}

bool scene_interface::is_template_shown(void*)
{
    return open_figure().is_show_template();
}

// ---- View values

mat4* scene_interface::get_inverse_view_matrix(mat4* out, void*)
{
    // The inverse is computed anew on each call from the current view matrix; nothing is cached.
    require_object(out, here, __LINE__);
    *out = open_figure().view_matrix().inverse();
    return out;
}

mat4* scene_interface::get_view_matrix(mat4* out, void*)
{
    require_object(out, here, __LINE__);
    *out = open_figure().view_matrix();
    return out;
}

float scene_interface::get_view_scale(void*)
{
    const figure_class& figure = open_figure();
    // scale1000 holds the first unit's scale times 1000. For example, scale1000 = 2000 and 4 units
    // per millimetre give 2.0 / 4 = 0.5. The arithmetic is done in double and then narrowed to
    // float.
    return static_cast<float>(figure.settings.units[0].scale1000 * 0.001 / figure.units_per_millimetre());
}

float scene_interface::get_units_per_millimetre(void*)
{
    return static_cast<float>(open_figure().units_per_millimetre());
}

float scene_interface::get_millimetres_per_unit(void*)
{
    return static_cast<float>(open_figure().millimetres_per_unit());
}

// ---- Sequence time and frames

void scene_interface::set_sequence_time(int32_t time, void*)
{
    figure_class& figure = open_figure();
    part_class* root = figure.root_part.get();
    // Joint states are stored only when none is saved yet, so later time changes do not overwrite
    // the states saved before the first change.
    if (root && !joint_states_saved(root))
        root->store_joint_states();
    // The integer time is kept as a float frame, and the joints are then posed at that same frame.
    figure.settings.current_frame = static_cast<float>(time);
    if (root)
        root->set_joint_states_at(figure.settings.current_frame);
    // The pose notice goes out before the sequence-time hook, and both run after the joints are
    // posed.
    notify_pose_changed(&figure);
    sequence_time_changed_hook(&figure, figure.settings.current_frame);
    figure.set_modified(false);
}

float scene_interface::get_sequence_time(void*)
{
    return open_figure().settings.current_frame;
}

int32_t scene_interface::get_total_frames(void*)
{
    return open_figure().animation_settings.total_frames;
}

// Totals below 2 are refused as the Animation Settings dialog refuses them:
// rescaling divides by the old total less one.
void scene_interface::set_total_frames(int32_t count, bool rescale, void*)
{
    figure_class& figure = open_figure();
    if (count < 2)
        throw zolve_error(414, here, __LINE__);
    // The old total is read before it is overwritten because the rescale factor needs it.
    const int32_t old = figure.animation_settings.total_frames;
    figure.animation_settings.total_frames = count;
    // The new total is already stored when this returns: with no rescale asked, an unchanged
    // total, or an old total under 2, for which old - 1 would be 0 or negative.
    if (!rescale || count == old || old < 2)
        return;
    // For example, an old total of 31 and a new one of 61 give a factor of 60 / 30 = 2, so a
    // keyframe at 15 moves to 30 and frame 0 stays at 0.
    const double factor = double(count - 1) / double(old - 1);
    // One factor above 0 keeps the list in time order.
    for (keyframe_class* keyframe : figure.keyframes.keyframes)
        keyframe->time *= factor;
    // The current frame is scaled by the same factor so that it keeps its place relative to the
    // keyframes.
    figure.settings.current_frame = static_cast<float>(figure.settings.current_frame * factor);
    notify_motion_changed(&figure);
}

int32_t scene_interface::get_start_frame(void*)
{
    return open_figure().animation_settings.start_frame;
}

void scene_interface::set_start_frame(int32_t frame, void*)
{
    // The start, end and frame-rate setters store their value as given, with no range check and no
    // modified mark.
    open_figure().animation_settings.start_frame = frame;
}

int32_t scene_interface::get_end_frame(void*)
{
    return open_figure().animation_settings.end_frame;
}

void scene_interface::set_end_frame(int32_t frame, void*)
{
    open_figure().animation_settings.end_frame = frame;
}

int32_t scene_interface::get_frame_rate(void*)
{
    return open_figure().animation_settings.frame_rate;
}

void scene_interface::set_frame_rate(int32_t rate, void*)
{
    open_figure().animation_settings.frame_rate = rate;
}

int32_t scene_interface::get_step_frames(void*)
{
    // step_frames is a float, so reading truncates toward zero: 2.7 reads as 2.
    return static_cast<int32_t>(open_figure().animation_settings.step_frames);
}

void scene_interface::set_step_frames(int32_t step, void*)
{
    figure_class& figure = open_figure();
    figure.animation_settings.step_frames = static_cast<float>(step);
    figure.set_modified(false);
}

void scene_interface::deselect_all_keyframes(void*)
{
    figure_class& figure = open_figure();
    // Clears the selection on every keyframe, then sends one sequence notice.
    for (keyframe_class* keyframe : figure.keyframes.keyframes)
        keyframe->selected = 0;
    notify_sequence_changed(&figure);
    figure.set_modified(false);
}

// ---- Renderer threads

bool scene_interface::is_rendering_thread(void*)
{
    // Answers for the calling thread, not for the figure; it is false when current_thread returns
    // null.
    ktthread_class* thread = current_thread();
    return thread && thread->is_rendering_thread();
}

// ---- Edge radius and creation defaults: plain floats, not marked modified

float scene_interface::get_edge_radius(void*)
{
    // The edge radius is the figure's default bevel radius.
    return open_figure().settings.default_bevel_radius;
}

float scene_interface::get_edge_radius_448(void*)
{
    // Returns the same value as get_edge_radius, since both entries read the one field.
    return get_edge_radius();
}

void scene_interface::set_edge_radius(float radius, void*)
{
    // Zero or negative radii are stored as given; the creation-default setters below do the same.
    open_figure().settings.default_bevel_radius = radius;
}

float scene_interface::get_default_disk_radius(void*)
{
    return open_figure().settings.default_disk_radius;
}

void scene_interface::set_default_disk_radius(float value, void*)
{
    open_figure().settings.default_disk_radius = value;
}

float scene_interface::get_default_sphere_radius(void*)
{
    return open_figure().settings.default_sphere_radius;
}

void scene_interface::set_default_sphere_radius(float value, void*)
{
    open_figure().settings.default_sphere_radius = value;
}

float scene_interface::get_default_light_size(void*)
{
    // The light size is read from and written to default_light_radius.
    return open_figure().settings.default_light_radius;
}

void scene_interface::set_default_light_size(float value, void*)
{
    open_figure().settings.default_light_radius = value;
}

float scene_interface::get_light_display_scale(void*)
{
    // The display scale is the figure's marker_size.
    return open_figure().settings.marker_size;
}

void scene_interface::set_light_display_scale(float value, void*)
{
    figure_class& figure = open_figure();
    figure.settings.marker_size = value;
    // Unlike the creation defaults, this repaints every pane so that the markers are drawn at the
    // new size.
    invalidate_panes(figure, -1);
}

// ---- Joint limits of the part under construction: the part the session
// inserts into; 414 without a session or outside a part.

namespace {

// line carries the caller's __LINE__ so that the error points at the setter that failed.
joint_class& joint_being_made(figure_class& figure, int32_t line)
{
    // The joint belongs to the parent of the session's insertion point; a null insertion point, or
    // a parent that is not a part, throws.
    shape_class* point = figure.creation_session.insertion_point;
    part_class* part = point ? as_part(point->parent()) : nullptr;
    if (!part)
        throw zolve_error(414, here, line);
    return part->joint;
}

}  // namespace

void scene_interface::set_joint_minimum(float value, void*)
{
    joint_class& joint = joint_being_made(open_figure(), __LINE__);
    // The current and default minimums are written with the same value; the maximum setter below
    // does the same.
    joint.min_value = value;
    joint.default_min_value = value;
}

void scene_interface::set_joint_maximum(float value, void*)
{
    joint_class& joint = joint_being_made(open_figure(), __LINE__);
    joint.max_value = value;
    joint.default_max_value = value;
}

void scene_interface::set_joint_value(float value, void*)
{
    joint_class& joint = joint_being_made(open_figure(), __LINE__);
    // set_scalar sets the current joint value, and the first component of the rest value is set to
    // match it.
    joint.set_scalar(value);
    joint.rest_value.value.values[0] = value;
}
