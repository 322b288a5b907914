/*
 * Deletes the quick renderer's cached objects in three ways: for one shape (or a part's whole
 * subtree), for each shape of a list, and, for skinning, for every shape whose object depends on a
 * moved joint part. The joint variant walks the moved subtree. For each joint part it finds, it
 * reruns the skin check over the figure's whole tree from the root part.
 */
#include "scene/quickrendering_caches.h"

#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/quickrendering_object_class.h"
#include "scene/shape_list.h"
#include "scene/shape_walk.h"

void discard_quickrendering_cache(shape_class* shape)
{
    if (!shape)
        return;
    // A non-part drops only its own object, while a part drops the objects of its whole subtree.
    if (shape->kind() != shape_kind_part) {
        shape->quickrendering_object.delete_owned_object();
        return;
    }
    walk_subtree(shape, [](shape_class* s) { s->quickrendering_object.delete_owned_object(); });
}

void discard_quickrendering_caches(const shape_list& shapes)
{
    for (shape_class* shape : shapes)
        discard_quickrendering_cache(shape);
}

void discard_skin_quickrendering_caches(shape_class* subtree, const part_class* moved)
{
    if (!subtree || !moved)
        return;
    walk_subtree(subtree, [moved](shape_class* s) {
        // A shape with no cached object has nothing to drop, so its joints are not collected.
        if (!s->quickrendering_object.get())
            return;
        // Each joint once: the shape's and its children's bindings.
        shape_list bound, none, joints;
        s->collect_skin_joints(bound, none, joints);
        const bool shape_inside = s->is_within(moved);
        for (shape_class* joint : joints) {
            // A joint inside the part moved, or the shape moved away from its joint.
            if (!joint->is_within(moved) && !shape_inside)
                continue;
            s->quickrendering_object.delete_owned_object();
            // A line inside a surface part also feeds the part's own object, so that object is
            // deleted too.
            if (s->kind() == shape_kind_line && s->parent() && s->parent()->is_surface_part())
                s->parent()->quickrendering_object.delete_owned_object();
            // One deleted object is enough, so the remaining joints of this shape are not checked.
            break;
        }
    });
}

void discard_skin_quickrendering_caches_of_joints(shape_class* moved_subtree)
{
    if (!moved_subtree || !moved_subtree->figure || !moved_subtree->figure->root_part)
        return;
    shape_class* root = moved_subtree->figure->root_part.get();
    walk_subtree(moved_subtree, [root](shape_class* s) {
        const part_class* part = as_part(s);
        // Only parts with a joint trigger a pass, and each pass walks the whole figure; three
        // joint parts in the subtree mean three full walks.
        if (part && part->joint.type != joint_none)
            discard_skin_quickrendering_caches(root, part);
    });
}
