/*
 * Tests mapping_class, one of the layers a texture_class holds, both alone and inside that layer
 * list. They fix the order of its virtual members and the errors of its reserved slots, and check
 * defaults and the split of size into a mantissa and a power of two. They also check how set_kind
 * and set_pattern_kind differ when the kind changes, menu codes, projections per kind, and the
 * origin and flag setters. The last tests cover how the layer list grows and how copies and
 * snapshots hold their pictures.
 */
#include "scene/mapping_class.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "platform/offscreen_class.h"
#include "foundation/list_template.h"
#include "foundation/shared_pointer_template.h"
#include "mapping_test_support.h"
#include "scene/texture_class.h"
#include "support/virtual_slot.h"

TEST(mapping_class, operations_sit_in_their_slots)
{
    using m = mapping_class;
    // virtual_slot gives a member's index in the virtual table; these checks pin each member to a
    // fixed position, so adding or reordering virtual members fails here.
    EXPECT_EQ(virtual_slot(&m::get_projection_kinds), 0);
    EXPECT_EQ(virtual_slot(&m::get_pattern_kinds), 1);
    EXPECT_EQ(virtual_slot(&m::set_pattern_kind), 2);
    EXPECT_EQ(virtual_slot(&m::get_pattern_kind), 3);
    EXPECT_EQ(virtual_slot(&m::get_attribute_kinds), 4);
    EXPECT_EQ(virtual_slot(&m::set_attribute_kind), 5);
    EXPECT_EQ(virtual_slot(&m::get_attribute_kind), 6);
    EXPECT_EQ(virtual_slot(&m::set_matrix), 7);
    EXPECT_EQ(virtual_slot(&m::get_matrix), 8);
    EXPECT_EQ(virtual_slot(&m::set_origin), 9);
    EXPECT_EQ(virtual_slot(&m::get_origin), 10);
    EXPECT_EQ(virtual_slot(&m::set_weight), 11);
    EXPECT_EQ(virtual_slot(&m::get_weight), 12);
    EXPECT_EQ(virtual_slot(&m::set_mapping_color), 13);
    EXPECT_EQ(virtual_slot(&m::get_mapping_color), 14);
    EXPECT_EQ(virtual_slot(&m::set_size), 15);
    EXPECT_EQ(virtual_slot(&m::get_size), 16);
    EXPECT_EQ(virtual_slot(&m::set_turbulence), 17);
    EXPECT_EQ(virtual_slot(&m::get_turbulence), 18);
    EXPECT_EQ(virtual_slot(&m::set_second_turbulence), 19);
    EXPECT_EQ(virtual_slot(&m::get_second_turbulence), 20);
    EXPECT_EQ(virtual_slot(&m::set_horizontal_flip), 21);
    EXPECT_EQ(virtual_slot(&m::get_horizontal_flip), 22);
    EXPECT_EQ(virtual_slot(&m::set_vertical_flip), 23);
    EXPECT_EQ(virtual_slot(&m::get_vertical_flip), 24);
    EXPECT_EQ(virtual_slot(&m::set_swap_axis), 25);
    EXPECT_EQ(virtual_slot(&m::get_swap_axis), 26);
    EXPECT_EQ(virtual_slot(&m::set_flip), 27);
    EXPECT_EQ(virtual_slot(&m::get_flip), 28);
    EXPECT_EQ(virtual_slot(&m::set_blur), 29);
    EXPECT_EQ(virtual_slot(&m::get_blur), 30);
    EXPECT_EQ(virtual_slot(&m::set_projection), 31);
    EXPECT_EQ(virtual_slot(&m::get_projection), 32);
    EXPECT_EQ(virtual_slot(&m::set_repetition_x), 33);
    EXPECT_EQ(virtual_slot(&m::get_repetition_x), 34);
    EXPECT_EQ(virtual_slot(&m::set_repetition_y), 35);
    EXPECT_EQ(virtual_slot(&m::get_repetition_y), 36);
    EXPECT_EQ(virtual_slot(&m::set_image), 37);
    EXPECT_EQ(virtual_slot(&m::get_image), 38);
    EXPECT_EQ(virtual_slot(&m::set_phase), 39);
    EXPECT_EQ(virtual_slot(&m::get_phase), 40);
    EXPECT_EQ(virtual_slot(&m::set_area), 41);
    EXPECT_EQ(virtual_slot(&m::get_area), 42);
    // Slots 43 to 199 are reserved; only 43, 100 and 199 are checked.
    EXPECT_EQ(virtual_slot(&m::reserved_43), 43);
    EXPECT_EQ(virtual_slot(&m::reserved_100), 100);
    EXPECT_EQ(virtual_slot(&m::reserved_199), 199);
}

TEST(mapping_class, reserved_slots_raise_940)
{
    mapping_class layer;
    // Reserved slots below 100 report the detail "mappingclass 102" and those from 100 up report
    // "mappingclass 103", all with code 940.
    expect_zolve_error(940, "mappingclass 102", [&] { layer.reserved_43(); });
    expect_zolve_error(940, "mappingclass 102", [&] { layer.reserved_99(); });
    expect_zolve_error(940, "mappingclass 103", [&] { layer.reserved_100(); });
    expect_zolve_error(940, "mappingclass 103", [&] { layer.reserved_199(); });
}

TEST(mapping_class, a_new_layer_and_surface_have_their_defaults)
{
    shared_pointer_template<texture_class> surface(new texture_class());
    // A new texture starts with four layers, none with a pattern, and has a transformation.
    ASSERT_EQ(surface->layers.count, 4);
    EXPECT_TRUE(surface->texture_transformation());
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(surface->layers[i].pattern_kind, pattern_kind_none);
    mapping_class& layer = surface->layers[0];
    // The default size 2 is kept as 0.5 times 4.
    EXPECT_EQ(layer.mapping_size, 0.5f);
    EXPECT_EQ(layer.mapping_scale, 4.0f);
    EXPECT_EQ(layer.area, (rectangle{0, 0, 0, 0}));
    // Each pattern kind starts with its own projection entry, compared one by one against this
    // table.
    const int32_t expected[pattern_kind_count] = {0, 0, 0, 3, 3, 0, 0, 0, 0, 0, 1, 3, 3, 3, 3};
    for (int32_t kind = 0; kind < pattern_kind_count; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(layer.projections[kind], expected[kind]);
    }
}

TEST(mapping_class, size_is_kept_as_mantissa_and_power_of_two)
{
    struct row {
        float size, mantissa, scale;
    } rows[] = {{3.0f, 0.75f, 4.0f}, {0.3f, 0.6f, 0.5f}, {1.0f, 1.0f, 1.0f}, {0.5f, 0.5f, 1.0f}, {1000.0f, 0.9765625f, 1024.0f}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.size);
        mapping_class layer;
        layer.set_size(r.size);
        EXPECT_FLOAT_EQ(layer.mapping_size, r.mantissa);
        EXPECT_EQ(layer.mapping_scale, r.scale);
        EXPECT_FLOAT_EQ(layer.get_size(), r.size);
    }
    // Sizes that cannot be normalised leave the layer as it is.
    for (float bad : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(bad);
        mapping_class layer;
        layer.set_size(bad);
        EXPECT_EQ(layer.mapping_size, 0.5f);
        EXPECT_EQ(layer.mapping_scale, 4.0f);
    }
}

TEST(mapping_class, changing_the_kind_from_none_takes_its_defaults)
{
    mapping_class layer;
    // A picture assigned while the kind is none is gone after the change below.
    layer.assign_picture(new offscreen_class(2, 2));
    // set_kind answers true when the kind changes; coming from none it loads the new kind's
    // defaults, for marble weight 1, turbulence 0.5 and diffuse.
    EXPECT_TRUE(layer.set_kind(pattern_kind_marble));
    EXPECT_EQ(layer.weight, 1.0f);
    EXPECT_EQ(layer.turbulence, 0.5f);
    EXPECT_EQ(layer.attribute_kind, attribute_kind_diffuse);
    EXPECT_FALSE(layer.mapping_image);
    layer.weight = 0.25f;
    // The same kind again answers false and touches nothing.
    EXPECT_FALSE(layer.set_kind(pattern_kind_marble));
    EXPECT_EQ(layer.weight, 0.25f);
    // Not from None: the values stay.
    EXPECT_TRUE(layer.set_kind(pattern_kind_wave));
    EXPECT_EQ(layer.weight, 0.25f);

    mapping_class wave;
    EXPECT_TRUE(wave.set_kind(pattern_kind_wave));
    // Wave from none brings its own defaults: weight 0.5 and bump.
    EXPECT_EQ(wave.weight, 0.5f);
    EXPECT_EQ(wave.turbulence, 0.5f);
    EXPECT_EQ(wave.attribute_kind, attribute_kind_bump);
    // The plug-in setter stores the kind only.
    mapping_class plain;
    plain.set_pattern_kind(pattern_kind_wave);
    // So weight and attribute keep the constructor's 1 and diffuse.
    EXPECT_EQ(plain.weight, 1.0f);
    EXPECT_EQ(plain.attribute_kind, attribute_kind_diffuse);
}

TEST(mapping_class, kinds_outside_the_table_are_refused)
{
    // Each of these kinds is refused by both setters, leaving kind check and its projection 3 in
    // place.
    for (int32_t kind : {-1, 15, 1000}) {
        SCOPED_TRACE(kind);
        mapping_class layer;
        layer.set_kind(pattern_kind_check);
        EXPECT_THROW(layer.set_pattern_kind(kind), zolve_error);
        EXPECT_THROW(layer.set_kind(kind), zolve_error);
        EXPECT_EQ(layer.pattern_kind, pattern_kind_check);
        EXPECT_EQ(layer.get_projection(), 3);
    }
}

TEST(mapping_class, texture_codes_both_ways)
{
    // Indexed by menu code, each row gives the pattern and attribute kind that code selects; the
    // loop reads rows 1 to 17 and expects menu_index to give each code back.
    const int32_t pairs[18][2] = {{0, 0},  {3, 0},  {5, 0},  {4, 0},  {4, 5},  {12, 5}, {10, 5}, {11, 5}, {2, 0},
                                  {14, 0}, {14, 5}, {4, 7},  {6, 0},  {7, 0},  {14, 3}, {14, 4}, {14, 6}, {12, 6}};
    for (int32_t code = 1; code <= 17; ++code) {
        SCOPED_TRACE(code);
        mapping_class layer;
        layer.set_kind_from_menu(code);
        EXPECT_EQ(layer.pattern_kind, pairs[code][0]);
        EXPECT_EQ(layer.attribute_kind, pairs[code][1]);
        EXPECT_EQ(layer.menu_index(), code);
    }
    mapping_class layer;
    layer.set_kind_from_menu(17);
    // Codes outside 0 to 17 change nothing, so code 17's pair (cloud, trim) stays.
    for (int32_t code : {18, -1, -17}) {
        layer.set_kind_from_menu(code);
        EXPECT_EQ(layer.pattern_kind, pattern_kind_cloud);
        EXPECT_EQ(layer.attribute_kind, attribute_kind_trim);
    }
    // Code 0 clears the pattern but keeps the attribute.
    layer.set_kind_from_menu(0);
    EXPECT_EQ(layer.pattern_kind, pattern_kind_none);
    EXPECT_EQ(layer.attribute_kind, attribute_kind_trim);
    layer.pattern_kind = pattern_kind_image;
    layer.attribute_kind = attribute_kind_glow;
    // A pair that no code selects, image with glow, answers 0.
    EXPECT_EQ(layer.menu_index(), 0);
}

TEST(mapping_class, projections_allowed_per_kind)
{
    struct row {
        int32_t kind, count;
    } rows[] = {{2, 3}, {3, 4}, {4, 4}, {5, 3}, {6, 3}, {7, 4}, {10, 4}, {11, 4}, {12, 4}, {14, 6}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.kind);
        mapping_class layer;
        layer.set_pattern_kind(r.kind);
        int32_t kinds[6] = {-1, -1, -1, -1, -1, -1};
        EXPECT_EQ(layer.get_projection_kinds(nullptr), r.count);
        EXPECT_EQ(layer.get_projection_kinds(kinds), r.count);
        for (int32_t i = 0; i < r.count; ++i)
            EXPECT_EQ(kinds[i], i);
    }
    for (int32_t kind : {0, 1, 8, 9, 13}) {
        SCOPED_TRACE(kind);
        mapping_class layer;
        layer.set_pattern_kind(kind);
        // These kinds have no projection list and raise 414 with "mapping 28".
        expect_zolve_error(414, "mapping 28", [&] { layer.get_projection_kinds(nullptr); });
    }
    // Each kind keeps its own entry.
    mapping_class layer;
    layer.set_pattern_kind(pattern_kind_image);
    // The projection is stored per kind: sphere set under image is not seen under stripe, which
    // still has 0, and comes back when image is chosen again.
    layer.set_projection(mapping_projection_sphere);
    layer.set_pattern_kind(pattern_kind_stripe);
    EXPECT_EQ(layer.get_projection(), 0);
    layer.set_pattern_kind(pattern_kind_image);
    EXPECT_EQ(layer.get_projection(), mapping_projection_sphere);
    int32_t all[11];
    // 11 pattern kinds are offered, the last being 14, and 10 attribute kinds.
    EXPECT_EQ(layer.get_pattern_kinds(all), 11);
    EXPECT_EQ(all[10], 14);
    EXPECT_EQ(layer.get_attribute_kinds(nullptr), 10);
}

TEST(mapping_class, moving_the_origin_keeps_orientation_and_scale)
{
    mapping_class layer;
    // A linear part of scale 2 with rows reordered, translated by (3, 4, 5); set_origin must keep
    // that linear part and change only where the origin lies.
    layer.set_matrix(mat4(2, 0, 0, 0, 0, 0, 2, 0, 0, -2, 0, 0, 3, 4, 5, 1));
    layer.set_origin(vec3(1, 2, 3));
    const vec3 origin = layer.get_origin();
    EXPECT_NEAR(origin.x, 1.0f, 1e-5f);
    EXPECT_NEAR(origin.y, 2.0f, 1e-5f);
    EXPECT_NEAR(origin.z, 3.0f, 1e-5f);
    const mat4 m = layer.get_matrix();
    EXPECT_FLOAT_EQ(m.m[0][0], 2.0f);
    EXPECT_FLOAT_EQ(m.m[1][2], 2.0f);
    // The origin maps to the layer's own origin.
    const vec3 own = transform_point(vec3(1, 2, 3), m);
    EXPECT_NEAR(vec3_length(own), 0.0f, 1e-5f);
}

TEST(mapping_class, flags_setters_answer_the_flags_word)
{
    mapping_class layer;
    // Each setter returns the whole flags word, with horizontal flip 1, vertical flip 2 and swap
    // axis 4, so the sequence reads 1, 1 | 4 = 5, 5 | 2 = 7, then 7 without 1 = 6.
    EXPECT_EQ(layer.set_horizontal_flip(true), 1);
    EXPECT_EQ(layer.set_swap_axis(true), 5);
    EXPECT_EQ(layer.set_vertical_flip(true), 7);
    EXPECT_EQ(layer.set_horizontal_flip(false), 6);
    EXPECT_TRUE(layer.get_swap_axis());
    layer.set_turbulence(0.75f);
    layer.set_second_turbulence(0.1f);
    EXPECT_EQ(layer.get_second_turbulence(), 0.75f);
}

TEST(mapping_layer_list, layers_keep_their_addresses_as_the_list_grows)
{
    shared_pointer_template<texture_class> surface(new texture_class());
    mapping_class* first = &surface->layers[0];
    first->weight = 0.125f;
    // append_layers returns the index of the first new layer: 0 adds none and answers the count 4,
    // 1 adds layer 4, 120 adds layers 5 to 124 and 3 adds 125 to 127, giving 128.
    EXPECT_EQ(surface->layers.append_layers(0), 4);
    EXPECT_EQ(surface->layers.append_layers(1), 4);
    mapping_class* fifth = &surface->layers[4];
    EXPECT_EQ(surface->layers.append_layers(120), 5);
    EXPECT_EQ(surface->layers.append_layers(3), 125);
    EXPECT_EQ(surface->layers.count, 128);
    // Growth does not move existing layers, so pointers taken earlier still reach them with their
    // values.
    EXPECT_EQ(&surface->layers[0], first);
    EXPECT_EQ(&surface->layers[4], fifth);
    EXPECT_EQ(first->weight, 0.125f);
    // at() answers null past the end.
    EXPECT_EQ(surface->layers.at(128), nullptr);
    // Shrinking to two layers leaves layer 0 with the default weight 1 again, not the 0.125 set
    // above.
    surface->set_layer_count(2);
    EXPECT_EQ(surface->layers.count, 2);
    EXPECT_EQ(surface->layers[0].weight, 1.0f);
}

TEST(mapping_layer_list, copies_own_their_pictures_and_snapshots_share_them)
{
    shared_pointer_template<texture_class> surface(new texture_class());
    surface->highlight = 0.9f;
    // The picture assigned before set_kind goes with the change from none, so it is assigned again
    // after.
    surface->layers[1].assign_picture(make_coordinate_picture(3, 2));
    surface->layers[1].set_kind(pattern_kind_image);
    surface->layers[1].assign_picture(make_coordinate_picture(3, 2));
    offscreen_class* picture = surface->layers[1].mapping_image.get();

    // A copy duplicates the picture: another object with the same pixels, and an area of the
    // picture's full 3 × 2.
    shared_pointer_template<texture_class> copy(new texture_class(*surface));
    EXPECT_EQ(copy->highlight, 0.9f);
    ASSERT_EQ(copy->layers.count, 4);
    offscreen_class* copied = copy->layers[1].mapping_image.get();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, picture);
    EXPECT_EQ(copied->get_pixel(2, 1), picture->get_pixel(2, 1));
    EXPECT_EQ(copy->layers[1].area, (rectangle{0, 0, 3, 2}));

    // A snapshot shares the same picture object.
    shared_pointer_template<texture_class> snapshot(surface->make_snapshot());
    EXPECT_EQ(snapshot->layers[1].mapping_image.get(), picture);
    // Dropping the picture from the surface leaves the snapshot's.
    surface->layers[1].release_picture();
    // Still 3 wide after the surface released its picture, so the snapshot keeps its own hold on
    // it.
    EXPECT_EQ(snapshot->layers[1].mapping_image->width, 3);
}
