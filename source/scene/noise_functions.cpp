#include "scene/noise_functions.h"

#include <algorithm>

#include "foundation/math_constants.h"
#include "scene/noise_lattice.h"

vec3 noise_warp(const vec3& p)
{
    vec3 q = p;
    q += 0.02f * noise_gradient(q.scaled(0.08f));
    // The coordinates rotated; the gradient still adds to x, y, z in order.
    q += 0.04f * noise_gradient(vec3(q.y, q.z, q.x).scaled(0.04f));
    q += 0.08f * noise_gradient(vec3(q.z, q.x, q.y).scaled(0.02f));
    q += 0.16f * noise_gradient(q.scaled(0.01f));
    return q;
}

float noise_signed(const vec3& p, bool warp)
{
    if (!vec3_is_defined(p))
        return 0.0f;
    return std::clamp(lattice_noise(warp ? noise_warp(p) : p), -1.0f, 1.0f);
}

float noise_clamped(const vec3& p)
{
    return std::clamp(lattice_noise(p.scaled(0.1f)) + 0.5f, 0.0f, 1.0f);
}

vec3 noise_vector(const vec3& p)
{
    return noise_gradient(noise_warp(p));
}

namespace {

// The octave loop shared by the value and gradient sums: add(point,
// amplitude, share) for each whole octave (share 1) and for the partial last
// one (share min(c, 1)).
template <class Add> void for_each_octave(const vec3& start, int32_t n, float w, bool warp, Add&& add)
{
    vec3 p = warp ? noise_warp(start) : start;
    float a = 1.0f;
    const float limit = 2.0f * w;
    for (int32_t i = 0; i < n - 1; ++i) {
        if (i > 0 && a < limit)
            break;
        add(p, a, 1.0f);
        a *= 0.5f;
        p = p.scaled(2.0f);
    }
    if (w < a) {
        const float c = w < geometric_zero ? 1.0f : a / w - 1.0f;
        if (c > 0.0f)
            add(p, a, std::min(c, 1.0f));
    }
}

}  // namespace

float turbulence_sum(const vec3& p, int32_t n, float w, bool warp)
{
    float sum = 0.0f;
    for_each_octave(p, n, w, warp,
                    [&](const vec3& q, float a, float share) { sum += noise_signed(q, false) * share * a; });
    return sum;
}

vec3 turbulence_gradient(const vec3& p, int32_t n, float w, bool warp)
{
    // A halved octave at double frequency has the same gradient scale: whole
    // octaves add unscaled.
    vec3 sum;
    for_each_octave(p, n, w, warp, [&](const vec3& q, float, float share) { sum += noise_gradient(q) * share; });
    return sum;
}
