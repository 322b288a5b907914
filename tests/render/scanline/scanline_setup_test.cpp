/*
 * Checks the scan-line set-up before any sweep: how scanline_converter_class maps a renderer's
 * region and camera into pixels and depth, how scanline_buckets files polygons by row, what
 * scanline_pass leaves in the renderer's flags and clock, and how scanline_array grows past its
 * inline items. Tests that need a camera build a renderer after changing settings, call
 * prepare_image and prepare_frame, then construct the converter and call set_up before reading its
 * fields or converting shapes.
 */
#include <gtest/gtest.h>

#include "compat/tick_count.h"
#include "foundation/mat4.h"
#include "render/renderer_class.h"
#include "render/scanline/scanline_converter_class.h"
#include "scene/camera_class.h"
#include "scene/camera_list_class.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"

namespace {

struct scanline_setup_test : ::testing::Test {
    scanline_setup_test()
    {
        settings().method = 2;
        settings().width = 40;
        settings().height = 30;
    }
    // Returns a reference into the figure, so settings changed here reach any renderer built
    // afterwards.
    rendering_settings_record& settings() { return figure.current_rendering_settings(); }

    figure_class figure;
};

// A clip-space point (before the divide) through the viewport into pixels.
vec3 pixel_of_clip(const scanline_converter_class& converter, float x, float y)
{
    return transform_point({x, y, 0.0f}, converter.viewport);
}

}  // namespace

TEST_F(scanline_setup_test, a_run_covers_the_region_and_a_doubled_run_twice_it_less_one)
{
    renderer_class renderer(&figure);
    renderer.region = {10, 20, 14, 23};  // 4 x 3 pixels
    scanline_converter_class converter(renderer, renderer.states);

    struct row {
        bool doubled;
        int32_t left, top, right, bottom, width, height;
    };
    // The doubled run covers 2w - 1 by 2h - 1 samples.
    for (const row& r : {row{false, 10, 20, 13, 22, 4, 3}, row{true, 20, 40, 26, 44, 7, 5}}) {
        SCOPED_TRACE(r.doubled);
        // Worked case: the plain run keeps left 10 and top 20, with inclusive right 13 and bottom
        // 22. The doubled run takes left 20, top 40, right 2*14-2 = 26 and bottom 2*23-2 = 44,
        // which gives 7 by 5 samples. Each run has one bucket list more than it has rows.
        converter.set_up(mat4_identity, mat4_identity, r.doubled);
        EXPECT_EQ(converter.left, r.left);
        EXPECT_EQ(converter.top, r.top);
        EXPECT_EQ(converter.right, r.right);
        EXPECT_EQ(converter.bottom, r.bottom);
        EXPECT_EQ(converter.width, r.width);
        EXPECT_EQ(converter.height, r.height);
        EXPECT_EQ(converter.buckets.list_count(), r.height + 1);
    }
    // Clip -1 and +1 land 0.0005 outside the first and last sample; y grows down.
    converter.set_up(mat4_identity, mat4_identity, false);
    // Clip -1 in x maps to 10 - 0.5 + 0.0005 = 9.5005, and clip +1 maps to 13 + 0.5 - 0.0005 =
    // 13.4995; y follows the same pattern from row 20 to row 22.
    EXPECT_NEAR(pixel_of_clip(converter, -1, 1).x, 9.5005, 1e-4);
    EXPECT_NEAR(pixel_of_clip(converter, 1, 1).x, 13.4995, 1e-4);
    EXPECT_NEAR(pixel_of_clip(converter, -1, 1).y, 19.5005, 1e-4);
    EXPECT_NEAR(pixel_of_clip(converter, -1, -1).y, 22.4995, 1e-4);
}

TEST_F(scanline_setup_test, the_clip_matrices_take_a_pixel_back_to_the_world)
{
    renderer_class renderer(&figure);
    renderer.prepare_image();
    renderer.prepare_frame();
    // The converter is built only after prepare_image and prepare_frame have run, and set_up
    // receives the renderer's camera_matrix and projection.
    scanline_converter_class converter(renderer, renderer.states);
    converter.set_up(renderer.camera_matrix, renderer.projection, false);

    // A point between the eye and the far distance: in front (depth below 0),
    // and back again through the pixel inverse.
    const vec3 eye(float(renderer.eye[0]), float(renderer.eye[1]), float(renderer.eye[2]));
    // The view direction points back at the eye.
    const vec3 ahead = eye - renderer.view_direction * 500.0f;
    // clip.z serves as the depth with no divide by w, and x and y go undivided into the viewport;
    // pixel_inverse must then bring the point back within half a unit on each axis.
    const vec4 clip = transform_homogeneous({ahead.x, ahead.y, ahead.z, 1.0f}, converter.clip_matrix);
    const float depth = clip.z;
    EXPECT_LT(depth, 0.0f);
    EXPECT_GT(depth, -1.0f);
    const vec3 pixel = transform_point({clip.x, clip.y, depth}, converter.viewport);
    const vec3 back = project_point(pixel, converter.pixel_inverse);
    EXPECT_NEAR(back.x, ahead.x, 0.5f);
    EXPECT_NEAR(back.y, ahead.y, 0.5f);
    EXPECT_NEAR(back.z, ahead.z, 0.5f);
    // The region's centre sees the point straight ahead.
    EXPECT_NEAR(pixel.x, 0.5 * (converter.left + converter.right), 0.6);
}

TEST_F(scanline_setup_test, polygons_stay_in_append_order_and_rows_outside_go_to_the_nearest_list)
{
    // The bucket has three lists, indices 0 to 2. Row -5 lands in list 0 and row 99 in list 2,
    // each list keeps append order through next, and take empties the list and returns its old
    // head.
    scanline_buckets buckets;
    buckets.reset(3);
    screen_polygon& a = buckets.new_polygon();
    screen_polygon& b = buckets.new_polygon();
    screen_polygon& c = buckets.new_polygon();
    screen_polygon& d = buckets.new_polygon();
    buckets.append(1, &a);
    buckets.append(1, &b);
    buckets.append(-5, &c);
    buckets.append(99, &d);
    EXPECT_EQ(buckets.first(1), &a);
    EXPECT_EQ(a.next, &b);
    EXPECT_EQ(b.next, nullptr);
    EXPECT_EQ(buckets.first(0), &c);
    EXPECT_EQ(buckets.first(2), &d);
    EXPECT_EQ(buckets.take(1), &a);
    EXPECT_EQ(buckets.first(1), nullptr);
    // polygon_count counts all four polygons made by new_polygon, including the one just taken
    // from its list.
    EXPECT_EQ(buckets.polygon_count(), 4);
    EXPECT_NE(buckets.new_mapping(true)->has_edge_tangents, 0);
    EXPECT_EQ(buckets.new_mapping(false)->has_edge_tangents, 0);
}

TEST_F(scanline_setup_test, the_pass_clears_the_shadow_flag_and_leaves_the_doubled_flag_clear)
{
    for (const bool antialiasing : {false, true}) {
        SCOPED_TRACE(antialiasing);
        settings().show_shadow = true;
        settings().antialiasing = antialiasing;
        // A fresh renderer on each pass picks up the shadow and anti-aliasing settings. Either
        // way, scanline_pass leaves show_shadow off in renderer.setting, doubled_pass false and
        // clock_start at -1.
        renderer_class renderer(&figure);
        renderer.prepare_image();
        renderer.prepare_frame();
        renderer.scanline_pass(renderer.states, renderer.camera_matrix, renderer.projection);
        EXPECT_FALSE(renderer.setting.show_shadow);
        EXPECT_FALSE(renderer.doubled_pass);
        EXPECT_EQ(renderer.clock_start, -1);
    }
}

TEST_F(scanline_setup_test, a_resumed_pass_restarts_the_clock)
{
    renderer_class renderer(&figure);
    renderer.prepare_image();
    renderer.prepare_frame();
    renderer.resuming = true;
    // The tick count is read before the pass, so a clock_start at or after it shows that the
    // resumed pass set the clock during the call.
    const uint32_t before = GetTickCount();
    renderer.scanline_pass(renderer.states, renderer.camera_matrix, renderer.projection);
    EXPECT_GE(renderer.clock_start, int64_t(before));
}

TEST(scanline_array, beyond_its_inline_items_it_grows_by_the_list_rule)
{
    scanline_array<int32_t, 2> items;
    for (int32_t i = 0; i < 3; ++i)
        items.push_back(i);
    // The first block takes an eighth more than three items need.
    uint32_t size = block_size(items.heap);
    EXPECT_EQ(size, block_grow_size(3 * sizeof(int32_t)));
    int32_t growths = 0;
    // The remaining 197 pushes count each change of block size, which must stay below 60.
    for (int32_t i = 3; i < 200; ++i) {
        items.push_back(i);
        if (block_size(items.heap) != size) {
            ++growths;
            size = block_size(items.heap);
        }
    }
    // An eighth at a time: far fewer blocks than items.
    EXPECT_LT(growths, 60);
    ASSERT_EQ(items.count, 200);
    for (int32_t i = 0; i < 200; ++i)
        EXPECT_EQ(items[i], i);
}

TEST_F(scanline_setup_test, through_the_frame_camera_a_sphere_lies_in_the_region_in_front_of_the_eye)
{
    auto* sphere = new sphere_class(&figure);
    sphere->transformation = mat4(300.0f);
    figure.root_part->insert_child(sphere, -1);
    for (const bool parallel : {false, true}) {
        SCOPED_TRACE(parallel);
        // The same sphere, scaled by 300 at the origin, is converted first in perspective and then
        // with distant set to 1.
        figure.cameras.current_camera()->distant = parallel ? 1 : 0;
        renderer_class renderer(&figure);
        renderer.prepare_image();
        renderer.prepare_frame();
        scanline_converter_class converter(renderer, renderer.states);
        converter.set_up(renderer.camera_matrix, renderer.projection, false);
        converter.convert_shapes();
        ASSERT_GT(converter.buckets.polygon_count(), 8);
        // nearest starts at 0 and farthest at -1, so the checks below fail unless every scanned
        // depth lies strictly between -1 and 0 and at least one vertex was seen; only each
        // polygon's first ring is scanned.
        double nearest = 0.0, farthest = -1.0;
        for (int32_t i = 0; i < converter.buckets.list_count(); ++i)
            for (screen_polygon* p = converter.buckets.first(i); p; p = p->next)
                for (const scanline_vertex& v : p->rings[0]) {
                    EXPECT_GT(v.x, converter.left - 0.5);
                    EXPECT_LT(v.x, converter.right + 0.5);
                    nearest = std::min(nearest, v.depth);
                    farthest = std::max(farthest, v.depth);
                }
        // Depths lie below 0 and above -1, nearer smaller.
        EXPECT_GT(nearest, -1.0);
        EXPECT_LT(farthest, 0.0);
        EXPECT_LT(nearest, farthest);
    }
}
