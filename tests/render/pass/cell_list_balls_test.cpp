/*
 * Checks that a ray tracing list node with balls gives the same nearest hits as the same node with
 * its balls cleared. The test builds 75 spheres in one scene and makes two list nodes from them.
 * For three origins, a grid of directions and both shadow and ordinary rays, it compares the hits
 * over seven stretches of each ray, all under one ray id. Counts then confirm that the rays hit
 * often and reach elements past the first 64.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "pass_test_scene.h"
#include "render/pass/ray_tracing_thread.h"
#include "render/raytrace/raytracing_element_store.h"
#include "render/raytrace/raytracing_list_class.h"

namespace {

// Lists come from make_list_node and are freed through release, so unique_ptr needs this deleter
// in place of delete.
struct list_deleter {
    void operator()(raytracing_list_class* list) const { raytracing_list_class::release(list); }
};
using list_pointer = std::unique_ptr<raytracing_list_class, list_deleter>;

struct nearest {
    bool hit = false;
    const raytracing_element_class* element = nullptr;
    double distance = 0.0;
    int32_t exit = 0;

    // Defaulted equality compares hit, element, distance and exit exactly, so the two lists must
    // agree on each stretch.
    bool operator==(const nearest&) const = default;
};

// The nearest hit of each stretch of the ray, asked in order on one ray id
// as the walk asks the cells a sphere lies in.
std::vector<nearest> intersect_stretches(ray_tracing_thread& thread, csg_state_list& states,
                                         const raytracing_list_class& list, const vec3& origin,
                                         const vec3& direction, bool shadow)
{
    // Eight ends give seven stretches. The inner ends fall between 9 and 12, across the depths the
    // sphere layers occupy, so some stretches end inside a sphere.
    static const double ends[] = {0.0, 9.0, 10.0, 10.4, 10.8, 11.3, 12.0, 1e30};
    // One ray id for all the stretches, as within a walk; each call then searches only between its
    // two ends.
    thread.tracer.tracer.next_ray();
    std::vector<nearest> found;
    for (size_t k = 0; k + 1 < std::size(ends); ++k) {
        cell_hit out;
        nearest n;
        n.hit = thread.intersect_cell_list(nullptr, true, shadow, out, states, origin, direction, ends[k],
                                           ends[k + 1], list);
        if (n.hit) {
            n.element = out.element;
            n.distance = out.record.distance;
            n.exit = out.record.exit;
        }
        found.push_back(n);
    }
    return found;
}

}  // namespace

// One cell of 75 spheres (two groups of 64 for the ball test): the list
// with its balls gives the hits of the list without them, stretch by
// stretch of each ray, for rays from outside and from within the cluster.
TEST(cell_list_balls, a_list_with_balls_gives_the_hits_of_the_list_without)
{
    pass_test_scene scene;
    for (int32_t x = 0; x < 5; ++x)
        for (int32_t y = 0; y < 5; ++y)
            for (int32_t z = 0; z < 3; ++z)
                scene.add_sphere({float(x) - 2.0f, float(y) - 2.0f, -10.0f - 1.1f * float(z)}, 0.3f + 0.04f * float(x));
    ray_tracing_thread thread(scene.set_up());
    const raytracing_element_list& stored = scene.renderer->context.elements->elements();
    std::vector<raytracing_element_class*> elements(stored.begin(), stored.begin() + stored.size());
    ASSERT_EQ(elements.size(), 75u);
    const list_pointer with(raytracing_list_class::make_list_node(75, elements.data()));
    const list_pointer without(raytracing_list_class::make_list_node(75, elements.data()));
    ASSERT_NE(with->balls, nullptr);
    // Clearing balls makes the second list answer without them, for comparison with the first.
    without->balls = nullptr;

    int32_t hits = 0, hits_beyond_64 = 0;
    // Origins at the eye, inside the middle layer and off to the side; the targets form a 41 × 41
    // grid from −2.5 to 2.5 on the middle layer's plane at z −11.1.
    const vec3 origins[] = {{0, 0, 0}, {0.1f, -0.2f, -11.0f}, {7, 3, -10}};
    for (const vec3& origin : origins)
        for (int32_t i = 0; i < 41; ++i)
            for (int32_t j = 0; j < 41; ++j) {
                const vec3 target(float(i) * 0.125f - 2.5f, float(j) * 0.125f - 2.5f, -11.1f);
                const vec3 direction = (target - origin).normalized();
                for (bool shadow : {false, true}) {
                    const std::vector<nearest> a =
                        intersect_stretches(thread, scene.states, *with, origin, direction, shadow);
                    const std::vector<nearest> b =
                        intersect_stretches(thread, scene.states, *without, origin, direction, shadow);
                    ASSERT_EQ(a, b) << i << " " << j << " shadow " << shadow;
                    for (const nearest& n : a)
                        if (n.hit) {
                            ++hits;
                            for (size_t k = 64; k < elements.size(); ++k)
                                hits_beyond_64 += n.element == elements[k];
                        }
                }
            }
    // The counts keep the comparison from passing on rays that all miss: the rays must hit often,
    // including elements past the first 64.
    EXPECT_GT(hits, 2000);
    EXPECT_GT(hits_beyond_64, 50);
}
