#include <gtest/gtest.h>

#include "render/raytracing_setshape_class.h"
#include "render/renderer_class.h"
#include "render/scanline/scanline_converter_class.h"
#include "scene/csg_state_list.h"
#include "scene/figure_class.h"
#include "support/figure_selection.h"
#include "support/part_tree.h"

// A frame that renders only the selection keeps it when its pass builds the
// converter that walks the shapes: the converters of the passes take the
// frame's render flags as the frame set them.
TEST(pass_render_flags, the_passes_converters_keep_a_frame_of_the_selection_only)
{
    figure_class figure;
    part_tree_builder build{&figure};
    part_class* root = figure.root_part.get();
    part_class* chosen = build.add_part(root, "chosen");
    sphere_class* inside = build.add_sphere(chosen);
    sphere_class* other = build.add_sphere(root, "other");
    select_shapes(figure, {chosen});

    renderer_class renderer(&figure);
    renderer.render_all = false;
    renderer.prepare_image();
    renderer.prepare_frame();
    ASSERT_EQ(other->render_flags & 1, 1u);
    {
        raytracing_setshape_class ray_tracing(renderer);
        EXPECT_EQ(other->render_flags & 1, 1u);
        EXPECT_EQ(inside->render_flags & 1, 0u);
    }
    {
        scanline_converter_class scan_line(renderer, renderer.states);
        EXPECT_EQ(other->render_flags & 1, 1u);
        EXPECT_EQ(inside->render_flags & 1, 0u);
    }
    // Any other converter refreshes the flags from the shapes alone.
    {
        converter_class plain(&figure);
        EXPECT_EQ(other->render_flags & 1, 0u);
    }
}
