/*
 * Checks how renderer_class sizes its image and builds its frame, without running a rendering.
 * Each test edits the figure's current rendering settings through the fixture and builds a
 * renderer on the figure. It then calls prepare_image, which sizes figure.rendered_image and fixes
 * the region, and, where matrices or flags are checked, prepare_frame after it. Size faults arrive
 * as zolve_error exceptions carrying a code and a detail, which the tests catch and compare.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/errors.h"
#include "foundation/mat4.h"
#include "platform/offscreen_class.h"
#include "render/renderer_class.h"
#include "scene/camera_class.h"
#include "scene/figure_class.h"
#include "support/figure_selection.h"
#include "support/part_tree.h"

namespace {

// Each test gets a fresh figure_class; settings() returns a reference into it, so every assignment
// changes what the next renderer built on the figure reads.
struct renderer_frame_test : ::testing::Test {
    rendering_settings_record& settings() { return figure.current_rendering_settings(); }

    figure_class figure;
};

// The world point's pixel through the renderer's matrix (homogeneous divide).
vec3 pixel_of(const renderer_class& renderer, const vec3& world)
{
    return project_point(world, renderer.world_to_pixel);
}

}  // namespace

TEST_F(renderer_frame_test, the_image_gets_a_border_only_for_antialiased_ray_tracing_or_textured_scan_lines)
{
    // One case: the rendering method, the two switches, and the image size prepare_image must give
    // for a 640 x 480 setting.
    struct row {
        int32_t method;
        bool antialiasing, show_texture;
        point size;
    };
    // Only two cases get the one-pixel border that makes 641 x 481: method 0 with antialiasing,
    // and method 2 with both antialiasing and texture. Method 1, method 0 without antialiasing and
    // method 2 without texture stay 640 x 480.
    const row rows[] = {
        {0, true, false, {641, 481}}, {0, false, true, {640, 480}}, {1, true, true, {640, 480}},
        {2, true, true, {641, 481}},  {2, true, false, {640, 480}},
    };
    for (const row& r : rows) {
        // All rows share one test, so the trace labels any failure with the row's method and
        // switches.
        SCOPED_TRACE(testing::Message() << r.method << " " << r.antialiasing << " " << r.show_texture);
        settings().method = r.method;
        settings().antialiasing = r.antialiasing;
        settings().show_texture = r.show_texture;
        settings().width = 640;
        settings().height = 480;
        renderer_class renderer(&figure);
        renderer.prepare_image();
        EXPECT_EQ(renderer.image_size, r.size);
        // With no area set, the region starts at the origin and spans the whole image, border
        // included.
        EXPECT_EQ(renderer.region, (rectangle{0, 0, r.size.x, r.size.y}));
        ASSERT_NE(figure.rendered_image.get(), nullptr);
        EXPECT_EQ(figure.rendered_image->width, r.size.x);
        EXPECT_EQ(figure.rendered_image->height, r.size.y);
        EXPECT_TRUE(figure.rendered_image->is_filled());
    }
}

// Antialiasing adds the border, so a width setting of 4000 makes a 4001-pixel image and passes,
// while 4001 makes 4002 and is refused with code 943.
TEST_F(renderer_frame_test, a_ray_traced_image_4002_wide_is_refused_but_not_a_scan_line_one)
{
    // A height of 1 keeps every buffer one row high; only the width is under test.
    settings().height = 1;
    settings().antialiasing = true;
    settings().width = 4000;
    {
        renderer_class renderer(&figure);
        renderer.prepare_image();
        EXPECT_EQ(figure.rendered_image->width, 4001);
    }
    settings().width = 4001;
    {
        renderer_class renderer(&figure);
        try {
            renderer.prepare_image();
            ADD_FAILURE() << "no error";
        } catch (const zolve_error& error) {
            EXPECT_EQ(error.code, 943);
            EXPECT_STREQ(error.detail, "Image is too large.");
        }
    }
    // Method 2 without texture has neither the border nor the 4002 limit, so 5000 wide is
    // accepted.
    settings().method = 2;
    settings().show_texture = false;
    settings().width = 5000;
    renderer_class renderer(&figure);
    renderer.prepare_image();
    EXPECT_EQ(figure.rendered_image->width, 5000);
}

// A document may hold a size that the dialogs refuse: wider than the image
// window can show at the scale. A scan-line image has no other limit.
TEST_F(renderer_frame_test, a_size_the_image_window_cannot_show_is_refused)
{
    // Method 2 without texture leaves out both the border and the ray-tracing limit, so only the
    // image-window check can refuse.
    settings().method = 2;
    settings().show_texture = false;
    settings().height = 1;
    struct row {
        int32_t width, scale;
        bool refused;
    } rows[] = {{32000, 16, false}, {32001, 16, true}, {300320, 16, true}, {300320, 1, false}};
    for (const row& r : rows) {
        SCOPED_TRACE(std::to_string(r.width) + " at " + std::to_string(r.scale));
        settings().width = r.width;
        settings().image_scale = r.scale;
        renderer_class renderer(&figure);
        try {
            renderer.prepare_image();
            // Reaching this line means prepare_image did not throw, so the row must be one that is
            // accepted.
            EXPECT_FALSE(r.refused);
            EXPECT_EQ(figure.rendered_image->width, r.width);
        } catch (const zolve_error& error) {
            EXPECT_TRUE(r.refused);
            EXPECT_EQ(error.code, 943);
        }
    }
}

TEST_F(renderer_frame_test, a_partial_area_is_cut_to_the_image_and_keeps_the_kept_image)
{
    settings().width = 100;
    settings().height = 50;
    settings().antialiasing = true;
    // With z on, the image gets a depth buffer and no colour buffer, as checked below.
    settings().z = true;
    // A kept image from an earlier whole rendering; a partial area must leave it in place.
    figure.kept_image = new offscreen_class(100, 50);
    renderer_class renderer(&figure);
    // The area runs 20 pixels past the right edge of the 100-wide image.
    renderer.area = {90, 10, 120, 20};
    renderer.prepare_image();
    EXPECT_EQ(renderer.region, (rectangle{90, 10, 101, 21}));  // grown by the border, cut at 101 x 51
    EXPECT_EQ(renderer.rendered_region, renderer.region);
    const offscreen_class& image = *figure.rendered_image;
    // 11 = 101 − 90: the image covers just the region, and its origin records where that region
    // sits in the whole image.
    EXPECT_EQ(image.width, 11);
    EXPECT_EQ(image.origin(), (point{90, 10}));
    EXPECT_TRUE(image.has_depth_buffer());
    EXPECT_FALSE(image.has_color_buffer());
    EXPECT_NE(figure.kept_image.get(), nullptr);

    // An area wholly outside the image leaves nothing to render, so prepare_image throws code 414
    // with a location starting "source/Draw ".
    renderer.area = {200, 0, 300, 10};
    try {
        renderer.prepare_image();
        ADD_FAILURE() << "no error";
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, 414);
        EXPECT_EQ(std::string(error.location).rfind("source/Draw ", 0), 0u);
    }

    // An empty area means the whole image again.
    renderer.area = {};
    renderer.prepare_image();
    EXPECT_EQ(figure.kept_image.get(), nullptr);  // a whole image replaces it
}

TEST_F(renderer_frame_test, the_frame_matrices_put_the_eye_at_the_camera_and_its_target_at_the_centre)
{
    settings().width = 200;
    settings().height = 100;
    renderer_class renderer(&figure);
    renderer.prepare_image();
    // prepare_frame advances render_stamp by exactly one per call.
    const uint32_t stamp = figure.render_stamp;
    renderer.prepare_frame();
    EXPECT_EQ(figure.render_stamp, stamp + 1);

    const camera_class& camera = *renderer.camera;
    const vec3 eye = camera.eye_point(), target = camera.target_point();
    // A w of 1 makes eye a point; the parallel case below gives 0 instead.
    EXPECT_EQ(renderer.eye[3], 1.0);
    // Each coordinate may be off by 1% of its size plus 0.01, so an eye.x of 10 is allowed 0.11
    // and one near zero about 0.01.
    EXPECT_NEAR(renderer.eye[0], eye.x, 1e-2 * (1 + std::fabs(eye.x)));
    EXPECT_NEAR(renderer.eye[1], eye.y, 1e-2 * (1 + std::fabs(eye.y)));
    EXPECT_NEAR(renderer.eye[2], eye.z, 1e-2 * (1 + std::fabs(eye.z)));

    const vec3 centre = pixel_of(renderer, target);
    // Pixel centres are whole numbers; the projection moves the image down
    // by 0.5 / height of the device square, a quarter pixel.
    EXPECT_NEAR(centre.x, 99.5f, 0.01f);
    // For a height of 100 the middle is 49.5, and the quarter-pixel shift gives 49.25; the 200
    // pixel centres run 0 to 199, so x is 99.5.
    EXPECT_NEAR(centre.y, 49.25f, 0.01f);
    // Camera space looks along +z: its -z axis points back at the eye.
    const vec3 axis = (target - eye).normalized();
    // The dot of two unit vectors is −1 only when they point exactly opposite.
    EXPECT_NEAR(vec3_dot(renderer.view_direction, axis), -1.0f, 1e-4f);
    // Positive here for the perspective camera; the panorama and parallel cases below give 0.
    EXPECT_GT(renderer.pixel_footprint, 0.0f);

    // The region's device square onto its pixels.
    const vec3 corner = transform_point({-1.0f, 1.0f, 0.0f}, renderer.device_to_pixel);
    // The device corner (−1, 1) lands about half a pixel before pixel 0 on both axes, on the outer
    // edge of the first pixels.
    EXPECT_NEAR(corner.x, -0.4995f, 1e-4f);
    EXPECT_NEAR(corner.y, -0.4995f, 1e-4f);
}

TEST_F(renderer_frame_test, a_partial_region_keeps_the_whole_image_projection)
{
    settings().width = 200;
    settings().height = 100;
    renderer_class whole(&figure);
    whole.prepare_image();
    whole.prepare_frame();
    renderer_class part(&figure);
    part.area = {20, 30, 60, 50};
    part.prepare_image();
    part.prepare_frame();
    // The target must land on the same pixel in both renderers, so the partial renderer's
    // world_to_pixel uses whole-image pixel coordinates, not coordinates local to its region.
    const vec3 target = whole.camera->target_point();
    const vec3 a = pixel_of(whole, target), b = pixel_of(part, target);
    EXPECT_NEAR(a.x, b.x, 0.01f);
    EXPECT_NEAR(a.y, b.y, 0.01f);
}

TEST_F(renderer_frame_test, a_panorama_or_parallel_camera_has_no_pixel_footprint)
{
    settings().panorama = true;
    renderer_class panorama(&figure);
    panorama.prepare_image();
    panorama.prepare_frame();
    EXPECT_EQ(panorama.pixel_footprint, 0.0f);

    settings().panorama = false;
    // Setting distant on the current camera gives the parallel case.
    figure.cameras.current_camera()->distant = 1;
    renderer_class parallel(&figure);
    parallel.prepare_image();
    parallel.prepare_frame();
    EXPECT_EQ(parallel.pixel_footprint, 0.0f);
    EXPECT_EQ(parallel.eye[3], 0.0);  // a direction
}

TEST_F(renderer_frame_test, without_render_all_only_the_selection_and_its_descendants_render)
{
    part_tree_builder build{&figure};
    part_class* root = figure.root_part.get();
    part_class* chosen = build.add_part(root, "chosen");
    sphere_class* inside = build.add_sphere(chosen);
    sphere_class* hidden = build.add_sphere(chosen, "#hidden");
    sphere_class* other = build.add_sphere(root, "other");
    // other sits outside the selection but has its own switch2 on.
    other->switch2 = 1;
    select_shapes(figure, {chosen});

    renderer_class renderer(&figure);
    renderer.render_all = false;
    renderer.prepare_image();
    renderer.prepare_frame();
    // Bit 1 of render_flags marks a shape left out: chosen and inside render, hidden stays out for
    // its "#" name, and other renders through its own switch.
    EXPECT_EQ(chosen->render_flags & 1, 0u);
    EXPECT_EQ(inside->render_flags & 1, 0u);
    EXPECT_EQ(hidden->render_flags & 1, 1u);
    EXPECT_EQ(other->render_flags & 1, 0u);  // its own switch is on
    EXPECT_EQ(chosen->switch2, -1);          // restored
    // The renderer's render_all choice is recorded in figure.resume.
    EXPECT_FALSE(figure.resume.render_all);

    other->switch2 = -1;
    // Flags are worked out again on each prepare_frame, so with its switch off other is now left
    // out.
    renderer.prepare_frame();
    EXPECT_EQ(other->render_flags & 1, 1u);

    renderer.render_all = true;
    renderer.prepare_frame();
    // With render_all every shape renders except the "#"-named one, which stays out either way.
    EXPECT_EQ(other->render_flags & 1, 0u);
    EXPECT_EQ(hidden->render_flags & 1, 1u);
}
