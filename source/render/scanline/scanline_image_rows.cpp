/*
 * Moves rows of ray samples between the scan-line pass and the figure's rendered image. Each whole
 * row is moved under the figure's image lock. Writing goes one sample at a time. Reading fetches
 * the packed pixels, plus the depth and real-colour buffers when the image has them, with one call
 * each, then unpacks them into every stride-th sample.
 */
#include "render/scanline/scanline_image_rows.h"

#include "foundation/lock_guard.h"
#include "foundation/ray_sample.h"
#include "platform/offscreen_class.h"
#include "platform/offscreen_pixels.h"
#include "scene/figure_class.h"

void write_sample_row(figure_class& figure, int32_t x, int32_t y, const ray_sample* samples, int32_t n)
{
    lock_guard hold(&figure.image_lock, "scanline_image_rows", __LINE__);
    offscreen_class* image = figure.rendered_image.get();
    // A figure without a rendered image takes nothing, and the row is dropped.
    if (!image)
        return;
    // Field 0: scan-line rows address every image row.
    for (int32_t i = 0; i < n; ++i)
        image->write_samples(x + i, y, 1, 1, samples[i], 0);
}

void read_sample_row(figure_class& figure, int32_t x, int32_t y, int32_t n, const sample_row_buffers& buffers,
                     ray_sample* out, int32_t stride)
{
    lock_guard hold(&figure.image_lock, "scanline_image_rows", __LINE__);
    const offscreen_class* image = figure.rendered_image.get();
    // Each optional buffer is read only when the image has it, so the caller's matching buffer is
    // then left untouched.
    const bool depths = image && image->has_depth_buffer();
    const bool colors = image && image->has_color_buffer();
    if (image) {
        image->read_pixels(x, y, n, 1, buffers.pixels, 0);
        if (depths)
            image->read_depths(x, y, n, 1, buffers.depths, 0);
        if (colors)
            image->read_real_colors(x, y, n, 1, buffers.real_colors, 0);
    }
    for (int32_t i = 0; i < n; ++i) {
        ray_sample& s = out[static_cast<int64_t>(i) * stride];
        // The packed bytes run from low to high as blue, green, red, alpha. Without an image p is
        // 0, so all four channels come out 0.
        const uint32_t p = image ? buffers.pixels[i] : 0u;
        s.blue = float(p & 0xFF) * byte_to_float;
        s.green = float(p >> 8 & 0xFF) * byte_to_float;
        s.red = float(p >> 16 & 0xFF) * byte_to_float;
        s.alpha = float(p >> 24) * byte_to_float;
        s.depth = depths ? buffers.depths[i] : 1.0f;
        const rgb real = colors ? buffers.real_colors[i] : rgb_black;
        s.real_red = real.x;
        s.real_green = real.y;
        s.real_blue = real.z;
        s.flags = 0;
    }
}
