/*
 * Tests the ray-tracing pass and the per-thread tracer on the small scene from pass_test_scene.
 * Most tests either render the whole 64 by 64 image and read packed pixels back, or only set the
 * pass up and call one tracer routine directly on the test's thread. The ray counters are then
 * read off thread 0's counts. Because setting up may already trace rays, counts are compared
 * before and after the call. A test that renders more than once in a loop raises
 * figure.rendering_active again each time, as the scene's constructor does before the first
 * render.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/errors.h"
#include "render/pass/ray_trace_frame.h"
#include "render/pass/ray_tracing_thread.h"
#include "render/tiles/tile_master.h"
#include "scene/mapping_class.h"
#include "render/pass/pass_test_scene.h"

namespace {

// Byte i of a packed pixel, counting from the low byte. The background test below shows the order:
// a colour of (0.2, 0.4, 0.6) reads 153 in byte 0 and 51 in byte 2, so byte 0 is blue, byte 2 is
// red and byte 3 is alpha.
uint32_t byte_at(uint32_t pixel, int32_t i)
{
    return (pixel >> (8 * i)) & 0xffu;
}

struct ray_trace_pass_test : ::testing::Test, pass_test_scene {
    // A ball of transparency 0.5 between (0, 0, -9) and a light along +z
    // that casts full shadows.
    texture_class& glass_before_the_light()
    {
        // The glass ball spans z = -6.5 to -5.5, so the shadow ray from (0, 0, -9) towards +z
        // crosses both of its surfaces on the way to the light.
        sphere_class* glass = add_sphere({0, 0, -6}, 0.5f);
        glass->surface->transparency = 0.5f;
        light_towards({0, 0, 1}).shadow = 1.0f;
        return *glass->surface;
    }
    // The light's visibility from (0, 0, -9), facing it.
    rgb visibility_below_the_glass(ray_tracing_thread& thread)
    {
        light_query query;
        query.point = vec3(0, 0, -9);
        query.normal = vec3(0, 0, 1);
        query.geometric_normal = vec3(0, 0, 1);
        query.states = &states;
        return thread.light_visibility(query, 0);
    }
};

}  // namespace

TEST_F(ray_trace_pass_test, a_grey_sphere_lit_along_the_view_and_across_it)
{
    struct row {
        vec3 towards_light;
        uint32_t grey;
    };
    // The sphere is grey 0.6. Lit along the view, the centre reads 0.6 × 255 = 153. With the light
    // across the view, it reads 31, about the ambient 0.2 × 0.6 × 255 = 30.6.
    const row rows[] = {{{0, 0, 1}, 153}, {{1, 0, 0}, 31}};
    add_sphere({0, 0, -10}, 1.0f);
    for (const row& r : rows) {
        SCOPED_TRACE(r.grey);
        light_towards(r.towards_light);
        render();
        const uint32_t centre = pixel(size / 2, size / 2);
        EXPECT_EQ(byte_at(centre, 0), r.grey);
        EXPECT_EQ(byte_at(centre, 1), r.grey);
        EXPECT_EQ(byte_at(centre, 2), r.grey);
        EXPECT_EQ(byte_at(centre, 3), 255u);
        // Beside the sphere nothing was hit.
        EXPECT_EQ(pixel(0, 0), 0u);
        // Raised again so that the next row's render runs.
        figure.rendering_active.set();
    }
}

TEST_F(ray_trace_pass_test, an_empty_scene_without_background_is_transparent_black)
{
    light_towards({0, 0, 1});
    // With no shape in the scene, every primary ray misses, so there is no hit from which a shadow
    // ray could start.
    const ray_counts counts = render();
    EXPECT_EQ(pixel(size / 2, size / 2), 0u);
    EXPECT_EQ(pixel(size - 1, size - 1), 0u);
    EXPECT_GT(counts.primary, 0);
    EXPECT_EQ(counts.shadow, 0);
}

TEST_F(ray_trace_pass_test, a_ray_into_a_subtracted_part_never_shows_its_surface)
{
    add_sphere({0, 0, -10}, 1.0f);
    sphere_class* cut = add_sphere({0, 0, -5}, 1.0f, rgb(1, 0, 0));
    // The red sphere sits in front of the grey one. Its boolean code is 2, and the centre must
    // still show the grey sphere behind it, with 153 in both the blue and red bytes.
    cut->boolean_code = 2;
    light_towards({0, 0, 1});
    render();
    const uint32_t centre = pixel(size / 2, size / 2);
    EXPECT_EQ(byte_at(centre, 0), 153u);
    EXPECT_EQ(byte_at(centre, 2), 153u);
}

TEST_F(ray_trace_pass_test, shadow_rays_only_for_lights_that_cast_a_shadow)
{
    setting().show_shadow = true;
    add_sphere({0, 0, -10}, 1.0f);
    struct row {
        float shadow;
        bool traced;
    };
    // A shadow of 0.0001 must trace no shadow rays, while a shadow of 1 traces them. The centre
    // reads 153 in both rows, because nothing stands between the sphere and the light.
    for (const row& r : {row{0.0001f, false}, row{1.0f, true}}) {
        SCOPED_TRACE(r.shadow);
        light_towards({0, 0, 1}).shadow = r.shadow;
        const ray_counts counts = render();
        EXPECT_EQ(counts.shadow > 0, r.traced);
        EXPECT_EQ(byte_at(pixel(size / 2, size / 2), 0), 153u);
        figure.rendering_active.set();
    }
}

TEST_F(ray_trace_pass_test, a_sphere_between_the_light_and_a_point_shadows_it)
{
    add_sphere({0, 0, -10}, 1.0f);
    add_sphere({0, 0, -6}, 0.5f);
    light_towards({0, 0, 1}).shadow = 1.0f;
    // Setting up may already have traced shadow rays, so the count is kept here and only the
    // difference is checked.
    ray_tracing_thread thread(set_up());
    const int64_t from_the_eye = counts().shadow;
    light_query query;
    // This point lies just in front of the big sphere's near surface at z = -9, with the small
    // sphere between it and the light.
    query.point = vec3(0, 0, -8.99f);
    query.normal = vec3(0, 0, 1);
    query.geometric_normal = vec3(0, 0, 1);
    query.states = &states;
    EXPECT_EQ(thread.light_visibility(query, 0), rgb(0, 0, 0));
    query.point = vec3(0, 0, -3);  // in front of both
    EXPECT_EQ(thread.light_visibility(query, 0), rgb(1, 1, 1));
    // One shadow ray is traced for each of the two queries.
    EXPECT_EQ(counts().shadow - from_the_eye, 2);
}

TEST_F(ray_trace_pass_test, a_point_light_beyond_its_reach_gives_nothing)
{
    ray_tracer_class& tracer = set_up();
    rendering_light_class light;
    light.distant = false;
    light.position = vec3(0, 0, 100);
    light.intensity = 2.0f;
    // The query point is left at its default. The light at 100 lies beyond the reach of 72, while
    // a light at 70 lies within it.
    light.square = false;  // reach 36 x 2
    renderer->lights.append(std::move(light));
    ray_tracing_thread thread(tracer);
    light_query query;
    query.normal = vec3(0, 0, 1);
    query.geometric_normal = vec3(0, 0, 1);
    query.states = &states;
    const int32_t last = renderer->lights.size() - 1;
    EXPECT_EQ(thread.light_visibility(query, last), rgb(0, 0, 0));
    renderer->lights[last].position = vec3(0, 0, 70);
    EXPECT_EQ(thread.light_visibility(query, last), rgb(1, 1, 1));
    // Behind the surface: the back-face rule leaves 1 - shadow.
    renderer->lights[last].position = vec3(0, 0, -70);
    renderer->lights[last].shadow = 0.75f;
    // 1 - 0.75 = 0.25.
    EXPECT_NEAR(thread.light_visibility(query, last).x, 0.25f, 1e-6f);
}

TEST(ray_tracing_thread_test, aberration_traces_one_ray_per_colour_channel)
{
    struct row {
        float aberration;
        int64_t refracted;
    };
    // Index 1: nothing reflects; each ray refracts at the front and the back.
    for (const row& r : {row{0.0f, 2}, row{0.5f, 6}}) {
        SCOPED_TRACE(r.aberration);
        pass_test_scene scene;
        sphere_class* glass = scene.add_sphere({0, 0, -10}, 1.0f);
        glass->surface->transparency = 1.0f;
        glass->surface->refraction = 1.0f;
        glass->surface->aberration = r.aberration;
        ray_tracing_thread thread(scene.set_up());
        ray_sample sample;
        thread.trace_primary_ray(sample, vec3(0, 0, 0), vec3(0, 0, -1));
        // With aberration each colour channel traces its own ray: 3 rays × 2 surfaces = 6, against
        // 2 for a single ray.
        EXPECT_EQ(scene.counts().refracted, r.refracted);
        EXPECT_EQ(scene.counts().reflected, 0);
    }
}

TEST_F(ray_trace_pass_test, a_pass_type_outside_the_six_is_refused)
{
    ray_tracer_class& tracer = set_up();
    ray_sample out[64], input[81];
    // Pass types run from 0 to 5, so 6 throws.
    EXPECT_THROW(render_tile_samples(tracer, out, input, 6, rectangle{0, 0, 8, 8}, 1.0f, 63.0f, false), zolve_error);
    setting().over_sampling = 5;
    // The renderer keeps its own copy of the setting, so the over-sampling of 5 is set there as
    // well as in the figure. With pass 4 it must throw too.
    renderer->setting.over_sampling = 5;
    EXPECT_THROW(render_tile_samples(tracer, out, input, 4, rectangle{0, 0, 8, 8}, 1.0f, 63.0f, false), zolve_error);
}

TEST_F(ray_trace_pass_test, the_frame_steps_camera_sees_a_sphere_at_its_target)
{
    setting().width = 64;
    setting().height = 48;
    add_sphere({0, 0, 0}, 1000.0f);
    renderer.emplace(&figure);
    renderer->prepare_image();
    renderer->prepare_frame();
    const camera_rays rays = camera_rays_of(*renderer);
    // Aiming the light at the camera's position lights the side of the sphere that faces the eye.
    light_towards(rays.position);
    build_light_list(*renderer);
    renderer->rendered_region = renderer->region;
    ray_trace_pass(*renderer, false);
    const uint32_t centre = pixel(32, 24);
    EXPECT_EQ(byte_at(centre, 3), 255u);
    // The expected value is 153 = 0.6 × 255, within 2 either way.
    EXPECT_NEAR(double(byte_at(centre, 0)), 153.0, 2.0);
    EXPECT_EQ(pixel(0, 0), 0u);
    EXPECT_EQ(pixel(63, 47), 0u);
}

TEST_F(ray_trace_pass_test, a_mirror_all_around_reflects_to_cast_level_100_on_the_workers)
{
    // One worker: with two, one may be cut short re-tracing a tile the other
    // has just finished.
    setting().ray_cast_level = 100;
    setting().number_of_threads = 1;
    sphere_class* mirror = add_sphere({0, 0, 0}, 5.0f);
    mirror->surface->reflection = 1.0f;
    light_towards({0, 0, 1});
    const ray_counts counts = render();
    // Each primary ray's reflections reach the depth limit, one past the
    // cast level; the last one finds the walk closed.
    EXPECT_GT(counts.primary, 0);
    // Each primary ray adds one reflection per level up to the limit of 101.
    EXPECT_EQ(counts.reflected, 101 * counts.primary);
    EXPECT_EQ(byte_at(pixel(size / 2, size / 2), 3), 255u);
}

TEST_F(ray_trace_pass_test, an_area_light_seen_whole_stops_after_one_batch_and_in_a_penumbra_runs_to_96)
{
    add_sphere({0.25f, 0, 5}, 0.5f);  // hides more than half the light from the origin
    ray_tracing_thread thread(set_up());
    rendering_light_class light;
    light.distant = false;
    light.spot = true;
    light.square = false;
    light.intensity = 10.0f;
    light.shadow = 1.0f;
    for (const vec3& p : {vec3(-1, -1, 10), vec3(1, -1, 10), vec3(1, 1, 10), vec3(-1, 1, 10)})
        light.sampler.polygon.push_back(p);
    // The square polygon of side 2 at z = 10 must prepare for sampling before the light is added.
    ASSERT_TRUE(light.sampler.prepare(renderer->setting));
    renderer->lights.append(std::move(light));
    const int32_t index = renderer->lights.size() - 1;

    struct row {
        vec3 point;
        int64_t samples;
        float low, high;
    };
    // From (-20, 0, 0) the whole light is seen, so one batch of 16 samples gives full visibility.
    // From the origin the sphere hides part of it, so sampling runs to 96 and the visibility must
    // fall between 0.2 and 0.6.
    const row rows[] = {{{-20, 0, 0}, 16, 1.0f, 1.0f}, {{0, 0, 0}, 96, 0.2f, 0.6f}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.samples);
        light_query query;
        query.point = r.point;
        query.normal = vec3(0, 0, 1);
        query.geometric_normal = vec3(0, 0, 1);
        query.states = &states;
        // Only the shadow rays of this one evaluation are counted.
        const int64_t before = counts().shadow;
        const rgb seen = thread.evaluate_light(query, index);
        EXPECT_EQ(counts().shadow - before, r.samples);
        EXPECT_GE(seen.x, r.low);
        EXPECT_LE(seen.x, r.high);
    }
}

TEST_F(ray_trace_pass_test, a_surface_trimmed_away_lets_the_ray_go_on_behind_it)
{
    add_sphere({0, 0, -10}, 1.0f);
    sphere_class* ghost = add_sphere({0, 0, -5}, 1.0f, rgb(1, 0, 0));
    mapping_class& trim = ghost->surface->layers[0];
    trim.attribute_kind = attribute_kind_trim;
    trim.pattern_kind = pattern_kind_check;
    trim.weight = 2.0f;  // above every pattern value: trims everywhere
    light_towards({0, 0, 1});
    const ray_counts counts = render();
    const uint32_t centre = pixel(size / 2, size / 2);
    // The red sphere is trimmed everywhere, so the centre shows the grey sphere behind it, opaque.
    // The ray that went on past the trimmed surface shows up in the passed count.
    EXPECT_EQ(byte_at(centre, 0), 153u);
    EXPECT_EQ(byte_at(centre, 2), 153u);
    EXPECT_EQ(byte_at(centre, 3), 255u);
    EXPECT_GT(counts.passed, 0);
}

TEST_F(ray_trace_pass_test, anti_aliased_and_distributed_frames_keep_a_uniform_centre_and_soften_the_edge)
{
    struct row {
        int32_t method;
        bool antialiasing;
    };
    // Two rows are run: method 0 with anti-aliasing, and method 1 without it. Each row gets a
    // fresh scene so that nothing carries over between methods.
    for (const row& r : {row{0, true}, row{1, false}}) {
        SCOPED_TRACE(r.method);
        pass_test_scene scene;
        scene.setting().method = r.method;
        scene.setting().antialiasing = r.antialiasing;
        scene.add_sphere({0, 0, -10}, 2.0f);
        scene.light_towards({0, 0, 1});
        const ray_counts counts = scene.render();
        // More rays than pixels: the edge pixels took more.
        EXPECT_GT(counts.primary, int64_t(size) * size);
        // Inside the sphere the extra samples all agree, so the centre stays at 153.
        EXPECT_EQ(byte_at(scene.pixel(size / 2, size / 2), 0), 153u);
        // Somewhere along the rim a pixel lies between sphere and nothing.
        bool partial = false;
        for (int32_t x = size / 2; x < size; ++x) {
            const uint32_t alpha = byte_at(scene.pixel(x, size / 2), 3);
            partial = partial || (alpha > 0u && alpha < 255u);
        }
        EXPECT_TRUE(partial);
    }
}

TEST_F(ray_trace_pass_test, each_light_keeps_its_visibility_from_the_eye)
{
    add_sphere({0, 0, -10}, 1.0f);
    struct row {
        vec3 towards_light;
        rgb seen;
    };
    // A light along +z lies on the eye's side, so it is fully seen from the eye. A light along -z
    // lies beyond the sphere at z = -10 and is hidden, giving black.
    const row rows[] = {{{0, 0, 1}, {1, 1, 1}}, {{0, 0, -1}, {0, 0, 0}}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.towards_light.z);
        light_towards(r.towards_light).shadow = 1.0f;
        render();
        ASSERT_EQ(renderer->lights.size(), 1);
        // The light's visibility from the eye is kept in secondary_color.
        EXPECT_EQ(renderer->lights[0].secondary_color, r.seen);
        figure.rendering_active.set();
    }
}

TEST_F(ray_trace_pass_test, a_missing_ray_shows_the_background_only_when_asked_and_stays_transparent)
{
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        setting().show_background = shown;
        figure.backgrounds[0].color = rgb(0.2f, 0.4f, 0.6f);
        figure.backgrounds[1].color = rgb(0.2f, 0.4f, 0.6f);
        render();
        const uint32_t p = pixel(size / 2, size / 2);
        // A missed ray leaves alpha at 0 whether or not the background is shown.
        EXPECT_EQ(byte_at(p, 3), 0u);
        // 0.2 × 255 = 51 in red and 0.6 × 255 = 153 in blue, but only when the background is
        // shown.
        EXPECT_EQ(byte_at(p, 2), shown ? 51u : 0u);
        EXPECT_EQ(byte_at(p, 0), shown ? 153u : 0u);
        figure.rendering_active.set();
    }
}

TEST_F(ray_trace_pass_test, a_shadow_through_glass_is_filtered_at_both_its_surfaces)
{
    glass_before_the_light();
    ray_tracing_thread thread(set_up());
    const int64_t from_the_eye = counts().shadow;
    const rgb seen = visibility_below_the_glass(thread);
    // Each surface passes the transparency of 0.5, so 0.5 × 0.5 = 0.25.
    EXPECT_NEAR(seen.x, 0.25f, 1e-5f);
    EXPECT_NEAR(seen.z, 0.25f, 1e-5f);
    // One shadow ray, continued at both surfaces: counted apart from refracted rays.
    EXPECT_EQ(counts().shadow - from_the_eye, 1);
    EXPECT_EQ(counts().shadow_through, 2);
    EXPECT_EQ(counts().refracted, 0);
}

TEST_F(ray_trace_pass_test, a_dracula_surface_reflects_only_the_background)
{
    for (const bool dracula : {false, true}) {
        SCOPED_TRACE(dracula);
        pass_test_scene scene;
        scene.setting().reflect_background = true;
        scene.figure.backgrounds[0].color = rgb(0.0f, 0.0f, 1.0f);
        scene.figure.backgrounds[1].color = rgb(0.0f, 0.0f, 1.0f);
        sphere_class* mirror = scene.add_sphere({0, 0, -10}, 1.0f);
        mirror->surface->reflection = 1.0f;
        if (dracula)
            mirror->surface->switches |= surface_dracula;
        scene.add_sphere({0, 0, 0}, 0.5f, rgb(1, 0, 0));  // around the eye, seen in the mirror
        ray_tracing_thread thread(scene.set_up());
        ray_sample sample;
        // The primary ray starts at z = -1, outside the red sphere of radius 0.5 around the
        // origin, and meets the mirror at z = -9. A plain mirror reflects one ray back onto the
        // red sphere, so blue stays low. With surface_dracula no reflection is traced and the blue
        // background shows instead.
        thread.trace_primary_ray(sample, vec3(0, 0, -1), vec3(0, 0, -1));
        EXPECT_EQ(scene.counts().reflected, dracula ? 0 : 1);
        EXPECT_EQ(sample.real_blue > 0.5f, dracula);
    }
}

TEST_F(ray_trace_pass_test, a_glossy_mirror_in_distribution_scatters_its_reflections)
{
    setting().method = 1;
    sphere_class* mirror = add_sphere({0, 0, -10}, 2.0f);
    mirror->surface->reflection = 1.0f;
    mirror->surface->roughness = 0.5f;
    add_sphere({0, 0, 0}, 0.5f, rgb(1, 1, 1));  // around the eye, seen in the mirror's centre
    light_towards({0, 0, 1});
    ray_tracer_class& tracer = set_up();
    ray_tracing_thread thread(tracer);
    // Distribution is switched on after set_up, so every trace below samples at the tracer's
    // current point.
    tracer.distribution = true;
    // The same pixel through sample points across the disc: the jittered
    // normal sends some reflections past the small sphere.
    int32_t hit_it = 0;
    const int32_t rays = 40;
    for (int32_t i = 0; i < rays; ++i) {
        // Each new sample point jitters the mirror's normal differently.
        tracer.points.add_point();
        ray_sample sample;
        thread.trace_primary_ray(sample, vec3(0, 0, -1), vec3(0, 0, -1));
        hit_it += sample.real_red > 0.7f ? 1 : 0;
    }
    // Every primary ray reflects exactly once.
    EXPECT_EQ(counts().reflected, rays);
    EXPECT_GT(hit_it, 0);
    EXPECT_LT(hit_it, rays);
}

TEST_F(ray_trace_pass_test, a_patterned_surface_is_evaluated_at_every_hit)
{
    // Wide enough for several stripes (one every 60 units along x).
    sphere_class* striped = add_sphere({0, 0, -1000}, 250.0f);
    // With the texture transformation switched off, the stripes are laid out in world space rather
    // than on the sphere's own scale.
    striped->surface->switches &= ~surface_texture_transformation;  // stripes in world space
    mapping_class& stripes = striped->surface->layers[0];
    stripes.pattern_kind = pattern_kind_stripe;
    stripes.projections[pattern_kind_stripe] = 0;
    stripes.attribute_kind = attribute_kind_diffuse;
    stripes.mapping_color = rgb(1, 0, 0);
    stripes.weight = 1.0f;
    light_towards({0, 0, 1});
    render();
    int32_t red = 0, grey = 0;
    for (int32_t x = size / 2 - 8; x <= size / 2 + 8; ++x) {
        const uint32_t p = pixel(x, size / 2);
        // A red pixel has a red byte above 200 and a green byte of 0. A grey pixel has its red
        // byte above 100 and equal to its green byte.
        red += byte_at(p, 2) > 200 && byte_at(p, 1) == 0 ? 1 : 0;
        grey += byte_at(p, 2) > 100 && byte_at(p, 2) == byte_at(p, 1) ? 1 : 0;
    }
    // Both the stripe colour and the grey between show along the row.
    EXPECT_GT(red, 0);
    EXPECT_GT(grey, 0);
}

TEST_F(ray_trace_pass_test, a_bump_layer_tilts_the_normal_of_every_hit)
{
    sphere_class* bumpy = add_sphere({0, 0, -1000}, 250.0f);
    bumpy->surface->switches &= ~surface_texture_transformation;
    light_towards({0, 0, 1});
    render();
    // These are the 17 pixels across the centre row, rendered before the bump layer is added.
    uint32_t smooth[17];
    for (int32_t i = 0; i < 17; ++i)
        smooth[i] = pixel(size / 2 - 8 + i, size / 2);

    mapping_class& bumps = bumpy->surface->layers[0];
    bumps.pattern_kind = pattern_kind_marble;
    bumps.attribute_kind = attribute_kind_bump;
    bumps.weight = 1.0f;
    figure.rendering_active.set();
    render();
    int32_t changed = 0;
    for (int32_t i = 0; i < 17; ++i)
        changed += pixel(size / 2 - 8 + i, size / 2) != smooth[i] ? 1 : 0;
    // More than half of the 17 pixels must change.
    EXPECT_GT(changed, 8);
}

TEST_F(ray_trace_pass_test, pseudo_caustics_brighten_a_shadow_through_glass_crossed_along_its_normal)
{
    texture_class& glass = glass_before_the_light();
    glass.pseudo_caustics = 0.5f;
    glass.pseudo_caustics_brightness = 2.0f;
    ray_tracing_thread thread(set_up());
    // a = 0.25; along the normal each surface passes 0.5 x (2a + 1 - a) = 0.625.
    const rgb seen = visibility_below_the_glass(thread);
    // The shadow ray crosses two surfaces, so the visibility is 0.625 × 0.625 = 0.390625.
    EXPECT_NEAR(seen.x, 0.390625f, 1e-4f);
    EXPECT_NEAR(seen.y, 0.390625f, 1e-4f);
}

TEST(camera_rays_of, the_picture_size_is_the_images_not_the_settings)
{
    // A resume renders at the kept image's size after the setting changed.
    figure_class figure;
    figure.current_rendering_settings().width = 300;
    figure.current_rendering_settings().height = 200;
    renderer_class renderer(&figure);
    renderer.image_size = {101, 81};
    // With the extra border the camera's picture is one pixel smaller each way, giving 100 × 80.
    // Without it the picture is the full 101 wide.
    renderer.extra_border = true;
    camera_rays rays = camera_rays_of(renderer);
    EXPECT_EQ(rays.width, 100);
    EXPECT_EQ(rays.height, 80);
    renderer.extra_border = false;
    rays = camera_rays_of(renderer);
    EXPECT_EQ(rays.width, 101);
}
