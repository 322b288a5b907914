/*
 * Refines a first-pass scan-line image at double resolution. A window holds three doubled rows.
 * begin_row slides the window and reads first-pass pixels back into its even columns, and mark
 * flags the in-between samples where neighbouring pixels differ. After the renderer colours the
 * flagged samples, end_row filters each 3 x 3 block into one pixel and writes it back to the
 * image. Doubled rows must come in increasing order from 2 top, since the window is loaded only at
 * offset 0 and slid only at odd offsets.
 */
#include "render/scanline/scanline_antialiasing_class.h"

#include <algorithm>

#include "render/renderer_class.h"
#include "render/scanline/scanline_image_rows.h"
#include "render/scanline/scanline_samples.h"

namespace {

bool ratio_similar(float a, float b)
{
    // A zero divisor gives no ratio (or an infinite one): never similar.
    if (b == 0.0f)
        return false;
    // Example: 0.9 over 1.0 gives 0.9, which is similar; 1.3 over 1.0 is not. A negative ratio is
    // never similar.
    const float ratio = a / b;
    return ratio > 0.8f && ratio < 1.25f;
}

// The eight values of a sample, weighted, onto a sum.
void add_weighted(ray_sample& sum, const ray_sample& s, float weight)
{
    sum.red += s.red * weight;
    sum.green += s.green * weight;
    sum.blue += s.blue * weight;
    sum.alpha += s.alpha * weight;
    sum.real_red += s.real_red * weight;
    sum.real_green += s.real_green * weight;
    sum.real_blue += s.real_blue * weight;
    sum.depth += s.depth * weight;
}

}  // namespace

// The width is at least 1, so the buffers are never empty. A region 4 pixels wide gives 7 doubled
// columns, with pixels at 0, 2, 4 and 6, and a window of 21 samples.
scanline_antialiasing_class::scanline_antialiasing_class(renderer_class& renderer)
    : renderer_(renderer),
      left_(renderer.region.left),
      top_(renderer.region.top),
      width_(std::max(renderer.region.right - renderer.region.left, 1)),
      first_(renderer.region.top * 2),
      columns_(2 * width_ - 1),
      premultiplied_(renderer.setting.premultiplied_pixel || renderer.setting.render_transparency),
      window_(static_cast<size_t>(3 * columns_), cleared_sample()),
      output_(static_cast<size_t>(width_)),
      pixels_(static_cast<size_t>(width_)),
      depths_(static_cast<size_t>(width_)),
      real_colors_(static_cast<size_t>(width_))
{
}

bool scanline_antialiasing_class::similar(const ray_sample& a, const ray_sample& b)
{
    return ratio_similar(a.red, b.red) && ratio_similar(a.green, b.green) && ratio_similar(a.blue, b.blue) &&
           ratio_similar(a.alpha, b.alpha);
}

ray_sample scanline_antialiasing_class::filter(const ray_sample* const block[9], bool premultiplied)
{
    auto takes_part = [&](int32_t i) { return block[i]->flags != sample_not_needed; };
    // If all nine samples take part, each weighs 1/9. Otherwise, with the centre and all four
    // corners present, each corner weighs 1/6 and the centre 2/6, summing to 1. Failing that, the
    // four corners weigh 1/4 each whatever their state.
    bool all = true;
    for (int32_t i = 0; i < 9; ++i)
        all = all && takes_part(i);
    const int32_t corners[4] = {0, 2, 6, 8};
    ray_sample out;
    if (all) {
        for (int32_t i = 0; i < 9; ++i)
            add_weighted(out, *block[i], 1.0f / 9.0f);
    } else {
        bool corners_and_centre = takes_part(4);
        for (int32_t c : corners)
            corners_and_centre = corners_and_centre && takes_part(c);
        const float corner_weight = corners_and_centre ? 1.0f / 6.0f : 0.25f;
        for (int32_t c : corners)
            add_weighted(out, *block[c], corner_weight);
        if (corners_and_centre)
            add_weighted(out, *block[4], 2.0f / 6.0f);
    }
    // With zero alpha the summed colour is kept, so there is no division by zero.
    if (!premultiplied && out.alpha > 0.0f) {
        out.red /= out.alpha;
        out.green /= out.alpha;
        out.blue /= out.alpha;
    }
    out.flags = sample_known;
    return out;
}

void scanline_antialiasing_class::clear_rows(int32_t from)
{
    std::fill(window_.begin() + static_cast<ptrdiff_t>(from) * columns_, window_.end(), cleared_sample());
}

void scanline_antialiasing_class::read_back(int32_t image_row, int32_t window_row)
{
    const sample_row_buffers buffers{pixels_.data(), depths_.data(), real_colors_.data()};
    // Stride 2 puts the image pixels on even window columns, leaving the odd ones for the samples
    // mark may flag.
    read_sample_row(*renderer_.figure, left_, image_row, width_, buffers, &sample(window_row, 0), 2);
}

void scanline_antialiasing_class::mark()
{
    auto to_compute = [&](int32_t r, int32_t c) {
        ray_sample& s = sample(r, c);
        if (s.flags != sample_to_compute) {
            s.flags = sample_to_compute;
            ++marked;
        }
    };
    // For each pair of neighbouring pixels, the four corners of their block are compared. If they
    // are alike both across and down, nothing is flagged. If only one direction is alike, the
    // centre is flagged. Otherwise the whole middle row and the lower centre are flagged.
    for (int32_t k = 0; k + 1 < width_; ++k) {
        const int32_t c = 2 * k;
        const ray_sample& top_left = sample(0, c);
        const ray_sample& top_right = sample(0, c + 2);
        const ray_sample& bottom_left = sample(2, c);
        const ray_sample& bottom_right = sample(2, c + 2);
        const bool top = similar(top_left, top_right);
        const bool bottom = similar(bottom_left, bottom_right);
        const bool left = similar(top_left, bottom_left);
        const bool right = similar(top_right, bottom_right);
        if (top && bottom) {
            if (!left || !right)
                to_compute(1, c + 1);
        } else if (left && right) {
            to_compute(1, c + 1);
        } else {
            to_compute(1, c);
            to_compute(1, c + 1);
            to_compute(1, c + 2);
            to_compute(2, c + 1);
        }
    }
}

int32_t scanline_antialiasing_class::begin_row(int32_t a)
{
    const int32_t offset = a - first_;
    // Offset 0 loads a fresh window: image rows a / 2 and a / 2 + 1 go into window rows 0 and 2.
    if (offset == 0) {
        clear_rows(0);
        read_back(a / 2, 0);
        read_back(a / 2 + 1, 2);
        mark();
        return 0;
    }
    if (offset % 2 != 0) {
        // Odd offsets from 3 slide the window by two doubled rows. Row 2 becomes row 0, rows 1 and
        // 2 are cleared, and the next image row enters row 2. At offset 1 the window is already
        // loaded.
        if (offset >= 3) {
            std::copy(window_.begin() + 2 * columns_, window_.end(), window_.begin());
            clear_rows(1);
            read_back((a + 1) / 2, 2);
            mark();
        }
        return 1;
    }
    return 2;
}

int32_t scanline_antialiasing_class::end_row(int32_t a)
{
    const int32_t offset = a - first_;
    if (offset < 2 || offset % 2 != 0)
        return -1;
    for (int32_t g = 0; g + 1 < width_; ++g) {
        const int32_t c = 2 * g;
        const ray_sample* const block[9] = {&sample(0, c), &sample(0, c + 1), &sample(0, c + 2),
                                            &sample(1, c), &sample(1, c + 1), &sample(1, c + 2),
                                            &sample(2, c), &sample(2, c + 1), &sample(2, c + 2)};
        output_[static_cast<size_t>(g)] = filter(block, premultiplied_);
    }
    // Example with top 0: a = 2 writes image row 0 and a = 4 writes row 1. Each row written has
    // width - 1 pixels, because the last pixel has no right neighbour.
    const int32_t image_row = a / 2 - 1;
    write_sample_row(*renderer_.figure, left_, image_row, output_.data(), width_ - 1);
    return image_row;
}
