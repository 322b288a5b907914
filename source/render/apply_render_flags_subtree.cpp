/*
 * Walks a subtree, applying each shape's own flags on top of a base: the given flags for the top
 * shape, its parent link's render_flags for every other. A null shape does nothing.
 */
#include "render/apply_render_flags_subtree.h"

#include "foundation/ktthread_class.h"
#include "foundation/lock_guard.h"
#include "scene/figure_class.h"
#include "scene/shape_class.h"
#include "scene/shape_walk.h"

void apply_render_flags_subtree(shape_class* shape, uint32_t inherited)
{
    if (!shape)
        return;
    // Only the user-interface thread locks: the renderer's thread walks its own pass.
    lock_class* lock = shape->figure && is_main_thread() ? &shape->figure->scene_lock : nullptr;
    lock_guard guard(lock, "sglobals", 1257);
    walk_subtree(shape, [shape, inherited](shape_class* s) {
        s->apply_own_flags(s == shape ? inherited : s->parent_link->render_flags);
        // Returning false stops the walk below this shape, so only parts that are not surface
        // parts have their children visited.
        return s->kind() == shape_kind_part && !s->is_surface_part();
    });
}
