/*
 * Evaluates one solid pattern at one point for the surface preview. Most patterns scale the point
 * by a factor over size + 0.01 and call the matching solid texture with the last argument 0. The
 * flat patterns, wave, ocean and cloud, also zero the coordinate along the axis. Spotted instead
 * normalises the point's direction in the plane across the axis before sampling lattice noise.
 */
#include "scene/pattern_previews.h"

#include <algorithm>
#include <cmath>

#include "scene/noise_lattice.h"
#include "scene/solid_textures.h"

namespace {

vec3 scaled_point(const pattern_eval_record& record, float factor)
{
    // The added 0.01 keeps a size of 0 from dividing by zero. For example, size 1 with factor 0.05
    // scales by 0.05 / 1.01, about 0.0495.
    return record.point.scaled(factor / (record.size + 0.01f));
}

// The flat patterns show their plane across the axis.
vec3 flattened_point(const pattern_eval_record& record, float factor)
{
    vec3 p = scaled_point(record, factor);
    // An axis outside 0 to 2 leaves the point as it is.
    if (record.axis >= 0 && record.axis < 3)
        p[record.axis] = 0.0f;
    return p;
}

}  // namespace

float pattern_eval_stripes(const pattern_eval_record& record)
{
    return solid_texture_stripes(scaled_point(record, 1.0f), record.axis, 0.0f);
}

float pattern_eval_checker(const pattern_eval_record& record)
{
    return solid_texture_checker(scaled_point(record, 1.0f), 0.0f, record.axis);
}

float pattern_eval_spotted(const pattern_eval_record& record)
{
    vec3 p = record.point;
    const int32_t k = record.axis;
    // The point becomes a unit vector in the plane, so the value depends only on the direction
    // around the axis and not on the distance from it. A zero or non-finite length keeps the
    // unscaled point.
    if (k >= 0 && k < 3) {
        // The direction in the plane across the axis.
        vec3 across = p;
        across[k] = 0.0f;
        const float length = vec3_length(across);
        if (length > 0.0f && std::isfinite(length))
            p = across * (1.0f / length);
    }
    // The noise is shifted by 0.5 and clamped to 0 to 1 before ease_passes shapes it with the
    // turbulence.
    const float s = std::clamp(lattice_noise(p.scaled(0.05f / (record.size + 0.01f))) + 0.5f, 0.0f, 1.0f);
    return ease_passes(s, record.turbulence);
}

float pattern_eval_marble(const pattern_eval_record& record)
{
    return solid_texture_marble(scaled_point(record, 0.05f), record.turbulence, record.axis, 0.0f);
}

float pattern_eval_woody(const pattern_eval_record& record)
{
    return solid_texture_woody(scaled_point(record, 0.02f), record.turbulence, record.axis, 0.0f);
}

float pattern_eval_log(const pattern_eval_record& record)
{
    return solid_texture_log(scaled_point(record, 0.02f), record.turbulence, record.axis, 0.0f);
}

float pattern_eval_wave(const pattern_eval_record& record)
{
    return solid_texture_wave(vec3(), flattened_point(record, 1.0f), 1.0f, record.turbulence, 0.0f);
}

float pattern_eval_ocean(const pattern_eval_record& record)
{
    return solid_texture_ocean(1.0f, 4, record.turbulence, 0.0f, flattened_point(record, 0.02f));
}

float pattern_eval_cloud(const pattern_eval_record& record)
{
    return solid_texture_cloud(flattened_point(record, 0.02f), 0.0f);
}
