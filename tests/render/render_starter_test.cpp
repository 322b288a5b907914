/*
 * Tests the starter render path, which goes through render_figure on a shared fixture scene. It
 * covers the centre pixel of a lit grey sphere, an empty scene, matching results with one or four
 * workers when anti-aliasing is on, and what happens when a render is stopped or fails. The
 * fixture combines box_capture, whose sink() records the messages shown, with starter_scene, which
 * supplies figure, setting, eye, target and helpers such as add_grey_sphere and light_from. Each
 * test builds its scene, calls render_figure, then reads the figure's rendered_image, tiles, flags
 * or the captured messages.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/errors.h"
#include "render/tiles/tile_master.h"
#include "support/box_capture.h"
#include "support/recorded_tile_display.h"
#include "support/render_starter.h"
#include "support/starter_scene.h"

namespace {

// Joins the message capture and the prepared scene, so that each test gets a new figure and a new
// sink, since gtest builds a fixture per test.
struct render_starter_test : box_capture, starter_scene {};

}  // namespace

TEST_F(render_starter_test, a_grey_sphere_lit_along_the_view_and_across_it)
{
    add_grey_sphere();
    // Points from the target back to the eye, so a light along it strikes the visible centre of
    // the sphere head-on. Crossing it with world up gives a direction at right angles to the view,
    // which lights that centre only at a grazing angle and gives the darker expected value.
    const vec3 back = eye - target;
    const vec3 across = vec3_cross(back, vec3(0.0f, 1.0f, 0.0f)).normalized();
    struct row {
        vec3 towards_light;
        uint32_t pixel;
    };
    const row rows[] = {{back, 0xff'99'99'99u}, {across, 0xff'1f'1f'1fu}};  // 153 and 31
    for (const row& r : rows) {
        // Labels any failure with the expected pixel, so the two rows can be told apart.
        SCOPED_TRACE(r.pixel);
        light_from(r.towards_light);
        const rendered_frame frame = render_figure(figure, setting);
        // render_figure hands back the same image object that the figure keeps, not a separate
        // one.
        ASSERT_EQ(frame.image.get(), figure.rendered_image.get());
        EXPECT_EQ(centre_pixel(), r.pixel);
        // The corner lies outside the sphere and there is no background, so it reads zero, alpha
        // included.
        EXPECT_EQ(figure.rendered_image->get_pixel(0, 0), 0u);
        // Each finer pass skips the points a coarser one traced: one ray a pixel in all.
        EXPECT_EQ(frame.rays.primary, 80 * 60);
        // A run that finishes leaves no tiles pending, unlike the stopped run in the last test.
        EXPECT_TRUE(figure.tiles.empty());
    }
}

TEST_F(render_starter_test, an_empty_scene_without_background_is_transparent_black)
{
    // The scene has a light but no geometry and no background, so the centre ray hits nothing and
    // reads zero.
    light_from(eye - target);
    render_figure(figure, setting);
    EXPECT_EQ(centre_pixel(), 0u);
}

TEST_F(render_starter_test, one_worker_and_four_render_the_same_antialiased_image)
{
    add_grey_sphere();
    light_from(vec3(1.0f, 2.0f, 3.0f));
    // Anti-aliasing adds a border of one pixel, so the image is 81 by 61 rather than 80 by 60, and
    // the loops below cover it all.
    setting.antialiasing = true;
    setting.number_of_threads = 1;
    const shared_pointer_template<offscreen_class> one = render_figure(figure, setting).image;
    setting.number_of_threads = 4;
    const shared_pointer_template<offscreen_class> four = render_figure(figure, setting).image;
    // Two distinct images are needed, or the comparison below would compare an image with itself.
    ASSERT_NE(one.get(), four.get());
    ASSERT_EQ(four->width, 81);  // the extra border of anti-aliasing
    int32_t grey = 0;
    for (int32_t y = 0; y < 61; ++y)
        for (int32_t x = 0; x < 81; ++x) {
            // Equality pixel by pixel shows that splitting the work across four workers changes no
            // result.
            ASSERT_EQ(one->get_pixel(x, y), four->get_pixel(x, y)) << x << ", " << y;
            grey += one->get_pixel(x, y) != 0;
        }
    // Rules out two images that are both blank: more than 100 pixels must be non-zero.
    EXPECT_GT(grey, 100);
}

TEST_F(render_starter_test, a_stop_keeps_the_tiles_and_an_unknown_method_is_reported)
{
    // Sets the figure's stop flag as soon as the first tile starts, so the render stops partway
    // through.
    struct stopping_display : recorded_tile_display {
        explicit stopping_display(figure_class& f) : figure(f) {}
        void tile_started(const rectangle& r, const rgb& c) override
        {
            recorded_tile_display::tile_started(r, c);
            figure.stop_flag.set();
        }
        figure_class& figure;
    } display(figure);
    add_grey_sphere();
    render_figure(figure, setting, &display);
    EXPECT_FALSE(figure.tiles.empty());  // for a resume
    EXPECT_FALSE(display.entries.empty());

    // The run reports the failure (at the pass and at the end) and ends in order.
    setting.method = 3;
    ::testing::internal::CaptureStderr();
    // Method 3 is not one the renderer knows, so the run fails. Standard error is captured around
    // it to see where the failure is logged.
    render_figure(figure, setting);
    const std::string logged = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(sink().shown().size(), 2u);
    // Where it failed goes to standard error, not into the box.
    EXPECT_NE(logged.find("source/Draw"), std::string::npos) << logged;
    EXPECT_EQ(sink().last_text().find("source/Draw"), std::string::npos) << sink().last_text();
    // After the failure both rendering flags are cleared, so a later render can start.
    EXPECT_FALSE(figure.rendering_flag.is_set());
    EXPECT_FALSE(figure.rendering_active.is_set());
}
