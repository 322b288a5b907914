/*
 * Checks the shared 16-bit generator random16 and what is built on it: points in a disc or ball,
 * and sample_point_set. The generator follows state = state * 879872821 + 1 from state 1 and
 * returns the top 16 bits. It advances once per draw from any thread, and a thread_random_stream
 * gives its thread a state of its own. Each test resets the state before and after, so its draws
 * are known and nothing carries over to the next test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "foundation/random16.h"
#include "foundation/sample_point_set.h"

namespace {

struct random_stream : ::testing::Test {
    void SetUp() override { reset_random16(); }
    void TearDown() override { reset_random16(); }
};

using sample_points = random_stream;

}  // namespace

TEST_F(random_stream, starts_from_state_one)
{
    EXPECT_EQ(random16(), 13425);  // 1 x 879872821 + 1 = 0x3471_5F36
    // This is the state after the first draw; the loop checks the next thousand draws.
    uint32_t state = 879872822u;
    for (int i = 0; i < 1000; ++i) {
        state = state * 879872821u + 1u;
        ASSERT_EQ(random16(), state >> 16) << i;
    }
}

TEST_F(random_stream, threads_lose_no_update)
{
    // Every draw advances the state once, whoever draws: after n draws in all
    // the next value is the (n + 1)-th of the plain recurrence.
    constexpr int per_thread = 20000;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < per_thread; ++i)
                random16();
        });
    for (std::thread& t : threads)
        t.join();
    uint32_t state = 1;
    // 80000 draws by the threads plus this one, all counted from state 1.
    for (int i = 0; i < 4 * per_thread + 1; ++i)
        state = state * 879872821u + 1u;
    EXPECT_EQ(random16(), state >> 16);
}

TEST_F(random_stream, a_thread_stream_starts_from_two_shared_draws_and_leaves_the_shared_state_alone)
{
    const uint32_t high = random16();
    const uint32_t low = random16();
    // The third value from the start, which the main thread must still get after the worker has
    // run.
    const uint16_t shared_next = random16();
    reset_random16();
    std::vector<uint16_t> own;
    std::thread worker([&own] {
        thread_random_stream stream;
        for (int i = 0; i < 3; ++i)
            own.push_back(random16());
    });
    worker.join();
    // The worker's stream was seeded from the first two shared draws, high half then low half.
    uint32_t state = high << 16 | low;
    for (uint16_t value : own) {
        state = state * 879872821u + 1u;
        EXPECT_EQ(value, state >> 16);
    }
    EXPECT_EQ(random16(), shared_next);  // the worker's draws took none of it
}

TEST_F(random_stream, disc_and_ball_points_stay_inside)
{
    for (int i = 0; i < 2000; ++i) {
        const vec2 d = random_in_disc(true);
        ASSERT_LE(d.x * d.x + d.y * d.y, 1.0f);
        const vec3 b = random_in_ball(true);
        ASSERT_LE(b.x * b.x + b.y * b.y + b.z * b.z, 1.0f);
        const vec2 s = random_in_disc(false);
        ASSERT_TRUE(s.x >= -1.0f && s.x < 1.0f && s.y >= -1.0f && s.y < 1.0f);
    }
}

TEST_F(random_stream, ball_draws_x_first_on_a_grid_of_4096ths)
{
    // The first draw, 13425, read as a signed 16-bit value and shifted right by 3 gives 1678, so x
    // is 1678/4096.
    const float x = static_cast<float>(static_cast<int16_t>(13425) >> 3) / 4096.0f;
    const vec3 p = random_in_ball(false);
    EXPECT_EQ(p.x, x);
    EXPECT_EQ(p.y * 4096.0f, std::floor(p.y * 4096.0f));
}

TEST_F(sample_points, ellipse_points_lie_in_the_ellipse)
{
    sample_point_set set;
    set.ellipse = true;
    set.x0 = -1;
    set.y0 = -1;
    set.x1 = 1;
    // In a box from -1 to 1 the ellipse is the unit circle; the check allows a rounding margin.
    set.y1 = 1;
    for (int i = 0; i < 300; ++i) {
        set.add_point();
        const vec2 p = set.last_point;
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f + 1e-6f) << i;
    }
}

TEST_F(sample_points, the_first_point_is_one_candidate_and_the_next_the_farthest_of_nine)
{
    // The candidates the set will see, drawn from the same start.
    auto candidate = [] {
        const float u = static_cast<float>(random16()), v = static_cast<float>(random16());
        // Scaled to the set's box, 0 to 10 by 0 to 4, which is how the test expects the set to
        // place its candidates.
        return vec2(u * 10.0f / 65536.0f, v * 4.0f / 65536.0f);
    };
    const vec2 first = candidate();
    vec2 best;
    float best_score = -1;
    for (int i = 0; i < 9; ++i) {
        const vec2 c = candidate();
        const float score = (c.x - first.x) * (c.x - first.x) + (c.y - first.y) * (c.y - first.y);
        // Strictly greater, so the first of several equal scores wins.
        if (score > best_score) {
            best = c;
            best_score = score;
        }
    }
    const uint16_t after = random16();

    reset_random16();
    sample_point_set set;
    set.x1 = 10;
    set.y1 = 4;
    set.add_point();
    set.add_point();
    ASSERT_EQ(set.count(), 2);
    EXPECT_EQ(set.points()[0], first);
    EXPECT_EQ(set.points()[1], best);
    EXPECT_EQ(set.last_point, best);
    EXPECT_EQ(random16(), after);  // one draw pair for the first point, nine for the second
}

TEST_F(sample_points, the_257th_point_moves_the_list_to_the_heap)
{
    sample_point_set set;
    // Fills the inline storage exactly, which is 256 points.
    for (int i = 0; i < sample_point_set::inline_capacity; ++i)
        set.add_point();
    EXPECT_FALSE(set.uses_heap());
    const std::vector<vec2> before(set.points(), set.points() + set.count());
    set.add_point();
    EXPECT_TRUE(set.uses_heap());
    ASSERT_EQ(set.count(), 257);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(set.points()[i], before[size_t(i)]) << i;

    // The copy owns its points: clearing the original leaves the copy with all 257.
    sample_point_set copy(set);
    EXPECT_EQ(copy.count(), 257);
    EXPECT_EQ(copy.points()[256], set.last_point);
    EXPECT_EQ(copy.last_point, set.last_point);
    set.clear();
    EXPECT_EQ(set.count(), 0);
    EXPECT_EQ(copy.count(), 257);
}
