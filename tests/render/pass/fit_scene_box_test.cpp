#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "render/pass/ray_trace_frame.h"
#include "render/raytrace/raytracing_element_store.h"
#include "render/raytrace/triangle_element_class.h"
#include "scene/rendering_settings_record.h"

namespace {

bool same_bits(const vec3& a, const vec3& b)
{
    return std::memcmp(&a, &b, sizeof(vec3)) == 0;
}

// The boxes one walk in element order gives: the union, then every box and
// the union grown by a thousandth of the union's extent.
bounding_box one_walk(raytracing_element_store& store)
{
    bounding_box scene;
    for (raytracing_element_class* element : store.elements())
        scene.include_box(element->box);
    const vec3 e = scene.extent();
    const float h = 0.001f * (e.x + e.y + e.z);
    const vec3 grow{h, h, h};
    for (raytracing_element_class* element : store.elements())
        if (!element->box.empty) {
            element->box.minimum = element->box.minimum - grow;
            element->box.maximum = element->box.maximum + grow;
        }
    scene.minimum = scene.minimum - grow;
    scene.maximum = scene.maximum + grow;
    return scene;
}

// Enough elements for four runs of the fit (150,000 on 4 threads), with
// empty boxes, the lowest y within the third run, and (when asked) a NaN at
// that run's start: a run's union begun with a NaN keeps it and drops the
// lowest y, where the one walk drops the NaN.
void fill(raytracing_element_store& store, bool with_nan)
{
    std::mt19937 random(29);
    std::uniform_real_distribution<float> coordinate(-10.0f, 10.0f), height(0.0f, 10.0f);
    for (int32_t i = 0; i < 150000; ++i) {
        triangle_element_class t;
        if (i % 1000 == 7) {
            t.box = bounding_box();
        } else {
            const vec3 low(coordinate(random), coordinate(random), height(random));
            t.box = box_of(low, low + vec3(1.0f, 1.0f, 1.0f));
        }
        if (i == 100000)
            t.box = box_of(vec3(-20.0f, -30.0f, 1.0f), vec3(20.0f, -20.0f, 2.0f));
        if (with_nan && i == 75000)
            t.box.minimum.y = std::numeric_limits<float>::quiet_NaN();
        store.add(std::move(t));
    }
}

}  // namespace

TEST(fit_scene_box_test, boxes_fitted_on_threads_are_those_of_one_walk)
{
    for (const bool with_nan : {false, true}) {
        SCOPED_TRACE(with_nan ? "a NaN corner" : "numbers only");
        raytracing_element_store threaded(4), expected(1);
        fill(threaded, with_nan);
        fill(expected, with_nan);
        rendering_settings_record setting;
        double epsilon = 0.0;
        const bounding_box fitted = fit_scene_box(&threaded, setting, epsilon);
        const bounding_box walked = one_walk(expected);
        EXPECT_TRUE(same_bits(fitted.minimum, walked.minimum));
        EXPECT_TRUE(same_bits(fitted.maximum, walked.maximum));
        ASSERT_EQ(threaded.elements().size(), expected.elements().size());
        int32_t different = 0;
        for (int32_t i = 0; i < threaded.elements().size(); ++i) {
            const bounding_box& a = threaded.elements()[i]->box;
            const bounding_box& b = expected.elements()[i]->box;
            if (a.empty != b.empty || !same_bits(a.minimum, b.minimum) || !same_bits(a.maximum, b.maximum))
                ++different;
        }
        EXPECT_EQ(different, 0);
    }
}
