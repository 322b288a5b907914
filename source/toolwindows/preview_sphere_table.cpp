/*
 * Fills the shared preview_sphere_table once, so that painting the preview sphere needs no
 * per-pixel maths. build_preview_sphere_table computes the light and half-way vectors a single
 * time. It then maps each row and column to a point (x, y) in [-1, 1], with row 0 at the top (y =
 * 1), and stores the result of record_at for that point. record_at always sets the background
 * checker. Only for points strictly inside the unit disk does it go on to fill the sphere's depth,
 * lighting, floor reflection, noise and rim values.
 */
#include "toolwindows/preview_sphere_table.h"

#include <cmath>

#include "foundation/scalar_functions.h"
#include "foundation/vec3.h"
#include "scene/noise_functions.h"

preview_sphere_record preview_sphere_table[preview_sphere_size * preview_sphere_size];

namespace {

// Half away from zero.
bool differ_in_lowest_bit(int32_t a, int32_t b)
{
    // Checks for different parity, which makes a checkerboard: neighbouring cells differ by one in
    // one coordinate and so flip the result. The low bit of a negative two's-complement value is
    // also its parity, so this works across zero, e.g. (-1, 0) gives 1.
    return ((a ^ b) & 1) != 0;
}

struct preview_lighting {
    vec3 light;
    vec3 half_way;
};

preview_lighting preview_lights()
{
    const float inverse_length = 1.0f / std::sqrt(3.0f);
    const vec3 light{inverse_length, inverse_length, inverse_length};
    // The light averaged with (0, 0, 1), then normalised. The guard keeps the unnormalised average
    // if its length is zero or not finite, so no division by zero can produce NaNs.
    vec3 half_way{light.x * 0.5f, light.y * 0.5f, (light.z + 1.0f) * 0.5f};
    const float length = std::sqrt(half_way.x * half_way.x + half_way.y * half_way.y + half_way.z * half_way.z);
    if (std::isfinite(length) && length != 0.0f)
        half_way = vec3{half_way.x / length, half_way.y / length, half_way.z / length};
    return {light, half_way};
}

preview_sphere_record record_at(float x, float y, const preview_lighting& lights)
{
    preview_sphere_record record;
    record.background_checker = differ_in_lowest_bit(round_half_away(8.0f * x), round_half_away(8.0f * y)) ? 1.0f : 0.0f;
    const float radius_squared = x * x + y * y;
    // Written as a negation so that NaN also counts as outside. A point exactly on the circle is
    // outside too: the corner x = y = -1 gives 2 and keeps only its background checker.
    if (!(radius_squared < 1.0f))
        return record;
    const float z = std::sqrt(1.0f - radius_squared);
    record.inside = 1;
    record.z = z;
    const float n_dot_l = x * lights.light.x + y * lights.light.y + z * lights.light.z;
    // Has an ambient floor of 0.2. At the centre (z = 1), N.L = 1/sqrt(3), about 0.577, so diffuse
    // is about 0.8 * 0.577 + 0.2 = 0.662.
    record.diffuse = n_dot_l > 0.0f ? 0.8f * n_dot_l + 0.2f : 0.2f;
    const float n_dot_h = x * lights.half_way.x + y * lights.half_way.y + z * lights.half_way.z;
    record.specular = n_dot_h > 0.0f ? n_dot_h : 0.0f;
    // The view direction (0, 0, -1) reflected at the normal.
    const vec3 reflected{2.0f * z * x, 2.0f * z * y, 2.0f * z * z - 1.0f};
    // Only a ray heading down can reach the floor at y = -1; otherwise floor_checker stays 0.
    // Since y > -1 inside the disk and reflected.y < 0, t is positive. Doubling the hit
    // coordinates makes floor squares half a unit wide.
    if (reflected.y < 0.0f) {
        const float t = (-1.0f - y) / reflected.y;
        const int32_t across = round_half_away(2.0f * (x + t * reflected.x));
        const int32_t deep = round_half_away(2.0f * (z + t * reflected.z));
        record.floor_checker = differ_in_lowest_bit(across, deep) ? 1.0f : 0.0f;
    }
    record.reflection_noise = noise_clamped(reflected);
    record.rim = 1.0f - radius_squared;
    return record;
}

}  // namespace

void build_preview_sphere_table()
{
    const preview_lighting lights = preview_lights();
    // 73 for 74 samples, so column 0 maps to x = -1, column 73 to x = 1, and row 0 to y = 1.
    const float last = static_cast<float>(preview_sphere_size - 1);
    for (int32_t row = 0; row < preview_sphere_size; ++row) {
        const float y = 1.0f - 2.0f * static_cast<float>(row) / last;
        for (int32_t column = 0; column < preview_sphere_size; ++column) {
            const float x = 2.0f * static_cast<float>(column) / last - 1.0f;
            preview_sphere_table[row * preview_sphere_size + column] = record_at(x, y, lights);
        }
    }
}
