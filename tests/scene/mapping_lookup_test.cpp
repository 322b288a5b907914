/*
 * Tests how a mapping layer turns a point or a (u, v) pair into a picture colour. The fixture sets
 * up an image layer over a 10 × 10 picture from make_coordinate_picture and a blue layer colour.
 * look_up sets a projection, runs look_up_image and turns the colour back into the pixel it came
 * from, while sample calls mapping_sample_image directly. Further tests cover bump heights and
 * slopes, and the row order and pixel format of offscreen_class.
 */
#include <gtest/gtest.h>

#include "platform/offscreen_class.h"
#include "mapping_test_support.h"
#include "scene/figure_class.h"
#include "scene/mapping_class.h"

namespace {

// An image layer over a 10 x 10 picture whose pixels tell their position.
struct lookup_test : ::testing::Test {
    mapping_class layer;

    lookup_test()
    {
        layer.set_pattern_kind(pattern_kind_image);
        layer.assign_picture(make_coordinate_picture(10, 10));
        layer.mapping_color = rgb(0.0f, 0.0f, 1.0f);
    }

    pixel_position look_up(const vec3& point, int32_t projection)
    {
        layer.set_projection(projection);
        // Preset to -1 so that a colour the lookup never wrote cannot pass for a pixel.
        rgb color{-1, -1, -1};
        // look_up_image answers false when it produced a colour; the wrap test shows it answering
        // true when it had nothing to read.
        EXPECT_FALSE(layer.look_up_image(nullptr, point, nullptr, &color, nullptr, nullptr));
        return pixel_of(color);
    }
    rgb sample(float u, float v)
    {
        rgb color{-1, -1, -1};
        mapping_sample_image(layer, u, v, *layer.mapping_image, &color, nullptr);
        return color;
    }
};

}  // namespace

TEST_F(lookup_test, planar_projections_tile_by_picture_size_and_layer_size)
{
    // Size 2 (0.5 x 4): one picture of 10 pixels covers 20 units. X takes
    // (y, -z): (5, 3) -> (0.25, 0.15), read at row 1 - 0.15.
    EXPECT_EQ(look_up({0, 5, -3}, mapping_projection_x), (pixel_position{2, 8}));
    // Y takes (x, -z) and gives the same (0.25, 0.15), so row 8 again; Z takes (x, y) = (0.25,
    // -0.15), which wraps to v 0.85 and is read at row (1 - 0.85) × 10 = 1.5, so row 1.
    EXPECT_EQ(look_up({5, 0, -3}, mapping_projection_y), (pixel_position{2, 8}));
    EXPECT_EQ(look_up({5, -3, 0}, mapping_projection_z), (pixel_position{2, 1}));
    // The picture repeats every 20 units, also below 0.
    EXPECT_EQ(look_up({25, -3, 0}, mapping_projection_z), (pixel_position{2, 1}));
    EXPECT_EQ(look_up({-15, 17, 0}, mapping_projection_z), (pixel_position{2, 1}));
    // An interval of 2 leaves a gap as wide as the picture.
    layer.x_interval = 2.0f;
    layer.set_projection(mapping_projection_z);
    rgb color;
    layer.look_up_image(nullptr, {25, 3, 0}, nullptr, &color, nullptr, nullptr);
    EXPECT_EQ(color, layer.mapping_color);
}

TEST_F(lookup_test, the_unit_factor_cancels_for_planar_projections)
{
    figure_class figure;
    // With the figure in centimetres and with no figure, the same pixel results.
    figure.settings.units[0].unit = 1;  // centimetres
    layer.set_projection(mapping_projection_z);
    rgb in_cm, in_mm;
    layer.look_up_image(&figure, {5, 3, 0}, nullptr, &in_cm, nullptr, nullptr);
    layer.look_up_image(nullptr, {5, 3, 0}, nullptr, &in_mm, nullptr, nullptr);
    EXPECT_EQ(pixel_of(in_cm), pixel_of(in_mm));
}

TEST_F(lookup_test, cylinder_and_sphere_go_round_the_vertical_axis)
{
    struct row {
        vec3 point;
        int32_t projection;
        pixel_position pixel;
    } rows[] = {
        {{1, 0, 0}, mapping_projection_cylinder, {9, 5}},   // u = 1 (clamped to 0.9999), v = 0.5
        {{0, 0, 1}, mapping_projection_cylinder, {7, 5}},   // u = 0.75
        {{-1, 0, 0}, mapping_projection_cylinder, {5, 5}},  // u = 0.5
        {{0, 1, 0}, mapping_projection_sphere, {9, 0}},     // v = 1: the top row
        {{0, -1, 0}, mapping_projection_sphere, {9, 9}},    // v = 0: the bottom row
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.point.x << " " << r.point.y << " " << r.point.z);
        EXPECT_EQ(look_up(r.point, r.projection), r.pixel);
    }
    vec3 frame[2];
    layer.set_projection(mapping_projection_cylinder);
    // The last output receives two vectors; on the cylinder at (2, 0, 0) they are (0, 0, -1) and
    // (0, -1, 0).
    layer.look_up_image(nullptr, {2, 0, 0}, nullptr, nullptr, nullptr, frame);
    EXPECT_EQ(frame[0], vec3(0, 0, -1));
    EXPECT_EQ(frame[1], vec3(0, -1, 0));
    layer.set_projection(mapping_projection_sphere);
    // At the sphere's pole the lookup gives zero vectors.
    layer.look_up_image(nullptr, {0, 3, 0}, nullptr, nullptr, nullptr, frame);
    EXPECT_EQ(frame[0], vec3());
    EXPECT_EQ(frame[1], vec3());
}

TEST_F(lookup_test, wrap_uses_the_parameters_as_they_are)
{
    layer.set_projection(mapping_projection_wrap);
    // Without parameters wrap has nothing to read and answers true.
    EXPECT_TRUE(layer.look_up_image(nullptr, {}, nullptr, nullptr, nullptr, nullptr));
    const float parameters[2] = {0.35f, 0.25f};
    rgb color;
    // The parameters go to the sampler unchanged, with no 1 - v flip: column 3.5 and row 2.5 round
    // down to (3, 2).
    EXPECT_FALSE(layer.look_up_image(nullptr, {}, parameters, &color, nullptr, nullptr));
    EXPECT_EQ(pixel_of(color), (pixel_position{3, 2}));
}

TEST_F(lookup_test, an_unknown_projection_raises_414)
{
    // Projections outside the named ones raise 414 with "mapping 112".
    for (int32_t projection : {6, -1, 100}) {
        SCOPED_TRACE(projection);
        layer.set_projection(projection);
        rgb color;
        expect_zolve_error(414, "mapping 112",
                              [&] { layer.look_up_image(nullptr, {1, 1, 1}, nullptr, &color, nullptr, nullptr); });
    }
}

TEST_F(lookup_test, flips_swap_and_repetition_move_the_lookup)
{
    layer.flags = mapping_swap_axis | mapping_horizontal_flip | mapping_vertical_flip;
    // (0.25, 0.375) swapped (0.375, 0.75), flipped (0.625, 0.25): values
    // exact in binary, so no rounding hides a wrong order.
    EXPECT_EQ(pixel_of(sample(0.25f, 0.375f)), (pixel_position{6, 2}));
    layer.flags = 0;
    // Three repeats: u 0.5 becomes 1.5, whose fraction 0.5 reads column 5.
    layer.repetition_x = 3;
    EXPECT_EQ(pixel_of(sample(0.5f, 0.0f)), (pixel_position{5, 0}));
    layer.repetition_x = 1;
    // u = 1 reads the last column of the area, never its right edge.
    layer.area = {2, 0, 8, 10};
    // The area runs from column 2 to 8, six wide; 2 + 1 × 6 would be column 8, outside the area,
    // so column 7 is read.
    EXPECT_EQ(pixel_of(sample(1.0f, 0.0f)), (pixel_position{7, 0}));
}

TEST_F(lookup_test, outside_the_picture_gives_the_layer_colour)
{
    // A 20 × 20 area over the 10 × 10 picture: u 0.75 is column 15, beyond the picture, so the
    // layer colour comes back, while (0.25, 0.2) reads (5, 4).
    layer.area = {0, 0, 20, 20};
    EXPECT_EQ(sample(0.75f, 0.2f), layer.mapping_color);
    EXPECT_EQ(pixel_of(sample(0.25f, 0.2f)), (pixel_position{5, 4}));
    layer.blur = 1;
    // The 2 x 2 block must lie inside: x = 19 u.
    EXPECT_EQ(sample(0.5f, 0.2f), layer.mapping_color);
    const rgb inside = sample(0.25f, 0.2f);  // x = 4.75, y = 3.8
    EXPECT_NEAR(inside.x * 25.5f, 4.75f, 1e-3f);
    EXPECT_NEAR(inside.y * 25.5f, 3.8f, 1e-3f);
    // Parameters that are not numbers read nothing.
    EXPECT_EQ(sample(std::numeric_limits<float>::quiet_NaN(), 0.2f), layer.mapping_color);
    layer.blur = 0;
    // Minus infinity without blur also reads nothing.
    EXPECT_EQ(sample(-std::numeric_limits<float>::infinity(), 0.2f), layer.mapping_color);
}

TEST(mapping_bump, heights_outside_the_picture_come_from_the_layer_colour)
{
    shared_pointer_template<offscreen_class> black(new offscreen_class(3, 3));
    mapping_class layer;
    layer.mapping_color = rgb(1.0f, 0.0f, 0.0f);  // (0.6 + 0 + 0) / 2
    layer.area = {0, 0, 5, 5};
    float slope[2] = {9, 9};
    // x = y = (5 - 3) 0.5 = 1: heights (3, 2) and (2, 3) lie outside.
    mapping_sample_image(layer, 0.5f, 0.5f, *black, nullptr, slope);
    EXPECT_FLOAT_EQ(slope[0], -0.3f);
    EXPECT_FLOAT_EQ(slope[1], -0.3f);
    // A ramp rising to the right slopes down in x.
    shared_pointer_template<offscreen_class> ramp(new offscreen_class(6, 6));
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 6; ++x)
            ramp->set_pixel(x, y, make_pixel(static_cast<uint8_t>(40 * x), static_cast<uint8_t>(40 * x),
                            static_cast<uint8_t>(40 * x), 255));
    // Each column is 40 brighter than the one before, so the x slope is -80/255, and since rows do
    // not differ the y slope is 0.
    mapping_bump_slope(*ramp, 1, 1, 0.0f, 0.0f, 0.0f, slope);
    EXPECT_FLOAT_EQ(slope[0], -80.0f / 255.0f);
    EXPECT_FLOAT_EQ(slope[1], 0.0f);
    // Column 6 is outside the 6-wide picture, so the given 0.25 comes back; column 5 reads 5 × 40
    // = 200.
    EXPECT_EQ(mapping_height(*ramp, 6, 6, 6, 0, 0.25f), 0.25f);
    EXPECT_EQ(mapping_height(*ramp, 6, 6, 5, 0, 0.25f), 200.0f / 255.0f);
}

TEST(offscreen_class, rows_are_stored_bottom_up_and_read_as_floats)
{
    shared_pointer_template<offscreen_class> image(new offscreen_class(2, 3));
    image->set_pixel(1, 0, make_pixel(10, 20, 30, 40));
    // Row 0 at the top is the last stored row.
    EXPECT_EQ(image->pixel_address(1, 0), image->pixel_address(0, 2) + 2 * 4 * 2 + 4);
    // make_pixel(10, 20, 30, 40) packs 10 in the low byte and 40 in the high one.
    EXPECT_EQ(image->get_pixel(1, 0), 0x281e140au);
    EXPECT_EQ(image->get_grey(1, 0), (30 + 40 + 10 + 2) / 4);
    // x, the first float channel, comes from the third byte, 30.
    EXPECT_FLOAT_EQ(image->get_color(1, 0).x, 30.0f / 255.0f);
    // Column 2 is outside the 2-wide picture and reads 0.
    EXPECT_EQ(image->get_pixel(2, 0), 0u);
    image->set_color(0, 0, rgb(2.0f, -1.0f, 0.5f));
    // Channels are clamped: x 2 gives 0xff in the third byte, y -1 gives 0, z 0.5 gives 0x80 in
    // the low byte, and the high byte is 0xff.
    EXPECT_EQ(image->get_pixel(0, 0), 0xffff0080u);
    shared_pointer_template<offscreen_class> copy(offscreen_class::copy_construct(*image));
    // copy_construct gives equal pixels.
    EXPECT_EQ(copy->get_pixel(1, 0), image->get_pixel(1, 0));
    image->make_thumbnail();
    ASSERT_NE(image->thumbnail(), nullptr);
    EXPECT_EQ(image->thumbnail()->width, 74);
}
