/*
 * Renders small starter scenes with the scan-line method and checks centre pixels, coverage counts
 * and display reports, often against a second render of the same figure by method 0, the ray
 * tracer. Each test adds shapes and a light, calls render_figure and reads rendered_image.
 * Settings changed between renders carry into the next render. Pixels are read as 32-bit values
 * with alpha in the top byte, red at bit 16, green at bit 8 and blue in the low byte.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "scene/camera_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/shape_edits.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"
#include "support/recorded_tile_display.h"
#include "support/render_starter.h"
#include "support/starter_scene.h"

namespace {

// Whole renderings by the scan-line method through the starter.
struct scanline_render_test : ::testing::Test, starter_scene {
    // Every test starts in scan-line mode with show_texture on, which the coverage test treats as
    // smooth shading; turning it off gives flat shading.
    scanline_render_test()
    {
        setting.method = 2;
        setting.show_texture = true;
    }
};

}  // namespace

TEST_F(scanline_render_test, a_grey_sphere_in_smooth_shading_lit_along_the_view_and_across_it)
{
    add_grey_sphere();
    const vec3 back = eye - target;
    const vec3 across = vec3_cross(back, vec3(0.0f, 1.0f, 0.0f)).normalized();
    struct row {
        vec3 towards_light;
        int32_t value;
    };
    // Each row pairs a direction towards the light with the grey level expected at the centre: 153
    // when lit along the view and only 31 when lit across it.
    const row rows[] = {{back, 153}, {across, 31}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.value);
        light_from(r.towards_light);
        render_figure(figure, setting);
        const uint32_t centre = centre_pixel();
        // The centre is opaque and each colour channel matches the row within 1, while the corner
        // pixel (0, 0), off the sphere, stays fully clear.
        EXPECT_EQ(centre >> 24, 255u);
        EXPECT_NEAR(int32_t(centre & 0xFF), r.value, 1);
        EXPECT_NEAR(int32_t(centre >> 8 & 0xFF), r.value, 1);
        EXPECT_NEAR(int32_t(centre >> 16 & 0xFF), r.value, 1);
        EXPECT_EQ(figure.rendered_image->get_pixel(0, 0), 0u);
    }
}

TEST_F(scanline_render_test, flat_and_smooth_shading_cover_the_same_pixels_as_the_ray_tracer)
{
    add_grey_sphere();
    light_from(eye - target);
    render_figure(figure, setting);
    // One figure is rendered three times: smooth, then flat, then by method 0 with show_texture
    // still off, so only shading or method changes between the counts.
    const int32_t smooth = covered_pixels();
    setting.show_texture = false;
    render_figure(figure, setting);
    const int32_t flat = covered_pixels();
    setting.method = 0;
    render_figure(figure, setting);
    const int32_t traced = covered_pixels();
    // A floor of 300 makes sure the sphere is drawn at all; with 400 traced pixels, for example,
    // the 5% tolerance accepts 380 to 420 smooth ones, while flat and smooth must match exactly.
    EXPECT_GT(traced, 300);
    // The sphere is a grid of facets: its outline is a little inside the round one.
    EXPECT_NEAR(smooth, traced, traced / 20);
    EXPECT_EQ(flat, smooth);
}

TEST_F(scanline_render_test, anti_aliasing_refines_the_outline_and_reports_every_row)
{
    add_grey_sphere();
    light_from(eye - target);
    render_figure(figure, setting);
    // Holds the first, non-anti-aliased image so its centre can still be compared after the second
    // render.
    const shared_pointer_template<offscreen_class> plain = figure.rendered_image;
    setting.antialiasing = true;
    recorded_tile_display display;
    render_figure(figure, setting, &display);
    const offscreen_class& smoothed = *figure.rendered_image;
    // The anti-aliased image is one column and one row larger than the 80 x 60 area the loop below
    // scans, so that extra border is left out of the count.
    ASSERT_EQ(smoothed.width, 81);
    ASSERT_EQ(smoothed.height, 61);
    // Inside the disc nothing changes; along its outline partly covered
    // pixels appear.
    EXPECT_EQ(smoothed.get_pixel(40, 30), plain->get_pixel(40, 30));
    int32_t partial = 0;
    for (int32_t y = 0; y < 60; ++y)
        for (int32_t x = 0; x < 80; ++x) {
            const uint32_t a = smoothed.get_pixel(x, y) >> 24;
            partial += a > 0 && a < 255;
        }
    EXPECT_GT(partial, 20);
    // Both runs' rows reach the display; the last report is the doubled run's last row.
    ASSERT_FALSE(display.entries.empty());
    EXPECT_EQ(display.entries.back().window_rect.bottom, 60);
}

TEST_F(scanline_render_test, a_subtracted_shape_in_front_never_shows_its_surface)
{
    add_grey_sphere();
    auto* cut = new sphere_class(&figure);
    // Scales the cut sphere by 5% of the eye distance and places it midway between target and eye,
    // in front of the grey sphere on the centre ray.
    cut->transformation = mat4(0.05f * vec3_length(target - eye)) * mat4(target + (eye - target) * 0.5f);
    set_shape_base_color(cut, rgb(1, 0, 0), 1.0f);
    cut->boolean_code = 2;
    figure.root_part->insert_child(cut, -1);
    light_from(eye - target);
    render_figure(figure, setting);
    const uint32_t centre = centre_pixel();
    // Red and blue stay at 153, the back-lit level from the first test, so the red surface of the
    // cut sphere does not show at the centre.
    EXPECT_NEAR(int32_t(centre & 0xFF), 153, 1);
    EXPECT_NEAR(int32_t(centre >> 16 & 0xFF), 153, 1);
}

TEST_F(scanline_render_test, a_visible_area_light_shows_its_emitted_colour_as_ray_traced)
{
    // A square light line across the view, either winding.
    const vec3 back = (eye - target).normalized();
    // right and up complete a frame with back, so the square lies across the view, centred on the
    // target; s, a fifth of the eye distance, is half its side.
    const vec3 right = vec3_cross(vec3(0.0f, 1.0f, 0.0f), back).normalized();
    const vec3 up = vec3_cross(back, right);
    const float s = 0.2f * vec3_length(target - eye);
    const vec3 corners[4] = {target - right * s - up * s, target + right * s - up * s, target + right * s + up * s,
                             target - right * s + up * s};
    setting.transparency_affects_alpha = false;
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        // Each pass gets a fresh figure, so the line light is its only shape and the two windings
        // never share a figure.
        figure_class lit;
        auto* line = new line_class(&lit);
        for (int32_t i = 0; i < 4; ++i)
            line->control_points.append(control_point_class(corners[reversed ? 3 - i : i]));
        line->control_points.set_closed(true);
        line->set_area_light_intensity(600.0f);
        line->set_area_light_visible(true);
        set_shape_base_color(line, rgb(1.0f, 0.5f, 0.25f), 1.0f);
        lit.root_part->insert_child(line, -1);
        rendering_settings_record traced = setting;
        traced.method = 0;
        render_figure(lit, traced);
        const uint32_t expected = lit.rendered_image->get_pixel(40, 30);
        // A red level over 50 proves the traced render drew the light before all four bytes are
        // compared within 1.
        ASSERT_GT(expected >> 16 & 0xFF, 50u);
        render_figure(lit, setting);
        const uint32_t shown = lit.rendered_image->get_pixel(40, 30);
        for (const int32_t shift : {0, 8, 16, 24})
            EXPECT_NEAR(int32_t(shown >> shift & 0xFF), int32_t(expected >> shift & 0xFF), 1) << shift;
    }
}

TEST_F(scanline_render_test, two_joined_transparent_spheres_show_only_their_outer_surfaces_as_ray_traced)
{
    // Two overlapping glass spheres along the view, the second joined to the
    // first: the faces inside the other sphere are hidden, so a centre ray
    // passes two surfaces, not four.
    const vec3 back = (eye - target).normalized();
    const float r = 0.2f * vec3_length(target - eye);
    for (int32_t i = 0; i < 2; ++i) {
        auto* sphere = new sphere_class(&figure);
        // Both spheres are scaled by r, with centres 0.8 r on either side of the target along the
        // view line, 1.6 r apart, so they overlap.
        sphere->transformation = mat4(r) * mat4(target + back * (i ? 0.8f * r : -0.8f * r));
        auto* surface = new texture_class();
        surface->transparency = 0.5f;
        surface->transparency_color = rgb(0.5f, 0.5f, 0.5f);
        sphere->surface = surface;
        sphere->boolean_code = i ? 3 : 0;
        figure.root_part->insert_child(sphere, -1);
    }
    // With transparency affecting alpha, the centre alpha records how much the half-transparent
    // surfaces block, and that is what is compared with the traced render.
    setting.transparency_affects_alpha = true;
    render_figure(figure, setting);
    const uint32_t shown = centre_pixel() >> 24;
    setting.method = 0;
    render_figure(figure, setting);
    const uint32_t traced = centre_pixel() >> 24;
    EXPECT_LT(traced, 245u);  // two surfaces, not four
    EXPECT_NEAR(int32_t(shown), int32_t(traced), 1);
}
