/*
 * Keeps a figure's undo history as a list of steps of actions, where position counts the steps now
 * applied. Undo moves position back, redo moves it forward, and opening a step after an undo drops
 * the steps that could have been redone. Each record_ method passes record_action a lambda that
 * builds one action, while record_modify_joints opens its step, reads the clear generation, builds
 * and appends by itself. Suspension is counted per thread and per manager in a thread-local list,
 * and a clear asked for off the main thread waits for the next undo, redo or step opening on the
 * main thread.
 */
#include "scene/undo/undo_manager_class.h"

#include <memory>
#include <utility>
#include <vector>

#include "foundation/ktthread_class.h"

#include "scene/child_position.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/shape_specifier.h"
#include "scene/texture_class.h"
#include "scene/interface_layer_hooks.h"
#include "scene/undo/action_copy_class.h"
#include "scene/undo/action_create_master_surface_part_class.h"
#include "scene/undo/action_create_shape_class.h"
#include "scene/undo/action_merge_shape_class.h"
#include "scene/undo/action_modify_joints_class.h"
#include "scene/undo/action_relocate_class.h"
#include "scene/undo/action_remove_class.h"
#include "scene/undo/action_wrap_class.h"
#include "scene/undo/control_point_actions.h"
#include "scene/undo/conversion_actions.h"
#include "scene/undo/cut_actions.h"
#include "scene/undo/line_drawing_actions.h"
#include "scene/undo/motion_actions.h"
#include "scene/undo/settings_actions.h"
#include "scene/undo/transformation_actions.h"
#include "scene/undo/tree_edit_actions.h"

namespace {

// Suspending guards per thread and manager: a guard that a plug-in notice
// takes on the renderer thread must not swallow the user's edits.
struct thread_suspension {
    // The manager whose suspension this entry counts; it is only compared here.
    const undo_manager_class* manager;
    // The nesting depth of this thread's suspending guards for that manager; the entry is removed
    // once it reaches 0.
    int32_t count;
};
// Each thread has its own list, so a suspension counts only on the thread whose guard took it.
thread_local list_template<thread_suspension> suspensions_of_thread;

}  // namespace

undo_manager_class::~undo_manager_class()
{
    clear();
}

// This only sets the flag, and the next open_step does the work. Returning the manager lets a call
// chain on.
undo_manager_class& undo_manager_class::start_new_step(bool start)
{
    // The flag belongs to the thread that records; an edit under this
    // thread's suspension records nothing anyway.
    if (start && !suspended_here())
        new_step_pending = true;
    return *this;
}

// add_suspension makes at most one entry per manager in a thread's list, so the first match
// decides.
bool undo_manager_class::suspended_here() const
{
    for (int32_t i = 0; i < suspensions_of_thread.count; ++i)
        if (suspensions_of_thread.unchecked(i).manager == this)
            return suspensions_of_thread.unchecked(i).count > 0;
    return false;
}

// Adds change to this manager's count on the current thread. A count that falls to 0 or below
// drops its entry, and an emptied list frees its buffer. A negative change with no entry is
// ignored, and a positive one creates the entry.
void undo_manager_class::add_suspension(int32_t change)
{
    list_template<thread_suspension>& list = suspensions_of_thread;
    for (int32_t i = 0; i < list.count; ++i) {
        if (list.unchecked(i).manager == this) {
            list.unchecked(i).count += change;
            if (list.unchecked(i).count <= 0)
                list.remove_at(i);
            if (list.count == 0)
                list.free_buffer();
            return;
        }
    }
    if (change > 0)
        list.append(thread_suspension{this, change});
}

void undo_manager_class::run_requested_clear()
{
    // A clear from another thread could race the main thread's recording, so other threads leave
    // the request standing.
    if (off_main_thread())
        return;
    // The load keeps the common case cheap, and the exchange resets the request so that it is
    // served once.
    if (clear_requested.load(std::memory_order_acquire) && clear_requested.exchange(false))
        clear();
}

void undo_manager_class::remove_last_step()
{
    steps.remove_last();
}

void undo_manager_class::roll_back_to_mark()
{
    // Drops the steps from index mark onward: with 5 steps and mark 3, two steps go. position then
    // equals the count that is kept.
    while (steps.count > mark && steps.count > 0)
        remove_last_step();
    mark = -1;
    position = steps.count;
}

void undo_manager_class::drop_empty_step()
{
    // Under this thread's suspension nothing was recorded, so only the attempt is noted, which
    // makes the suspending guard clear the history when it ends.
    if (suspended_here()) {
        changed_while_suspended = true;
        return;
    }
    // Nothing to drop in an empty history.
    if (steps.count == 0)
        return;
    // A step that was opened but got no action is removed, and position moves back one so that it
    // stays within the shorter list.
    if (steps.last().count() == 0) {
        remove_last_step();
        if (position > 0)
            --position;
    }
}

void undo_manager_class::clear()
{
    while (steps.count > 0)
        remove_last_step();
    steps.free_buffer();
    position = 0;
    // The generation lets append_action see that a clear happened while an action was being built.
    ++clear_generation_;
}

void undo_manager_class::open_step()
{
    run_requested_clear();
    if (figure)
        figure->set_modified(false);
    if (suspended_here()) {
        changed_while_suspended = true;
        return;
    }
    // When no new step was asked for, recording at the end of the history joins the last step, but
    // recording after an undo must start a new step.
    if (!new_step_pending) {
        if (position >= steps.count)
            return;
        new_step_pending = true;
    }
    new_step_pending = false;
    // Steps that could still be redone are dropped once a new step opens.
    while (steps.count > position)
        remove_last_step();
    // While a mark is set the oldest steps are kept, so that a roll back to the mark still finds
    // its steps by index. Otherwise the list is cut to max_steps - 1 before the append: with
    // max_steps 20 and 20 steps, the oldest goes and the count ends at 20 again, and position
    // moves down with each removal.
    if (mark == -1) {
        while (steps.count > max_steps - 1) {
            steps.remove_at(0);
            --position;
        }
    }
    steps.append(undo_step_class(figure));
    position = steps.count;
}

void undo_manager_class::undo()
{
    run_requested_clear();
    // At position 0 there is nothing to undo. Undo applies the step before position and leaves
    // position on it, so a redo reruns that same step.
    if (position < 1)
        return;
    --position;
    steps[position].undo();
    if (figure)
        figure->set_modified(false);
}

void undo_manager_class::redo()
{
    run_requested_clear();
    // When position equals the step count, nothing undone is left to redo.
    if (position >= steps.count)
        return;
    steps[position].redo();
    ++position;
    if (figure)
        figure->set_modified(false);
}

bool undo_manager_class::begin_record()
{
    run_requested_clear();
    // false tells the caller that nothing will be recorded; the attempt is still noted for the
    // suspending guard.
    if (suspended_here()) {
        changed_while_suspended = true;
        return false;
    }
    open_step();
    return true;
}

void undo_manager_class::append_action(undo_action_class* action, uint32_t clears_before)
{
    // clears_before is the generation taken before the action was built. A different generation,
    // or an empty list, means the step opened for the action is gone.
    if (clear_generation_ != clears_before || steps.count == 0) {
        // The history went while the action was built (a notice's suspending
        // guard): without a step of its own it would join an unrelated one.
        try {
            new_step_pending = true;
            open_step();
        } catch (...) {
            // The action is owned from the moment of the call: if opening the step throws, the
            // action is deleted here and the error goes on.
            delete action;
            throw;
        }
    }
    steps.last().append(action);
}

void undo_manager_class::record_delete_keyframe(int32_t index)
{
    record_action([&] { return new action_delete_keyframe_class(figure, index); });
}

void undo_manager_class::record_duplicate_keyframe(int32_t index)
{
    record_action([&] { return new action_duplicate_keyframe_class(figure, index); });
}

void undo_manager_class::record_create_shape(shape_class* shape, bool select)
{
    // The action is built before shape_added_hook runs, so it captures the shape before the hook
    // does its work. The unique_ptr frees the action if the hook throws.
    record_action([&] {
        auto action = std::make_unique<action_create_shape_class>(figure, shape, saved_selection, select);
        shape_added_hook(figure, shape);
        return action.release();
    });
}

void undo_manager_class::record_create_shapes(const list_template<shape_class*>& shapes, bool select)
{
    // The paths are worked out before any action runs a notice that could relink a ring.
    child_index_table indices;
    // One child index table serves every path, and all the paths exist before the first action is
    // built.
    std::vector<shape_specifier> paths;
    paths.reserve(static_cast<size_t>(shapes.count));
    for (shape_class* shape : shapes)
        paths.push_back(shape_specifier::from_shape(shape, indices));
    // Undo runs the actions backwards: only the last one, undone while every
    // shape of the step is still there, finds the saved selection by its paths.
    for (int32_t i = 0; i < shapes.count; ++i) {
        shape_class* shape = shapes[i];
        const shape_list* saved = i + 1 == shapes.count ? &saved_selection : nullptr;
        record_action([&] {
            // Each action takes its path by move; paths is not read again after this.
            auto action = std::make_unique<action_create_shape_class>(
                figure, shape, std::move(paths[static_cast<size_t>(i)]), saved, select);
            shape_added_hook(figure, shape);
            return action.release();
        });
    }
}

void undo_manager_class::record_remove(shape_class* shape)
{
    // The action is built before shape_removed_hook runs, so it captures the shape before the hook
    // does its work. The unique_ptr frees the action if the hook throws.
    record_action([&] {
        auto action = std::make_unique<action_remove_class>(figure, shape, saved_selection);
        shape_removed_hook(figure, shape);
        return action.release();
    });
}

void undo_manager_class::record_remove_all()
{
    record_action([&] {
        auto action = std::make_unique<action_remove_all_class>(figure);
        // The whole tree is reported to the hook through the root part.
        shape_removed_hook(figure, figure->root_part.get());
        return action.release();
    });
}

void undo_manager_class::record_create_master_surface_part(part_class* part, bool select)
{
    record_action(
        [&] { return new action_create_master_surface_part_class(figure, part, saved_selection, select); });
}

void undo_manager_class::record_merge_shape(shape_class* shape, shape_class* target)
{
    record_action([&] { return new action_merge_shape_class(figure, shape, target, saved_selection); });
}

void undo_manager_class::record_copy(const shape_specifier_list& sources, const mat4& matrix, int32_t master_index)
{
    record_action([&] { return new action_copy_class(figure, sources, matrix, master_index); });
}

void undo_manager_class::record_relocate(const shape_specifier& old_path, shape_class* shape)
{
    record_action([&] { return new action_relocate_class(figure, old_path, shape); });
}

void undo_manager_class::record_wrap(part_class* part)
{
    record_action([&] { return new action_wrap_class(figure, part, saved_selection); });
}

void undo_manager_class::record_release_surface(shape_class* shape)
{
    record_action([&] { return new surface_release_action(shape); });
}

void undo_manager_class::record_detach_keyframe(int32_t index)
{
    record_action([&] { return new action_detach_keyframe_class(figure, index); });
}

void undo_manager_class::record_create_keyframe(part_class* owner, float time)
{
    record_action([&] { return new action_create_keyframe_class(figure, owner, time); });
}

void undo_manager_class::record_shift_keyframes(const list_template<int32_t>& indices, float amount)
{
    record_action([&] { return new action_shift_keyframes_class(figure, indices, amount); });
}

void undo_manager_class::record_create_motion_point(part_class* part, const motion_point_class& point, int32_t index,
                                                    int32_t keyframe_index)
{
    record_action([&] { return new action_create_motion_point_class(figure, part, point, index, keyframe_index); });
}

void undo_manager_class::record_set_motion_point_value(part_class* part, int32_t index, const joint_value& old_value,
                                                       const joint_value& new_value)
{
    record_action([&] { return new action_set_motion_point_value_class(figure, part, index, old_value, new_value); });
}

void undo_manager_class::record_delete_motion_point(part_class* part, int32_t index, const motion_point_class& point)
{
    record_action([&] { return new action_delete_motion_point_class(figure, part, index, point); });
}

void undo_manager_class::record_move(const mat4& matrix)
{
    // Must be recorded before the selection is transformed, because the action copies each
    // selected shape's geometry into a saver when it is built.
    record_action([&] { return new action_move_class(figure, matrix, saved_selection, figure->selection); });
}

void undo_manager_class::record_move_shape(const mat4& matrix, shape_class* shape)
{
    // The same action for a single shape, wrapped in a one-item list.
    record_action(
        [&] { return new action_move_class(figure, matrix, saved_selection, shape_list::from_shape(shape)); });
}

void undo_manager_class::record_offset(part_class* part, const vec3& previous)
{
    record_action([&] { return new action_offset_class(figure, part, previous); });
}

void undo_manager_class::record_solid(const shape_modification_class* old_sweep, shape_class* shape)
{
    record_action([&] { return new action_solid_class(figure, old_sweep, shape); });
}

void undo_manager_class::record_convert_to_surface(shape_class* shape)
{
    record_action([&] { return new action_convert_to_surface_class(figure, shape); });
}

void undo_manager_class::record_convert_to_polygons(shape_class* shape)
{
    record_action([&] { return new action_convert_to_polygons_class(figure, shape); });
}

void undo_manager_class::record_convert_to_polygonmesh(intptr_t lateral, int32_t longitudinal, uint8_t alternate,
                                                       part_class* part)
{
    record_action(
        [&] { return new action_convert_to_polygonmesh_class(figure, part, lateral, longitudinal, alternate); });
}

void undo_manager_class::record_continue_line_object(const control_point_class& point, const vec3& cursor_before)
{
    record_action([&] { return new action_continue_line_object_class(figure, point, cursor_before); });
}

void undo_manager_class::record_modify_last_point(const vec3& cursor_before, const control_point_class& old_point,
                                                  const control_point_class& new_point)
{
    record_action([&] { return new action_modify_last_point_class(figure, cursor_before, old_point, new_point); });
}

void undo_manager_class::record_modify_control_points(const shape_list& shapes, const memory_stream_class& before,
                                                      bool flag)
{
    record_action([&] { return new action_modify_control_points_class(figure, shapes, before, flag); });
}

// Of the two overloads, this one moves the before stream into the action, and the other copies it.
void undo_manager_class::record_modify_control_points(const shape_list& shapes, memory_stream_class&& before,
                                                      bool flag)
{
    record_action(
        [&] { return new action_modify_control_points_class(figure, shapes, std::move(before), flag); });
}

void undo_manager_class::record_delete_active_control_points()
{
    record_action([&] { return new action_delete_active_control_points_class(figure); });
}

void undo_manager_class::record_append_control_points(line_class* line, const control_point_list& appended)
{
    record_action([&] { return new action_append_control_points_class(line, appended); });
}

void undo_manager_class::record_replace_control_points(const control_point_list& old_points, line_class* line)
{
    // Index -1 goes with the full old list, while the single-point variant below passes its index
    // and one saved point.
    record_action(
        [&] { return new action_replace_control_points_class(figure, line, -1, point_data_of(old_points)); });
}

void undo_manager_class::record_replace_control_point(line_class* line, int32_t index,
                                                      const control_point_class& old_point)
{
    record_action([&] {
        return new action_replace_control_points_class(figure, line, index, {control_point_data::of(old_point)});
    });
}

void undo_manager_class::record_replace_surface(const std::vector<control_point_data>& old, part_class* part)
{
    record_action([&] { return new action_replace_control_points_class(figure, part, -1, old); });
}

void undo_manager_class::record_switch_surface(part_class* part)
{
    record_action([&] { return new action_switch_surface_class(figure, part); });
}

void undo_manager_class::record_reverse_points(shape_class* shape)
{
    record_action([&] { return new action_reverse_points_class(figure, shape); });
}

void undo_manager_class::record_scissors_line(line_class* line, int32_t a, float t,
                                              const control_point_class& before_a,
                                              const control_point_class& before_b)
{
    // The single points from before the cut are wrapped in lists, so lines and surfaces share
    // action_scissors_class.
    record_action([&] {
        control_point_list first, second;
        first.append(before_a);
        second.append(before_b);
        return new action_scissors_class(figure, line, a, t, first, second);
    });
}

void undo_manager_class::record_scissors_surface(part_class* part, int32_t a, float t,
                                                 const control_point_list& before_a,
                                                 const control_point_list& before_b)
{
    record_action([&] { return new action_scissors_class(figure, part, a, t, before_a, before_b); });
}

void undo_manager_class::record_scissors_polygonmesh(polygon_mesh_class* mesh, int32_t a, int32_t b, float t)
{
    record_action([&] { return new action_scissors_polygonmesh_class(figure, mesh, a, b, t); });
}

void undo_manager_class::record_append_vertex(polygon_mesh_class* mesh)
{
    record_action([&] { return new action_append_vertex_class(figure, mesh); });
}

void undo_manager_class::record_do_bevel(bool round, float radius, control_point_list previous,
                                         control_point_list points, control_point_list next, line_class* line)
{
    // The three lists arrive by value and are moved on into the action without a further copy.
    record_action([&] {
        return new action_do_bevel_class(figure, line, round, radius, std::move(previous), std::move(points),
                                         std::move(next));
    });
}

void undo_manager_class::record_replace_faces_edges(const list_template<polygon_mesh_face>& old_faces,
                                                    const list_template<mesh_edge>& old_edges,
                                                    polygon_mesh_class* mesh)
{
    record_action([&] { return new action_replace_faces_edges_class(figure, mesh, old_faces, old_edges); });
}

void undo_manager_class::record_replace_line_object_info(shape_class* shape)
{
    record_action([&] { return new action_replace_line_object_info_class(figure, shape); });
}

void undo_manager_class::record_replace_modified_polygon_info(shape_class* shape)
{
    record_action([&] { return new action_replace_modified_polygon_info_class(figure, shape); });
}

void undo_manager_class::record_replace_part_info(shape_class* shape)
{
    record_action([&] { return new action_replace_part_info_class(figure, shape); });
}

void undo_manager_class::record_replace_polygonmesh_info(shape_class* shape)
{
    record_action([&] { return new action_replace_polygonmesh_info_class(figure, shape); });
}

void undo_manager_class::record_replace_light_info(shape_class* shape)
{
    record_action([&] { return new action_replace_light_info_class(figure, shape); });
}

void undo_manager_class::record_replace_sphere_info(shape_class* shape)
{
    record_action([&] { return new action_replace_sphere_info_class(figure, shape); });
}

void undo_manager_class::record_replace_disk_info(shape_class* shape)
{
    record_action([&] { return new action_replace_disk_info_class(figure, shape); });
}

void undo_manager_class::record_replace_modified_disk_info(shape_class* shape)
{
    record_action([&] { return new action_replace_modified_disk_info_class(figure, shape); });
}

void undo_manager_class::record_replace_name(shape_class* shape, const char* old_name, const char* new_name)
{
    record_action([&] { return new action_replace_name_class(figure, shape, old_name, new_name); });
}

void undo_manager_class::record_delete_texture(shape_class* shape)
{
    // Without a surface of its own nothing goes, and undo would have no record to read.
    if (!shape->surface)
        return;
    record_action([&] { return new action_delete_texture_class(figure, shape); });
}

void undo_manager_class::record_unlink_master_surface(shape_class* shape)
{
    // Undo would ask for master surface -1: a shape without a link has nothing to undo.
    if (shape->master_surface_index() < 0)
        return;
    record_action([&] { return new action_unlink_master_surface_class(figure, shape); });
}

void undo_manager_class::record_replace_mapping_picture(int32_t layer, offscreen_class* picture, shape_class* shape)
{
    // A shape without a surface is given a new one, with its default layers.
    const int32_t layers = shape->surface ? shape->surface->layers.count : texture_class::default_layer_count;
    // Layers count from 0. A shape with no surface accepts layers 0 up to default_layer_count - 1,
    // and any other value throws before an action is built.
    if (layer < 0 || layer >= layers)
        throw_index_error("undo_manager_class", __LINE__);
    record_action([&] { return new action_replace_mapping_picture_class(figure, shape, picture, layer); });
}

void undo_manager_class::record_replace_backdrop_picture(offscreen_class* picture)
{
    record_action([&] { return new action_replace_backdrop_picture_class(figure, picture); });
}

void undo_manager_class::record_replace_background_picture(int32_t group, int32_t entry, offscreen_class* picture)
{
    // group must be 0 or 1 and entry must lie from 0 up to layer_count - 1; anything out of range
    // throws an index error, with nothing recorded.
    if (group < 0 || group > 1 || entry < 0 || entry >= background_hemisphere::layer_count)
        throw_index_error("undo_manager_class", __LINE__);
    record_action([&] { return new action_replace_background_picture_class(figure, group, entry, picture); });
}

// Unlike the other recorders, this one opens the step itself and returns whether an action was
// added. false comes back under this thread's suspension, and also when merge lets a single-part
// edit join the last step.
bool undo_manager_class::record_modify_joints(const shape_list& parts, bool merge)
{
    run_requested_clear();
    if (suspended_here())
        return false;
    // A merge needs one part, a non-empty history and nothing undone; only then may the last step
    // already cover this part.
    if (merge && parts.count == 1 && steps.count > 0 && position == steps.count) {
        const undo_step_class& last = steps.last();
        if (last.actions.count == 1) {
            auto* joints = dynamic_cast<const action_modify_joints_class*>(last.actions.unchecked(0));
            // When the last step is one merging joints action that holds just this part, that
            // action stands for this edit too, and nothing new is recorded.
            if (joints != nullptr && joints->merge && joints->holds_only(parts.unchecked(0)))
                return false;
        }
    }
    open_step();
    // The generation is read after open_step and before the action is built, so a clear during the
    // build makes append_action open a fresh step.
    const uint32_t clears = clear_generation_;
    append_action(new action_modify_joints_class(figure, parts, merge), clears);
    return true;
}
