/*
 * Tests the tile sampling routine, the camera ray and the direction jitter. Tile tests set the
 * tracer up with the wanted setting and fill the 9 × 9 corner samples of an 8 × 8 pixel tile with
 * given values. They then run render_tile_samples over the tile, counting how many primary rays it
 * adds and reading the pixels it writes to out. Camera tests call camera_ray directly on the
 * scene's camera and check its origin and direction.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "render/pass/camera_ray.h"
#include "render/pass/ray_trace_frame.h"
#include "render/pass/ray_tracing_thread.h"
#include "render/pass/tile_samples.h"
#include "render/pass/pass_test_scene.h"

namespace {

ray_sample grey(float v)
{
    // This is an opaque grey sample of value v, used to fill the tile's corner points.
    return ray_sample{v, v, v, 1.0f, v, v, v, 0.5f, 0};
}

struct tile_samples_test : ::testing::Test, pass_test_scene {
    // Rays traced by the tile routine over the tile.
    int64_t rays_for(int32_t pass, const rectangle& tile)
    {
        // Only the primary rays traced by this one call are counted.
        const int64_t before = counts().primary;
        render_tile_samples(*tracer, out, input, pass, tile, 1.0f, float(size - 1), true);
        return counts().primary - before;
    }
    // The ray tracer with anti-aliasing at the over-sampling given.
    void set_up_over_sampling(int32_t over_sampling)
    {
        // These settings are made before set_up, which builds the renderer from the figure's
        // settings.
        setting().method = 0;
        setting().antialiasing = true;
        setting().over_sampling = over_sampling;
        set_up();
    }
    void fill_input(const ray_sample& s)
    {
        for (ray_sample& i : input)
            i = s;
    }

    ray_sample out[64];
    // The 81 corner points of an 8 × 8 tile's pixels, one more than the tile in each direction.
    // The 64 pixels of out are written from them.
    ray_sample input[81];
};

}  // namespace

TEST_F(tile_samples_test, over_sampling_1_averages_the_corners_of_a_uniform_region)
{
    set_up_over_sampling(1);
    fill_input(grey(0.4f));
    EXPECT_EQ(rays_for(4, {8, 8, 16, 16}), 0);
    EXPECT_FLOAT_EQ(out[0].red, 0.4f);
    EXPECT_FLOAT_EQ(out[63].alpha, 1.0f);
}

TEST_F(tile_samples_test, over_sampling_1_adds_four_rays_at_an_edge_pixel)
{
    set_up_over_sampling(1);
    fill_input(grey(0.0f));
    input[0] = grey(1.0f);  // only the first pixel's corners differ
    // Only pixel 0 touches input[0], so only pixel 0 traces its four extra rays.
    EXPECT_EQ(rays_for(4, {8, 8, 16, 16}), 4);
    // Empty scene: four rays of nothing and the corners, over eight.
    EXPECT_FLOAT_EQ(out[0].red, 0.125f);
    EXPECT_FLOAT_EQ(out[1].red, 0.0f);
}

TEST_F(tile_samples_test, over_sampling_4_traces_the_half_step_points_of_a_uniform_tile)
{
    set_up_over_sampling(4);
    ray_sample nothing;  // what the empty scene gives
    nothing.depth = 1.0f;
    fill_input(nothing);
    // 33 x 33 half-step points less the 81 corners given.
    EXPECT_EQ(rays_for(4, {8, 8, 16, 16}), 33 * 33 - 81);
    EXPECT_FLOAT_EQ(out[9].red, 0.0f);
}

TEST_F(tile_samples_test, the_preview_passes_trace_one_ray_per_block_and_skip_the_coarser_points)
{
    set_up();
    struct row {
        int32_t pass;
        rectangle tile;
        int64_t rays;
    };
    const row rows[] = {
        {3, {0, 0, 2, 2}, 4},
        {1, {0, 0, 8, 8}, 64 - 9},  // every third point from 1 was traced in pass 2
        {0, {0, 0, 8, 8}, 64 - 9},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.pass);
        EXPECT_EQ(rays_for(r.pass, r.tile), r.rays);
    }
}

TEST_F(tile_samples_test, distribution_stops_a_uniform_pixel_after_17_rays)
{
    setting().method = 1;
    add_sphere({0, 0, -10}, 5.0f);
    light_towards({0, 0, 1});
    set_up();
    fill_input(grey(0.6f));
    // The tile here is the single pixel (32, 32) over the sphere.
    EXPECT_EQ(rays_for(5, {32, 32, 33, 33}), 17);
    EXPECT_NEAR(out[0].red, 0.6f, 0.01f);
    EXPECT_TRUE(tracer->distribution);
}

TEST_F(tile_samples_test, distribution_adds_batches_of_9_at_an_edge_and_stops_by_98)
{
    setting().method = 1;
    add_sphere({0, 0, -10}, 1.0f);
    light_towards({0, 0, 1});
    set_up();
    fill_input(grey(0.0f));
    const int64_t rays = rays_for(5, {42, 32, 43, 33});
    EXPECT_GT(rays, 17);
    EXPECT_LE(rays, 98);
    // After the first 17 rays, more come in batches of 9. The most allowed is 17 + 9 × 9 = 98.
    EXPECT_EQ((rays - 17) % 9, 0);
}

TEST_F(tile_samples_test, a_pixel_nearly_transparent_keeps_its_colour_when_not_premultiplied)
{
    setting().method = 0;
    setting().antialiasing = true;
    setting().premultiplied_pixel = false;
    set_up();
    struct row {
        float alpha;
        float red;
    };
    for (const row& r : {row{0.0001f, 0.02f}, row{0.5f, 0.04f}}) {
        SCOPED_TRACE(r.alpha);
        ray_sample s = grey(0.02f);
        s.alpha = r.alpha;
        fill_input(s);
        rays_for(4, {0, 0, 8, 8});
        // Without premultiplying, a red of 0.02 at alpha 0.5 becomes 0.02 / 0.5 = 0.04. At alpha
        // 0.0001 the colour is left as it was.
        EXPECT_FLOAT_EQ(out[0].red, r.red);
    }
}

TEST(camera_ray_test, fisheye_values_near_1_leave_the_rays_and_2_bends_them)
{
    pass_test_scene scene;
    camera_rays camera = scene.camera();
    vec3 origin, plain, bent;
    ASSERT_TRUE(camera_ray(camera, 42.0f, 32.0f, false, 1.0f, 63.0f, {}, origin, plain));
    // Pixel 42 lies 10 pixels right of the centre, at 0.01 per pixel at distance 1, so the
    // direction is (0.1, 0, -1) normalised.
    EXPECT_NEAR(plain.x, 0.1f / std::sqrt(1.01f), 1e-6f);
    camera.fisheye_distortion = 1.005f;
    ASSERT_TRUE(camera_ray(camera, 42.0f, 32.0f, false, 1.0f, 63.0f, {}, origin, bent));
    EXPECT_EQ(bent, plain);
    camera.fisheye_distortion = 2.0f;
    ASSERT_TRUE(camera_ray(camera, 32.0f, 32.0f, false, 1.0f, 63.0f, {}, origin, bent));
    EXPECT_NEAR(bent.z, -1.0f, 1e-6f);  // the axis stays
    ASSERT_TRUE(camera_ray(camera, 42.0f, 32.0f, false, 1.0f, 63.0f, {}, origin, bent));
    // A fisheye value of 2 more than doubles the sideways part of the ray, allowing for float
    // error.
    EXPECT_GT(bent.x, plain.x * 1.9f);
    // Beyond 30 degrees from the axis no ray leaves.
    EXPECT_FALSE(camera_ray(camera, 32.0f + 60.0f, 32.0f, false, 1.0f, 63.0f, {}, origin, bent));
}

TEST(camera_ray_test, a_lens_moves_the_origin_and_keeps_the_focus_point)
{
    pass_test_scene scene;
    camera_rays camera = scene.camera();
    camera.aperture = 0.5f;
    vec3 origin, direction;
    const float focal_depth = 0.5f;
    ASSERT_TRUE(camera_ray(camera, 32.0f, 32.0f, true, focal_depth, 63.0f, {0.5f, 0.0f}, origin, direction));
    EXPECT_NE(origin, camera.position);
    // Every lens sample aims at the same focus point.
    const vec3 focus = project_point({32.0f, 32.0f, focal_depth}, camera.pixel_to_world);
    const vec3 to_focus = (focus - origin).normalized();
    EXPECT_NEAR(vec3_dot(to_focus, direction), 1.0f, 1e-5f);
    // Outside the distribution sampler there is no lens.
    ASSERT_TRUE(camera_ray(camera, 32.0f, 32.0f, false, focal_depth, 63.0f, {0.5f, 0.0f}, origin, direction));
    EXPECT_EQ(origin, camera.position);
}

TEST(camera_ray_test, a_panorama_turns_about_the_vertical_axis)
{
    pass_test_scene scene;
    camera_rays camera = scene.camera();
    camera.panorama = true;
    struct row {
        float x, y;
        vec3 direction;
    };
    const float w = float(camera.width), h = float(camera.height);
    // The image's centre looks along -z, its left edge a full turn round.
    const row rows[] = {
        {w / 2, h / 2, {0, 0, -1}},
        {0, h / 2, {0, 0, 1}},
        {w / 2, 0, vec3(0, 1.08f, -1).normalized()},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.x << " " << r.y);
        vec3 origin, direction;
        ASSERT_TRUE(camera_ray(camera, r.x, r.y, false, 1.0f, 63.0f, {}, origin, direction));
        EXPECT_NEAR(direction.x, r.direction.x, 1e-5f);
        EXPECT_NEAR(direction.y, r.direction.y, 1e-5f);
        EXPECT_NEAR(direction.z, r.direction.z, 1e-5f);
        EXPECT_EQ(origin, camera.position);
    }
}

TEST_F(tile_samples_test, jitter_moves_a_direction_across_itself_by_the_sample_point)
{
    ray_tracing_thread thread(set_up());
    const vec3 v(0, 0, -1);
    tracer->points.last_point = vec2(0, 0);
    // Jittering at sample point (0, 0) leaves the direction as it was.
    EXPECT_EQ(thread.jitter_direction(v, 0.5f), v);
    tracer->points.last_point = vec2(1, 0);
    const vec3 moved = thread.jitter_direction(v, 0.1f);
    EXPECT_NEAR(vec3_length(moved), 1.0f, 1e-6f);
    // With point (1, 0) and a spread of 0.1, the direction stays unit length and moves by 0.1
    // sideways. Its dot product with v is therefore 1 / √1.01.
    EXPECT_NEAR(vec3_dot(moved, v), 1.0f / std::sqrt(1.01f), 1e-6f);
    // Along the first axis not parallel to v: x.
    EXPECT_NEAR(std::fabs(moved.y), 0.1f / std::sqrt(1.01f), 1e-6f);
}
