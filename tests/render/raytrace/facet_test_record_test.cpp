#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "render/raytrace/element_ball.h"
#include "render/raytrace/element_cache_records.h"
#include "render/raytrace/hit_record.h"
#include "render/raytrace/facet_geometry.h"
#include "render/raytrace/facet_test_record.h"
#include "render/raytrace/raytracing_element_store.h"
#include "render/raytrace/tracer_state.h"

namespace {

// The inside test as it stood before the records: what both the record's
// test and point_in_facet must answer, weights bit for bit.
bool reference_point_in_facet(int32_t axis, int32_t count, const vec3* vertices, const vec3& point, float* weights)
{
    if (count != 3 && count != 4)
        return false;
    const int32_t a = axis == 0 ? 1 : 0;
    const int32_t b = axis == 2 ? 1 : 2;
    const double pa = point[a], pb = point[b];
    double products[4];
    double largest = 0.0;
    for (int32_t i = 0; i < count; ++i) {
        const vec3& v = vertices[i];
        const vec3& w = vertices[i + 1 == count ? 0 : i + 1];
        double product = (v[a] - pa) * (w[b] - pb) - (v[b] - pb) * (w[a] - pa);
        products[i] = product;
        largest = std::fmax(largest, std::fabs(product));
    }
    const double tolerance = 1e-14 * largest;
    bool all_below = true, all_above = true;
    for (int32_t i = 0; i < count; ++i) {
        all_below = all_below && products[i] <= tolerance;
        all_above = all_above && products[i] >= -tolerance;
    }
    if (weights != nullptr)
        for (int32_t k = 0; k < count; ++k)
            weights[k] = static_cast<float>(std::fabs(products[(k + 1) % count]));
    return all_below || all_above;
}

struct numbers {
    uint32_t seed;
    // A repeatable number in [0, 1).
    float unit()
    {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1 << 24);
    }
    float between(float low, float high) { return low + (high - low) * unit(); }
    vec3 point(float reach) { return {between(-reach, reach), between(-reach, reach), between(-reach, reach)}; }
};

// One element's cache in one thread, with no records: the element's own
// test.
struct planar_cache_record_storage {
    uint32_t mark = 0;
    double distance = 0;
    element_cache_block block;

    tracer_state tracer(int32_t ray_id)
    {
        block.planar_marks = &mark;
        block.planar_distances = &distance;
        tracer_state t;
        t.cache = &block;
        t.ray_id = ray_id;
        return t;
    }
};

bool same_bits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool same_bits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A facet of three or four corners about a random plane (a quadrilateral's
// fourth corner in it), its plane worked out in floats as the conversion
// does; now and then with corners repeated, in a line, or far out.
polygonmesh_element_class random_facet(numbers& random)
{
    polygonmesh_element_class facet;
    facet.vertex_count = random.unit() < 0.3f ? 4 : 3;
    if (random.unit() < 0.15f) {
        // Level, its first edge on y = 0: points a hair off that edge test
        // the tolerance of the inside test.
        const float z = random.between(-10, 10), y = random.between(0.5f, 5) * (random.unit() < 0.5f ? -1 : 1);
        facet.vertices[0].position = {random.between(-5, -1), 0, z};
        facet.vertices[1].position = {random.between(1, 5), 0, z};
        facet.vertices[2].position = {random.between(0, 3), y, z};
        facet.vertices[3].position = {random.between(-3, 0), y, z};
        facet.plane[2] = 1.0;
        facet.plane[3] = -z;
        facet.axis = 2;
        return facet;
    }
    const float reach = random.unit() < 0.1f ? 1e6f : random.unit() < 0.1f ? 1e-3f : 10.0f;
    const vec3 centre = random.point(reach);
    const vec3 u = random.point(reach), v = random.point(reach);
    const float s[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int32_t k = 0; k < facet.vertex_count; ++k) {
        const float x = s[k][0] + random.between(-0.3f, 0.3f), y = s[k][1] + random.between(-0.3f, 0.3f);
        facet.vertices[k].position = centre + u * x + v * y;
    }
    const float odd = random.unit();
    if (odd < 0.05f)
        facet.vertices[1].position = facet.vertices[0].position;
    else if (odd < 0.1f)
        facet.vertices[2].position = facet.vertices[0].position + (facet.vertices[1].position - facet.vertices[0].position) * 2.0f;
    const vec3 n = u.cross(v).normalized();
    facet.plane[0] = n.x;
    facet.plane[1] = n.y;
    facet.plane[2] = n.z;
    facet.plane[3] = -static_cast<double>(vec3_dot(n, facet.vertices[0].position));
    const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    facet.axis = ax >= ay && ax >= az ? 0 : ay >= az ? 1 : 2;
    if (random.unit() < 0.05f)
        facet.axis = int32_t(random.unit() * 3);  // not the dominant one
    return facet;
}

// A point to test: a corner, a point on an edge, the centre, or anywhere
// near the facet; now and then one that is not a number.
vec3 random_point(numbers& random, const polygonmesh_element_class& facet)
{
    const int32_t count = facet.vertex_count;
    const int32_t k = int32_t(random.unit() * count) % count;
    const vec3& p = facet.vertices[k].position;
    const vec3& q = facet.vertices[(k + 1) % count].position;
    const float kind = random.unit();
    if (facet.plane[2] == 1.0 && kind < 0.5f) {
        // Beside the first edge by 1e-16 to 1e-12 of the facet's size.
        const vec3& a = facet.vertices[0].position;
        const vec3& b = facet.vertices[1].position;
        const float hair = std::pow(10.0f, random.between(-16, -12)) * std::fabs(facet.vertices[2].position.y);
        return {a.x + (b.x - a.x) * random.unit(), random.unit() < 0.5f ? hair : -hair, a.z};
    }
    if (kind < 0.1f)
        return p;
    if (kind < 0.3f)
        return p + (q - p) * random.unit();
    if (kind < 0.32f)
        return {std::numeric_limits<float>::quiet_NaN(), p.y, p.z};
    vec3 centre;
    for (int32_t i = 0; i < count; ++i)
        centre += facet.vertices[i].position * (1.0f / float(count));
    return centre + (p - centre) * random.between(-1.5f, 1.5f) + (q - centre) * random.between(-1.5f, 1.5f);
}

}  // namespace

// point_in_facet, now on kept coordinates without fmax's call, gives the old
// answers and weights, the record's test too, for corners, edges, points
// near and far, odd axes, repeated and collinear corners and NaN.
TEST(facet_test_record, the_inside_test_answers_as_before)
{
    numbers random{2024};
    int32_t inside = 0, outside = 0;
    for (int32_t round = 0; round < 10000; ++round) {
        const polygonmesh_element_class facet = random_facet(random);
        facet_test_record record;
        ASSERT_TRUE(record.take(facet));
        vec3 corners[4];
        for (int32_t k = 0; k < 4; ++k)
            corners[k] = facet.vertices[k].position;
        for (int32_t probe = 0; probe < 10; ++probe) {
            SCOPED_TRACE(testing::Message() << "round " << round << " probe " << probe);
            const vec3 p = random_point(random, facet);
            float expected_weights[4] = {}, weights[4] = {}, record_weights[4] = {};
            const bool expected = reference_point_in_facet(facet.axis, facet.vertex_count, corners, p, expected_weights);
            EXPECT_EQ(point_in_facet(facet.axis, facet.vertex_count, corners, p, weights), expected);
            const double pa = p[record.first], pb = p[record.second];
            EXPECT_EQ(record.count == 3 ? kept_point_in_facet<3>(record.kept, pa, pb, record_weights)
                                        : kept_point_in_facet<4>(record.kept, pa, pb, record_weights),
                      expected);
            // The intersection's form writes weights for a point inside only.
            float hit_weights[4] = {-1, -1, -1, -1};
            const bool hit = record.count == 3 ? kept_point_in_facet<3, true>(record.kept, pa, pb, hit_weights)
                                               : kept_point_in_facet<4, true>(record.kept, pa, pb, hit_weights);
            EXPECT_EQ(hit, expected);
            for (int32_t k = 0; k < facet.vertex_count; ++k) {
                EXPECT_TRUE(same_bits(weights[k], expected_weights[k]));
                EXPECT_TRUE(same_bits(record_weights[k], expected_weights[k]));
                EXPECT_TRUE(same_bits(hit_weights[k], expected ? expected_weights[k] : -1.0f));
            }
            ++(expected ? inside : outside);
        }
    }
    // Both answers are well represented.
    EXPECT_GT(inside, 20000);
    EXPECT_GT(outside, 20000);
}

// The record's intersection gives the element's own: the same answers, hit
// distances, points and weights, and the same cache rule over a ray's
// cells (a plane beyond a cell is kept for the next).
TEST(facet_test_record, the_intersection_answers_as_the_element)
{
    numbers random{77};
    int32_t hits = 0;
    for (int32_t round = 0; round < 10000; ++round) {
        const polygonmesh_element_class facet = random_facet(random);
        facet_test_record record;
        ASSERT_TRUE(record.take(facet));
        // Two threads' caches of one element: one without records.
        uint32_t element_mark = 0, record_mark = 0;
        double element_distance = 0, record_distance = 0;
        element_cache_block by_element, by_record;
        by_element.planar_marks = &element_mark;
        by_element.planar_distances = &element_distance;
        by_record.planar_marks = &record_mark;
        by_record.planar_distances = &record_distance;
        by_record.facets = &record;
        tracer_state element_tracer, record_tracer;
        element_tracer.cache = &by_element;
        record_tracer.cache = &by_record;
        for (int32_t ray = 1; ray <= 4; ++ray) {
            element_tracer.next_ray();
            record_tracer.next_ray();
            vec3 target = random_point(random, facet);
            const vec3 origin = target + random.point(20.0f);
            vec3 direction = (target - origin).normalized();
            if (ray == 4) {
                // Nearly along the plane: about the parallel tolerance.
                const vec3 n(float(facet.plane[0]), float(facet.plane[1]), float(facet.plane[2]));
                direction = (direction - n * vec3_dot(n, direction)).normalized() +
                            n * random.between(-0.0004f, 0.0004f);
            }
            // The ray's cells: windows along it, some past the facet.
            double near = random.between(-5.0f, 5.0f);
            for (int32_t cell = 0; cell < 4; ++cell) {
                SCOPED_TRACE(testing::Message() << "round " << round << " ray " << ray << " cell " << cell);
                const double far = near + random.between(0.0f, 20.0f);
                hit_record expected{}, found{};
                const int32_t n =
                    facet.intersect_polygonmesh(nullptr, element_tracer, origin, direction, near, far, &expected);
                ASSERT_EQ(facet.intersect_polygonmesh(nullptr, record_tracer, origin, direction, near, far, &found),
                          n);
                EXPECT_EQ(record_mark, element_mark);
                if (n == 1) {
                    ++hits;
                    EXPECT_TRUE(same_bits(found.distance, expected.distance));
                    EXPECT_TRUE(same_bits(found.point.x, expected.point.x));
                    EXPECT_TRUE(same_bits(found.point.y, expected.point.y));
                    EXPECT_TRUE(same_bits(found.point.z, expected.point.z));
                    for (int32_t k = 0; k < facet.vertex_count; ++k)
                        EXPECT_TRUE(same_bits(found.weights[k], expected.weights[k]));
                }
                near = far;
            }
        }
    }
    EXPECT_GT(hits, 5000);
}

// A plane the record cannot hold as floats, or a corner count it does not
// know, leaves the test to the element.
TEST(facet_test_record, planes_not_held_in_floats_are_left_to_the_element)
{
    polygonmesh_element_class facet;
    facet.vertex_count = 3;
    facet.vertices[0].position = {0, 0, 0.1f};
    facet.vertices[1].position = {1, 0, 0.1f};
    facet.vertices[2].position = {0, 1, 0.1f};
    facet.plane[2] = 1.0;
    facet.plane[3] = -0.1;  // not a float
    facet_test_record record;
    EXPECT_FALSE(record.take(facet));
    EXPECT_EQ(record.count, 0);

    raytracing_element_store store(1);
    polygonmesh_element_class* stored = store.add(polygonmesh_element_class(facet));
    store.prepare_threads();
    tracer_state tracer = store.tracer(0);
    tracer.next_ray();
    hit_record hit;
    ASSERT_EQ(stored->intersect(nullptr, false, tracer, {0.25f, 0.25f, 5}, {0, 0, -1}, 0, 10, &hit), 1);
    EXPECT_EQ(hit.distance, 5 - 0.1);  // the double plane's distance

    facet.plane[3] = -0.1f;
    facet.vertex_count = 5;
    EXPECT_FALSE(record.take(facet));
}

namespace {

// Whether the list's ball test would ask the facet for this ray.
bool ball_lets_through(const element_ball& ball, const vec3& origin, const vec3& direction)
{
    alignas(16) float balls[16] = {};
    balls[0] = ball.x;
    balls[4] = ball.y;
    balls[8] = ball.z;
    balls[12] = ball.radius;
    const ball_ray ray(origin, direction);
    return !ray.usable() || (ray.candidates(balls, 4, 0, 1) & 1) != 0;
}

}  // namespace

// Every hit a triangle's test reports lies in its ball, for rays at its
// corners and edges, near and far, steep and grazing, on facets from 1e-3 to
// 1e6 across; rays aimed beside it are often turned away.
TEST(facet_test_record, a_facet_ball_holds_every_hit)
{
    numbers random{4242};
    int32_t hits = 0, turned_away = 0, with_ball = 0;
    for (int32_t round = 0; round < 20000; ++round) {
        const polygonmesh_element_class facet = random_facet(random);
        const element_ball ball = polygonmesh_facet_ball(facet);
        if (!std::isfinite(ball.radius))
            continue;
        ++with_ball;
        planar_cache_record_storage cache;
        for (int32_t ray = 0; ray < 8; ++ray) {
            SCOPED_TRACE(testing::Message() << "round " << round << " ray " << ray);
            const vec3 target = random_point(random, facet);
            // Rays from near the world's origin: the ball test's own margin
            // (a share of the origin's size) is then next to nothing.
            const float away = random.unit() < 0.2f ? 1e4f : 50.0f;
            const vec3 origin = ray < 4 ? random.point(0.01f) : target + random.point(away);
            vec3 direction = (target - origin).normalized();
            if (ray == 7) {
                const vec3 n(float(facet.plane[0]), float(facet.plane[1]), float(facet.plane[2]));
                direction = (direction - n * vec3_dot(n, direction)).normalized() +
                            n * random.between(-0.001f, 0.001f);
            }
            hit_record hit{};
            tracer_state tracer = cache.tracer(ray + 1);
            const int32_t n = facet.intersect_polygonmesh(nullptr, tracer, origin, direction, -1e30, 1e30, &hit);
            const bool through = ball_lets_through(ball, origin, direction);
            if (n == 1) {
                ++hits;
                EXPECT_TRUE(through);
            }
            turned_away += !through;
        }
    }
    EXPECT_GT(with_ball, 10000) << hits << " " << turned_away;
    EXPECT_GT(hits, 20000);
    EXPECT_GT(turned_away, 5000);
}

// Only a triangle seen well along its kept axes gets a ball; the ball holds
// its corners.
TEST(facet_test_record, thin_or_four_cornered_facets_get_no_ball)
{
    auto triangle = [](vec3 a, vec3 b, vec3 c, int32_t axis) {
        polygonmesh_element_class facet;
        facet.vertex_count = 3;
        facet.vertices[0].position = a;
        facet.vertices[1].position = b;
        facet.vertices[2].position = c;
        const vec3 n = (b - a).cross(c - a).normalized();
        facet.plane[0] = n.x;
        facet.plane[1] = n.y;
        facet.plane[2] = n.z;
        facet.plane[3] = -double(vec3_dot(n, a));
        facet.axis = axis;
        return facet;
    };
    struct row {
        const char* name;
        polygonmesh_element_class facet;
        bool ball;
    };
    polygonmesh_element_class quad = triangle({0, 0, 1}, {1, 0, 1}, {1, 1, 1}, 2);
    quad.vertex_count = 4;
    quad.vertices[3].position = {0, 1, 1};
    const row rows[] = {
        {"plain triangle", triangle({0, 0, 1}, {1, 0, 1}, {0, 1, 1}, 2), true},
        {"tilted, its dominant axis", triangle({0, 0, 0}, {1, 0, 0.5f}, {0, 1, 0.5f}, 2), true},
        {"needle", triangle({0, 0, 1}, {1, 0, 1}, {0.5f, 1e-5f, 1}, 2), false},
        {"corners in a line", triangle({0, 0, 1}, {1, 0, 1}, {2, 0, 1}, 2), false},
        {"seen edge on", triangle({0, 0, 1}, {1, 0, 1}, {0, 1, 1}, 0), false},
        {"axis out of range", triangle({0, 0, 1}, {1, 0, 1}, {0, 1, 1}, 3), false},
        {"quadrilateral", quad, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        const element_ball ball = polygonmesh_facet_ball(r.facet);
        EXPECT_EQ(std::isfinite(ball.radius), r.ball);
        if (r.ball)
            for (int32_t k = 0; k < 3; ++k) {
                const vec3 d = r.facet.vertices[k].position - vec3(ball.x, ball.y, ball.z);
                EXPECT_LE(std::sqrt(vec3_dot(d, d)), ball.radius);
            }
    }
}
