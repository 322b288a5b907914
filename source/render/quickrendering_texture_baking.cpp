/*
 * Bakes a shape's surface colour into a texture of triangle cells for a quick-rendering object,
 * one cell per triangle, laid out by quickrendering_cells. A call with a counter only adds up the
 * texels a bake would write. A real bake walks each triangle's cell and turns each texel's row and
 * column into barycentric weights over the corners. It samples the surface colour at that
 * world-space point, using interpolated texture coordinates when the corners have them, and packs
 * it in the chosen channel order. quickrendering_corner_coordinate places the corners on the
 * texels that hold them, and a process-wide generator can fill cells with noise instead.
 */
#include "render/quickrendering_texture_baking.h"

#include <algorithm>
#include <cmath>

#include "foundation/mat4.h"
#include "foundation/progress_monitor_class.h"
#include "scene/figure_class.h"
#include "scene/quickrendering_object_class.h"
#include "scene/shape_class.h"
#include "scene/shape_geometry_helpers.h"
#include "scene/surface_color.h"
#include "scene/world_matrices.h"

namespace {

// Shared by every bake in the process, so noise texels depend on all earlier draws unless
// reset_quickrendering_noise runs first.
uint32_t noise_state = 1;

uint32_t noise_draw()
{
    noise_state = noise_state * 0x3471CB35u + 1u;
    // Only the upper 16 bits of the state are returned.
    return noise_state >> 16;
}

// Smallest power of two not below value, capped at 2^30; value 5 gives 8, and 0 or 1 gives 1.
int32_t power_of_two_at_least(int64_t value)
{
    int32_t p = 1;
    while (p < value && p < (1 << 30))
        p *= 2;
    return p;
}

// NaN becomes 0 and the value is clamped to 0..1, then rounded to nearest: 0.5 gives 128.
uint8_t channel_byte(float v)
{
    const float clamped = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
    return static_cast<uint8_t>(std::floor(clamped * 255.0f + 0.5f));
}

bool defined(const vec2& t)
{
    return !std::isnan(t.x) && !std::isnan(t.y);
}

}  // namespace

uint32_t quickrendering_noise_word()
{
    const uint32_t high = noise_draw();
    return (high << 16) | noise_draw();
}

void reset_quickrendering_noise()
{
    noise_state = 1;
}

quickrendering_cell_layout quickrendering_cells(int32_t triangles, int32_t image_size)
{
    quickrendering_cell_layout cells;
    int32_t w = 1;
    // Smallest power of two whose square holds every triangle; for 10 triangles 4 across, then
    // ceil(10 / 4) = 3 rows rounds up to 4 down, and a 512 image gives 128-texel cells.
    while (static_cast<int64_t>(w) * w < triangles && w < (1 << 15))
        w *= 2;
    cells.across = w;
    cells.down = power_of_two_at_least((static_cast<int64_t>(triangles) + w - 1) / w);
    cells.size = std::max(1, image_size / w);
    return cells;
}

int64_t quickrendering_cell_texels(int32_t size)
{
    // Row i of a cell holds n - i texels, so n = 128 gives 8256.
    return static_cast<int64_t>(size) * (size + 1) / 2;
}

vec2 quickrendering_corner_coordinate(int32_t triangle, int32_t corner, const quickrendering_cell_layout& cells)
{
    // Half a texel in cell units, so corners land on texel centres: corner 0 at the top-left, 1 at
    // the top-right, 2 at the bottom-right of the cell's used half.
    const float h = 0.5f / static_cast<float>(cells.size);
    const float cell_u = corner == 0 ? h : 1.0f - h;
    const float cell_v = corner == 2 ? 1.0f - h : h;
    const float across = static_cast<float>(cells.across), down = static_cast<float>(cells.down);
    return {(cell_u + static_cast<float>(triangle % cells.across)) / across,
            static_cast<float>(triangle / cells.across) / down + cell_v / down};
}

void bake_quickrendering_texture(figure_class* figure, quickrendering_object_class& object, int64_t* counter,
                                 int32_t pixel_format, bool noise, progress_monitor_class* monitor,
                                 int32_t image_size)
{
    // A counting call leaves the existing texture alone; a bake starts from an empty record, which
    // stays if it returns early or throws.
    if (!counter)
        object.texture = quickrendering_texture_record{};
    const int32_t triangles = object.triangle_count();
    shape_class* shape = object.shape;
    if (triangles == 0 || !shape || !find_surface_owner(shape))
        return;
    const quickrendering_cell_layout cells = quickrendering_cells(triangles, image_size);
    const int32_t n = cells.size;
    const int64_t cell_texels = quickrendering_cell_texels(n);
    if (counter) {
        *counter += triangles * cell_texels;
        return;
    }

    quickrendering_texture_record texture;
    texture.pixel_format = std::clamp(pixel_format, 0, 3);
    texture.cell_size = n;
    texture.cells_across = cells.across;
    texture.cells_down = cells.down;
    texture.width = n * cells.across;
    texture.height = n * cells.down;
    const int32_t bytes = texture.bytes_per_texel();
    texture.texels.assign(static_cast<size_t>(texture.width) * texture.height * bytes, 0);
    const auto monitor_step = [monitor](int64_t texels) {
        if (monitor)
            monitor->step(static_cast<int32_t>(std::min<int64_t>(texels, INT32_MAX)));
    };
    // Small cells report all their texels at once rather than one step per triangle.
    if (n < 8)
        monitor_step(triangles * cell_texels);
    const mat4 to_world = shape_world_matrix(shape);
    const bool swap_red_blue = texture.pixel_format == 1 || texture.pixel_format == 3;
    const size_t coordinates = object.texture_coordinates.size();

    for (int32_t t = 0; t < triangles; ++t) {
        if (n >= 8)
            monitor_step(cell_texels);
        const int32_t column0 = (t % cells.across) * n, row0 = (t / cells.across) * n;
        const vec3& p0 = object.vertices[object.indices[3 * t]];
        const vec3& p1 = object.vertices[object.indices[3 * t + 1]];
        const vec3& p2 = object.vertices[object.indices[3 * t + 2]];
        // Corners before the start have no coordinates.
        const int64_t first = 3 * static_cast<int64_t>(t) - object.texture_start;
        // Texture coordinates start at corner texture_start, so only triangles whose three corners
        // are covered and have no NaN component use them.
        const bool with_uv = first >= 0 && static_cast<size_t>(first) + 3 <= coordinates &&
                             defined(object.texture_coordinates[first]) &&
                             defined(object.texture_coordinates[first + 1]) &&
                             defined(object.texture_coordinates[first + 2]);
        for (int32_t i = 0; i < n; ++i)
            for (int32_t j = i; j < n; ++j) {
                uint8_t texel[4];
                if (noise) {
                    const uint32_t word = quickrendering_noise_word();
                    for (int32_t b = 0; b < 4; ++b)
                        texel[b] = static_cast<uint8_t>(word >> (8 * b));
                } else {
                    float w0 = 1.0f / 3.0f, w1 = 1.0f / 3.0f;
                    if (n > 1) {
                        // Row 0 column 0 gives weight 1 on p0, row 0 column n-1 weight 1 on p1,
                        // and row n-1 weight 1 on p2, matching quickrendering_corner_coordinate; a
                        // 1-texel cell samples the centroid.
                        w0 = static_cast<float>(i) / static_cast<float>(n - 1);
                        w1 = i == n - 1 ? 0.0f
                                        : static_cast<float>(j - i) * (1.0f - w0) / static_cast<float>(n - i - 1);
                    }
                    const float w2 = 1.0f - w0 - w1;
                    const vec3 p = transform_point(p2 * w0 + p1 * w1 + p0 * w2, to_world);
                    float uv[2];
                    if (with_uv) {
                        const vec2 t0 = object.texture_coordinates[first], t1 = object.texture_coordinates[first + 1],
                                   t2 = object.texture_coordinates[first + 2];
                        uv[0] = t2.x * w0 + t1.x * w1 + t0.x * w2;
                        uv[1] = t2.y * w0 + t1.y * w1 + t0.y * w2;
                    }
                    // Without usable coordinates the surface is sampled from the world position
                    // alone, with zero coordinate components.
                    const rgb colour = surface_color_at_point(figure, shape, with_uv ? uv : nullptr, nullptr,
                                                              with_uv ? 2 : 0, p);
                    texel[0] = channel_byte(swap_red_blue ? colour.z : colour.x);
                    texel[1] = channel_byte(colour.y);
                    texel[2] = channel_byte(swap_red_blue ? colour.x : colour.z);
                    texel[3] = 255;
                }
                const int32_t row = (row0 + i) % texture.height, column = (column0 + j) % texture.width;
                uint8_t* out = texture.texels.data() + (static_cast<size_t>(row) * texture.width + column) * bytes;
                std::copy(texel, texel + bytes, out);
            }
    }
    texture.triangles = triangles;
    // The record is stored only here, so a monitor that throws midway leaves the object with the
    // empty record set at the start.
    object.texture = std::move(texture);
}
