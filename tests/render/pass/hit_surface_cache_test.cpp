#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "render/pass/hit_surface_cache.h"
#include "render/pass/pass_test_scene.h"
#include "scene/part_class.h"

namespace {

struct hit_surface_cache_test : ::testing::Test, pass_test_scene {
    // One sample of the shape's own surface.
    static surface_sample_list samples_of(shape_class* shape)
    {
        surface_sample_list samples;
        surface_sample& sample = samples.add();
        sample.surface = shape->surface.get();
        sample.base_color = shape->base_color;
        return samples;
    }
};

}  // namespace

TEST_F(hit_surface_cache_test, kept_entries_stay_in_place_and_a_full_table_keeps_no_more)
{
    auto cache = std::make_unique<hit_surface_cache>();
    std::vector<shape_class*> shapes;
    for (int32_t i = 0; i < hit_surface_cache::most_kept + 100; ++i)
        // Colours all apart: no shape shares another's entry.
        shapes.push_back(add_sphere({float(i), 0, 0}, 0.5f, rgb(0.5f, 0.5f, float(i) / 2048.0f)));

    std::vector<const kept_surface*> kept;
    for (shape_class* shape : shapes)
        kept.push_back(cache->keep(shape, samples_of(shape), nullptr));
    int32_t count = 0;
    for (size_t i = 0; i < shapes.size(); ++i) {
        SCOPED_TRACE(i);
        // Each shape finds what keeping it gave, and it is still its own.
        EXPECT_EQ(cache->find(shapes[i]), kept[i]);
        if (!kept[i])
            continue;
        ++count;
        EXPECT_EQ(kept[i]->shape, shapes[i]);
        ASSERT_EQ(kept[i]->samples.size(), 1);
        EXPECT_EQ(kept[i]->samples[0].base_color, shapes[i]->base_color);
        EXPECT_EQ(kept[i]->blended.diffuse_color, shapes[i]->base_color);
        EXPECT_FALSE(kept[i]->shading_layers);
        // The surface follows its shape: the shading reads the parent part's matrix.
        EXPECT_EQ(kept[i]->shading_space, &as_part(shapes[i]->parent())->texture_space_matrix);
    }
    EXPECT_LE(count, hit_surface_cache::most_kept);
    // A few may find no free slot within their probes; nearly all are kept.
    EXPECT_GT(count, hit_surface_cache::most_kept * 9 / 10);
    if (count == hit_surface_cache::most_kept) {
        shape_class* late = add_sphere({-1, 0, 0}, 0.5f);
        EXPECT_EQ(cache->keep(late, samples_of(late), nullptr), nullptr);
    }
}

TEST_F(hit_surface_cache_test, shapes_of_the_same_samples_share_a_recent_entry)
{
    auto cache = std::make_unique<hit_surface_cache>();
    shape_class* red = add_sphere({0, 0, 0}, 0.5f, rgb(1.0f, 0.0f, 0.0f));
    shape_class* red_too = add_sphere({2, 0, 0}, 0.5f, rgb(1.0f, 0.0f, 0.0f));
    shape_class* green = add_sphere({4, 0, 0}, 0.5f, rgb(0.0f, 1.0f, 0.0f));
    shape_class* red_again = add_sphere({6, 0, 0}, 0.5f, rgb(1.0f, 0.0f, 0.0f));
    // The red shapes wear one surface, as shapes given the same one do.
    red_too->surface = red->surface;
    red_again->surface = red->surface;
    const kept_surface* first = cache->keep(red, samples_of(red), nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache->keep(red_too, samples_of(red_too), nullptr), first);
    const kept_surface* other = cache->keep(green, samples_of(green), nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first);
    EXPECT_EQ(other->blended.diffuse_color, rgb(0.0f, 1.0f, 0.0f));
    // The entry before the last is still looked at.
    EXPECT_EQ(cache->keep(red_again, samples_of(red_again), nullptr), first);
    EXPECT_EQ(cache->find(red_too), first);
    EXPECT_EQ(cache->find(red_again), first);
    EXPECT_EQ(cache->find(green), other);
    // Another matrix for the texture point: an entry of its own.
    const mat4 moved = mat4(vec3(1.0f, 2.0f, 3.0f));
    shape_class* red_moved = add_sphere({8, 0, 0}, 0.5f, rgb(1.0f, 0.0f, 0.0f));
    red_moved->surface = red->surface;
    const kept_surface* own = cache->keep(red_moved, samples_of(red_moved), &moved);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, first);
    EXPECT_EQ(own->texture_space, &moved);
}
