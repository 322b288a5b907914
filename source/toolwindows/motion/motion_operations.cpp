/*
 * Carries out the motion window's commands on a figure's joints, key points and motion groups.
 * Sequence mode lives in settings.current_frame_is_good: entering stores each joint's state and
 * poses the joints at the current frame, leaving restores the stored states. Edits to one part's
 * motion change a field and then go through refresh_motion, which rebuilds the interpolation and,
 * in sequence mode, re-evaluates the joint. Copy, paste, save and load all pass motion_list
 * snapshots, with copies held in one program-wide clipboard; most changes end by flagging the
 * motion window, which happens only for the active figure.
 */
#include "toolwindows/motion/motion_operations.h"

#include <algorithm>
#include <limits>

#include "files/motion_files.h"
#include "files/setting_file_commands.h"
#include "foundation/errors.h"
#include "foundation/undefined_value.h"
#include "platform/ask_name.h"
#include "platform/tool_window_table.h"
#include "scene/figure_class.h"
#include "scene/keyframe_class.h"
#include "scene/keyframe_list_class.h"
#include "scene/motion_evaluation.h"
#include "scene/motion_keying.h"
#include "scene/part_class.h"
#include "scene/shape_walk.h"
#include "scene/undo/undo_manager_class.h"

namespace {

// Children before their parent.
template <class Visit> void walk_children_first(shape_class* shape, Visit&& visit)
{
    if (!shape)
        return;
    std::vector<shape_class*> order;
    // The whole subtree is gathered first, then visited in reverse of walk_subtree's order.
    walk_subtree(shape, [&](shape_class* s) { order.push_back(s); });
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        visit(*it);
}

part_class* root_of(figure_class* figure)
{
    return figure ? figure->root_part.get() : nullptr;
}

// Only the parts the joint has are compared, the values just up to the shorter count, and floats
// exactly, so any rounding counts as a change.
bool differs(const joint_class& joint, const joint_value& a, const joint_value& b)
{
    if (joint.has_value()) {
        for (int32_t i = 0; i < a.value.count && i < b.value.count; ++i)
            if (a.value.values[i] != b.value.values[i])
                return true;
    }
    if (joint.has_offset() && (a.offset.x != b.offset.x || a.offset.y != b.offset.y || a.offset.z != b.offset.z))
        return true;
    if (joint.has_rotation() && (a.rotation.w != b.rotation.w || a.rotation.x != b.rotation.x ||
                                 a.rotation.y != b.rotation.y || a.rotation.z != b.rotation.z))
        return true;
    return false;
}

void redraw_figure(figure_class* figure)
{
    if (figure)
        figure->redraw();
}

}  // namespace

motion_list& motion_clipboard()
{
    static motion_list clipboard;
    return clipboard;
}

void flag_motion_window(figure_class* figure)
{
    // Other figures change silently; their window shows them when they become active.
    if (figure && figure == active_figure())
        flag_tool_window(motion_entry);
}

part_class* active_joint_part(figure_class* figure)
{
    if (!figure || figure->selection.count == 0)
        return nullptr;
    // Only the first selected shape counts; null when it is not a part or has no joint.
    part_class* part = as_part(figure->selection.unchecked(0));
    return part && part->has_joint() ? part : nullptr;
}

void mark_changed_joints(part_class* part, double time)
{
    // Each jointed part's flag is cleared and set again only when its current value differs from
    // its motion evaluated at the time; key_changed_joints keys exactly the flagged parts, so this
    // must run first.
    walk_children_first(part, [time](shape_class* shape) {
        part_class* p = as_part(shape);
        if (!p || !p->has_joint())
            return;
        p->joint.changed_since_key = 0;
        const joint_value at = evaluate_part_motion(static_cast<float>(time), p, true, false);
        if (differs(p->joint, p->joint.value, at))
            p->joint.changed_since_key = 1;
    });
}

void key_changed_joints(part_class* part, double time)
{
    // Taken before the walk; a null part visits nothing and flags nothing.
    figure_class* figure = part ? part->figure : nullptr;
    walk_children_first(part, [time](shape_class* shape) {
        part_class* p = as_part(shape);
        if (p && p->has_joint() && p->joint.changed_since_key)
            set_motion_point_at_time(p, time, 1);
    });
    flag_motion_window(figure);
}

void set_current_sequence_time(figure_class* figure, double time)
{
    if (!figure)
        return;
    // The time is stored in any mode, but the joints move and the figure redraws only in sequence
    // mode.
    figure->settings.current_frame = static_cast<float>(time);
    if (figure->settings.current_frame_is_good) {
        if (part_class* root = root_of(figure))
            root->set_joint_states_at(figure->settings.current_frame);
        redraw_figure(figure);
    }
    flag_motion_window(figure);
}

void apply_sequence_time(figure_class* figure)
{
    if (!figure)
        return;
    if (figure->settings.current_frame_is_good) {
        if (part_class* root = root_of(figure))
            root->set_joint_states_at(figure->settings.current_frame);
        redraw_figure(figure);
    }
    // Marks the figure modified through set_modified(false), whatever the mode.
    figure->set_modified(false);
}

void apply_current_time_to_joints(figure_class* figure)
{
    if (!figure)
        return;
    if (part_class* root = root_of(figure))
        root->set_joint_states_at(figure->settings.current_frame);
    flag_motion_window(figure);
    redraw_figure(figure);
}

void enter_sequence_mode(figure_class* figure)
{
    // Already in sequence mode it returns, so the states stored on entry are never overwritten by
    // timeline poses.
    if (!figure || figure->settings.current_frame_is_good)
        return;
    figure->settings.current_frame_is_good = 1;
    // Stored before the joints are posed at the current frame, so leave_sequence_mode can give
    // back the values the user had.
    if (part_class* root = root_of(figure))
        root->store_joint_states();
    apply_current_time_to_joints(figure);
}

void leave_sequence_mode(figure_class* figure)
{
    if (!figure || !figure->settings.current_frame_is_good)
        return;
    figure->settings.current_frame_is_good = 0;
    // Restoring throws away the poses taken from the timeline.
    if (part_class* root = root_of(figure))
        root->restore_joint_states();
    flag_motion_window(figure);
    redraw_figure(figure);
}

void enter_sequence_at(figure_class* figure, double time)
{
    if (!figure)
        return;
    // Stores the joint states only on first entry, for the same reason as enter_sequence_mode.
    if (!figure->settings.current_frame_is_good) {
        if (part_class* root = root_of(figure))
            root->store_joint_states();
        figure->settings.current_frame_is_good = 1;
    }
    figure->settings.current_frame = static_cast<float>(time);
    if (part_class* root = root_of(figure))
        root->set_joint_states_at(figure->settings.current_frame);
    flag_motion_window(figure);
    redraw_figure(figure);
}

void refresh_motion(part_class* part)
{
    if (!part)
        return;
    // The interpolation is rebuilt before evaluation, so the joint is posed from the edited
    // points.
    part->joint.motion.update_interpolation();
    figure_class* figure = part->figure;
    if (figure && figure->settings.current_frame_is_good) {
        part->joint.value = evaluate_part_motion(figure->settings.current_frame, part, true, true);
        redraw_figure(figure);
    }
    flag_motion_window(figure);
}

void set_motion_repeat_count(part_class* part, int32_t count)
{
    if (!part)
        return;
    part->joint.motion.repeat_count = count;
    refresh_motion(part);
}

void set_motion_shift(part_class* part, bool on)
{
    if (!part)
        return;
    part->joint.motion.shift = on ? 1 : 0;
    refresh_motion(part);
}

void set_motion_repeat_start(part_class* part, int32_t start)
{
    if (!part)
        return;
    // Any nonzero start is stored as 1.
    part->joint.motion.from_first_key = start ? 1 : 0;
    refresh_motion(part);
}

namespace {

motion_point_class* point_of(part_class* part, int32_t index)
{
    // Null for a missing part or an index outside the points, so the setters below then do
    // nothing, refresh included.
    if (!part || index < 0 || index >= part->joint.motion.count())
        return nullptr;
    return &part->joint.motion.points[static_cast<size_t>(index)];
}

}  // namespace

void set_point_slow_in(part_class* part, int32_t point, float value)
{
    if (motion_point_class* p = point_of(part, point)) {
        p->slow_in = value;
        refresh_motion(part);
    }
}

void set_point_slow_out(part_class* part, int32_t point, float value)
{
    if (motion_point_class* p = point_of(part, point)) {
        p->slow_out = value;
        refresh_motion(part);
    }
}

void set_point_corner(part_class* part, int32_t point, bool on)
{
    if (motion_point_class* p = point_of(part, point)) {
        p->corner = on ? 1 : 0;
        refresh_motion(part);
    }
}

void set_interpolation_type(part_class* part, int32_t type)
{
    if (!part)
        return;
    part->joint.motion.interpolation_type = type;
    refresh_motion(part);
}

void set_camera_view_anchor(part_class* part, int32_t anchor)
{
    // Only joints of type 13 take an anchor, and only 0 or 1; the points are rebased only when the
    // mode really changes, while the refresh and redraw run either way.
    if (!part || part->joint.type != 13 || (anchor != 0 && anchor != 1))
        return;
    if (anchor != part->camera.anchor_mode)
        part->camera.rebase_motion(anchor, part->joint.motion.points);
    refresh_motion(part);
    part->redraw_figure_window();
}

void delete_selected_motion_points(part_class* part)
{
    if (!part || !part->figure)
        return;
    motion_class& motion = part->joint.motion;
    // Runs from the last point down so remove_at never shifts a point still to be visited; points
    // without a keyframe are kept.
    for (int32_t i = motion.count() - 1; i >= 0; --i) {
        const motion_point_class& point = motion.points[static_cast<size_t>(i)];
        if (!point.keyframe || !point.keyframe->selected)
            continue;
        // Each deletion is recorded into the undo step already open; this function starts none
        // itself.
        part->figure->undo_manager.record_delete_motion_point(part, i, point);
        motion.remove_at(i);
    }
    motion.update_interpolation();
    flag_motion_window(part->figure);
}

bool delete_motion_point(figure_class* figure, part_class* part, int32_t index)
{
    if (!figure || !part || index < 0 || index >= part->joint.motion.count())
        return false;
    figure->undo_manager.start_new_step(true);
    // Recorded before removal, while the point is still in the list.
    figure->undo_manager.record_delete_motion_point(part, index, part->joint.motion.points[static_cast<size_t>(index)]);
    part->joint.motion.remove_at(index);
    part->joint.motion.update_interpolation();
    flag_motion_window(figure);
    return true;
}

void delete_selected_key_points(figure_class* figure)
{
    if (!figure)
        return;
    figure->keyframes.delete_selected();
    flag_motion_window(figure);
}

void collect_motion(motion_list& list, part_class* part, bool by_key_points, bool subtree)
{
    // Cleared first so a short collection never leaves older entries behind.
    list.entries.clear();
    list.time = 0.0;
    if (!part || !part->figure)
        return;
    if (!by_key_points) {
        // Outside sequence mode the list holds one pose snapshot whose path leads from the part to
        // itself, with time 0.
        motion_snapshot pose = pose_snapshot(part);
        pose.owner_path = shape_path::between(part, part);
        list.entries.push_back(std::move(pose));
        return;
    }
    for (keyframe_class* key : part->figure->keyframes.keyframes) {
        if (!key->selected || !key->owner)
            continue;
        // Only selected keys count, owned by the part itself or, with subtree, by any shape within
        // it.
        if (subtree ? !key->owner->is_within(part) : key->owner != part)
            continue;
        motion_snapshot entry = keyframe_snapshot(part, *key);
        list.entries.push_back(std::move(entry));
    }
    // The current frame is kept so a paste can place the keys relative to where they were copied.
    list.time = part->figure->settings.current_frame;
}

void copy_motion(part_class* part)
{
    if (!part || !part->figure)
        return;
    // In sequence mode the selected key points are copied, otherwise the current pose.
    collect_motion(motion_clipboard(), part, part->figure->settings.current_frame_is_good != 0, false);
    flag_motion_window(part->figure);
}

void paste_motion(part_class* part)
{
    if (!part || !part->figure)
        return;
    paste_motion_list(part, motion_clipboard(), part->figure->settings.current_frame_is_good != 0);
}

void paste_motion_list(part_class* part, const motion_list& list, bool in_sequence)
{
    if (!part || !part->figure)
        return;
    figure_class* figure = part->figure;
    keyframe_list_class& keyframes = figure->keyframes;
    // The whole paste is one undo step, and all keys are deselected so only the pasted ones end up
    // selected.
    figure->undo_manager.start_new_step(true);
    keyframes.select_all(false);
    std::vector<part_class*> touched;
    for (const motion_snapshot& entry : list.entries) {
        part_class* target = as_part(entry.owner_path.resolve(part));
        // When the path fails or leads to a part without a joint, the pasting part takes the entry
        // if it has a joint.
        if (!target || !target->has_joint())
            target = part->has_joint() ? part : target;
        if (!target)
            continue;
        keyframe_class* key = nullptr;
        if (in_sequence) {
            // Keeps each key's distance from the copy time: copied at frame 10 with a key at 12,
            // pasted at 40, the key lands at 42.
            const double time = figure->settings.current_frame - list.time + entry.time;
            key = new keyframe_class(time, target, true);
            keyframes.append(key);
            figure->undo_manager.record_create_keyframe(target, static_cast<float>(time));
        }
        for (const snapshot_record& record : entry.records) {
            part_class* joint_part = as_part(record.joint_path.resolve(target));
            // A record applies only where its path resolves to a joint of the same kind.
            if (!joint_part || !joint_part->has_joint() || joint_part->joint.type != record.joint_kind)
                continue;
            motion_point_class point = record.point;
            // Only the first value is scaled back from its normalised form into this joint's
            // range.
            point.value.value.values[0] = joint_value_from_normalised(joint_part->joint, point.value.value.values[0]);
            if (in_sequence) {
                point.keyframe = key;
                motion_class& motion = joint_part->joint.motion;
                // The point goes in at its time order, and its index and the key's index are what
                // the undo record needs.
                const int32_t index = motion.insert_sorted(point);
                figure->undo_manager.record_create_motion_point(joint_part, motion.points[static_cast<size_t>(index)],
                                                                index, keyframes.index_of(key));
                motion.update_interpolation();
            } else {
                joint_part->joint.value = point.value;
            }
            // Each joint part is listed once, for the re-evaluation below.
            if (std::find(touched.begin(), touched.end(), joint_part) == touched.end())
                touched.push_back(joint_part);
        }
    }
    flag_motion_window(figure);
    // In sequence mode the touched joints are posed from their new motion at the current frame.
    if (in_sequence)
        for (part_class* p : touched)
            p->joint.value = evaluate_part_motion(figure->settings.current_frame, p, true, true);
    redraw_figure(figure);
    figure->set_modified(false);
}

bool collect_motion_for_saving(part_class* part, motion_list& list)
{
    // Takes the selected keys of the whole subtree; false when there are none, and nothing is
    // saved.
    collect_motion(list, part, true, true);
    if (list.entries.empty())
        return false;
    normalise_snapshot_times(list.entries);
    list.time = 0;  // a pose file keeps no time of its own
    return true;
}

void save_motion(part_class* part, int32_t flags)
{
    motion_list list;
    if (collect_motion_for_saving(part, list))
        save_motion_file(list.entries, flags);
}

void load_motion(part_class* part)
{
    if (!part)
        return;
    motion_list list;
    load_motion_file(list.entries);
    // A loaded file is always pasted as keys, as in sequence mode.
    paste_motion_list(part, list, true);
}

void add_figure_motion_group(figure_class* figure, const char* name)
{
    if (!figure)
        return;
    string_class asked;
    // Without a name the user is asked; cancelling adds no group.
    if (!name || !*name) {
        if (!ask_name(asked))
            return;
        name = asked.c_str();
    }
    figure->keyframes.add_motion_group(name);
    flag_motion_window(figure);
}

void remove_active_motion_group()
{
    figure_class* figure = active_figure();
    // Without an active figure a 414 error is thrown.
    if (!figure)
        throw zolve_error(414, "motionwindow", 3698);
    figure->keyframes.remove_current_motion_group();
    flag_motion_window(figure);
}

int32_t select_figure_motion_group(figure_class* figure, int32_t index)
{
    // -1 for a missing figure or an index outside the groups, which changes nothing.
    if (!figure || index < 0 || index >= static_cast<int32_t>(figure->keyframes.motion_groups.size()))
        return -1;
    figure->keyframes.select_motion_group(index);
    flag_motion_window(figure);
    return index;
}

void select_all_key_points()
{
    figure_class* figure = active_figure();
    if (!figure)
        throw zolve_error(414, "motionwindow", 3732);
    figure->keyframes.select_all(true);
    // With every key selected no single motion group is current any more.
    figure->keyframes.current_motion_group = -1;
    flag_motion_window(figure);
}

void select_stray_key_points()
{
    figure_class* figure = active_figure();
    if (!figure)
        throw zolve_error(414, "motionwindow", 3738);
    for (keyframe_class* key : figure->keyframes.keyframes)
        key->selected = key->owner ? 0 : 1;
    figure->keyframes.current_motion_group = -1;
    flag_motion_window(figure);
}
