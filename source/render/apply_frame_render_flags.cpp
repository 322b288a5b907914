/*
 * Sets a frame's render flags from the root part: from 0 with render_all, else from 1 while each
 * selected shape's switch2 is held at 1.
 */
#include "render/apply_frame_render_flags.h"

#include <vector>

#include "render/apply_render_flags_subtree.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"

void apply_frame_render_flags(figure_class& figure, bool render_all)
{
    shape_class* root = figure.root_part.get();
    if (render_all) {
        apply_render_flags_subtree(root, 0);
        return;
    }
    // The selected shapes are switched on for the walk.
    const shape_list& selected = figure.selection;
    std::vector<int32_t> kept(static_cast<size_t>(selected.size()));
    for (int32_t i = 0; i < selected.size(); ++i) {
        kept[size_t(i)] = selected.unchecked(i)->switch2;
        selected.unchecked(i)->switch2 = 1;
    }
    apply_render_flags_subtree(root, 1);
    // Reverse order gives a shape selected twice back its own first value, not the 1 set on its
    // first pass.
    for (int32_t i = selected.size(); i-- > 0;)
        selected.unchecked(i)->switch2 = kept[size_t(i)];
}
