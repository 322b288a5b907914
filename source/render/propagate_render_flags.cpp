#include "render/propagate_render_flags.h"

#include "foundation/ktthread_class.h"
#include "foundation/lock_guard.h"
#include "scene/figure_class.h"
#include "scene/shape_class.h"
#include "scene/shape_walk.h"

void propagate_render_flags(shape_class* shape, uint32_t handed_down)
{
    if (!shape)
        return;
    lock_class* lock = shape->figure && is_main_thread() ? &shape->figure->scene_lock : nullptr;
    lock_guard guard(lock, "sglobals", 1257);
    walk_subtree(shape, [shape, handed_down](shape_class* s) {
        s->apply_own_flags(s == shape ? handed_down : s->parent_link->render_flags);
        return s->kind() == shape_kind_part && !s->is_surface_part();
    });
}
