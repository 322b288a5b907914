/*
 * Helpers for rendering set-up: pixel tiles of the rendered image, cell counts of a uniform grid
 * over a box, and the thread count.
 */
#include "render/render_utilities.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "foundation/bounding_box.h"
#include "platform/offscreen_class.h"
#include "render/renderer_class.h"
#include "scene/figure_class.h"
#include "scene/rendering_settings_record.h"

rectangle tile_rect(int32_t width, int32_t height, int32_t index)
{
    // Rounds up, so a partial column at the right edge is still a tile.
    const int32_t per_row = (width + 7) / 8;
    rectangle r;
    if (per_row <= 0 || index < 0)
        return r;
    r.left = index % per_row * 8;
    r.top = index / per_row * 8;
    // Width 20, height 10, index 4: three tiles per row give left 8, top 8, right 16, bottom 10.
    r.right = std::min(r.left + 7, width - 1) + 1;
    r.bottom = std::min(r.top + 7, height - 1) + 1;
    return r;
}

rectangle renderer_tile_rect(const renderer_class& renderer, int32_t index)
{
    const offscreen_class* image = renderer.figure->rendered_image.get();
    if (!image)
        return {};
    return tile_rect(image->width, image->height, index);
}

void grid_resolution(int32_t n, const bounding_box& box, int32_t counts[3])
{
    const vec3 extent = box.extent();
    int axis = 0;
    if (extent.y > extent[axis])
        axis = 1;
    if (extent.z > extent[axis])
        axis = 2;
    const float longest = extent[axis];
    // Without a finite positive extent there is nothing to divide.
    if (!(longest > 0.0f) || !std::isfinite(longest)) {
        counts[0] = counts[1] = counts[2] = 1;
        return;
    }
    for (int k = 0; k < 3; ++k) {
        int32_t c = n;
        if (k != axis) {
            const float share = extent[k] / longest;
            // A non-finite share counts as one cell.
            c = std::isfinite(share) ? static_cast<int32_t>(std::lround(float(n) * share)) : 1;
            c = std::max(c, 1);
        }
        // Setting the low bit raises an even count by one: n 10 over extent 4, 2, 1 gives 11, 5,
        // 3.
        counts[k] = c | 1;
    }
}

int32_t render_thread_count(const rendering_settings_record& setting)
{
    return std::clamp(setting.number_of_threads, 1, 8);
}

int32_t resource_headroom()
{
    return INT_MAX;
}
