/*
 * Tests the free helpers in render_utilities. These cut an image into 8 by 8 tiles, report the
 * renderer's tile from the figure's image, choose odd grid resolutions from a bounding box, and
 * clamp the worker count. Each is checked against a table of rows or a short list of inputs. Only
 * renderer_tile_rect depends on state, since it reads the figure's rendered_image.
 */
#include <gtest/gtest.h>

#include "foundation/bounding_box.h"
#include "platform/offscreen_class.h"
#include "render/renderer_class.h"
#include "render/render_utilities.h"
#include "scene/figure_class.h"
#include "scene/rendering_settings_record.h"

TEST(render_utilities, tiles_are_8_by_8_and_cut_at_the_border)
{
    struct row {
        int32_t index;
        rectangle expected;
    };
    // A 20 by 10 image has three tile columns (0-8, 8-16 and 16-20) and two rows, numbered across
    // then down. Index 5 is column 2 of row 1, so it spans 16..20 by 8..10, cut at the image edge;
    // index 3 starts the second row.
    const row rows[] = {{0, {0, 0, 8, 8}}, {2, {16, 0, 20, 8}}, {5, {16, 8, 20, 10}}, {3, {0, 8, 8, 10}}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.index);
        const rectangle got = tile_rect(20, 10, r.index);
        EXPECT_EQ(got.left, r.expected.left);
        EXPECT_EQ(got.top, r.expected.top);
        EXPECT_EQ(got.right, r.expected.right);
        EXPECT_EQ(got.bottom, r.expected.bottom);
    }
}

TEST(render_utilities, a_renderer_tiles_the_figure_s_rendered_image)
{
    figure_class figure;
    renderer_class renderer(&figure);
    // With no rendered image yet there is nothing to tile, so even tile 0 is empty.
    EXPECT_TRUE(renderer_tile_rect(renderer, 0).is_empty());
    // Same 20 by 10 size as above, so tile 5 matches the last row of that table.
    figure.rendered_image.assign(new offscreen_class(20, 10));
    const rectangle r = renderer_tile_rect(renderer, 5);
    EXPECT_EQ(r.left, 16);
    EXPECT_EQ(r.top, 8);
    EXPECT_EQ(r.right, 20);
    EXPECT_EQ(r.bottom, 10);
}

TEST(render_utilities, grid_counts_follow_the_longest_axis_and_are_odd)
{
    struct row {
        const char* name;
        int32_t n;
        bounding_box box;
        int32_t x, y, z;
    };
    // The longest axis gets n cells, made odd, and the other axes scale by their length relative
    // to it and are also made odd. A flat axis gets 1. For box 1,3,2 with n 6, y gets 6, made 7; z
    // gets 6 times 2/3, which is 4, made 5; x gets 2, made 3. A point, an empty box and an
    // infinite box all fall back to 1,1,1.
    const row rows[] = {
        {"cube", 10, box_of({0, 0, 0}, {1, 1, 1}), 11, 11, 11},
        {"flat in z", 10, box_of({0, 0, 0}, {4, 2, 0}), 11, 5, 1},
        {"y strictly longest", 6, box_of({0, 0, 0}, {1, 3, 2}), 3, 7, 5},
        {"x wins a tie with y", 4, box_of({0, 0, 0}, {2, 2, 1}), 5, 5, 3},
        {"a point", 10, box_of({1, 1, 1}, {1, 1, 1}), 1, 1, 1},
        {"empty", 10, bounding_box{}, 1, 1, 1},
        {"infinite", 10, box_of({0, 0, 0}, {INFINITY, 1, 1}), 1, 1, 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        int32_t counts[3];
        grid_resolution(r.n, r.box, counts);
        EXPECT_EQ(counts[0], r.x);
        EXPECT_EQ(counts[1], r.y);
        EXPECT_EQ(counts[2], r.z);
    }
}

TEST(render_utilities, the_thread_count_lies_within_1_to_8)
{
    rendering_settings_record setting;
    for (int32_t n : {-1, 0, 1, 5, 8, 9}) {
        SCOPED_TRACE(n);
        setting.number_of_threads = n;
        // The expected value is n clamped to 1..8, so -1 and 0 give 1 and 9 gives 8.
        EXPECT_EQ(render_thread_count(setting), n < 1 ? 1 : n > 8 ? 8 : n);
    }
    // This build reports the headroom as the largest int32_t.
    EXPECT_EQ(resource_headroom(), 2147483647);
}
