/*
 * Forwards the shape and handed-down flags unchanged to apply_render_flags_subtree.
 */
#include "render/propagate_render_flags.h"

#include "render/apply_render_flags_subtree.h"

void propagate_render_flags(shape_class* shape, uint32_t handed_down)
{
    apply_render_flags_subtree(shape, handed_down);
}
