#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "interfaces/attribute_interface.h"
#include "render/raytrace/element_test_support.h"
#include "render/raytrace/hit_record.h"

namespace {

// A component whose element is a row of hits along the ray at fixed
// distances; it may answer more hits (or values) than it says it gives.
class row_of_hits_component : public attribute_interface {
public:
    int32_t intersect_element(unknown_interface*, unknown_interface* thread_object, const mat4&, const mat4&,
                              const vec3& origin, const vec3& direction, int32_t capacity, attribute_hit* hits,
                              void*) override
    {
        ++calls;
        last_thread_object = thread_object;
        for (int32_t k = 0; k < static_cast<int32_t>(distances.size()) && k < capacity; ++k) {
            attribute_hit& hit = hits[k];
            hit.distance = distances[k];
            vec3 p = origin + direction * static_cast<float>(distances[k]);
            std::memcpy(hit.point, &p, sizeof hit.point);
            hit.normal[0] = hit.normal[1] = 0;
            hit.normal[2] = 1;
            hit.value_count = answered_values;
            for (int32_t v = 0; v < answered_values && v < 1; ++v)
                hit.values[v] = {0.5f, nullptr};
        }
        return answered_hits;
    }

    std::vector<double> distances;
    int32_t answered_hits = 0;
    int32_t answered_values = 0;
    int32_t calls = 0;
    unknown_interface* last_thread_object = nullptr;
};

custom_element_class make_custom(row_of_hits_component& component, int32_t most_hits, int32_t build = 32428)
{
    custom_element_class e;
    e.plugin = &component;
    e.plugin_build = build;
    e.most_hits = most_hits;
    e.values_per_hit = 1;
    return e;
}

// One custom element of the component in a store of one thread, and that
// thread's tracer on its first ray.
struct stored_custom_element {
    explicit stored_custom_element(int32_t most_hits, int32_t build = 32428)
        : element(store.add(make_custom(component, most_hits, build)))
    {
        store.prepare_threads();
        tracer = store.tracer(0);
        tracer.next_ray();
    }

    row_of_hits_component component;
    raytracing_element_store store{1};
    custom_element_class* element;
    tracer_state tracer;
};

}  // namespace

TEST(custom_element, the_component_is_asked_once_per_ray_and_hits_come_by_the_window)
{
    stored_custom_element stored(3);
    auto& [component, store, element, tracer] = stored;
    component.distances = {1, 3, 5};
    component.answered_hits = 3;
    hit_record hits[3];
    // The element lies in eight cells of the ray.
    int32_t seen = 0;
    for (int32_t cell = 0; cell < 8; ++cell) {
        int32_t n = element->intersect(nullptr, false, tracer, {0, 0, 0}, {1, 0, 0}, cell, cell + 1, hits);
        seen += n;
        if (n) {
            EXPECT_TRUE(hits[0].distance >= cell && hits[0].distance <= cell + 1);
        }
    }
    EXPECT_EQ(component.calls, 1);
    // 1 lies in cells 0 and 1, 3 in cells 2 and 3, 5 in 4 and 5.
    EXPECT_EQ(seen, 6);

    ASSERT_EQ(element->intersect(nullptr, false, tracer, {0, 0, 0}, {1, 0, 0}, 2, 10, hits), 2);
    EXPECT_EQ(hits[0].distance, 3.0);
    EXPECT_EQ(hits[1].distance, 5.0);
    EXPECT_FLOAT_EQ(hits[1].point.x, 5.0f);
    EXPECT_EQ(hits[1].normal, vec3(0, 0, 1));
    tracer.next_ray();
    EXPECT_EQ(element->intersect(nullptr, false, tracer, {0, 0, 0}, {1, 0, 0}, 0, 10, hits), 3);
    EXPECT_EQ(component.calls, 2);
}

TEST(custom_element, a_component_before_the_intersection_build_gives_no_hits)
{
    stored_custom_element stored(1, attribute_hits_build - 1);
    auto& [component, store, element, tracer] = stored;
    component.distances = {1};
    component.answered_hits = 1;
    hit_record hits[1];
    EXPECT_EQ(element->intersect(nullptr, false, tracer, {0, 0, 0}, {1, 0, 0}, 0, 10, hits), 0);
    EXPECT_EQ(component.calls, 0);
}

// A component answering more hits than its most hits per call would have the
// caller copy past the hit array: the extra ones are dropped, a negative
// count is none, and so for values per hit.
TEST(custom_element, extra_hits_and_values_are_dropped_and_a_negative_count_is_none)
{
    stored_custom_element stored(2);
    auto& [component, store, element, tracer] = stored;
    component.distances = {1, 2};
    component.answered_hits = 5;
    component.answered_values = 9;
    hit_record hits[8];
    for (hit_record& hit : hits)
        hit.distance = -7;
    ASSERT_EQ(element->hit_capacity(), 2);
    ASSERT_EQ(element->intersect(nullptr, false, tracer, {0, 0, 0}, {1, 0, 0}, 0, 10, hits), 2);
    for (int32_t k = 2; k < 8; ++k)
        EXPECT_EQ(hits[k].distance, -7.0);
    EXPECT_EQ(hits[0].value_count, 1);
    ASSERT_NE(hits[0].values, nullptr);
    EXPECT_EQ(hits[0].values[0].weight, 0.5f);

    component.answered_hits = -3;
    tracer.next_ray();
    EXPECT_EQ(element->intersect(nullptr, false, tracer, {0, 0, 0}, {1, 0, 0}, 0, 10, hits), 0);
}

TEST(custom_element, every_thread_hands_the_component_its_own_object)
{
    row_of_hits_component component;
    component.distances = {1};
    component.answered_hits = 1;
    row_of_hits_component first_object, second_object;  // stand-ins for the thread objects
    raytracing_element_store store(2);
    custom_element_class e = make_custom(component, 1);
    first_object.AddRef();
    second_object.AddRef();
    e.thread_objects = {&first_object, &second_object};
    auto* element = store.add(std::move(e));
    store.prepare_threads();
    tracer_state second = store.tracer(1);
    second.next_ray();
    hit_record hits[1];
    EXPECT_EQ(element->intersect(nullptr, false, second, {0, 0, 0}, {1, 0, 0}, 0, 10, hits), 1);
    EXPECT_EQ(component.last_thread_object, &second_object);
    // The store releases them with the element.
    first_object.AddRef();
    second_object.AddRef();
    static_cast<custom_element_class*>(element)->release_plugin_objects();
    EXPECT_EQ(first_object.reference_count(), 1);
    EXPECT_EQ(second_object.reference_count(), 1);
}
