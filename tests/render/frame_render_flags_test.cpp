/*
 * Renders a small figure, once for each of rendering methods 0 and 2, with render_all both off and
 * on. The figure holds an empty part that is selected and a textured sphere at the camera's target
 * that is not. When only the selection is rendered, the image must have no covered pixel; when
 * everything is rendered, it must have more than 50.
 */
#include <gtest/gtest.h>

#include "platform/offscreen_class.h"
#include "render/pass/ray_trace_frame.h"
#include "render/renderer_class.h"
#include "scene/camera_class.h"
#include "scene/figure_class.h"
#include "scene/shape_edits.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"
#include "support/covered_pixels.h"
#include "support/figure_selection.h"
#include "support/part_tree.h"

// The passes' converters refresh the render flags when they start: a
// rendering of the selection alone must still leave out what is not chosen.
TEST(frame_render_flags, a_rendering_of_the_selection_shows_only_the_selection)
{
    struct row {
        int32_t method;
        bool render_all;
        bool shown;
    };
    // Started once before the loop; every row builds its own figure and renderer.
    surface_start_up();
    const row rows[] = {{0, false, false}, {2, false, false}, {0, true, true}, {2, true, true}};
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "method " << r.method << (r.render_all ? ", everything" : ", selection"));
        figure_class figure;
        rendering_settings_record& setting = figure.current_rendering_settings();
        setting.method = r.method;
        setting.width = 40;
        setting.height = 30;
        // With the background off, only the sphere can cover pixels.
        setting.show_background = false;
        part_tree_builder build{&figure};
        part_class* chosen = build.add_part(figure.root_part.get(), "chosen");
        sphere_class* other = build.add_sphere(figure.root_part.get(), "other");
        const camera_class& camera = *figure.cameras.current_camera();
        // Sized from the eye-to-target distance and placed at the target, so that when it is
        // rendered it covers part of the 40 x 30 image.
        other->transformation =
            mat4(0.2f * vec3_length(camera.target_point() - camera.eye_point())) * mat4(camera.target_point());
        other->surface = new texture_class();
        // Only the empty part is selected, so the sphere lies outside the selection.
        select_shapes(figure, {chosen});

        renderer_class renderer(&figure);
        renderer.render_all = r.render_all;
        // Image, then frame, then pass, in that order, as one full rendering of a single frame.
        renderer.prepare_image();
        renderer.prepare_frame();
        renderer.run_pass();
        figure.rendering_active.clear();
        ASSERT_TRUE(figure.rendered_image);
        if (r.shown) {
            EXPECT_GT(covered_pixels(*figure.rendered_image), 50);
        }
        else
            EXPECT_EQ(covered_pixels(*figure.rendered_image), 0);
    }
}
