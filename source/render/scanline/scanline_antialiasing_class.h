#pragma once
// The doubled pass of scan-line anti-aliasing: a window of three doubled
// rows whose even samples are the first pass's pixels read back from the
// image, marks where neighbouring pixels differ so that only those samples
// are computed, and filters each 3 x 3 block into a final pixel.

#include <cstdint>
#include <vector>

#include "foundation/ray_sample.h"
#include "foundation/rgb.h"

class renderer_class;

class scanline_antialiasing_class {
public:
    // Over the renderer's region (w x h pixels, the extra border included):
    // doubled rows 2 top .. 2 bottom - 2, columns 2 left .. 2 right - 2.
    explicit scanline_antialiasing_class(renderer_class& renderer);

    // Before doubled row a is coloured: moves and reads back the window and
    // marks; answers the window row of a.
    int32_t begin_row(int32_t a);
    // The window sample of doubled column c (relative to 2 left) in row r.
    ray_sample& sample(int32_t r, int32_t c) { return window_[static_cast<size_t>(r) * columns_ + c]; }
    // After doubled row a is coloured: in window row 2, filters the window
    // into image row a / 2 - 1 and answers that row; else -1.
    int32_t end_row(int32_t a);

    int32_t columns() const { return columns_; }
    // Samples marked to be computed so far (for measuring).
    int64_t marked = 0;

    // Each of red, green, blue and alpha of a over b strictly within
    // (0.8, 1.25); a zero in b is never similar.
    static bool similar(const ray_sample& a, const ray_sample& b);
    // The nine samples of a block, rows of three: the mean of those taking
    // part (state not 1), the centre counted twice with the corners alone,
    // or the corners; colour divided by alpha unless kept premultiplied.
    static ray_sample filter(const ray_sample* const block[9], bool premultiplied);

private:
    void clear_rows(int32_t from);
    void read_back(int32_t image_row, int32_t window_row);
    void mark();

    renderer_class& renderer_;
    int32_t left_, top_, width_;  // first-pass pixels
    int32_t first_;               // 2 top
    int32_t columns_;             // 2 w - 1
    bool premultiplied_;
    std::vector<ray_sample> window_;  // 3 rows of columns_
    std::vector<ray_sample> output_;  // w - 1
    std::vector<uint32_t> pixels_;
    std::vector<float> depths_;
    std::vector<rgb> real_colors_;
};
