/*
 * Checks the bounding balls that spheres get from their world matrices and that lists pack for
 * quick rejection. A sphere placed by a well-conditioned matrix gets a finite ball. Needles, flat
 * or non-finite matrices, far positions and a local corner other than 1 all get a non-finite
 * radius. A list keeps a ball array only when one of its elements has a ball, with infinity
 * standing for elements that have none. ball_ray decides whether a ray may use balls and gives a
 * bit mask of the elements it may hit. The main check fires random grazing rays at random spheres
 * and requires that the ball rejects no ray the sphere's own test hits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "render/raytrace/element_ball.h"
#include "render/raytrace/element_test_support.h"
#include "render/raytrace/hit_record.h"
#include "render/raytrace/raytracing_list_class.h"

namespace {

// Whether the list's first ball lets the ray through (every ray does when the
// ray or the list cannot use balls).
bool ball_lets_through(const raytracing_list_class& list, const vec3& origin, const vec3& direction)
{
    const ball_ray ray(origin, direction);
    if (!list.balls || !ray.usable())
        return true;
    // The mask has one bit per element counted from the start index, so bit 0 is the list's first
    // element.
    return (ray.candidates(list.balls, ball_stride(list.count), 0, list.count) & 1) != 0;
}

// Lists come from make_list_node and must go back through raytracing_list_class::release, so the
// unique_ptr calls that instead of delete.
struct list_deleter {
    void operator()(raytracing_list_class* list) const { raytracing_list_class::release(list); }
};
using list_pointer = std::unique_ptr<raytracing_list_class, list_deleter>;

list_pointer list_of(std::vector<raytracing_element_class*> elements)
{
    return list_pointer(raytracing_list_class::make_list_node(int32_t(elements.size()), elements.data()));
}

// Repeatable numbers in [0, 1) on every platform.
struct unit_numbers {
    std::mt19937 engine{20261214u};
    // Keeps the top 27 bits of each 32-bit output and divides by 2^27, which is exact in double,
    // so the values depend only on mt19937's fixed sequence and not on a library's distribution
    // classes.
    double next() { return double(engine() >> 5) / double(1u << 27); }
    double between(double low, double high) { return low + (high - low) * next(); }
};

// A rotation about a random axis.
mat4 random_rotation(unit_numbers& numbers)
{
    const double pi = std::acos(-1.0);
    // A z uniform in [-1, 1] with an azimuth a spreads the axis evenly over the unit sphere; angle
    // is the turn about that axis.
    const double a = numbers.between(0, 2 * pi), z = numbers.between(-1, 1), angle = numbers.between(0, 2 * pi);
    const double s = std::sqrt(1 - z * z);
    const double x = s * std::cos(a), y = s * std::sin(a);
    const double c = std::cos(angle), n = std::sin(angle), t = 1 - c;
    // The axis-angle rotation with c = cos, n = sin and t = 1 - cos; the last row and column are
    // the identity's, so there is no translation.
    return mat4(float(t * x * x + c), float(t * x * y + n * z), float(t * x * z - n * y), 0,
                float(t * x * y - n * z), float(t * y * y + c), float(t * y * z + n * x), 0,
                float(t * x * z + n * y), float(t * y * z - n * x), float(t * z * z + c), 0, 0, 0, 0, 1);
}

}  // namespace

TEST(element_ball, spheres_placed_by_well_conditioned_matrices_have_balls)
{
    sphere_element_class plain = make_sphere({100, -20, 3}, 50);
    const element_ball b = element_ball_of(plain);
    EXPECT_NEAR(b.x, 100, 1e-3);
    EXPECT_NEAR(b.y, -20, 1e-3);
    EXPECT_NEAR(b.z, 3, 1e-3);
    // The ball may be slightly larger than the sphere of radius 50, but never smaller.
    EXPECT_GE(b.radius, 50.0f);
    EXPECT_LT(b.radius, 50.1f);

    struct row {
        const char* name;
        mat4 to_world;
        bool ball;
    };
    // Translation sits in the fourth row; a 3:1 stretch still gets a finite radius, while 100:1, a
    // zero axis, a NaN entry or a position of 1e13 must not.
    const row rows[] = {
        {"stretched three times", mat4(3, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 5, 5, 1), true},
        {"a needle", mat4(100, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1), false},
        {"flat", mat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1), false},
        {"not a number", mat4(NAN, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1), false},
        {"beyond the far limit", mat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1e13f, 0, 0, 1), false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        sphere_element_class s;
        s.set_matrices(r.to_world);
        EXPECT_EQ(std::isfinite(element_ball_of(s).radius), r.ball);
    }
    // The local transform divides by a corner other than 1.
    sphere_element_class divided = make_sphere({0, 0, 0}, 1);
    divided.world_to_local.m[3][3] = 2;
    EXPECT_FALSE(std::isfinite(element_ball_of(divided).radius));
}

TEST(element_ball, a_list_keeps_balls_only_when_an_element_has_one)
{
    planar_kinds planar(1, 1.0f);
    sphere_element_class sphere = make_sphere({0, 0, 0}, 1);
    disk_element_class disk = make_disk(1, {0, 0, 0});
    // None of these elements has a ball, so the list stores no ball array at all.
    EXPECT_EQ(list_of({planar.triangle, planar.polygon, &disk})->balls, nullptr);

    // Five elements: two groups of four, the second padded.
    const list_pointer mixed = list_of({planar.triangle, &sphere, planar.polygon, &disk, &sphere});
    ASSERT_NE(mixed->balls, nullptr);
    const int32_t stride = ball_stride(mixed->count);
    // Five elements round up to eight entries per row; balls[3 * stride + i] is element i's
    // radius.
    EXPECT_EQ(stride, 8);
    // The triangle, polygon and disk at 0, 2 and 3 carry an infinite radius, so they pass every
    // ray.
    for (int32_t i : {0, 2, 3})
        EXPECT_TRUE(std::isinf(mixed->balls[3 * stride + i])) << i;
    for (int32_t i : {1, 4})
        EXPECT_TRUE(std::isfinite(mixed->balls[3 * stride + i])) << i;

    // Elements without a ball always pass; the sphere's ball turns a ray
    // that passes 2 from its centre away.
    const ball_ray ray({-10, 2, 0}, {1, 0, 0});
    ASSERT_TRUE(ray.usable());
    // The spheres at 1 and 4 have radius 1 at the origin; the ray at y = 2 misses them, which
    // clears bits 1 and 4 and leaves 0b01101, while at y = 0.5 all five bits stay set.
    EXPECT_EQ(ray.candidates(mixed->balls, stride, 0, mixed->count), 0b01101u);
    const ball_ray through({-10, 0.5f, 0}, {1, 0, 0});
    EXPECT_EQ(through.candidates(mixed->balls, stride, 0, mixed->count), 0b11111u);
}

TEST(element_ball, rays_too_far_out_or_too_short_use_no_balls)
{
    // An origin at 1e6 with a unit direction is usable; an origin at 1e13, a direction of length
    // 1e-4 or 1e4, or a NaN or infinite component is not.
    EXPECT_TRUE(ball_ray({1e6f, 0, 0}, {0, 0, 1}).usable());
    EXPECT_FALSE(ball_ray({1e13f, 0, 0}, {0, 0, 1}).usable());
    EXPECT_FALSE(ball_ray({0, 0, 0}, {1e-4f, 0, 0}).usable());
    EXPECT_FALSE(ball_ray({0, 0, 0}, {1e4f, 0, 0}).usable());
    EXPECT_FALSE(ball_ray({NAN, 0, 0}, {0, 0, 1}).usable());
    EXPECT_FALSE(ball_ray({0, 0, 0}, {INFINITY, 0, 0}).usable());
}

// The ball must never turn away a ray that the sphere's own test (in floats,
// through its world-to-local matrix) would hit: rays grazing the surface
// within 1e-7..1e-3 of the radius, from near and far, on spheres small and
// large, near the world origin and far from it, turned and stretched.
TEST(element_ball, no_ray_the_sphere_hits_misses_its_ball)
{
    unit_numbers numbers;
    raytracing_element_store store(1);
    struct placed {
        sphere_element_class* sphere;
        mat4 to_world;
    };
    std::vector<placed> spheres;
    for (int32_t k = 0; k < 400; ++k) {
        // Radii span 1e-3 to 1e4 and centres lie up to 1e7 out on each axis, which tests float
        // precision on small, far spheres.
        const double radius = std::pow(10.0, numbers.between(-3, 4));
        const double far = std::pow(10.0, numbers.between(0, 7));
        mat4 m = random_rotation(numbers);
        for (int r = 0; r < 3; ++r) {
            // Odd k stretch each of the three rows by its own factor in [0.7, 1.4]; even k stay
            // round.
            const double stretch = k % 2 ? numbers.between(0.7, 1.4) : 1.0;
            for (int c = 0; c < 3; ++c)
                m.m[r][c] = float(m.m[r][c] * radius * stretch);
        }
        for (int c = 0; c < 3; ++c)
            m.m[3][c] = float(numbers.between(-far, far));
        sphere_element_class s;
        s.set_matrices(m);
        spheres.push_back({store.add(std::move(s)), m});
    }
    store.prepare_threads();
    tracer_state tracer = store.tracer(0);

    int32_t hits = 0, turned_away = 0, grazing_hits = 0, grazing_misses = 0;
    hit_record found[2];
    for (const placed& p : spheres) {
        const list_pointer list = list_of({p.sphere});
        ASSERT_NE(list->balls, nullptr);
        for (int32_t k = 0; k < 500; ++k) {
            // A local point just inside or outside the unit sphere, and a
            // local direction across its radius there.
            const double lift = std::pow(10.0, numbers.between(-7, -3)) * (k % 2 ? 1 : -1);
            vec3 u(float(numbers.between(-1, 1)), float(numbers.between(-1, 1)), float(numbers.between(-1, 1)));
            if (vec3_length(u) < 1e-3f)
                continue;
            u = u * float((1 + lift) / vec3_length(u));
            vec3 across(float(numbers.between(-1, 1)), float(numbers.between(-1, 1)), float(numbers.between(-1, 1)));
            // Removing u's component leaves across perpendicular to u, so the local ray is tangent
            // to the sphere of radius 1 + lift: it crosses the unit sphere when lift < 0 and
            // misses it when lift > 0.
            across = across - u * (vec3_dot(across, u) / vec3_dot(u, u));
            const vec3 point = transform_point(u, p.to_world);
            vec3 direction = transform_vector(across, p.to_world);
            if (vec3_length(direction) < 1e-20f)
                continue;
            // The direction is scaled to length 0.1 to 10 and the origin is moved 0.01 to 1e7 back
            // along it, so the same tangent line is traced from near and far.
            direction = direction * float(std::pow(10.0, numbers.between(-1, 1)) / vec3_length(direction));
            const float back = float(std::pow(10.0, numbers.between(-2, 7)));
            const vec3 origin = point - direction * back;

            // Each ray gets a new id, so no cached answer from the previous ray is reused.
            tracer.next_ray();
            const int32_t n = p.sphere->intersect(nullptr, true, tracer, origin, direction, -INFINITY, INFINITY, found);
            const bool through = ball_lets_through(*list, origin, direction);
            if (n > 0) {
                ++hits;
                if (lift < 0)
                    ++grazing_hits;
                // The sphere's own answer decides; a ball that lets a miss through costs nothing,
                // so only hits rejected by the ball count as failures.
                if (!through)
                    ++turned_away;
            } else if (lift > 0) {
                ++grazing_misses;
            }
        }
    }
    EXPECT_EQ(turned_away, 0) << "of " << hits << " hits";
    // The rays do probe the surface from both sides.
    EXPECT_GT(grazing_hits, 10000);
    EXPECT_GT(grazing_misses, 10000);
}
