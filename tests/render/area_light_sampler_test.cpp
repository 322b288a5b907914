/*
 * Tests area_light_sampler, which takes a world polygon, lays per-thread sets of sample points
 * over its bounding box in the polygon's own plane, and hands back sample positions in the world.
 * prepare must succeed before any sampling, and it refuses polygons that are degenerate or
 * overflow. Each thread index draws from its own set, so drawing for one leaves the others as they
 * were. The number of sets follows the setting's thread count, and the rows show it held to 1
 * through 8 and kept inline for up to two.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "foundation/errors.h"
#include "foundation/random16.h"
#include "render/area_light_sampler.h"
#include "scene/rendering_settings_record.h"

namespace {

// Builds a sampler that is not yet prepared; the points are taken in order as the polygon's
// outline.
area_light_sampler sampler_of(std::initializer_list<vec3> points)
{
    area_light_sampler sampler;
    for (const vec3& p : points)
        sampler.polygon.push_back(p);
    return sampler;
}

// A setting in which only the thread count differs from the defaults.
rendering_settings_record threads(int32_t n)
{
    rendering_settings_record setting;
    setting.number_of_threads = n;
    return setting;
}

// Divides the polygon's area in its plane by the area of thread 0's box, so a square that fills
// its box gives 1 and the right triangle gives 0.5. Each step pairs point i with the one before
// it, wrapping point 0 round to the last.
float box_ratio(const area_light_sampler& s)
{
    const sample_point_set& set = s.sampler_at(0);
    float area = 0;
    for (int32_t i = 0; i < s.plane_points.count; ++i) {
        const vec2& p = s.plane_points[i == 0 ? s.plane_points.count - 1 : i - 1];
        const vec2& q = s.plane_points[i];
        area += (p.x - q.x) * (q.y + p.y) * 0.5f;
    }
    // Taken as an absolute value so that the sign of the winding does not matter.
    return std::fabs(area) / ((set.x1 - set.x0) * (set.y1 - set.y0));
}

}  // namespace

TEST(area_light_sampler, a_square_fills_its_box_and_samples_lie_on_it)
{
    // Resetting the generator makes the draws the same on every run.
    reset_random16();
    // A tilted square: the samples come back onto its plane in the world.
    area_light_sampler s = sampler_of({{0, 0, 0}, {2, 0, 2}, {2, 2, 2}, {0, 2, 0}});
    ASSERT_TRUE(s.prepare(threads(1)));
    EXPECT_NEAR(box_ratio(s), 1.0f, 1e-5f);
    EXPECT_TRUE(s.fills_box);
    // The centroid is the mean of the four corners: (0+2+2+0)/4 = 1 on each axis.
    EXPECT_EQ(s.centroid, vec3(1, 1, 1));
    for (int i = 0; i < 20; ++i) {
        s.next_sample(0);
        const vec3 p = s.sample_position(0);
        // The tilted square lies in the plane x = z, with y between 0 and 2, give or take a small
        // tolerance.
        EXPECT_NEAR(p.x - p.z, 0.0f, 1e-4f);
        EXPECT_GE(p.y, -1e-4f);
        EXPECT_LE(p.y, 2.0001f);
    }
    // Accepted at once: one drawn point per sample.
    EXPECT_EQ(s.sampler_at(0).count(), 20);
    s.reset_samples(0);
    EXPECT_EQ(s.sampler_at(0).count(), 0);
}

TEST(area_light_sampler, a_triangle_covers_half_its_box_and_rejects_outside_points)
{
    reset_random16();
    area_light_sampler s = sampler_of({{0, 0, 0}, {4, 0, 0}, {0, 0, 4}});
    // Two threads are asked for, so sets 0 and 1 both exist and thread 1 can be drawn from.
    ASSERT_TRUE(s.prepare(threads(2)));
    EXPECT_NEAR(box_ratio(s), 0.5f, 1e-5f);
    EXPECT_FALSE(s.fills_box);
    for (int i = 0; i < 50; ++i) {
        s.next_sample(1);
        const vec3 p = s.sample_position(1);
        // Every position handed back lies inside the triangle x + z <= 4, even when some of the
        // drawn candidates fell outside it.
        EXPECT_LE(p.x + p.z, 4.0001f);
    }
    EXPECT_GT(s.sampler_at(1).count(), 50);  // some candidates fell outside
    EXPECT_EQ(s.sampler_at(0).count(), 0);   // the other thread's set is untouched
}

TEST(area_light_sampler, polygons_that_cannot_be_lights_are_refused)
{
    struct row {
        const char* name;
        area_light_sampler sampler;
    };
    // Each row is a polygon that prepare must refuse: too few points, no area, a box that the
    // outline hardly covers, or values too large to fit in a float.
    row rows[] = {
        {"two points", sampler_of({{0, 0, 0}, {1, 0, 0}})},
        {"three collinear points", sampler_of({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}})},
        {"an L of thin bars", sampler_of({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {99.9f, 100, 0}, {99.9f, 0.1f, 0}, {0, 0.1f, 0}})},
        // So large that area and box overflow: their ratio is not a number.
        {"an overflowing square", sampler_of({{0, 0, 0}, {1e20f, 0, 0}, {1e20f, 1e20f, 0}, {0, 1e20f, 0}})},
    };
    for (row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_FALSE(r.sampler.prepare(threads(1)));
    }
}

TEST(area_light_sampler, sets_stay_inline_up_to_two_threads_and_the_count_is_clamped)
{
    struct row {
        int32_t setting;
        int32_t sets;
        bool heap;
    };
    // Each row gives the thread setting, the sets expected from it, and whether they are kept on
    // the heap; 0, -4 and 64 show how the count is clamped.
    const row rows[] = {{1, 1, false}, {2, 2, false}, {3, 3, true}, {8, 8, true}, {0, 1, false}, {-4, 1, false},
                        {64, 8, true}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.setting);
        area_light_sampler s = sampler_of({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
        ASSERT_TRUE(s.prepare(threads(r.setting)));
        EXPECT_EQ(s.sampler_count(), r.sets);
        EXPECT_EQ(s.uses_heap(), r.heap);
        // A point is drawn before the copy is made, so the copy has state to carry and must give
        // the same position from its last set.
        s.next_sample(r.sets - 1);
        area_light_sampler copy(s);
        EXPECT_EQ(copy.sampler_count(), r.sets);
        EXPECT_EQ(copy.sample_position(r.sets - 1), s.sample_position(r.sets - 1));
    }
}

TEST(area_light_sampler, new_sets_span_the_unit_square_around_the_origin)
{
    area_light_sampler s;
    // Resized without prepare, so the sets keep the box they are created with.
    s.resize_samplers(3);
    for (int32_t i = 0; i < 3; ++i) {
        const sample_point_set& set = s.sampler_at(i);
        EXPECT_EQ(set.x0, -1.0f);
        EXPECT_EQ(set.y1, 1.0f);
        EXPECT_FALSE(set.rectangle_empty);
        EXPECT_FALSE(set.ellipse);
    }
    // With three sets, index 3 is out of range and throws rather than reading past the end.
    EXPECT_THROW(s.sampler_at(3), zolve_error);
}

TEST(area_light_sampler, a_polygon_never_inside_its_own_test_gives_the_centroid)
{
    // A square traced twice: twice the area, and every point crosses two edges.
    area_light_sampler s = sampler_of(
        {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    // The doubled outline still passes prepare, but no candidate ever tests as inside it, so
    // sampling falls back to the centroid.
    ASSERT_TRUE(s.prepare(threads(1)));
    EXPECT_FALSE(s.fills_box);
    s.next_sample(0);
    EXPECT_EQ(s.sample_position(0), s.centroid);
}
