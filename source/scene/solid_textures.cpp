/*
 * Computes solid texture patterns from a point p, an axis index k, a filter width w and a
 * turbulence amount. Scalar patterns give a value around 0 to 1 and pass through faded once their
 * scaled width goes over 1. Vector versions give a displacement and multiply it by fade instead.
 * Woody and log share the ring phase, and wave and ocean share wave_train.
 */
#include "scene/solid_textures.h"

#include <algorithm>
#include <cmath>

#include "foundation/math_constants.h"
#include "scene/noise_functions.h"
#include "scene/noise_lattice.h"

namespace {

// The pattern faded to the mean m once the (scaled) filter width x passes 1.
float faded(float m, float x, float s)
{
    // The test is strict, so x of exactly 1 still returns s untouched.
    return x > 1.0f ? mix(m, fade(x), s) : s;
}

// The edge profile of the stripe and checker bumps.
float edge(float f)
{
    // For f in 0..1: up to 0.1 gives +1 and strictly between 0.5 and 0.6 gives -1; e.g. 0.55 gives
    // -1 and 0.3 gives 0.
    if (f < 0.1f)
        return 1.0f;
    if (f > 0.5f && f < 0.6f)
        return -1.0f;
    return 0.0f;
}

// P with the axis k removed (k 0..2; any other entry removes nothing).
vec3 without_axis(vec3 p, int32_t k)
{
    if (k >= 0 && k < 3)
        p[k] = 0.0f;
    return p;
}

// Only the pattern axis of k is set; the other components keep the default vec3 value.
vec3 along_axis(int32_t k, float value)
{
    vec3 v;
    v[pattern_axis(k)] = value;
    return v;
}

// Ring phase of the woody and log patterns, in double precision.
float ring_fraction(float b, float turbulence, float radius)
{
    // With b = 0.1, T = 0.5 and r = 0.013 the sum is 0.2 + 1.3 = 1.5 before frac. Float would drop
    // the fraction of 100 r at large radii.
    return static_cast<float>(frac(4.0 * b * turbulence + 100.0 * radius));
}

}  // namespace

// 10 - round(10 T) passes of ease (none when that is not positive).
float ease_passes(float s, float turbulence)
{
    // T = 0.3 gives 7 passes, T = -0.5 gives 15, and T of 1 or more gives none.
    const float passes = 10.0f - std::round(10.0f * turbulence);
    // A huge negative turbulence would ask for billions of passes; ease has
    // long reached its fixed points after a few hundred.
    const int32_t n = passes > 0.0f ? static_cast<int32_t>(std::min(passes, 1000.0f)) : 0;
    for (int32_t i = 0; i < n; ++i)
        s = ease(s);
    return s;
}

namespace {

float wood_turbulence(const vec3& p, float x)
{
    return turbulence_sum(p, 5, 0.2f * x, false);
}

}  // namespace

float solid_texture_stripes(const vec3& p, int32_t k, float w)
{
    // A coordinate of 0.1 gives 0.4, so 0; a coordinate of 0.4 gives 0.7, so 1.
    const float s = frac(p[pattern_axis(k)] + 0.3f) < 0.5f ? 0.0f : 1.0f;
    return faded(0.5f, 16.0f * w, s);
}

float solid_texture_checker(const vec3& p, float w, int32_t k)
{
    // The ignored axis counts as below 0.5.
    bool odd = false;
    // With k = 2 and fractions 0.2, 0.7, 0.9, axis 0 and axis 2 toggle, so odd ends false and the
    // result is 1. A k outside 0..2 lets all three axes count.
    for (int32_t axis = 0; axis < 3; ++axis)
        if (axis != k)
            odd ^= frac(p[axis] + 0.3f) < 0.5f;
        else
            odd ^= true;
    return faded(0.5f, 16.0f * w, odd ? 0.0f : 1.0f);
}

float solid_texture_spots(const vec3& p, float w, float turbulence)
{
    float s = ease(to_unit_range(noise_signed(p, true)));
    // Fading comes before the turbulence passes, so a faded value is still eased.
    s = faded(0.5f, 100.0f * w, s);
    return ease_passes(s, turbulence);
}

float solid_texture_marble(const vec3& p, float turbulence, int32_t k, float w)
{
    // faded leaves the pattern untouched while w is at most 1/150.
    const float x = 150.0f * w;
    const float b = turbulence_sum(p, 5, 0.2f * x, false);
    return faded(0.5f, x, to_unit_range(std::sin(16.0f * b * turbulence + 100.0f * p[pattern_axis(k)])));
}

float solid_texture_woody(const vec3& p, float turbulence, int32_t k, float w)
{
    // At 800 w, fading starts at widths above 1/800.
    const float x = 800.0f * w;
    return faded(0.5f, x, ring_fraction(wood_turbulence(p, x), turbulence, p[pattern_axis(k)]));
}

float solid_texture_log(const vec3& p, float turbulence, int32_t k, float w)
{
    // For p = (3, 4, 9) and k = 2, q is (3, 4, 0), so the radius is 5 and the noise does not vary
    // along axis 2.
    const vec3 q = without_axis(p, k);
    const float x = 800.0f * w;
    return faded(0.5f, x, ring_fraction(wood_turbulence(q, x), turbulence, vec3_length(q)));
}

float wave_train(float frequency, const vec3& p, const vec3& centre, float turbulence, float phase)
{
    // At or below geometric_zero the noise term is skipped; otherwise it shifts the phase by 10 T
    // times the noise.
    const float b = turbulence > geometric_zero
                        ? turbulence_sum(p.scaled(0.1f * frequency), 5, 0.0f, false) * turbulence * 10.0f
                        : 0.0f;
    float r = vec3_distance(p, centre);
    // A non-finite distance leaves sin(b + phase).
    if (!std::isfinite(r))
        r = 0.0f;
    return std::sin(b + 16.0f * frequency * r + phase);
}

float solid_texture_wave(const vec3& centre, const vec3& p, float frequency, float turbulence, float phase)
{
    return (wave_train(frequency, p, centre, turbulence, phase) + 1.0f) * 0.5f;
}

float solid_texture_ocean(float step, int32_t count, float turbulence, float phase, const vec3& p)
{
    // There are 20 centres; a larger count would read past them.
    const int32_t n = std::min(count, noise_wave_centre_count);
    float sum = 0.0f;
    // Centre i uses frequency 4 (i step + 1); step 0.5 gives 4, 6, 8 and so on.
    for (int32_t i = 0; i < n; ++i)
        sum += wave_train((static_cast<float>(i) * step + 1.0f) * 4.0f, p, noise_wave_centres[i], turbulence,
                          phase);
    // The sum is not divided by n, so n sines span (1 - n)/2 to (1 + n)/2, e.g. -1 to 2 for n = 3.
    return (sum + 1.0f) * 0.5f;
}

float solid_texture_cloud(const vec3& p, float w)
{
    return 0.8f * turbulence_sum(p, 4, w, true) + 0.5f;
}

vec3 solid_texture_stripes_vector(const vec3& p, int32_t k, float w)
{
    // The width is not multiplied by 16 here.
    float value = 0.25f * edge(frac(p[pattern_axis(k)] + 0.3f));
    if (w > 1.0f)
        value *= fade(w);
    return along_axis(k, value);
}

vec3 solid_texture_checker_vector(const vec3& p, int32_t k, float w)
{
    // k = 3 keeps all three axes; other values outside 0..2 give the zero vector.
    if (k < 0 || k > 3)
        return {};
    vec3 v(edge(frac(p.x + 0.3f)), edge(frac(p.y + 0.3f)), edge(frac(p.z + 0.3f)));
    if (k < 3)
        v[k] = 0.0f;
    if (w > 1.0f)
        v *= fade(w);
    return v * 0.25f;
}

vec3 solid_texture_marble_vector(const vec3& p, float turbulence, int32_t k, float w)
{
    const float x = 150.0f * w;
    const float b = turbulence_sum(p, 5, 0.2f * x, false);
    float value = std::sin(16.0f * b * turbulence + 100.0f * p[pattern_axis(k)]);
    if (x > 1.0f)
        value *= fade(x);
    return along_axis(k, value * 0.25f);
}

vec3 solid_texture_woody_vector(const vec3& p, float turbulence, int32_t k, float w)
{
    const float x = 800.0f * w;
    // Phase 0.75 gives h = 0.5 and a value of 0.25 · 0.125 = 0.03125; the cube keeps the sign.
    const float h = 2.0f * ring_fraction(wood_turbulence(p, x), turbulence, p[pattern_axis(k)]) - 1.0f;
    float value = 0.25f * h * h * h;
    if (x > 1.0f)
        value *= fade(x);
    return along_axis(k, value);
}

vec3 solid_texture_log_vector(const vec3& p, float turbulence, int32_t k, float w)
{
    const vec3 q = without_axis(p, k);
    const float x = 800.0f * w;
    const float length = vec3_length(q);
    const float h = 2.0f * ring_fraction(wood_turbulence(q, x), turbulence, length) - 1.0f;
    float u = 0.25f * h * h * h;
    if (x > 1.0f)
        u *= fade(x);
    // On the axis the length is 0, so q · u is the zero vector.
    if (length > 0.0f && std::isfinite(length))
        return q * (u / length);
    return q * u;
}

vec3 solid_texture_wave_vector(const vec3& centre, const vec3& p, float amplitude, float frequency,
                               float turbulence, float phase)
{
    vec3 direction = p - centre;
    const float length = vec3_length(direction);
    // A point at the centre, or at a non-finite distance, is not displaced.
    if (length > 0.0f && std::isfinite(length))
        direction *= 1.0f / length;
    else
        direction = vec3();
    return direction * (0.3f * amplitude * wave_train(frequency, p, centre, turbulence, phase));
}

vec3 solid_texture_ocean_vector(float amplitude, float step, int32_t count, float turbulence, float phase,
                                const vec3& p)
{
    const int32_t n = std::min(count, noise_wave_centre_count);
    vec3 sum;
    for (int32_t i = 0; i < n; ++i)
        sum += solid_texture_wave_vector(noise_wave_centres[i], p, amplitude,
                                         (static_cast<float>(i) * step + 1.0f) * 4.0f, turbulence, phase);
    return sum;
}

vec3 solid_texture_cloud_vector(const vec3& p, float w)
{
    // Passes 3 where the scalar cloud passes 4.
    return turbulence_gradient(p, 3, w, true);
}
