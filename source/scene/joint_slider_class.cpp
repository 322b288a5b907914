/*
 * Ties a slider control to a joint part's scalar value and to its lower and upper limit markers.
 * Every callback first asks bound_part for its target: the fixed part if one was given, otherwise
 * the active figure's current shape when that is a part with a joint. A drag runs change_begins,
 * which opens an undo step recording the joint, then value_changing for each live write, then
 * value_changed, which marks the figure and drops the undo step if it stayed empty. refresh goes
 * the other way, pulling the joint's state into the slider.
 */
#include "scene/joint_slider_class.h"

#include "scene/edit_recording_notice.h"
#include "scene/figure_class.h"
#include "scene/joint_class.h"
#include "scene/motion_keying.h"
#include "scene/part_class.h"
#include "scene/shape_list.h"

namespace {

// Null-safe: a null part gives a null figure.
figure_class* figure_of(const part_class* part)
{
    return part != nullptr ? part->figure : nullptr;
}

// True only when a figure exists and its current frame is marked good; a null figure counts as not
// animating.
bool animation_mode(const figure_class* figure)
{
    return figure != nullptr && figure->settings.current_frame_is_good;
}

// With Auto Key on in sequence mode the change is keyed at the current time.
void key_automatically(part_class* part)
{
    const figure_class* figure = figure_of(part);
    if (animation_mode(figure) && figure->settings.auto_keying)
        set_motion_point_at_time(part, figure->settings.current_frame, 1);
}

}  // namespace

// A null part is allowed; bound_part then follows whichever figure and shape are active at each
// call.
joint_slider_class::joint_slider_class(window_class* window, int32_t id, int32_t x, int32_t y,
                                       part_class* part, bool stay_enabled, bool vertical)
    : slider_class(window, id, x, y, 100, vertical, nullptr, false), part(part),
      stay_enabled(stay_enabled ? 1 : 0)
{}

// The fixed part wins even if its joint type is none; the fallback takes the active shape only
// when it is a part whose joint type is not joint_none.
part_class* joint_slider_class::bound_part() const
{
    if (part != nullptr)
        return part;
    figure_class* figure = active_figure();
    if (figure == nullptr)
        return nullptr;
    part_class* current = as_part(figure->active_shape);
    return current != nullptr && current->joint.type != joint_none ? current : nullptr;
}

// The range comes from the joint's default limits and the markers from its current limits. A
// rotation-only joint shows 0 but stays enabled, and reset_look is set for it. The return value is
// true when the enabled state or the shown value moved, so the caller knows to redraw.
bool joint_slider_class::refresh()
{
    part_class* p = bound_part();
    bool was_enabled = enabled;
    double old_value = entry.value;
    if (p == nullptr) {
        // Losing the part reports a change only if the slider had been enabled.
        set_enabled(0);
        return was_enabled != enabled;
    }
    const joint_class& joint = p->joint;
    // In animation mode the slider is disabled unless stay_enabled is set.
    set_enabled((joint.has_value() || joint.has_rotation()) && (stay_enabled || !animation_mode(p->figure)));
    set_range(joint.default_min_value, joint.default_max_value);
    set_value(joint.has_value() ? joint.scalar() : 0.0f);
    set_markers(joint.min_value, joint.max_value);
    reset_look = joint.has_rotation() ? 1 : 0;
    return was_enabled != enabled || old_value != entry.value;
}

void joint_slider_class::change_begins(float)
{
    part_class* p = bound_part();
    // Drags of one joint in a row undo as one step.
    if (p != nullptr && p->figure != nullptr)
        p->figure->undo_manager.start_new_step(true).record_modify_joints(shape_list::from_shape(p), true);
}

// Joints without a scalar value are ignored, so a drag on a rotation-only joint writes nothing.
void joint_slider_class::value_changing(float v)
{
    part_class* p = bound_part();
    if (p == nullptr || !p->joint.has_value())
        return;
    p->joint.set_scalar(v);
    // Keeping entry.value in step lets the next refresh compare against the value just written.
    entry.value = v;
    key_automatically(p);
    p->redraw_figure_window();
}

// With changed false nothing is recorded, but the empty-step drop still runs.
void joint_slider_class::value_changed(float v, bool changed)
{
    part_class* p = bound_part();
    if (p == nullptr)
        return;
    figure_class* figure = figure_of(p);
    if (changed) {
        if (figure != nullptr)
            figure->set_modified(false);
        if (edit_recording_notice* recording = edit_recording())
            recording->joint_value_recorded(p, p->joint.scalar());
    }
    // This runs on every release, so a click that did not move the value leaves no undo step
    // behind.
    if (figure != nullptr)
        figure->undo_manager.drop_empty_step();
}

// Marker drags write the joint's limits live. Edit recording happens only when the drag ends, in
// lower_marker_changed and upper_marker_changed.
void joint_slider_class::markers_changing()
{
    part_class* p = bound_part();
    if (p == nullptr)
        return;
    p->joint.min_value = lower_marker;
    p->joint.max_value = upper_marker;
}

void joint_slider_class::lower_marker_changed()
{
    part_class* p = bound_part();
    if (p == nullptr)
        return;
    if (edit_recording_notice* recording = edit_recording())
        recording->joint_minimum_recorded(p, p->joint.min_value);
}

void joint_slider_class::upper_marker_changed()
{
    part_class* p = bound_part();
    if (p == nullptr)
        return;
    if (edit_recording_notice* recording = edit_recording())
        recording->joint_maximum_recorded(p, p->joint.max_value);
}

// Only the rotation returns to its rest value; the scalar value and the offset are left as they
// are. The change is still auto-keyed and redrawn.
void joint_slider_class::reset()
{
    part_class* p = bound_part();
    if (p == nullptr)
        return;
    p->joint.value.rotation = p->joint.rest_value.rotation;
    key_automatically(p);
    p->redraw_figure_window();
}

// Only joints with a rotation that differs from their rest rotation can be reset.
bool joint_slider_class::can_reset()
{
    part_class* p = bound_part();
    return p != nullptr && p->joint.has_rotation() &&
           p->joint.value.rotation.differs(p->joint.rest_value.rotation);
}
