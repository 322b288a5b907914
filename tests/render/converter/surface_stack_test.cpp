/*
 * Tests surface_stack, which takes a point on a shape, finds the surface that applies to it up the
 * part chain, evaluates that surface's mapping layers at the point, and fills a
 * surface_sample_list. The list holds one weighted sample for each surface, two for a morph, and
 * none where a trim cuts. The fixture gives shapes surfaces of their own, sets a stripe layer, and
 * calls surface_stack with a fresh list. It keeps the point as surface_stack left it, so tests can
 * check the move into texture space. Further tests cover key colours, layer weights, offsets,
 * pictures, the scale of each pattern kind and the evaluation for the model.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/offscreen_class.h"
#include "render/converter/surface_mapping_sample.h"
#include "render/converter/surface_sample_list.h"
#include "render/converter/surface_stack.h"
#include "render/surface_evaluation.h"
#include "scene/joint_class.h"
#include "scene/mapping_class.h"
#include "scene/solid_textures.h"
#include "scene/texture_class.h"
#include "support/math_test_support.h"
#include "support/part_tree.h"

namespace {

// Stripes along x with the default layer size (0.5 x 4): the pattern is 0
// at x = 0 and 1 at x = 60.
constexpr float stripe_off = 0.0f;
constexpr float stripe_on = 60.0f;

// Builds on loose_tree_test for its tree helpers; surface_start_up runs first so that the default
// surface exists before any stack is taken.
struct surface_stack_test : loose_tree_test {
    surface_stack_test() { surface_start_up(); }

    // Hands the shape a new surface with default values through its surface holder and returns a
    // plain pointer to it for setting fields.
    static texture_class* give_surface(shape_class* shape)
    {
        shape->surface.assign(new texture_class());
        return shape->surface.get();
    }
    // Turns layer 0 into a stripe layer with projection 0, the given attribute and colour, and
    // weight 1, which the trim tests treat as the amount. Size, scale, phase and flip keep their
    // defaults.
    static mapping_class& stripe_layer(texture_class* surface, int32_t attribute, const rgb& color)
    {
        mapping_class& layer = surface->layers[0];
        layer.pattern_kind = pattern_kind_stripe;
        layer.projections[pattern_kind_stripe] = 0;
        layer.attribute_kind = attribute;
        layer.mapping_color = color;
        layer.weight = 1.0f;
        return layer;
    }
    // The point, the transform flag and the filter width are all handed over by reference.
    // surface_stack may move the point into texture space and widen the filter, and every call is
    // checked to leave the flag cleared.
    surface_sample_list stack_at(shape_class* shape, vec3 point, bool transform = false,
                                 float* width = nullptr)
    {
        surface_sample_list list;
        float filter_width = width ? *width : 0.0f;
        // The diffuse value passed in is 0.7; tests read it back from the samples.
        surface_stack(nullptr, shape, transform, point, filter_width, nullptr, shape->base_color, 0.7f, list);
        EXPECT_FALSE(transform);
        if (width)
            *width = filter_width;
        // Kept so that tests can see where the point was moved; the returned list does not hold
        // it.
        last_point = point;
        return list;
    }

    vec3 last_point;
};

TEST_F(surface_stack_test, no_surface_up_the_chain_gives_the_default_surface)
{
    sphere_class* ball = add_sphere(add_part(root()));
    ball->base_color = rgb(0.2f, 0.4f, 0.6f);
    const surface_sample_list list = stack_at(ball, vec3(1, 2, 3));
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].surface, default_surface());
    EXPECT_EQ(list[0].weight, 1.0f);
    EXPECT_EQ(list[0].base_color, ball->base_color);
    // 0.7 is the diffuse value that stack_at passes in, carried through unchanged.
    EXPECT_EQ(list[0].diffuse_value, 0.7f);
    // The channels carry the surface's intensities: nothing is transparent by default.
    EXPECT_EQ(list[0].transparency_color, rgb_black);
    EXPECT_EQ(list[0].specular_color, default_surface()->specular_color * default_surface()->highlight);
}

TEST_F(surface_stack_test, the_nearest_surface_up_the_chain_applies_with_its_layers)
{
    part_class* part = add_part(root());
    texture_class* surface = give_surface(part);
    // A highlight of 0.5 scales the specular channel in both cases below.
    surface->highlight = 0.5f;
    stripe_layer(surface, attribute_kind_specular_1, rgb(0, 1, 0));
    sphere_class* ball = add_sphere(part);
    ball->base_color = rgb(0.3f, 0.3f, 0.3f);

    surface_sample_list list = stack_at(ball, vec3(stripe_on, 0, 0));
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].surface, surface);
    EXPECT_EQ(list[0].base_color, ball->base_color);
    // At x = 60 the stripe is fully on, so the green layer colour times the highlight 0.5 gives
    // (0, 0.5, 0).
    EXPECT_EQ(list[0].specular_color, rgb(0, 0.5f, 0));
    list = stack_at(ball, vec3(stripe_off, 0, 0));
    // At x = 0 the layer adds nothing, so the surface's own specular colour times 0.5 gives (0.5,
    // 0.5, 0.5).
    EXPECT_EQ(list[0].specular_color, rgb(0.5f, 0.5f, 0.5f));

    // Inverted, the layer shows where the stripe is not.
    surface->layers[0].flip = 1;
    list = stack_at(ball, vec3(stripe_off, 0, 0));
    EXPECT_EQ(list[0].specular_color, rgb(0, 0.5f, 0));
}

TEST_F(surface_stack_test, a_key_coloured_surface_shows_the_next_surface_up)
{
    struct row {
        const char* name;
        uint8_t mask;
        rgb base;
        bool passes;
    };
    // Each row gives a mask bit set in the inner surface's switches and the ball's base colour. A
    // near-key colour such as 0.009 still passes, while 0.02 in any one channel does not, and with
    // no mask even pure black does not pass.
    const row rows[] = {
        {"black key, black", 0x04, rgb(0.005f, 0.0f, 0.009f), true},
        {"black key, dark red", 0x04, rgb(0.02f, 0.0f, 0.0f), false},
        {"black key, dark blue", 0x04, rgb(0.0f, 0.0f, 0.02f), false},
        {"white key, white", 0x02, rgb(0.995f, 1.0f, 0.991f), true},
        {"white key, light", 0x02, rgb(1.0f, 1.0f, 0.98f), false},
        {"white key, pale cyan", 0x02, rgb(0.98f, 1.0f, 1.0f), false},
        {"no key, black", 0x00, rgb_black, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // Every row builds a new outer and inner part in the fixture's tree; when the inner
        // surface lets the colour through, the sample takes the outer part's surface and base
        // colour.
        part_class* outer = add_part(root());
        texture_class* outer_surface = give_surface(outer);
        outer->base_color = rgb(0.1f, 0.2f, 0.3f);
        part_class* inner = add_part(outer);
        texture_class* inner_surface = give_surface(inner);
        inner_surface->switches |= r.mask;
        sphere_class* ball = add_sphere(inner);
        ball->base_color = r.base;

        const surface_sample_list list = stack_at(ball, vec3());
        ASSERT_EQ(list.size(), 1);
        EXPECT_EQ(list[0].surface, r.passes ? outer_surface : inner_surface);
        EXPECT_EQ(list[0].base_color, r.passes ? outer->base_color : ball->base_color);
    }
}

TEST_F(surface_stack_test, a_layer_can_make_the_key_colour_and_the_last_owner_falls_back_to_the_default)
{
    part_class* part = add_part(root());
    part->base_color = rgb(0.5f, 0.5f, 0.5f);
    texture_class* surface = give_surface(part);
    surface->switches |= 0x04;
    // A black diffuse layer on a surface with that mask bit: where the stripe is on, the layer
    // paints the key colour itself.
    stripe_layer(surface, attribute_kind_diffuse, rgb_black);
    sphere_class* ball = add_sphere(part);
    ball->base_color = rgb(0.9f, 0.9f, 0.9f);

    surface_sample_list list = stack_at(ball, vec3(stripe_on, 0, 0));
    ASSERT_EQ(list.size(), 1);
    // The part is the last owner up the chain, so once its key is matched the default surface
    // applies, with the part's base colour.
    EXPECT_EQ(list[0].surface, default_surface());
    EXPECT_EQ(list[0].base_color, part->base_color);
    list = stack_at(ball, vec3(stripe_off, 0, 0));
    // At x = 0 the layer is off and the ball's 0.9 grey does not match the key, so the part's
    // surface stays.
    EXPECT_EQ(list[0].surface, surface);
}

TEST_F(surface_stack_test, a_trim_layer_cuts_where_its_amount_exceeds_the_pattern)
{
    part_class* part = add_part(root());
    texture_class* surface = give_surface(part);
    mapping_class& trim = stripe_layer(surface, attribute_kind_trim, rgb_white);
    sphere_class* ball = add_sphere(part);
    struct row {
        const char* name;
        float amount;
        uint8_t invert;
        float x;
        bool trimmed;
    };
    // A trim cuts when its amount is strictly greater than the pattern value, and flip uses 1
    // minus the stripe. For example, 1 over 0 cuts, 0 over 0 does not, and inverted at x = 60 the
    // value is 0, so an amount of 1 cuts.
    const row rows[] = {
        {"amount 1 over 0", 1.0f, 0, stripe_off, true},  {"amount 1 over 1", 1.0f, 0, stripe_on, false},
        {"amount 0 over 0", 0.0f, 0, stripe_off, false}, {"amount 0 inverted", 0.0f, 1, stripe_on, false},
        {"inverted over 1", 1.0f, 1, stripe_on, true},   {"inverted over 0", 1.0f, 1, stripe_off, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        trim.weight = r.amount;
        trim.flip = r.invert;
        // An empty list means the trim cut the point away.
        EXPECT_EQ(stack_at(ball, vec3(r.x, 0, 0)).empty(), r.trimmed);
    }
}

TEST_F(surface_stack_test, amount_zero_never_trims_where_a_pattern_leaves_zero_to_one)
{
    // Cloud values are not clamped: find a point where the layer's value is below 0.
    part_class* part = add_part(root());
    mapping_class& trim = stripe_layer(give_surface(part), attribute_kind_trim, rgb_white);
    trim.pattern_kind = pattern_kind_cloud;
    trim.weight = 0.0f;
    trim.mapping_scale = 1.0f;
    trim.mapping_size = 0.002f;  // the point unscaled
    sphere_class* ball = add_sphere(part);
    vec3 below;
    bool found = false;
    // Steps along a fixed line for up to 20000 points until the cloud function gives a value below
    // 0.
    for (int32_t i = 0; i < 20000 && !found; ++i) {
        below = vec3(0.37f * i, 0.11f * i, 0.05f * i);
        found = solid_texture_cloud(below, 0.0f) < 0.0f;
    }
    ASSERT_TRUE(found);
    // Even there, an amount of 0 leaves a sample in the list.
    EXPECT_FALSE(stack_at(ball, below).empty());
}

TEST_F(surface_stack_test, a_layer_without_a_size_is_passed_over)
{
    part_class* part = add_part(root());
    texture_class* surface = give_surface(part);
    mapping_class& layer = stripe_layer(surface, attribute_kind_diffuse, rgb(1, 0, 0));
    mapping_class& trim = surface->layers[1];
    trim.pattern_kind = pattern_kind_check;
    trim.attribute_kind = attribute_kind_trim;
    trim.weight = 1.0f;
    sphere_class* ball = add_sphere(part);
    ball->base_color = rgb(0.25f, 0.5f, 0.75f);
    // With a size of 0 or below, both layers are skipped: the red layer adds no colour and the
    // check trim does not cut, so one sample with the ball's colour stays.
    for (float size : {0.0f, -2.0f}) {
        SCOPED_TRACE(size);
        layer.mapping_size = size;
        trim.mapping_size = size;
        const surface_sample_list list = stack_at(ball, vec3(stripe_on, 3, 0));
        ASSERT_EQ(list.size(), 1);
        EXPECT_EQ(list[0].base_color, ball->base_color);
    }
}

// Three sphere targets under a morph part; an entry of surfaces is null where that target was
// given no surface of its own, and such a target resolves to the default surface.
struct morph_fixture {
    part_class* morph;
    shape_class* targets[3];
    texture_class* surfaces[3];
};

TEST_F(surface_stack_test, a_morph_blends_the_surfaces_of_the_keys_round_its_value)
{
    // The first target always has a surface; whether the middle and last ones have one is chosen
    // per row.
    const auto build = [&](bool middle_surface, bool last_surface) {
        morph_fixture f;
        f.morph = add_part(root());
        f.morph->joint.type = joint_morph;
        for (int32_t i = 0; i < 3; ++i) {
            f.targets[i] = add_sphere(f.morph);
            f.targets[i]->base_color = rgb(0.1f * (i + 1), 0, 0);
            const bool has = i == 0 || (i == 1 && middle_surface) || (i == 2 && last_surface);
            f.surfaces[i] = has ? give_surface(f.targets[i]) : nullptr;
        }
        return f;
    };
    struct row {
        const char* name;
        bool middle_surface;
        bool last_surface;
        float value;
        int32_t first, second;
        float b;
    };
    // Each row gives the morph value and the two targets, with the second one's share b. With the
    // middle target holding a surface at 0.5, a value of 0.25 blends targets 0 and 1 with b = 0.25
    // / 0.5 = 0.5. Without that surface, targets 0 and 2 blend with b = 0.25. The last target is
    // used whether or not it has a surface.
    const row rows[] = {
        {"middle not a key", false, true, 0.25f, 0, 2, 0.25f},
        {"middle a key, below it", true, true, 0.25f, 0, 1, 0.5f},
        {"middle a key, at it", true, true, 0.5f, 1, 2, 0.0f},
        {"middle a key, above it", true, true, 0.75f, 1, 2, 0.5f},
        {"at the end", true, true, 1.0f, 1, 2, 1.0f},
        {"last without a surface", false, false, 0.5f, 0, 2, 0.5f},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        const morph_fixture f = build(r.middle_surface, r.last_surface);
        f.morph->joint.set_scalar(r.value);
        // The stack is taken for the first target, yet a morph always gives two samples here,
        // weighted 1 - b and b.
        const surface_sample_list list = stack_at(f.targets[0], vec3());
        ASSERT_EQ(list.size(), 2);
        const auto expected_surface = [&](int32_t i) { return f.surfaces[i] ? f.surfaces[i] : default_surface(); };
        EXPECT_EQ(list[0].surface, expected_surface(r.first));
        EXPECT_EQ(list[1].surface, expected_surface(r.second));
        EXPECT_EQ(list[0].base_color, f.targets[r.first]->base_color);
        EXPECT_EQ(list[1].base_color, f.targets[r.second]->base_color);
        EXPECT_FLOAT_EQ(list[0].weight, 1.0f - r.b);
        EXPECT_FLOAT_EQ(list[1].weight, r.b);
    }
}

TEST_F(surface_stack_test, trim_weights_that_sum_to_zero_do_not_trim)
{
    // At the morph's end the first key has weight 0 and only it has the trim layer.
    part_class* morph = add_part(root());
    morph->joint.type = joint_morph;
    shape_class* first = add_sphere(morph);
    shape_class* last = add_sphere(morph);
    mapping_class& trim = stripe_layer(give_surface(first), attribute_kind_trim, rgb_white);
    trim.weight = 1.0f;
    give_surface(last);
    morph->joint.set_scalar(1.0f);
    // At value 1 the first target's weight is 0, so its trim counts for nothing and both samples
    // stay.
    EXPECT_EQ(stack_at(first, vec3(stripe_off, 0, 0)).size(), 2);
    morph->joint.set_scalar(0.0f);
    // At value 0 the first target has all the weight, and an amount of 1 over a stripe value of 0
    // cuts everything.
    EXPECT_TRUE(stack_at(first, vec3(stripe_off, 0, 0)).empty());
}

TEST_F(surface_stack_test, a_surface_that_follows_its_shape_takes_the_parents_texture_space_matrix)
{
    part_class* frame = add_part(root());
    part_class* part = add_part(frame);
    texture_class* surface = give_surface(part);
    sphere_class* ball = add_sphere(part);
    // The owner is the part; its parent keeps the matrix.
    frame->texture_space_matrix = mat4(2, 0, 0, 0, 0, -3, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1);

    float width = 0.5f;
    stack_at(ball, vec3(1, 1, 1), true, &width);
    // The matrix scales by (2, -3, 1) and then translates by (10, 20, 30), so (1, 1, 1) becomes
    // (12, 17, 31).
    expect_near(last_point, vec3(12, 17, 31));
    // The filter width goes from 0.5 to 1.5, a factor of 3, the same as the matrix's largest axis
    // scale, |-3|.
    EXPECT_FLOAT_EQ(width, 1.5f);

    width = 0.5f;
    // With the transform flag false, neither the point nor the width changes.
    stack_at(ball, vec3(1, 1, 1), false, &width);
    expect_near(last_point, vec3(1, 1, 1));
    EXPECT_FLOAT_EQ(width, 0.5f);

    // With this switch bit cleared, the point stays where it was even when the transform is asked
    // for.
    surface->switches &= ~0x80;
    stack_at(ball, vec3(1, 1, 1), true, &width);
    expect_near(last_point, vec3(1, 1, 1));
}

TEST_F(surface_stack_test, the_report_tells_whether_a_layer_read_the_point_and_which_matrix_carried_it)
{
    struct row {
        const char* name;
        int32_t attribute;
        int32_t pattern;
        bool read;
    };
    // Each row gives the attribute and pattern of one layer and whether taking the stack should
    // read the point. Bump and environment layers do not read it here, as their row names mark
    // them for shading time.
    const row rows[] = {
        {"default layers", attribute_kind_diffuse, pattern_kind_none, false},
        {"coloured stripes", attribute_kind_diffuse, pattern_kind_stripe, true},
        {"glow clouds", attribute_kind_glow, pattern_kind_cloud, true},
        {"trim stripes", attribute_kind_trim, pattern_kind_stripe, true},
        {"bump stripes (shading time)", attribute_kind_bump, pattern_kind_stripe, false},
        {"environment check (shading time)", attribute_kind_environment, pattern_kind_check, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        part_class* frame = add_part(root());
        part_class* part = add_part(frame);
        texture_class* surface = give_surface(part);
        mapping_class& layer = stripe_layer(surface, r.attribute, rgb(0, 1, 0));
        layer.pattern_kind = r.pattern;
        layer.weight = 0.0f;  // a trim that never cuts
        sphere_class* ball = add_sphere(part);
        for (bool transform : {true, false}) {
            surface_sample_list list;
            surface_stack_report report;
            // Starting with the opposite of the expected value proves that surface_stack writes
            // the flag rather than leaving it alone.
            report.point_read = !r.read;
            vec3 point(1, 2, 3);
            float width = 0.0f;
            bool apply = transform;
            surface_stack(nullptr, ball, apply, point, width, nullptr, ball->base_color, 1.0f, list, report);
            EXPECT_EQ(list.size(), 1);
            EXPECT_EQ(report.point_read, r.read);
            // The report points at the parent's matrix only when the transform was applied, and is
            // null otherwise.
            EXPECT_EQ(report.texture_space, transform ? &frame->texture_space_matrix : nullptr);
        }
    }
}

TEST_F(surface_stack_test, the_models_colour_is_the_weighted_base_colour_and_nothing_where_trimmed)
{
    part_class* part = add_part(root());
    mapping_class& trim = stripe_layer(give_surface(part), attribute_kind_trim, rgb_white);
    // Clearing the bit keeps the point unmoved, so the stripe values at x = 0 and x = 60 hold.
    part->surface->switches &= ~0x80;
    trim.weight = 1.0f;
    sphere_class* ball = add_sphere(part);
    ball->base_color = rgb(0.5f, 0.25f, 1.0f);
    surface_evaluation_record record;
    evaluate_surface_for_model(nullptr, ball, vec3(stripe_on, 0, 0), nullptr, 0, nullptr, record);
    // Where the trim does not cut, the model gets the base colour with a value of 1.
    EXPECT_EQ(record.color, ball->base_color);
    EXPECT_EQ(record.value, 1.0f);
    evaluate_surface_for_model(nullptr, ball, vec3(stripe_off, 0, 0), nullptr, 0, nullptr, record);
    // Where the trim cuts, the value drops to 0.
    EXPECT_EQ(record.value, 0.0f);
}

}  // namespace

// The scale k of each pattern kind, by kind number.
TEST(surface_pattern_scale, each_kind_has_its_constant)
{
    struct row {
        int32_t kind;
        float k;
    };
    // Each row gives a kind number and its scale; kinds 0, 13 and 14 give 0.
    const row rows[] = {{2, 0.01f},     {3, 0.01f},   {4, 0.002f},  {5, 0.001f}, {6, 0.00025f}, {7, 0.00025f},
                        {10, 0.01f},    {11, 0.0002f}, {12, 0.002f}, {0, 0.0f},   {14, 0.0f},    {13, 0.0f}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.kind);
        EXPECT_EQ(surface_pattern_scale(r.kind), r.k);
    }
}

// Every channel but the diffuse one leaves the stack times the surface's
// intensity for it.
TEST_F(surface_stack_test, the_channels_carry_their_intensities)
{
    part_class* part = add_part(root());
    texture_class* surface = give_surface(part);
    // All channel colours are white and each intensity is different, so every product shows which
    // intensity reached which channel.
    surface->specular_color = surface->specular_color_2 = surface->reflection_color = rgb_white;
    surface->transparency_color = surface->glow_color = surface->back_light_color = rgb_white;
    surface->highlight = 0.1f;
    surface->highlight_2 = 0.2f;
    surface->reflection = 0.3f;
    surface->transparency = 0.4f;
    surface->glow = 0.5f;
    surface->back_light = 0.6f;
    sphere_class* ball = add_sphere(part);
    const surface_sample_list list = stack_at(ball, vec3());
    ASSERT_EQ(list.size(), 1);
    const surface_sample& s = list[0];
    EXPECT_EQ(s.specular_color, rgb_white * 0.1f);
    EXPECT_EQ(s.specular_color_2, rgb_white * 0.2f);
    EXPECT_EQ(s.reflection_color, rgb_white * 0.3f);
    EXPECT_EQ(s.transparency_color, rgb_white * 0.4f);
    EXPECT_EQ(s.glow_color, rgb_white * 0.5f);
    EXPECT_EQ(s.back_light_color, rgb_white * 0.6f);
}

// A layer's weight (pattern times amount) blends within 0..1: an amount
// above 1 shows the layer colour, never beyond it.
TEST_F(surface_stack_test, a_layer_weight_above_one_shows_just_the_layer_colour)
{
    part_class* part = add_part(root());
    texture_class* surface = give_surface(part);
    // An amount of 2 over a stripe that is fully on would give a weight of 2; it is held to 1, so
    // the colour is exactly the layer's red.
    stripe_layer(surface, attribute_kind_diffuse, rgb(1, 0, 0)).weight = 2.0f;
    sphere_class* ball = add_sphere(part);
    ball->base_color = rgb(0.5f, 0.5f, 0.5f);
    const surface_sample_list list = stack_at(ball, vec3(stripe_on, 0, 0));
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].base_color, rgb(1, 0, 0));
}

// Kinds 3 to 7 move their pattern by the layer's offset along the second
// coordinate of the scaled point: an offset is a shift of the point there.
TEST_F(surface_stack_test, an_offset_shifts_the_pattern_along_the_second_coordinate)
{
    part_class* part = add_part(root());
    texture_class* surface = give_surface(part);
    mapping_class& layer = stripe_layer(surface, attribute_kind_diffuse, rgb(1, 0, 0));
    layer.pattern_kind = pattern_kind_check;
    layer.projections[pattern_kind_check] = 2;
    sphere_class* ball = add_sphere(part);
    ball->base_color = rgb(0.5f, 0.5f, 0.5f);
    // The world distance that covers the offset along y is 0.3 x size / k; this is added to the
    // point for the unshifted query.
    const float size = layer.mapping_size * layer.mapping_scale;
    const float k = surface_pattern_scale(pattern_kind_check);
    // Three points spread across the axes, so the match cannot come from one lucky cell of the
    // checks.
    for (const vec3& p : {vec3(10, 20, 30), vec3(-70, 40, 5), vec3(130, -90, 60)}) {
        SCOPED_TRACE(testing::Message() << p.x << " " << p.y << " " << p.z);
        layer.phase = 0.0f;
        const rgb shifted = stack_at(ball, p + vec3(0, 0.3f * size / k, 0))[0].base_color;
        layer.phase = 0.3f;
        EXPECT_EQ(stack_at(ball, p)[0].base_color, shifted);
    }
}

// Morph keys share a trim: the amount is the keys' amounts weighted by their
// blend. A wide filter width fades the stripes to 0.5 everywhere.
TEST_F(surface_stack_test, morph_keys_share_their_trim_amount_by_weight)
{
    part_class* morph = add_part(root());
    morph->joint.type = joint_morph;
    morph->joint.set_scalar(0.25f);  // weights 0.75 and 0.25
    sphere_class* first = add_sphere(morph);
    sphere_class* last = add_sphere(morph);
    mapping_class& first_trim = stripe_layer(give_surface(first), attribute_kind_trim, rgb_white);
    mapping_class& last_trim = stripe_layer(give_surface(last), attribute_kind_trim, rgb_white);
    struct row {
        float first_amount, last_amount;
        bool trimmed;
    };
    // With weights 0.75 and 0.25 and the stripe faded to 0.5, the pairs give 0 x 0.75 + 1 x 0.25 =
    // 0.25, which does not cut, then 0.75 and 0.6, which both cut.
    for (const row& r : {row{0.0f, 1.0f, false}, row{1.0f, 0.0f, true}, row{0.6f, 0.6f, true}}) {
        SCOPED_TRACE(testing::Message() << r.first_amount << " " << r.last_amount);
        first_trim.weight = r.first_amount;
        last_trim.weight = r.last_amount;
        // The very wide filter width is passed by pointer so that surface_stack can use it for the
        // fade.
        float wide = 1e6f;
        EXPECT_EQ(stack_at(first, vec3(stripe_off, 0, 0), false, &wide).empty(), r.trimmed);
    }
}

// A picture layer blends its colour by its amount; inverted, it blends the
// colour's complement.
TEST_F(surface_stack_test, a_picture_layer_blends_its_colour_or_its_complement)
{
    part_class* part = add_part(root());
    texture_class* surface = give_surface(part);
    mapping_class& layer = surface->layers[0];
    layer.set_pattern_kind(pattern_kind_image);
    layer.set_projection(mapping_projection_z);
    layer.attribute_kind = attribute_kind_diffuse;
    layer.weight = 1.0f;
    // A 4 by 4 picture of one flat colour, so every point it maps to gives the same colour
    // whatever the projection.
    auto* picture = new offscreen_class(4, 4, 32);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
            picture->set_color(x, y, rgb(0.2f, 0.4f, 0.6f));
    layer.assign_picture(picture);
    sphere_class* ball = add_sphere(part);
    ball->base_color = rgb(1, 1, 1);
    for (uint8_t invert : {0, 1}) {
        SCOPED_TRACE(invert ? "inverted" : "as it is");
        layer.flip = invert;
        const surface_sample_list list = stack_at(ball, vec3(1, 1, 0));
        ASSERT_EQ(list.size(), 1);
        // The complement is 1 minus each channel: (0.2, 0.4, 0.6) becomes (0.8, 0.6, 0.4). The
        // tolerance below leaves room for the precision of the stored pixels.
        const rgb expected = invert ? rgb(0.8f, 0.6f, 0.4f) : rgb(0.2f, 0.4f, 0.6f);
        EXPECT_NEAR(list[0].base_color.x, expected.x, 0.01f);
        EXPECT_NEAR(list[0].base_color.y, expected.y, 0.01f);
        EXPECT_NEAR(list[0].base_color.z, expected.z, 0.01f);
    }
}
