/*
 * Keeps a figure's reference-counted key frames consistent with the motion points pinned to them,
 * with the motion groups that name them by index, and with the selection anchor. Insertions and
 * removals shift the indices the groups hold. Deleting or duplicating a key frame also walks the
 * root subtree to remove or copy the point each part pins to it. After reading, pasting or
 * streaming, owners are resolved from stored paths first, and attach_keyframes then pins every
 * loose motion point, reusing a key frame at the same time owned by the part or an ancestor.
 */
#include "scene/keyframe_list_class.h"

#include "scene/figure_class.h"
#include "scene/joint_path.h"
#include "scene/keyframe_class.h"
#include "scene/part_class.h"
#include "scene/shape_list.h"
#include "scene/shape_walk.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Each key frame gives back the one reference the list took.
keyframe_list_class::~keyframe_list_class()
{
    keyframes.release_references();
}

shape_class* keyframe_list_class::root() const
{
    return figure ? figure->root_part.get() : nullptr;
}

// A linear search by pointer; -1 when the key frame is absent.
int32_t keyframe_list_class::index_of(const keyframe_class* keyframe) const
{
    for (int32_t i = 0; i < keyframes.count; ++i)
        if (keyframes.unchecked(i) == keyframe)
            return i;
    return -1;
}

void keyframe_list_class::append(keyframe_class* keyframe)
{
    // The reference is taken first and released again if the append throws, so the counts stay
    // balanced on failure.
    keyframe->add_reference();
    try {
        keyframes.append(keyframe);
    } catch (...) {
        keyframe->release_reference();
        throw;
    }
}

// Groups shift at and after the index; inserting at 2 turns group [1, 2, 5] into [1, 3, 6].
void keyframe_list_class::insert_at(int32_t index, keyframe_class* keyframe)
{
    keyframe->add_reference();
    try {
        keyframes.insert_at(index, keyframe);
    } catch (...) {
        keyframe->release_reference();
        throw;
    }
    // Groups keep naming the same key frames.
    for (motion_group& group : motion_groups)
        for (int32_t& i : group.indices)
            if (i >= index)
                ++i;
}

void keyframe_list_class::clear()
{
    anchor = nullptr;
    keyframes.release_references();
    motion_groups.clear();
    current_motion_group = -1;
}

void keyframe_list_class::set_keyframe_time(int32_t index, double time)
{
    keyframes[index]->set_time(time, root());
}

void keyframe_list_class::select_all(bool on)
{
    for (keyframe_class* keyframe : keyframes)
        keyframe->selected = on ? 1 : 0;
}

void keyframe_list_class::set_anchor(int32_t index)
{
    anchor = index >= 0 && index < keyframes.count ? keyframes.unchecked(index) : nullptr;
}

// With an anchor, exactly the key frames whose times lie between the anchor's and the clicked
// one's, inclusive, stay selected. Without one, the nearest selected times after and before the
// click bound the range. For example, with 10 and 40 selected, a click at 25 selects everything in
// [10, 40]. When nothing else is selected, nothing changes, not even the clicked key frame.
void keyframe_list_class::extend_selection(keyframe_class* clicked)
{
    if (!clicked)
        return;
    double k = clicked->time;
    if (anchor) {
        double low = std::min(anchor->time, k), high = std::max(anchor->time, k);
        for (keyframe_class* keyframe : keyframes)
            keyframe->selected = keyframe->time >= low && keyframe->time <= high ? 1 : 0;
        return;
    }
    bool later = false, earlier = false;
    double after = 0, before = 0;
    for (keyframe_class* keyframe : keyframes) {
        if (keyframe == clicked || !keyframe->selected)
            continue;
        if (keyframe->time > k && (!later || keyframe->time < after)) {
            later = true;
            after = keyframe->time;
        }
        if (keyframe->time < k && (!earlier || keyframe->time > before)) {
            earlier = true;
            before = keyframe->time;
        }
    }
    for (keyframe_class* keyframe : keyframes) {
        double t = keyframe->time;
        if ((later && t >= k && t <= after) || (earlier && t >= before && t <= k))
            keyframe->selected = 1;
    }
}

void keyframe_list_class::renumber()
{
    for (int32_t i = 0; i < keyframes.count; ++i)
        keyframes.unchecked(i)->index = i;
}

// The anchor is cleared before the bounds check, and an out-of-range index does nothing else.
// Removing index 2 turns group [1, 2, 5] into [1, 4].
void keyframe_list_class::remove_at(int32_t index)
{
    if (index >= 0 && index < keyframes.count && keyframes.unchecked(index) == anchor)
        anchor = nullptr;
    if (index < 0 || index >= keyframes.count)
        return;
    keyframe_class* keyframe = keyframes.unchecked(index);
    keyframes.remove_at(index);
    keyframe->release_reference();
    // Groups hold indices: the gone key frame leaves them and later ones move down.
    for (motion_group& group : motion_groups) {
        std::vector<int32_t>& indices = group.indices;
        indices.erase(std::remove(indices.begin(), indices.end(), index), indices.end());
        for (int32_t& i : indices)
            if (i > index)
                --i;
    }
}

// The loop runs backwards, so removals never shift indices it has yet to visit. Each deletion is
// recorded while the key frame is still at index i.
void keyframe_list_class::delete_selected()
{
    for (int32_t i = keyframes.count - 1; i >= 0; --i) {
        if (!keyframes.unchecked(i)->selected)
            continue;
        if (figure)
            figure->undo_manager.record_delete_keyframe(i);
        delete_keyframe_at(i);
    }
}

// The loop is bounded by the starting count, so the appended copies, which are selected, are not
// copied again.
void keyframe_list_class::copy_selected()
{
    int32_t original_count = keyframes.count;
    for (int32_t i = 0; i < original_count; ++i) {
        if (!keyframes.unchecked(i)->selected)
            continue;
        duplicate_keyframe_at(i);
        if (figure)
            figure->undo_manager.record_duplicate_keyframe(i);
    }
}

// Every part's point pinned to the key frame is removed first; remove_at then releases the list's
// reference.
void keyframe_list_class::delete_keyframe_at(int32_t index)
{
    if (index < 0 || index >= keyframes.count)
        return;
    keyframe_class* keyframe = keyframes.unchecked(index);
    walk_subtree(root(), [keyframe](shape_class* shape) {
        if (part_class* part = as_part(shape)) {
            motion_class& motion = part->joint.motion;
            motion.remove_at(motion.index_of_keyframe(keyframe));
        }
    });
    remove_at(index);
}

// The copy is appended at the end of the list with the same time, owner, stored path and copy
// link. In each part, its point goes right after the source's point, keeping the two same-time
// points adjacent. An out-of-range index returns null.
keyframe_class* keyframe_list_class::duplicate_keyframe_at(int32_t index)
{
    if (index < 0 || index >= keyframes.count)
        return nullptr;
    keyframe_class* source = keyframes.unchecked(index);
    auto* copy = new keyframe_class(source->time, source->owner, true);
    copy->stored_owner = source->stored_owner;
    copy->copy_link = source->copy_link;
    append(copy);
    source->selected = 0;
    walk_subtree(root(), [source, copy](shape_class* shape) {
        part_class* part = as_part(shape);
        if (!part)
            return;
        motion_class& motion = part->joint.motion;
        int32_t at = motion.index_of_keyframe(source);
        if (at < 0)
            return;
        motion_point_class point = motion.points[static_cast<size_t>(at)];
        point.keyframe = copy;
        motion.insert_at(point, at + 1);
    });
    return copy;
}

void keyframe_list_class::attach_keyframes(shape_class* from)
{
    // The owned key frames by time, in list order: a search of the whole list
    // per point made files of many such points take minutes.
    std::unordered_map<float, std::vector<keyframe_class*>> by_time;
    // Key frames without an owner are left out, so loose points never reuse them.
    for (keyframe_class* keyframe : keyframes)
        if (keyframe->owner)
            by_time[static_cast<float>(keyframe->time)].push_back(keyframe);
    // Only parts with a joint are visited. A point's stored_time must match a key frame's time
    // exactly as a float.
    walk_subtree(from, [this, &by_time](shape_class* shape) {
        part_class* part = as_part(shape);
        if (!part || !part->has_joint())
            return;
        bool changed = false;
        for (motion_point_class& point : part->joint.motion.points) {
            if (point.keyframe)
                continue;
            keyframe_class* found = nullptr;
            auto same_time = by_time.find(point.stored_time);
            if (same_time != by_time.end())
                for (keyframe_class* keyframe : same_time->second) {
                    // The first key frame at that time, in list order, whose owner is this part or
                    // one of its ancestors is taken.
                    for (shape_class* s = part; s && !found; s = s->parent())
                        if (s == keyframe->owner)
                            found = keyframe;
                    if (found)
                        break;
                }
            if (!found) {
                found = new keyframe_class(point.stored_time, part, false);
                append(found);
                // A new key frame joins the map, so later points at the same time in this part or
                // below it reuse it.
                by_time[static_cast<float>(found->time)].push_back(found);
            }
            point.keyframe = found;
            changed = true;
        }
        // Interpolation is rebuilt only for motions that gained a key frame.
        if (changed)
            part->joint.motion.update_interpolation();
    });
}

// Paths are resolved against the figure's root part; a target that is not a part leaves the owner
// null. Every stored path is cleared afterwards, even unset ones.
void keyframe_list_class::resolve_owners()
{
    for (keyframe_class* keyframe : keyframes) {
        if (keyframe->stored_owner.set)
            keyframe->owner = as_part(keyframe->stored_owner.resolve(root()));
        keyframe->stored_owner.clear();
    }
    attach_keyframes(root());
}

// Owners resolve against the whole figure, but only the pasted shapes' points are attached.
void keyframe_list_class::attach_pasted(const shape_list& shapes)
{
    for (keyframe_class* keyframe : keyframes) {
        if (keyframe->stored_owner.set)
            keyframe->owner = as_part(keyframe->stored_owner.resolve(root()));
        keyframe->stored_owner.clear();
    }
    for (shape_class* shape : shapes)
        attach_keyframes(shape);
}

// Steps are read as a joint path relative to the streamed shapes, so with several shapes the first
// step picks the shape. An unmatched path leaves the owner null.
void keyframe_list_class::resolve_keyframe_joints_of_list(const shape_list& shapes)
{
    for (keyframe_class* keyframe : keyframes) {
        if (keyframe->stored_owner.set) {
            joint_path path;
            for (int32_t step : keyframe->stored_owner.steps)
                path.append(step);
            keyframe->owner = path.resolve_in_roots(shapes);
        }
        keyframe->stored_owner.clear();
    }
    for (shape_class* shape : shapes)
        attach_keyframes(shape);
}

// The key frame objects become shared, and each gets one more reference; the other list keeps its
// own.
void keyframe_list_class::append_all(const keyframe_list_class& other)
{
    for (keyframe_class* keyframe : other.keyframes)
        append(keyframe);
}

// An index outside the list, -1 included, leaves the point without a key frame. The motion is
// marked dirty in either case.
void keyframe_list_class::resolve_motion_references(shape_class* shape)
{
    walk_subtree(shape, [this](shape_class* s) {
        part_class* part = as_part(s);
        if (!part)
            return;
        for (motion_point_class& point : part->joint.motion.points) {
            int32_t i = point.stored_keyframe_index;
            point.keyframe = i >= 0 && i < keyframes.count ? keyframes.unchecked(i) : nullptr;
        }
        part->joint.motion.dirty = 1;
    });
}

void keyframe_list_class::resolve_motion_references(const shape_list& shapes)
{
    for (shape_class* shape : shapes)
        resolve_motion_references(shape);
}

// Key frames that have an owner are kept even when no point uses them. The backward loop keeps the
// remaining indices valid during removal.
void keyframe_list_class::prune_unreferenced(const shape_list& shapes)
{
    // One walk for the key frames the shapes use: a walk per key frame made
    // pasting a stream of many parts and key frames take minutes.
    std::unordered_set<const keyframe_class*> referred;
    for (shape_class* shape : shapes)
        walk_subtree(shape, [&referred](shape_class* s) {
            if (part_class* part = as_part(s))
                for (const motion_point_class& point : part->joint.motion.points)
                    if (point.keyframe)
                        referred.insert(point.keyframe);
        });
    for (int32_t i = keyframes.count - 1; i >= 0; --i) {
        keyframe_class* keyframe = keyframes.unchecked(i);
        if (!keyframe->owner && !referred.count(keyframe))
            remove_at(i);
    }
}

void keyframe_list_class::copy_for_clones(const shape_list& clones)
{
    // Stale links from an earlier pass are cleared, so only this pass's copies redirect points.
    for (keyframe_class* keyframe : keyframes)
        keyframe->copy_link = nullptr;
    int32_t original_count = keyframes.count;
    for (int32_t i = 0; i < original_count; ++i) {
        keyframe_class* keyframe = keyframes.unchecked(i);
        // Only key frames present at the start are considered; a key frame is copied when its
        // owner's clone_mark is a part.
        part_class* clone = keyframe->owner ? as_part(keyframe->owner->clone_mark) : nullptr;
        if (!clone)
            continue;
        auto* copy = new keyframe_class(keyframe->time, clone, keyframe->selected != 0);
        append(copy);
        keyframe->copy_link = copy;
    }
    // A clone's points move onto the copies; points whose key frame was not copied keep sharing
    // the original.
    for (shape_class* shape : clones)
        walk_subtree(shape, [](shape_class* s) {
            part_class* part = as_part(s);
            if (!part)
                return;
            for (motion_point_class& point : part->joint.motion.points)
                if (point.keyframe && point.keyframe->copy_link)
                    point.keyframe = point.keyframe->copy_link;
        });
}

// One flag per key frame, in list order, for a later selection_differs check.
void keyframe_list_class::get_selection_flags(std::vector<uint8_t>& flags) const
{
    flags.resize(static_cast<size_t>(keyframes.count));
    for (int32_t i = 0; i < keyframes.count; ++i)
        flags[static_cast<size_t>(i)] = keyframes.unchecked(i)->selected;
}

bool keyframe_list_class::selection_differs(const std::vector<uint8_t>& flags) const
{
    // A change in count counts as a difference, even if the shared flags agree.
    if (flags.size() != static_cast<size_t>(keyframes.count))
        return true;
    for (int32_t i = 0; i < keyframes.count; ++i)
        if (flags[static_cast<size_t>(i)] != keyframes.unchecked(i)->selected)
            return true;
    return false;
}

void keyframe_list_class::selected_time_range(double& min_time, double& max_time) const
{
    min_time = std::numeric_limits<double>::infinity();
    max_time = -std::numeric_limits<double>::infinity();
    for (keyframe_class* keyframe : keyframes)
        if (keyframe->selected) {
            min_time = std::min(min_time, keyframe->time);
            max_time = std::max(max_time, keyframe->time);
        }
}

// Called once per selected key frame, in list order; equal times are reported again.
void keyframe_list_class::for_selected_times(void (*collect)(double, void*), void* context) const
{
    for (keyframe_class* keyframe : keyframes)
        if (keyframe->selected)
            collect(keyframe->time, context);
}

void keyframe_list_class::add_motion_group(const char* name)
{
    motion_group group;
    // Indices are collected in ascending order; an empty selection still makes an empty group.
    for (int32_t i = 0; i < keyframes.count; ++i)
        if (keyframes.unchecked(i)->selected)
            group.indices.push_back(i);
    group.name = name;
    motion_groups.push_back(std::move(group));
    current_motion_group = static_cast<int32_t>(motion_groups.size()) - 1;
}

void keyframe_list_class::select_motion_group(int32_t group)
{
    // An out-of-range group is ignored and the selection stays as it is. Indices that no longer
    // fit the list are skipped.
    if (group < 0 || group >= static_cast<int32_t>(motion_groups.size()))
        return;
    select_all(false);
    for (int32_t i : motion_groups[static_cast<size_t>(group)].indices)
        if (i >= 0 && i < keyframes.count)
            keyframes.unchecked(i)->selected = 1;
    current_motion_group = group;
}

void keyframe_list_class::remove_current_motion_group()
{
    // The current group is reset to -1 even when it was already out of range.
    if (current_motion_group >= 0 && current_motion_group < static_cast<int32_t>(motion_groups.size()))
        motion_groups.erase(motion_groups.begin() + current_motion_group);
    current_motion_group = -1;
}
