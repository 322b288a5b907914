#pragma once
// A figure's undo history: steps of actions, oldest first, with the position
// that separates what can be undone from what can be redone.

#include <atomic>
#include <cstdint>
#include <vector>

#include "foundation/list_template.h"
#include "scene/shape_list.h"
#include "scene/undo/undo_step_class.h"

class figure_class;
class part_class;
class shape_class;
class control_point_class;
class control_point_list;
class line_class;
class motion_point_class;
class offscreen_class;
struct joint_value;
class memory_stream_class;
class polygon_mesh_class;
struct control_point_data;
struct mesh_edge;
struct polygon_mesh_face;
struct vec3;
class shape_modification_class;
class shape_specifier;
class shape_specifier_list;
struct mat4;
class undo_action_class;

class undo_manager_class {
public:
    // Live undo lock guards that suspend recording on this manager, on every
    // thread; a record looks only at its own thread's (suspended_here).
    int32_t suspend_count = 0;
    bool changed_while_suspended = false;
    bool undo_enabled = true;
    bool new_step_pending = true;
    shape_list saved_selection;  // the selection before the current operation
    list_template<undo_step_class> steps;
    int32_t position = 0;  // steps below it can be undone, at and above it redone
    int32_t mark = -1;
    figure_class* figure;
    // Set by a suspending guard that ended off the user-interface thread after
    // a change was attempted: that thread clears the history before its next
    // record, undo or redo, or at its next idle tick.
    std::atomic<bool> clear_requested{false};

    explicit undo_manager_class(figure_class* owner) : figure(owner) {}
    undo_manager_class(const undo_manager_class&) = delete;
    undo_manager_class& operator=(const undo_manager_class&) = delete;
    ~undo_manager_class();

    static constexpr int32_t max_steps = 10;

    int32_t step_count() const { return steps.count; }
    // With true the next recorded action opens a new step; gives the manager
    // so that callers chain a record operation on it.
    undo_manager_class& start_new_step(bool start);
    bool can_undo() const { return position > 0 && undo_enabled; }
    bool can_redo() const { return position < steps.count; }
    void set_mark() { mark = position; }
    // Discards the steps above the mark without undoing them.
    void roll_back_to_mark();
    // Removes a last step that holds no action.
    void drop_empty_step();
    // Marks the document modified; when a new step is pending or redo steps
    // exist, drops the redo steps, trims the oldest (not under a mark) and
    // appends an empty step. While suspended it only notes the attempt.
    void open_step();
    // Edit > Undo and Redo: one whole step; the document is marked modified
    // only when a step was undone or redone.
    void undo();
    void redo();
    // Destroys every step, last first; the mark and the pending flag stay.
    void clear();
    // Whether a guard on the calling thread suspends recording here.
    bool suspended_here() const;
    // Runs a clear that a guard on another thread asked for (user-interface thread only).
    void run_requested_clear();

    // The one path of every record operation: while this thread suspends
    // recording only the attempt is noted and build never runs; otherwise the
    // step is opened, build makes the action and it joins the last step.
    template <typename Build> void record_action(Build&& build)
    {
        if (!begin_record())
            return;
        const uint32_t clears = clear_generation_;
        append_action(build(), clears);
    }

    // Key frames and motion points. Before the key frame at the index is
    // deleted; after its copy was appended; before it loses its owner.
    void record_delete_keyframe(int32_t index);
    void record_duplicate_keyframe(int32_t index);
    void record_detach_keyframe(int32_t index);
    // After the key frame was appended; after the key frames were shifted.
    void record_create_keyframe(part_class* owner, float time);
    void record_shift_keyframes(const list_template<int32_t>& indices, float amount);
    // After the point was inserted at index; with the change; before the point goes.
    void record_create_motion_point(part_class* part, const motion_point_class& point, int32_t index,
                                    int32_t keyframe_index);
    void record_set_motion_point_value(part_class* part, int32_t index, const joint_value& old_value,
                                       const joint_value& new_value);
    void record_delete_motion_point(part_class* part, int32_t index, const motion_point_class& point);
    // The tree edits. After a shape was linked (the select flag: redo selects it).
    void record_create_shape(shape_class* shape, bool select);
    // The same for each shape in turn, numbering each parent's children once;
    // one undo of them all restores the saved selection.
    void record_create_shapes(const list_template<shape_class*>& shapes, bool select);
    // Before the shape, or the whole tree (the root part was deleted), goes.
    void record_remove(shape_class* shape);
    void record_remove_all();
    // After the master-surface part was added as the root part's last child.
    void record_create_master_surface_part(part_class* part, bool select);
    // After the shape was added after target (paste, extrusion).
    void record_merge_shape(shape_class* shape, shape_class* target);
    // After the copies were made and selected: the sources' paths, the copies'
    // transformation, the master-surface part's index in a wrapped root part (else -1).
    void record_copy(const shape_specifier_list& sources, const mat4& matrix, int32_t master_index);
    // After the move: the shape's path before it, and the shape at its new place.
    void record_relocate(const shape_specifier& old_path, shape_class* shape);
    // After wrapping: the new part that now encloses the shape.
    void record_wrap(part_class* part);
    // A surface released.
    void record_release_surface(shape_class* shape);
    // Line drawing, after the change: a point placed at the end of the line
    // being drawn; its last point changed (the cursor where it was before).
    void record_continue_line_object(const control_point_class& point, const vec3& cursor_before);
    void record_modify_last_point(const vec3& cursor_before, const control_point_class& old_point,
                                  const control_point_class& new_point);
    // Points of existing shapes. After a drag: before holds save_points
    // (selected only) of each listed shape from before it.
    void record_modify_control_points(const shape_list& shapes, const memory_stream_class& before, bool flag);
    // The same taking before over (left empty when recorded).
    void record_modify_control_points(const shape_list& shapes, memory_stream_class&& before, bool flag);
    // Before the selected shapes' selected points are deleted.
    void record_delete_active_control_points();
    // After the change.
    void record_append_control_points(line_class* line, const control_point_list& appended);
    void record_replace_control_points(const control_point_list& old_points, line_class* line);
    void record_replace_control_point(line_class* line, int32_t index, const control_point_class& old_point);
    // old: the data of every point of the part's lines before, lines in child order.
    void record_replace_surface(const std::vector<control_point_data>& old, part_class* part);
    // Before switching the surface part's direction.
    void record_switch_surface(part_class* part);
    void record_reverse_points(shape_class* shape);
    // After a cut at segment a, t: the points a and a + 1 of each cut line before it.
    void record_scissors_line(line_class* line, int32_t a, float t, const control_point_class& before_a,
                              const control_point_class& before_b);
    void record_scissors_surface(part_class* part, int32_t a, float t, const control_point_list& before_a,
                                 const control_point_list& before_b);
    void record_scissors_polygonmesh(polygon_mesh_class* mesh, int32_t a, int32_t b, float t);
    // After a vertex and an edge to it were appended.
    void record_append_vertex(polygon_mesh_class* mesh);
    // After bevelling: the points of the line and its neighbours before (kept
    // as given: pass them moved where the caller has no further use).
    void record_do_bevel(bool round, float radius, control_point_list previous, control_point_list points,
                         control_point_list next, line_class* line);
    // After the mesh's faces were split: its faces and edges before.
    void record_replace_faces_edges(const list_template<polygon_mesh_face>& old_faces,
                                    const list_template<mesh_edge>& old_edges, polygon_mesh_class* mesh);
    // Before the figure's selection, or the one shape, is transformed by the
    // world-space matrix (the repeat command records after).
    void record_move(const mat4& matrix);
    void record_move_shape(const mat4& matrix, shape_class* shape);
    // After the part's joint offset changed from previous.
    void record_offset(part_class* part, const vec3& previous);
    // After the shape's sweep changed: its record before (null when it had none).
    void record_solid(const shape_modification_class* old_sweep, shape_class* shape);
    // Before the Convert command converts the shape: to a surface (lines,
    // spheres, disks), to polygons (polygon meshes), or a part to a polygon
    // mesh with the command's parameters (divisions and pseudo polygons for a
    // surface part, all 0 for a plain part).
    void record_convert_to_surface(shape_class* shape);
    void record_convert_to_polygons(shape_class* shape);
    void record_convert_to_polygonmesh(intptr_t lateral, int32_t longitudinal, uint8_t alternate, part_class* part);
    // Before a shape dialog writes its values: the fields it edits.
    void record_replace_line_object_info(shape_class* line);
    void record_replace_modified_polygon_info(shape_class* line);
    void record_replace_part_info(shape_class* part);
    void record_replace_polygonmesh_info(shape_class* mesh);
    void record_replace_light_info(shape_class* light);
    void record_replace_sphere_info(shape_class* sphere);
    void record_replace_disk_info(shape_class* disk);
    void record_replace_modified_disk_info(shape_class* disk);
    void record_replace_name(shape_class* shape, const char* old_name, const char* new_name);
    // Before the shape's own surface goes, or its link to a master surface
    // is cut (nothing for a shape that has no surface of its own, or no link).
    void record_delete_texture(shape_class* shape);
    void record_unlink_master_surface(shape_class* shape);
    // Before a picture is replaced by the new one (none allowed): the layer
    // at the index of the shape's surface, the backdrop's, and the entry of a
    // background half (group 0 upper, 1 lower). An index outside is 414.
    void record_replace_mapping_picture(int32_t layer, offscreen_class* picture, shape_class* shape);
    void record_replace_backdrop_picture(offscreen_class* picture);
    void record_replace_background_picture(int32_t group, int32_t entry, offscreen_class* picture);
    // Before the joint values of the parts change; true when an action was
    // recorded. While suspended nothing is noted. With merge, an edit of the
    // one joint that the last step (nothing to redo) alone holds, recorded
    // with merge too, joins it: the step keeps the values from before the run.
    bool record_modify_joints(const shape_list& parts, bool merge);

private:
    friend class undo_lock_class;

    void remove_last_step();
    // Steps 1 and 2 of recording: false when suspended (the attempt noted).
    bool begin_record();
    // Takes the action; a history cleared while it was built gets a new step.
    void append_action(undo_action_class* action, uint32_t clears_before);
    // The calling thread's suspending guards on this manager.
    void add_suspension(int32_t change);

    uint32_t clear_generation_ = 0;  // raised by every clear
};
