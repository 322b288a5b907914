/*
 * Checks how the light record computes its intensity factor for distant, point, spot and area
 * lights, and how it answers its queries and orders its virtual operations. The helpers build a
 * point light at the origin and a spotlight on top of it that points along +z. factor_at wraps
 * intensity_at and throws the direction away. expect_error_in runs a call, expects a zolve_error,
 * and checks its code and the file at the start of its location.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "render/rendering_light_class.h"
#include "support/virtual_slot.h"
#include "foundation/errors.h"

namespace {

// A default-constructed light is distant, so distant is cleared here. The light sits at the
// origin, so a point's distance is just its length.
rendering_light_class point_light(float intensity, bool square)
{
    rendering_light_class light;
    light.distant = false;
    light.position = vec3(0, 0, 0);
    light.intensity = intensity;
    light.square = square;
    return light;
}

// Starts from a unit-intensity point light with linear fall-off, so on the axis the uncut factor
// is 1 divided by the distance.
rendering_light_class spotlight(float angle, float softness)
{
    rendering_light_class light = point_light(1.0f, false);
    light.spot = true;
    light.axis = vec3(0, 0, 1);
    light.angle = angle;
    light.softness = softness;
    return light;
}

// The last two arguments are always false and 0, so every test that uses this helper sees the same
// mode of intensity_at.
float factor_at(const rendering_light_class& light, const vec3& p, bool cutoff)
{
    vec3 direction;
    return light.intensity_at(p, direction, cutoff, false, 0);
}

// Gives a point at distance r that is turned by the given degrees from +z towards +x. For example,
// off_axis(30, 10) is about (5, 0, 8.66).
vec3 off_axis(float degrees, float r)
{
    const float a = degrees / 180.0f * 3.1415927f;
    return vec3(std::sin(a) * r, 0.0f, std::cos(a) * r);
}

// The error's code and file; the line is the throw's own.
void expect_error_in(int32_t code, const char* file, const std::function<void()>& call)
{
    try {
        call();
        ADD_FAILURE() << "no error";
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, code);
        // rfind with position 0 is a starts-with test. The space after the file name stops a
        // longer name that begins with the same text from matching.
        EXPECT_EQ(std::string(error.location).rfind(std::string(file) + " ", 0), 0u) << error.location;
    }
}

}  // namespace

TEST(rendering_light, a_distant_light_gives_its_intensity_without_ambient_share)
{
    rendering_light_class light;
    light.position = vec3(0, 1, 0);
    light.intensity = 0.5f;
    light.ambient = 0.2f;
    vec3 direction;
    // The ambient share is taken out: 0.5 * (1 - 0.2) = 0.4. Distance plays no part for a distant
    // light.
    EXPECT_FLOAT_EQ(light.intensity_at(vec3(100, 5, 3), direction, true, false, 0), 0.4f);
    // A distant light's direction is its position exactly as stored.
    EXPECT_EQ(direction, vec3(0, 1, 0));
}

TEST(rendering_light, the_cutoff_ends_the_fall_off_at_6_or_36_times_the_intensity)
{
    struct row {
        bool square;
        float distance;
        bool positive;
    };
    // The intensity is 2, so linear fall-off cuts off at 36 * 2 = 72 and square fall-off at 6 * 2
    // = 12. Just inside the cutoff the factor is still positive; at or past it the factor is zero.
    const row rows[] = {{false, 36.0f * 2.0f, false}, {false, 35.9f * 2.0f, true}, {false, 40.0f * 2.0f, false},
                        {true, 6.0f * 2.0f, false},   {true, 5.9f * 2.0f, true},   {true, 7.0f * 2.0f, false}};
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "square " << r.square << " at " << r.distance);
        const rendering_light_class light = point_light(2.0f, r.square);
        const float f = factor_at(light, vec3(r.distance, 0, 0), true);
        if (r.positive) {
            EXPECT_GT(f, 0.0f);
        }
        else
            EXPECT_NEAR(f, 0.0f, 1e-6f);
    }
    // Uncut, the intensity is the distance at which the factor is 1.
    EXPECT_FLOAT_EQ(factor_at(point_light(2.0f, true), vec3(0, 2, 0), false), 1.0f);
    // Linear and uncut: 2 / 8 = 0.25. The square case above gives (2 / 2)^2 = 1.
    EXPECT_FLOAT_EQ(factor_at(point_light(2.0f, false), vec3(0, 0, 8), false), 0.25f);
}

TEST(rendering_light, a_spotlight_fades_over_its_softness_beyond_the_cone)
{
    const rendering_light_class light = spotlight(30.0f, 0.5f);
    const float full = factor_at(light, off_axis(0.0f, 10.0f), false);
    // On the axis at distance 10 the factor is 1 / 10.
    EXPECT_FLOAT_EQ(full, 0.1f);
    EXPECT_NEAR(factor_at(light, off_axis(30.0f, 10.0f), false), full, 1e-6f);
    // The fade runs from the cone's 30 degrees out to 105 degrees, so 67.5 degrees, halfway, gives
    // half the full value.
    EXPECT_NEAR(factor_at(light, off_axis(67.5f, 10.0f), false), 0.5f * full, 1e-5f);
    EXPECT_NEAR(factor_at(light, off_axis(105.0f, 10.0f), false), 0.0f, 1e-6f);
    // Past the fade the factor is exactly 0, not just close to it.
    EXPECT_EQ(factor_at(light, off_axis(120.0f, 10.0f), false), 0.0f);
}

// Rounding takes the cosine of this pair past 1 (found by search).
TEST(rendering_light, a_spotlight_aimed_straight_at_the_point_gives_its_full_value)
{
    const vec3 p(-31.8571434f, -38.0f, 34.8181801f);
    rendering_light_class light = spotlight(30.0f, 0.5f);
    light.axis = p;
    vec3_normalize(light.axis);
    const float f = factor_at(light, p, false);
    // The cosine rounds to more than 1 here, yet the factor must be the plain on-axis value, 1 /
    // distance, and not NaN.
    EXPECT_FALSE(std::isnan(f));
    EXPECT_FLOAT_EQ(f, 1.0f / vec3_length(p));
}

TEST(rendering_light, at_the_light_itself_the_factor_is_0_and_there_is_no_direction)
{
    for (bool cutoff : {false, true}) {
        SCOPED_TRACE(cutoff);
        const rendering_light_class light = point_light(1.0f, true);
        // direction is set to a nonzero value first, so the check below shows that intensity_at
        // wrote zero into it.
        vec3 direction(5, 5, 5);
        EXPECT_EQ(light.intensity_at(vec3(0, 0, 0), direction, cutoff, false, 0), 0.0f);
        EXPECT_EQ(direction, vec3(0, 0, 0));
    }
}

TEST(rendering_light, an_area_light_faces_one_way_and_is_negative_behind)
{
    // An area light is a spot with a 0 angle, softness 1 and a polygon. One vertex is enough to
    // turn the one-sided behaviour on.
    rendering_light_class light = point_light(1.0f, true);
    light.spot = true;
    light.angle = 0.0f;
    light.softness = 1.0f;
    light.axis = vec3(0, -1, 0);  // faces down
    light.sampler.polygon.push_back(vec3(-1, 0, -1));
    // Square fall-off at distance 2 gives (1 / 2)^2 = 0.25 in front of the light. Behind it the
    // same size comes back negated.
    EXPECT_FLOAT_EQ(factor_at(light, vec3(0, -2, 0), false), 0.25f);
    EXPECT_FLOAT_EQ(factor_at(light, vec3(0, 2, 0), false), -0.25f);
}

TEST(rendering_light, queries_report_kind_position_and_full_cone)
{
    rendering_light_class distant;
    EXPECT_TRUE(distant.is_distant());
    EXPECT_FALSE(distant.is_point());
    EXPECT_FALSE(distant.is_spot());
    vec4 position;
    // A distant light reports its direction with w = 0. The spot below reports w = 1.
    EXPECT_EQ(distant.get_position(position), vec4(0, 1, 0, 0));
    vec3 axis;
    // A spot direction exists only for spotlights, so asking a distant light for one throws 414.
    expect_error_in(414, "source/renderinglightclass", [&] { distant.get_spot_direction(axis); });

    rendering_light_class spot = spotlight(30.0f, 0.5f);
    EXPECT_TRUE(spot.is_spot());
    EXPECT_EQ(spot.get_position(position).w, 1.0f);
    EXPECT_EQ(spot.get_spot_direction(axis), vec3(0, 0, 1));
    // The stored angle of 30 is half the cone, and the query reports the whole cone, 60.
    EXPECT_FLOAT_EQ(spot.get_spot_angle(), 60.0f);
    EXPECT_TRUE(point_light(1.0f, false).is_point());
    EXPECT_EQ(spot.get_plugin_data(7), nullptr);  // no plug-in host installed
}

TEST(rendering_light, reserved_positions_throw_940)
{
    rendering_light_class light;
    // Both reserved operations throw 940 whatever the light holds.
    expect_error_in(940, "source/renderinglightclass", [&] { light.reserved_19(); });
    expect_error_in(940, "source/renderinglightclass", [&] { light.reserved_200(); });
}

TEST(rendering_light, every_operation_sits_at_its_position)
{
    using L = rendering_light_class;
    // Pins each operation to its slot index, so reordering or inserting declarations fails here.
    // reserved_200 is expected at 200 while the operations end at 19, and the indices from 20 to
    // 199 are not checked.
    EXPECT_EQ(virtual_slot(&L::destroy), 0);
    EXPECT_EQ(virtual_slot(&L::is_distant), 1);
    EXPECT_EQ(virtual_slot(&L::is_point), 2);
    EXPECT_EQ(virtual_slot(&L::is_spot), 3);
    EXPECT_EQ(virtual_slot(&L::get_position), 4);
    EXPECT_EQ(virtual_slot(&L::get_spot_direction), 5);
    EXPECT_EQ(virtual_slot(&L::get_color), 6);
    EXPECT_EQ(virtual_slot(&L::get_ambient), 7);
    EXPECT_EQ(virtual_slot(&L::get_intensity), 8);
    EXPECT_EQ(virtual_slot(&L::get_intensity_at_eye), 9);
    EXPECT_EQ(virtual_slot(&L::get_secondary_color), 10);
    EXPECT_EQ(virtual_slot(&L::get_spot_softness), 11);
    EXPECT_EQ(virtual_slot(&L::get_shadow), 12);
    EXPECT_EQ(virtual_slot(&L::get_softness), 13);
    EXPECT_EQ(virtual_slot(&L::is_inverse_square), 14);
    EXPECT_EQ(virtual_slot(&L::get_spot_angle), 15);
    EXPECT_EQ(virtual_slot(&L::get_specular), 16);
    EXPECT_EQ(virtual_slot(&L::get_diffuse), 17);
    EXPECT_EQ(virtual_slot(&L::get_plugin_data), 18);
    EXPECT_EQ(virtual_slot(&L::reserved_19), 19);
    EXPECT_EQ(virtual_slot(&L::reserved_200), 200);
}
