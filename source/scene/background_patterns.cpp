/*
 * Computes procedural background values by meeting the viewing direction d with a horizontal plane
 * at a distance proportional to 1 / d.y. Each pattern is then sampled there with noise, checker,
 * marble or spot textures. The filter width passed on grows with that distance divided by d.y
 * again, so it widens quickly toward the horizon. Cloud and check results are mixed with a mean
 * once their filter exceeds 1.
 */
#include "scene/background_patterns.h"

#include <algorithm>
#include <cmath>

#include "foundation/math_constants.h"
#include "scene/noise_functions.h"
#include "scene/solid_textures.h"

namespace {

// A near-zero d.y means the ray never meets the plane within reach, so every caller returns its
// neutral value.
bool straight_ahead(const vec3& d)
{
    return std::fabs(d.y) < geometric_zero;
}

// Where the direction meets the plane of the marble and spotted backgrounds.
vec3 plane_point(const vec3& d, float b, float gx, float gz)
{
    return {b * d.x / gx, 0.0f, b * d.z / gz};
}

}  // namespace

float background_cloud(const vec3& d, float coverage, float gx, float gz, float filter_factor, float offset)
{
    if (straight_ahead(d))
        return 0.5f;
    // Clamping coverage keeps the division by c below finite when coverage is 0 or negative.
    const float c = std::max(coverage, geometric_zero);
    const float e = 0.2777778f / d.y;
    const vec3 p(e * d.x / gx, 0.2f * offset, e * d.z / gz);
    const float f = 16.0f * filter_factor * e / d.y;
    const float h = 0.7f * turbulence_sum(p, 6, f, false) + 0.5f - (1.0f - c);
    // With coverage 0.5, h = 0.7 * turbulence, and s reaches 1 at h = 0.5 before easing.
    const float s = ease(std::min(std::max(h, 0.0f) / c, 1.0f));
    // Past a filter of 1 the result is mixed with c * 0.5 under the weight ease(1 / f).
    return f > 1.0f ? mix(c * 0.5f, ease(1.0f / f), s) : s;
}

vec3 background_ocean_normal(const vec3& d, float gx, float gz, float phase)
{
    if (straight_ahead(d))
        return {0.0f, 1.0f, 0.0f};
    const vec3 p(0.5555556f * d.x / (d.y * gx), 0.0f, 0.5555556f * d.z / (d.y * gz));
    vec3 normal = vec3(0.0f, 1.0f, 0.0f) + solid_texture_ocean_vector(0.5f, 1.0f, 4, 0.0f, phase, p);
    vec3_normalize(normal);
    return normal;
}

float background_check(const vec3& d, float gx, float gz, float filter_factor)
{
    if (straight_ahead(d))
        return 0.5f;
    const float e = 2.2222223f / d.y;
    // The plane is cut into unit squares of two colours in each direction. For example, plane x
    // 1.2 (frac 0.2) and z 0.7 (frac 0.7) fall in different halves, giving 0.
    const float s = (frac(e * d.x / gx) < 0.5f) == (frac(e * d.z / gz) < 0.5f) ? 1.0f : 0.0f;
    const float r = 2.0f * filter_factor * e / d.y;
    return r > 1.0f ? mix(0.5f, ease(1.0f / r), s) : s;
}

float background_marble(const vec3& d, float gx, float gz, float filter_factor)
{
    if (straight_ahead(d))
        return 0.5f;
    const float b = 0.2777778f / d.y;
    return solid_texture_marble(plane_point(d, b, gx, gz), 0.5f, 0, 0.25f * filter_factor * b / d.y);
}

float background_spotted(const vec3& d, float gx, float gz, float filter_factor)
{
    if (straight_ahead(d))
        return 0.5f;
    const float b = 0.2777778f / d.y;
    return solid_texture_spots(plane_point(d, b, gx, gz), 0.25f * filter_factor * b / d.y, 1.0f);
}
