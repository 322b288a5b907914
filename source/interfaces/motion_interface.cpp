/*
 * Exposes one part's joint and its motion (a list of motion points, some tied to figure keyframes)
 * to plug-ins. Getters read the joint or motion fields directly. Setters write a field and then
 * call one refresh helper: joint_state_changed, refresh_motion, refresh_points, limits_changed,
 * points_removed or selection_changed. Depending on the helper, it recomputes interpolation,
 * re-poses the figure in sequence mode, refreshes the motion rows, notifies the active figure and
 * marks the part modified. begin_update and end_update keep a nesting depth so refresh_motion
 * waits until the outermost end_update, and destroy closes any bracket still open.
 * get_first_selected_point and get_next_selected_point share cursor_, and every reserved_ slot
 * throws error 940.
 */
#include "interfaces/motion_interface.h"

#include <new>
#include <typeinfo>

#include "foundation/catch_ladder.h"
#include "foundation/errors.h"
#include "foundation/ktthread_class.h"
#include "foundation/quaternion.h"
#include "foundation/vec3.h"
#include "interfaces/interface_checks.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/motion_interface_hooks.h"
#include "interfaces/motion_point_interface.h"
#include "interfaces/scene_interface.h"
#include "scene/change_notice.h"
#include "scene/figure_class.h"
#include "scene/interface_held_shapes.h"
#include "scene/interface_layer_hooks.h"
#include "scene/keyframe_class.h"
#include "scene/keyframe_list_class.h"
#include "scene/motion_keying.h"
#include "scene/part_class.h"
#include "scene/shape_list.h"
#include "scene/undo/undo_manager_class.h"

namespace {

// Location string passed with every zolve_error this file raises.
constexpr const char* here = "source/motioninterface";

// Adds one reference to a freshly made object before passing it on, so the caller or the
// interface_pointer_template that receives it holds a counted reference.
template <class T> T* handed_out(T* made)
{
    made->AddRef();
    return made;
}

// Sequence mode is the figure's current_frame_is_good flag, and a part with no figure counts as
// outside it.
bool in_sequence_mode(const figure_class* figure)
{
    return figure && figure->settings.current_frame_is_good != 0;
}

// Notifications to the motion point views go only to the figure that active_figure returns; a null
// figure never matches.
bool is_active(const figure_class* figure)
{
    return figure && figure == active_figure();
}

// The renderer poses its own copy for the frame it renders.
const joint_value& state_for_thread(const joint_class& joint)
{
    // With no current thread, or on any non-rendering thread, the live joint value is read.
    ktthread_class* thread = current_thread();
    return thread && thread->is_rendering_thread() ? joint.render_value : joint.value;
}

// Used as the anchor when a keyframe's time changes: it is the figure's root part if the figure
// has one, otherwise the part itself.
shape_class* root_of(part_class* part)
{
    if (part->figure && part->figure->root_part.get())
        return part->figure->root_part.get();
    return part;
}

}  // namespace

// The part is held for as long as this interface lives, and the destructor releases it, so the two
// must stay paired.
motion_interface::motion_interface(part_class* part) : part_(part)
{
    hold_shape_for_interface(part_);
}

motion_interface::~motion_interface()
{
    release_shape_for_interface(part_);
}

// With bit 0 of flags set, the memory is freed as well; the returned pointer is the object's
// address in either case.
motion_interface* motion_interface::destroy(int32_t flags)
{
    // An open bracket still owes its refresh; nothing may leave a destructor.
    run_final([this] {
        while (update_depth_ > 0)
            end_update();
    });
    // Forces the depth to zero even if the loop above ended early.
    update_depth_ = 0;
    this->~motion_interface();
    if (flags & 1)
        ::operator delete(this);
    return this;
}

// Two interfaces count as the same object when they wrap the same part pointer; the reference
// dynamic_cast is what raises std::bad_cast for other classes.
bool motion_interface::is_same_object(zolve_interface* other, void*)
{
    require_object(other, "motioninterface", __LINE__);
    return part_ == dynamic_cast<motion_interface&>(*other).part_;
}

// Shared body of every reserved slot: any call to one of them fails with error 940.
void motion_interface::reserved_position()
{
    throw zolve_error(940, here, __LINE__);
}

motion_class& motion_interface::motion()
{
    return part_->joint.motion;
}

// Bounds-checked access used by all the per-point getters and setters. For example, with three
// points an index of 3 or -1 throws the list index error.
motion_point_class& motion_interface::point(int32_t index)
{
    if (index < 0 || index >= motion().count())
        throw_index_error("source/listtemplate", __LINE__);
    return motion().points[static_cast<size_t>(index)];
}

void motion_interface::set_modified()
{
    part_->set_modified();
}

// Recomputes interpolation and, in sequence mode, re-poses the whole figure from its root at the
// current frame before refreshing rows and redrawing. It does not mark the part modified itself.
void motion_interface::bring_up_to_date()
{
    motion().update_interpolation();
    figure_class* figure = part_->figure;
    if (in_sequence_mode(figure)) {
        if (part_class* root = figure->root_part.get())
            root->set_joint_states_at(figure->settings.current_frame);
        refresh_motion_rows(nullptr, part_);
        part_->redraw_figure_window();
    }
    if (is_active(figure))
        notify_motion_point_changed(figure);
}

// Inside a begin_update bracket the recompute is skipped and end_update runs it later. The part is
// marked modified either way.
void motion_interface::refresh_motion()
{
    if (update_depth_ == 0)
        bring_up_to_date();
    set_modified();
}

// Not deferred by update_depth_, unlike refresh_motion. In sequence mode it re-poses only this
// part, not the figure's root.
void motion_interface::refresh_points()
{
    motion().update_interpolation();
    figure_class* figure = part_->figure;
    if (in_sequence_mode(figure)) {
        part_->set_joint_states_at(figure->settings.current_frame);
        refresh_motion_rows(nullptr, part_);
        part_->redraw_figure_window();
    }
    if (is_active(figure))
        notify_motion_point_changed(figure);
    set_modified();
}

// Follows edits to the live joint value. The motion point views hear of it only when this part is
// the active shape of the active figure, and plug-ins receive a one-shape list.
void motion_interface::joint_state_changed()
{
    refresh_motion_rows(nullptr, part_);
    part_->redraw_figure_window();
    figure_class* figure = part_->figure;
    if (is_active(figure) && figure->active_shape == part_)
        notify_motion_point_changed(figure);
    notify_plugins_shapes_changed(shape_list::from_shape(part_));
    set_modified();
}

// Only notifies: it neither recomputes interpolation, redraws nor marks the part modified.
void motion_interface::limits_changed()
{
    figure_class* figure = part_->figure;
    if (is_active(figure) && figure->active_shape == part_)
        notify_motion_point_changed(figure);
}

// Interpolation must be rebuilt after removal, because the point list has shrunk.
void motion_interface::points_removed()
{
    motion().update_interpolation();
    if (is_active(part_->figure))
        notify_motion_point_changed(part_->figure);
    set_modified();
}

// Without a figure the sequence notice is skipped, but the part is still marked modified.
void motion_interface::selection_changed()
{
    if (part_->figure)
        notify_sequence_changed(part_->figure);
    set_modified();
}

// Points with no keyframe carry no selection flag and are left as they are.
void motion_interface::select_all(bool on)
{
    for (motion_point_class& each : motion().points)
        if (each.keyframe)
            each.keyframe->selected = on ? 1 : 0;
    selection_changed();
}

// The walk counts the selected points afresh each time.
int32_t motion_interface::nth_selected(int32_t rank)
{
    // seen advances only on selected points, because && stops at an unselected one. With selected
    // points at indices 1 and 4, rank 0 gives 1, rank 1 gives 4 and rank 2 gives -1.
    int32_t seen = 0;
    for (int32_t i = 0; i < motion().count(); ++i) {
        const keyframe_class* keyframe = motion().points[static_cast<size_t>(i)].keyframe;
        if (keyframe && keyframe->selected && seen++ == rank)
            return i;
    }
    return -1;
}

// Clearing the flag first, then restoring the joint states saved by set_sequence_mode(true),
// returns the figure to its pose from before sequence mode.
void motion_interface::leave_sequence(figure_class* figure)
{
    if (in_sequence_mode(figure)) {
        figure->settings.current_frame_is_good = 0;
        if (part_class* root = figure->root_part.get())
            root->restore_joint_states();
        refresh_motion_rows(nullptr, part_);
    }
    set_modified();
}

// Positions 205 and 206 are placeholders that throw error 940.
void motion_interface::reserved_205(void*)
{
    reserved_position();
}

void motion_interface::reserved_206(void*)
{
    reserved_position();
}

// The joint writes its own scalar, and the refresh then redraws and notifies as for any live joint
// edit.
void motion_interface::set_value(float value, void*)
{
    part_->joint.set_scalar(value);
    joint_state_changed();
}

float motion_interface::get_value(void*)
{
    // Only the first component of the joint value is the scalar; the renderer's copy is read on a
    // rendering thread.
    return state_for_thread(part_->joint).value.values[0];
}

void motion_interface::set_point_value(int32_t index, float value, void*)
{
    // A point edit goes through refresh_motion, so inside a begin/end bracket its recompute waits
    // for the outermost end_update.
    point(index).value.value.values[0] = value;
    refresh_motion();
}

float motion_interface::get_point_value(int32_t index, void*)
{
    return point(index).value.value.values[0];
}

// The frame count is truncated toward zero, so 12.7 becomes frame 12. With no figure nothing
// happens. The scene interface is made only for this call.
void motion_interface::set_sequence_time(float frames, void*)
{
    if (figure_class* figure = part_->figure) {
        interface_pointer_template<scene_interface> scene(handed_out(new scene_interface(figure)));
        scene->set_sequence_time(static_cast<int32_t>(frames));
    }
}

float motion_interface::get_sequence_time(void*)
{
    // Without a figure the time reads as 0.
    figure_class* figure = part_->figure;
    if (!figure)
        return 0;
    interface_pointer_template<scene_interface> scene(handed_out(new scene_interface(figure)));
    return scene->get_sequence_time();
}

void motion_interface::leave_sequence_mode(void*)
{
    leave_sequence(part_->figure);
}

void motion_interface::set_point_corner(int32_t index, bool on, void*)
{
    // Corner is stored as 1 or 0, and refresh_points applies the change at once, even inside an
    // update bracket.
    point(index).corner = on ? 1 : 0;
    refresh_points();
}

bool motion_interface::get_point_corner(int32_t index, void*)
{
    return point(index).corner != 0;
}

int32_t motion_interface::get_number_of_points(void*)
{
    // Counts every motion point, keyed or not; get_number_of_keyframes counts something else.
    return motion().count();
}

void motion_interface::select_point(int32_t index, void*)
{
    // A point with no keyframe cannot be selected, but the selection notice still goes out.
    keyframe_class* keyframe = point(index).keyframe;
    if (keyframe)
        keyframe->selected = 1;
    selection_changed();
}

void motion_interface::select_all_points(void*)
{
    select_all(true);
}

void motion_interface::deselect_all_points(void*)
{
    select_all(false);
}

int32_t motion_interface::get_first_selected_point(void*)
{
    // Resets the shared cursor, so iteration must start here. Each get_next_selected_point then
    // returns the next rank, until -1.
    cursor_ = 0;
    return nth_selected(0);
}

int32_t motion_interface::get_next_selected_point(void*)
{
    // Ranks are counted afresh on every call, so selecting or deleting points mid-iteration shifts
    // which index comes next. After -1, further calls keep returning -1.
    ++cursor_;
    return nth_selected(cursor_);
}

void motion_interface::set_point_time(int32_t index, float frames, void*)
{
    // A keyed point moves its keyframe, relative to the root part; an unkeyed point keeps its own
    // stored_time.
    motion_point_class& moved = point(index);
    if (moved.keyframe)
        moved.keyframe->set_time(frames, root_of(part_));
    else
        moved.stored_time = frames;
    refresh_motion();
}

double motion_interface::get_point_time(int32_t index, void*)
{
    // Called only for its bounds check; the time itself comes from the motion, widened to double.
    point(index);
    return motion().point_time(index);
}

void motion_interface::set_point_slow_in(int32_t index, float weight, void*)
{
    // Weights are stored as given, with no range check.
    point(index).slow_in = weight;
    refresh_points();
}

float motion_interface::get_point_slow_in(int32_t index, void*)
{
    return point(index).slow_in;
}

void motion_interface::set_point_slow_out(int32_t index, float weight, void*)
{
    point(index).slow_out = weight;
    refresh_points();
}

float motion_interface::get_point_slow_out(int32_t index, void*)
{
    return point(index).slow_out;
}

void motion_interface::set_repeat_count(int32_t count, void*)
{
    // The count is written unchecked and applied at once through refresh_points.
    motion().repeat_count = count;
    refresh_points();
}

int32_t motion_interface::get_repeat_count(void*)
{
    return motion().repeat_count;
}

void motion_interface::set_shift(bool on, void*)
{
    // Stored as 1 or 0.
    motion().shift = on ? 1 : 0;
    refresh_points();
}

bool motion_interface::get_shift(void*)
{
    return motion().shift != 0;
}

void motion_interface::set_point_at_time(float frames, void*)
{
    // The work is delegated to the keying code, with the flag 1 passed as given.
    set_motion_point_at_time(part_, frames, 1);
    set_modified();
}

void motion_interface::delete_selected_points(void*)
{
    figure_class* figure = part_->figure;
    bool first = true;
    // Walks from the end so that removing a point does not shift the indices still to visit. The
    // undo record is taken before removal, while the point still exists. The first deletion passes
    // true to start_new_step and later ones pass false, and with no figure nothing is recorded.
    for (int32_t i = motion().count() - 1; i >= 0; --i) {
        const motion_point_class& each = motion().points[static_cast<size_t>(i)];
        if (!each.keyframe || !each.keyframe->selected)
            continue;
        if (figure)
            figure->undo_manager.start_new_step(first).record_delete_motion_point(part_, i, each);
        first = false;
        motion().remove_at(i);
    }
    // Runs even when no point was selected.
    points_removed();
}

void motion_interface::copy_selected_points(void*)
{
    // Copy and paste go through the motion window's clipboard for this part.
    motion_window.copy_points(part_);
    set_modified();
}

void motion_interface::paste_points(void*)
{
    motion_window.paste_points(part_);
    set_modified();
}

float motion_interface::get_min_value(void*)
{
    return part_->joint.min_value;
}

void motion_interface::set_min_value(float value, void*)
{
    // Limits are stored without checking min against max.
    part_->joint.min_value = value;
    limits_changed();
}

float motion_interface::get_max_value(void*)
{
    return part_->joint.max_value;
}

void motion_interface::set_max_value(float value, void*)
{
    part_->joint.max_value = value;
    limits_changed();
}

bool motion_interface::delete_point(int32_t index, void*)
{
    // Out-of-range indices return false here instead of throwing as point() does.
    if (index < 0 || index >= motion().count())
        return false;
    // Each single deletion starts its undo step with true.
    if (figure_class* figure = part_->figure)
        figure->undo_manager.start_new_step(true).record_delete_motion_point(
            part_, index, motion().points[static_cast<size_t>(index)]);
    motion().remove_at(index);
    points_removed();
    return true;
}

float motion_interface::get_default_min_value(void*)
{
    return part_->joint.default_min_value;
}

void motion_interface::set_default_min_value(float value, void*)
{
    part_->joint.default_min_value = value;
    limits_changed();
}

float motion_interface::get_default_max_value(void*)
{
    return part_->joint.default_max_value;
}

void motion_interface::set_default_max_value(float value, void*)
{
    part_->joint.default_max_value = value;
    limits_changed();
}

float motion_interface::get_default_scalar(void*)
{
    // The default scalar is the first component of the rest value.
    return part_->joint.rest_value.value.values[0];
}

void motion_interface::set_default_scalar(float value, void*)
{
    part_->joint.rest_value.value.values[0] = value;
    limits_changed();
}

void motion_interface::set_rotation(const quaternion& rotation, void*)
{
    // Writes the live value only; the renderer's copy is left to the joint.
    part_->joint.value.rotation = rotation;
    joint_state_changed();
}

quaternion& motion_interface::get_rotation(quaternion& out, void*)
{
    // The caller's quaternion is filled in and the same reference returned, so calls can be
    // chained.
    out = state_for_thread(part_->joint).rotation;
    return out;
}

void motion_interface::set_point_rotation(int32_t index, const quaternion& rotation, void*)
{
    point(index).value.rotation = rotation;
    refresh_motion();
}

quaternion& motion_interface::get_point_rotation(int32_t index, quaternion& out, void*)
{
    out = point(index).value.rotation;
    return out;
}

void motion_interface::set_default_rotation(const quaternion& rotation, void*)
{
    part_->joint.rest_value.rotation = rotation;
    limits_changed();
}

quaternion& motion_interface::get_default_rotation(quaternion& out, void*)
{
    out = part_->joint.rest_value.rotation;
    return out;
}

void motion_interface::set_offset(const vec3& offset, void*)
{
    part_->joint.value.offset = offset;
    joint_state_changed();
}

vec3& motion_interface::get_offset(vec3& out, void*)
{
    // Reads the renderer's copy on a rendering thread, as get_rotation does.
    out = state_for_thread(part_->joint).offset;
    return out;
}

void motion_interface::set_point_offset(int32_t index, const vec3& offset, void*)
{
    point(index).value.offset = offset;
    refresh_motion();
}

vec3& motion_interface::get_point_offset(int32_t index, vec3& out, void*)
{
    out = point(index).value.offset;
    return out;
}

void motion_interface::set_default_offset(const vec3& offset, void*)
{
    // Rest offsets, like the other defaults, only notify through limits_changed.
    part_->joint.rest_value.offset = offset;
    limits_changed();
}

vec3& motion_interface::get_default_offset(vec3& out, void*)
{
    out = part_->joint.rest_value.offset;
    return out;
}

void motion_interface::begin_update(void*)
{
    // Every begin_update needs a matching end_update, or refresh_motion's recompute stays deferred
    // until destroy.
    ++update_depth_;
}

void motion_interface::end_update(void*)
{
    // Extra calls at depth zero are ignored. For begin, begin, set_point_value, end, end: the
    // first end leaves depth 1 and the second reaches 0 and runs bring_up_to_date.
    if (update_depth_ <= 0)
        return;
    if (--update_depth_ == 0)
        bring_up_to_date();
}

motion_point_interface* motion_interface::new_motion_point_interface(int32_t index, void*)
{
    // The index is not checked here; the new point interface is handed this interface and returned
    // with one reference added.
    return handed_out(new motion_point_interface(this, index));
}

void motion_interface::set_sequence_mode(bool on, void*)
{
    figure_class* figure = part_->figure;
    if (!on) {
        leave_sequence(figure);
        return;
    }
    // On entering, the root's joint states are stored before the flag is set and the frame is
    // posed, so leave_sequence can restore them. If the figure is already in sequence mode, only
    // set_modified runs.
    if (figure && !figure->settings.current_frame_is_good) {
        part_class* root = figure->root_part.get();
        if (root)
            root->store_joint_states();
        figure->settings.current_frame_is_good = 1;
        if (root)
            root->set_joint_states_at(figure->settings.current_frame);
        refresh_motion_rows(nullptr, part_);
    }
    set_modified();
}

bool motion_interface::get_sequence_mode(void*)
{
    return part_->figure && part_->figure->settings.current_frame_is_good != 0;
}

void motion_interface::add_motion_group(const char* name, void*)
{
    // A null name throws error 414.
    if (name == nullptr)
        throw zolve_error(414, here, __LINE__);
    motion_window.add_group(part_->figure, name);
}

int32_t motion_interface::select_motion_group(int32_t group, void*)
{
    // Returns -1 when the motion window's hook is not installed.
    if (!motion_window.select_group.installed())
        return -1;
    return motion_window.select_group(part_->figure, group);
}

void motion_interface::set_auto_key(bool on, void*)
{
    // Without a figure the call does nothing at all.
    if (figure_class* figure = part_->figure) {
        figure->settings.auto_keying = on ? 1 : 0;
        notify_motion_point_changed(figure);
    }
}

bool motion_interface::get_auto_key(void*)
{
    return part_->figure && part_->figure->settings.auto_keying != 0;
}

int32_t motion_interface::get_interpolation_type(void*)
{
    return motion().interpolation_type;
}

void motion_interface::set_interpolation_type(int32_t type, void*)
{
    // Only types 0 and 1 are accepted; anything else throws error 414. This path does not mark the
    // part modified.
    if (type != 0 && type != 1)
        throw zolve_error(414, here, __LINE__);
    // The motion window's command would act on the part it shows; a plug-in
    // means this one.
    motion().interpolation_type = type;
    motion().update_interpolation();
    if (in_sequence_mode(part_->figure))
        part_->set_joint_states_at(part_->figure->settings.current_frame);
    refresh_motion_rows(nullptr, part_);
    record_motion_interpolation_type(type);
}

int32_t motion_interface::get_number_of_keyframes(void*)
{
    figure_class* figure = part_->figure;
    if (!figure)
        return 0;
    // Counts the figure's keyframes owned by this part. This can differ from get_number_of_points,
    // because unkeyed motion points are not in the figure's list.
    int32_t count = 0;
    const keyframe_list_class& list = figure->keyframes;
    for (int32_t i = 0; i < list.count(); ++i)
        if (list.keyframes.unchecked(i)->owner == part_)
            ++count;
    return count;
}

vec3& motion_interface::get_axis_begin(vec3& out, void*)
{
    // The joint axis runs from points[0] to points[1].
    out = part_->joint.points[0];
    return out;
}

float motion_interface::get_axis_end_x(void*)
{
    // Returns only the x component of the axis end.
    return part_->joint.points[1].x;
}

vec3& motion_interface::get_axis_end(vec3& out, void*)
{
    out = part_->joint.points[1];
    return out;
}

// Positions 274 through 404 are each placeholders that throw error 940 through reserved_position.
void motion_interface::reserved_274(void*)
{
    reserved_position();
}

void motion_interface::reserved_275(void*)
{
    reserved_position();
}

void motion_interface::reserved_276(void*)
{
    reserved_position();
}

void motion_interface::reserved_277(void*)
{
    reserved_position();
}

void motion_interface::reserved_278(void*)
{
    reserved_position();
}

void motion_interface::reserved_279(void*)
{
    reserved_position();
}

void motion_interface::reserved_280(void*)
{
    reserved_position();
}

void motion_interface::reserved_281(void*)
{
    reserved_position();
}

void motion_interface::reserved_282(void*)
{
    reserved_position();
}

void motion_interface::reserved_283(void*)
{
    reserved_position();
}

void motion_interface::reserved_284(void*)
{
    reserved_position();
}

void motion_interface::reserved_285(void*)
{
    reserved_position();
}

void motion_interface::reserved_286(void*)
{
    reserved_position();
}

void motion_interface::reserved_287(void*)
{
    reserved_position();
}

void motion_interface::reserved_288(void*)
{
    reserved_position();
}

void motion_interface::reserved_289(void*)
{
    reserved_position();
}

void motion_interface::reserved_290(void*)
{
    reserved_position();
}

void motion_interface::reserved_291(void*)
{
    reserved_position();
}

void motion_interface::reserved_292(void*)
{
    reserved_position();
}

void motion_interface::reserved_293(void*)
{
    reserved_position();
}

void motion_interface::reserved_294(void*)
{
    reserved_position();
}

void motion_interface::reserved_295(void*)
{
    reserved_position();
}

void motion_interface::reserved_296(void*)
{
    reserved_position();
}

void motion_interface::reserved_297(void*)
{
    reserved_position();
}

void motion_interface::reserved_298(void*)
{
    reserved_position();
}

void motion_interface::reserved_299(void*)
{
    reserved_position();
}

void motion_interface::reserved_300(void*)
{
    reserved_position();
}

void motion_interface::reserved_301(void*)
{
    reserved_position();
}

void motion_interface::reserved_302(void*)
{
    reserved_position();
}

void motion_interface::reserved_303(void*)
{
    reserved_position();
}

void motion_interface::reserved_304(void*)
{
    reserved_position();
}

void motion_interface::reserved_305(void*)
{
    reserved_position();
}

void motion_interface::reserved_306(void*)
{
    reserved_position();
}

void motion_interface::reserved_307(void*)
{
    reserved_position();
}

void motion_interface::reserved_308(void*)
{
    reserved_position();
}

void motion_interface::reserved_309(void*)
{
    reserved_position();
}

void motion_interface::reserved_310(void*)
{
    reserved_position();
}

void motion_interface::reserved_311(void*)
{
    reserved_position();
}

void motion_interface::reserved_312(void*)
{
    reserved_position();
}

void motion_interface::reserved_313(void*)
{
    reserved_position();
}

void motion_interface::reserved_314(void*)
{
    reserved_position();
}

void motion_interface::reserved_315(void*)
{
    reserved_position();
}

void motion_interface::reserved_316(void*)
{
    reserved_position();
}

void motion_interface::reserved_317(void*)
{
    reserved_position();
}

void motion_interface::reserved_318(void*)
{
    reserved_position();
}

void motion_interface::reserved_319(void*)
{
    reserved_position();
}

void motion_interface::reserved_320(void*)
{
    reserved_position();
}

void motion_interface::reserved_321(void*)
{
    reserved_position();
}

void motion_interface::reserved_322(void*)
{
    reserved_position();
}

void motion_interface::reserved_323(void*)
{
    reserved_position();
}

void motion_interface::reserved_324(void*)
{
    reserved_position();
}

void motion_interface::reserved_325(void*)
{
    reserved_position();
}

void motion_interface::reserved_326(void*)
{
    reserved_position();
}

void motion_interface::reserved_327(void*)
{
    reserved_position();
}

void motion_interface::reserved_328(void*)
{
    reserved_position();
}

// Like its neighbours, slot 329 only throws.
void motion_interface::reserved_329(void*)
{
    reserved_position();
}

void motion_interface::reserved_330(void*)
{
    reserved_position();
}

void motion_interface::reserved_331(void*)
{
    reserved_position();
}

void motion_interface::reserved_332(void*)
{
    reserved_position();
}

void motion_interface::reserved_333(void*)
{
    reserved_position();
}

void motion_interface::reserved_334(void*)
{
    reserved_position();
}

void motion_interface::reserved_335(void*)
{
    reserved_position();
}

void motion_interface::reserved_336(void*)
{
    reserved_position();
}

void motion_interface::reserved_337(void*)
{
    reserved_position();
}

void motion_interface::reserved_338(void*)
{
    reserved_position();
}

void motion_interface::reserved_339(void*)
{
    reserved_position();
}

void motion_interface::reserved_340(void*)
{
    reserved_position();
}

void motion_interface::reserved_341(void*)
{
    reserved_position();
}

void motion_interface::reserved_342(void*)
{
    reserved_position();
}

void motion_interface::reserved_343(void*)
{
    reserved_position();
}

void motion_interface::reserved_344(void*)
{
    reserved_position();
}

void motion_interface::reserved_345(void*)
{
    reserved_position();
}

void motion_interface::reserved_346(void*)
{
    reserved_position();
}

void motion_interface::reserved_347(void*)
{
    reserved_position();
}

void motion_interface::reserved_348(void*)
{
    reserved_position();
}

void motion_interface::reserved_349(void*)
{
    reserved_position();
}

void motion_interface::reserved_350(void*)
{
    reserved_position();
}

void motion_interface::reserved_351(void*)
{
    reserved_position();
}

void motion_interface::reserved_352(void*)
{
    reserved_position();
}

void motion_interface::reserved_353(void*)
{
    reserved_position();
}

void motion_interface::reserved_354(void*)
{
    reserved_position();
}

void motion_interface::reserved_355(void*)
{
    reserved_position();
}

void motion_interface::reserved_356(void*)
{
    reserved_position();
}

void motion_interface::reserved_357(void*)
{
    reserved_position();
}

void motion_interface::reserved_358(void*)
{
    reserved_position();
}

void motion_interface::reserved_359(void*)
{
    reserved_position();
}

void motion_interface::reserved_360(void*)
{
    reserved_position();
}

void motion_interface::reserved_361(void*)
{
    reserved_position();
}

void motion_interface::reserved_362(void*)
{
    reserved_position();
}

void motion_interface::reserved_363(void*)
{
    reserved_position();
}

void motion_interface::reserved_364(void*)
{
    reserved_position();
}

void motion_interface::reserved_365(void*)
{
    reserved_position();
}

void motion_interface::reserved_366(void*)
{
    reserved_position();
}

void motion_interface::reserved_367(void*)
{
    reserved_position();
}

void motion_interface::reserved_368(void*)
{
    reserved_position();
}

void motion_interface::reserved_369(void*)
{
    reserved_position();
}

void motion_interface::reserved_370(void*)
{
    reserved_position();
}

void motion_interface::reserved_371(void*)
{
    reserved_position();
}

void motion_interface::reserved_372(void*)
{
    reserved_position();
}

void motion_interface::reserved_373(void*)
{
    reserved_position();
}

void motion_interface::reserved_374(void*)
{
    reserved_position();
}

void motion_interface::reserved_375(void*)
{
    reserved_position();
}

void motion_interface::reserved_376(void*)
{
    reserved_position();
}

void motion_interface::reserved_377(void*)
{
    reserved_position();
}

void motion_interface::reserved_378(void*)
{
    reserved_position();
}

void motion_interface::reserved_379(void*)
{
    reserved_position();
}

void motion_interface::reserved_380(void*)
{
    reserved_position();
}

void motion_interface::reserved_381(void*)
{
    reserved_position();
}

void motion_interface::reserved_382(void*)
{
    reserved_position();
}

void motion_interface::reserved_383(void*)
{
    reserved_position();
}

void motion_interface::reserved_384(void*)
{
    reserved_position();
}

void motion_interface::reserved_385(void*)
{
    reserved_position();
}

void motion_interface::reserved_386(void*)
{
    reserved_position();
}

void motion_interface::reserved_387(void*)
{
    reserved_position();
}

void motion_interface::reserved_388(void*)
{
    reserved_position();
}

void motion_interface::reserved_389(void*)
{
    reserved_position();
}

void motion_interface::reserved_390(void*)
{
    reserved_position();
}

void motion_interface::reserved_391(void*)
{
    reserved_position();
}

void motion_interface::reserved_392(void*)
{
    reserved_position();
}

void motion_interface::reserved_393(void*)
{
    reserved_position();
}

void motion_interface::reserved_394(void*)
{
    reserved_position();
}

void motion_interface::reserved_395(void*)
{
    reserved_position();
}

void motion_interface::reserved_396(void*)
{
    reserved_position();
}

void motion_interface::reserved_397(void*)
{
    reserved_position();
}

void motion_interface::reserved_398(void*)
{
    reserved_position();
}

void motion_interface::reserved_399(void*)
{
    reserved_position();
}

void motion_interface::reserved_400(void*)
{
    reserved_position();
}

void motion_interface::reserved_401(void*)
{
    reserved_position();
}

void motion_interface::reserved_402(void*)
{
    reserved_position();
}

void motion_interface::reserved_403(void*)
{
    reserved_position();
}

// Slot 404, the last one defined here, throws like the rest.
void motion_interface::reserved_404(void*)
{
    reserved_position();
}
