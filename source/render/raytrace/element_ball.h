#pragma once
// A world-space ball around an element that holds every hit the element's
// own intersection can report, its rounding included: a ray whose line
// misses the ball needs no call. Most rays that visit a cell of spheres meet
// none of them, and this test is far cheaper than the local transform.
//
// Why the slack is enough: the sphere's test transforms the ray in floats,
// which moves the local line by about 1e-7 x (condition + 1) x |local
// origin|; back in world units that is under 2e-5 x (|origin| + |centre|)
// for a condition up to ball_condition_limit. The ball adds ten times that,
// and the float arithmetic of the test below adds far less.

#include <cmath>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "foundation/vec3.h"

class raytracing_element_class;

struct element_ball {
    float x = 0, y = 0, z = 0;
    float radius = 0;  // +infinity: no ball, every ray is tested
};

// Matrices worse conditioned than this get no ball.
inline constexpr double ball_condition_limit = 8.0;
// Slack per unit of |origin| and of |centre| (1-norms).
inline constexpr double ball_size_margin = 2e-4;
// Beyond these the float test could overflow: rays and balls so large or
// so far out are left to the elements.
inline constexpr float ball_far_limit = 1e12f;
inline constexpr float ball_least_radius = 1e-12f;

// The ball at the centre with the radius padded by 1e-5 of itself and by
// size_margin x |centre| (1-norm); no ball when it would lie beyond the far
// limit.
element_ball padded_ball(const double centre[3], double radius, double size_margin);

// The element's ball. Only a sphere placed by an affine, well-conditioned
// matrix has one; other elements get an infinite radius.
element_ball element_ball_of(const raytracing_element_class& element);

// A list keeps its balls as four float arrays (centre x, y, z, radius), each
// of the element count rounded up to four.
inline int32_t ball_stride(int32_t count)
{
    return (count + 3) & ~3;
}

// Bits 0..n-1 set: every element of a group of n (at most 64) is asked.
inline uint64_t all_candidates(int32_t n)
{
    return n >= 64 ? ~uint64_t(0) : (uint64_t(1) << n) - 1;
}

// One ray's side of the test. With SSE2 each value is kept broadcast to
// four lanes, once a ray: a ray meets several lists.
class ball_ray {
public:
    // A ray that uses no balls.
    ball_ray() = default;
    ball_ray(const vec3& origin, const vec3& direction)
    {
        const float dd = direction.x * direction.x + direction.y * direction.y + direction.z * direction.z;
        const float size = std::fabs(origin.x) + std::fabs(origin.y) + std::fabs(origin.z);
        const float margin = float(ball_size_margin) * size;
        usable_ = size <= ball_far_limit && dd >= 1e-6f && dd <= 1e6f;
#if defined(__SSE2__)
        ox = _mm_set1_ps(origin.x);
        oy = _mm_set1_ps(origin.y);
        oz = _mm_set1_ps(origin.z);
        dx = _mm_set1_ps(direction.x);
        dy = _mm_set1_ps(direction.y);
        dz = _mm_set1_ps(direction.z);
        length = _mm_set1_ps(dd);
        slack = _mm_set1_ps(margin);
#else
        ox = origin.x;
        oy = origin.y;
        oz = origin.z;
        dx = direction.x;
        dy = direction.y;
        dz = direction.z;
        length = dd;
        slack = margin;
#endif
    }

    // False for a ray too far out, too short or long, or not a number.
    bool usable() const { return usable_; }

    // Bit k: whether the line may meet ball first + k, for the balls from
    // first to end (at most 64; first a multiple of four). Not a number
    // anywhere counts as a meeting.
    // Inline even where called twice: a call per list costs more than it.
    [[gnu::always_inline]] uint64_t candidates(const float* balls, int32_t stride, int32_t first,
                                               int32_t end) const
    {
        uint64_t bits = 0;
#if defined(__SSE2__)
        for (int32_t i = first; i < end; i += 4) {
            const __m128 x = _mm_sub_ps(_mm_load_ps(balls + i), ox);
            const __m128 y = _mm_sub_ps(_mm_load_ps(balls + stride + i), oy);
            const __m128 z = _mm_sub_ps(_mm_load_ps(balls + 2 * stride + i), oz);
            const __m128 px = _mm_sub_ps(_mm_mul_ps(y, dz), _mm_mul_ps(z, dy));
            const __m128 py = _mm_sub_ps(_mm_mul_ps(z, dx), _mm_mul_ps(x, dz));
            const __m128 pz = _mm_sub_ps(_mm_mul_ps(x, dy), _mm_mul_ps(y, dx));
            const __m128 apart =
                _mm_add_ps(_mm_add_ps(_mm_mul_ps(px, px), _mm_mul_ps(py, py)), _mm_mul_ps(pz, pz));
            const __m128 r = _mm_add_ps(_mm_load_ps(balls + 3 * stride + i), slack);
            const __m128 reach = _mm_mul_ps(length, _mm_mul_ps(r, r));
            bits |= uint64_t(uint32_t(_mm_movemask_ps(_mm_cmpngt_ps(apart, reach)))) << (i - first);
        }
#else
        for (int32_t i = first; i < end; ++i) {
            const float x = balls[i] - ox, y = balls[stride + i] - oy, z = balls[2 * stride + i] - oz;
            const float px = y * dz - z * dy, py = z * dx - x * dz, pz = x * dy - y * dx;
            const float r = balls[3 * stride + i] + slack;
            if (!(px * px + py * py + pz * pz > length * (r * r)))
                bits |= uint64_t(1) << (i - first);
        }
#endif
        const int32_t n = end - first;
        return n >= 64 ? bits : bits & ((uint64_t(1) << n) - 1);
    }

private:
#if defined(__SSE2__)
    __m128 ox{}, oy{}, oz{}, dx{}, dy{}, dz{}, length{}, slack{};
#else
    float ox = 0, oy = 0, oz = 0, dx = 0, dy = 0, dz = 0, length = 0, slack = 0;
#endif
    bool usable_ = false;
};
