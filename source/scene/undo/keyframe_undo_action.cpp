/*
 * Deleting or duplicating a key frame, as undoable steps. Before a deletion, the action records
 * the key frame's time, selected flag and owner path, together with each part's motion point for
 * it and its position, with the parts named by paths from the root part. Undo builds a new key
 * frame from that record, inserts it at the old index, and puts each point back pointing at it.
 * For duplication, the list length at construction is where the copy lands, and undo deletes that
 * entry and selects the source again.
 */
#include "scene/undo/keyframe_undo_action.h"

#include "scene/figure_class.h"
#include "scene/keyframe_class.h"
#include "scene/part_class.h"
#include "scene/shape_walk.h"

keyframe_deletion_action::keyframe_deletion_action(figure_class* owner_figure, int32_t at)
    : figure(owner_figure), index(at)
{
    keyframe_list_class& list = figure->keyframes;
    // An index out of range records nothing. Undo checks the index again before rebuilding
    // anything.
    if (index < 0 || index >= list.count())
        return;
    const keyframe_class* keyframe = list.keyframes[index];
    shape_class* root = figure->root_part.get();
    time = keyframe->time;
    selected = keyframe->selected;
    owner = shape_path::between(root, keyframe->owner);
    // Every shape under the root is visited. Only parts whose motion has a point for this key
    // frame are recorded.
    walk_subtree(root, [&](shape_class* shape) {
        part_class* part = as_part(shape);
        if (!part)
            return;
        int32_t position = part->joint.motion.index_of_keyframe(keyframe);
        if (position < 0)
            return;
        removed_point removed{shape_path::between(root, part), position,
                              part->joint.motion.points[static_cast<size_t>(position)]};
        // The stored copy keeps no pointer to the old key frame; undo sets it to the rebuilt one.
        removed.point.keyframe = nullptr;
        points.push_back(std::move(removed));
    });
}

void keyframe_deletion_action::redo()
{
    figure->keyframes.delete_keyframe_at(index);
}

void keyframe_deletion_action::undo()
{
    keyframe_list_class& list = figure->keyframes;
    // An index equal to the count is accepted and inserts at the end.
    if (index < 0 || index > list.count())
        return;
    shape_class* root = figure->root_part.get();
    auto* keyframe = new keyframe_class(time, as_part(owner.resolve(root)), selected != 0);
    list.insert_at(index, keyframe);
    for (const removed_point& removed : points) {
        part_class* part = as_part(removed.part.resolve(root));
        if (!part)
            continue;
        motion_point_class point = removed.point;
        point.keyframe = keyframe;
        part->joint.motion.insert_at(point, removed.position);
    }
}

keyframe_duplication_action::keyframe_duplication_action(figure_class* owner_figure, int32_t at)
    : figure(owner_figure), source(at), copy_index(owner_figure->keyframes.count())
{
}

void keyframe_duplication_action::redo()
{
    figure->keyframes.duplicate_keyframe_at(source);
}

void keyframe_duplication_action::undo()
{
    keyframe_list_class& list = figure->keyframes;
    list.delete_keyframe_at(copy_index);
    // The source is selected again only while its index is still in the list.
    if (source >= 0 && source < list.count())
        list.keyframes[source]->selected = 1;
}
