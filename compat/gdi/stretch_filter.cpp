/*
 * Resamples a source block into a row-by-row array of 32-bit values, mirroring on any axis whose
 * size is negative. The nearest path maps each destination column and row to one source pixel
 * through nearest_map and copies its raw value. The area-mean path first copies an indexed source
 * into 32-bit colours. It then uses integer_box_mean when the block shrinks by whole factors, and
 * otherwise separable weights from area_map: weighted source rows are summed into a float line,
 * then each output pixel sums weighted columns of that line. Reads outside the source give 0.
 */
#include "compat/gdi/stretch_filter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// For destination pixel i of n, the source pixel nearest its centre, of m.
std::vector<int> nearest_map(int n, int m, bool mirrored)
{
    std::vector<int> map(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Integer form of floor((i + 0.5) * m / n), done in 64 bits against overflow; for n = 3
        // and m = 2 it gives 0, 1, 1.
        int j = int((2 * int64_t(i) + 1) * m / (2 * int64_t(n)));
        map[size_t(i)] = mirrored ? m - 1 - j : j;
    }
    return map;
}

uint32_t source_pixel(const paint_surface& s, int x, int y)
{
    if (x < 0 || y < 0 || x >= s.width || y >= s.height)
        return 0;
    // A 32-bit source keeps only its low three bytes.
    return s.is_32() ? s.row32(y)[x] & 0xFFFFFF : read_native(s, x, y);
}

// The source pixels a destination pixel covers, with the share of each.
struct coverage {
    // Index of the first source pixel covered; the weights run over consecutive pixels from there
    // and sum to 1.
    int first;
    std::vector<float> weights;
};

std::vector<coverage> area_map(int n, int m, bool mirrored)
{
    std::vector<coverage> map(static_cast<size_t>(n));
    double scale = double(m) / n;
    for (int i = 0; i < n; ++i) {
        // For n = 2 and m = 3 the scale is 1.5: pixel 0 spans [0, 1.5) and takes source 0 at 2/3
        // and source 1 at 1/3, while pixel 1 takes source 1 at 1/3 and source 2 at 2/3.
        double a = i * scale, b = (i + 1) * scale;
        int first = int(std::floor(a));
        // The clamp stops rounding in b from reaching one past the last source pixel.
        int last = std::min(int(std::ceil(b)) - 1, m - 1);
        coverage& c = map[size_t(i)];
        c.first = first;
        for (int j = first; j <= last; ++j) {
            double share = (std::min(b, j + 1.0) - std::max(a, double(j))) / scale;
            c.weights.push_back(float(share));
        }
        // Mirroring reflects the covered span: pixel 0 of the example above then starts at source
        // 1 with weights 1/3 and 2/3.
        if (mirrored) {
            c.first = m - 1 - last;
            std::reverse(c.weights.begin(), c.weights.end());
        }
    }
    return map;
}

}  // namespace

void stretch_nearest(const paint_surface& s, int sx, int sy, int sw, int sh, int width, int height,
                     uint32_t* out)
{
    std::vector<int> columns = nearest_map(width, std::abs(sw), sw < 0);
    std::vector<int> rows = nearest_map(height, std::abs(sh), sh < 0);
    int left = sx;
    int top = sy;
    for (int y = 0; y < height; ++y) {
        int source_y = top + rows[size_t(y)];
        for (int x = 0; x < width; ++x)
            out[size_t(y) * size_t(width) + size_t(x)] = source_pixel(s, left + columns[size_t(x)], source_y);
    }
}

// Rounded division by a fixed count, by multiplying with its reciprocal;
// exact while value x count stays below 2^32.
struct count_divider {
    explicit count_divider(uint32_t c) : count(c), magic((uint64_t(1) << 32) / c + 1) {}
    // Adding half the count rounds halves up: for count 4, magic is 2^30 + 1 and a sum of 10 gives
    // 3.
    uint32_t operator()(uint32_t sum) const { return uint32_t((uint64_t(sum + count / 2) * magic) >> 32); }
    uint32_t count;
    uint64_t magic;
};

// Whole-number shrinking: each destination pixel is the rounded mean of its
// fx x fy block. Red and blue are summed side by side in one word.
static void integer_box_mean(const paint_surface& s, int left, int top, int fx, int fy, int width, int height,
                             uint32_t* out)
{
    const count_divider divide(uint32_t(fx * fy));
    // Rows are read in place only when the whole covered area lies inside the source; otherwise
    // each row is copied through source_pixel, so pixels outside count as 0.
    bool inside = left >= 0 && top >= 0 && left + width * fx <= s.width && top + height * fy <= s.height;
    std::vector<uint32_t> red_blue(static_cast<size_t>(width));
    std::vector<uint32_t> green(static_cast<size_t>(width));
    std::vector<uint32_t> row_pixels(size_t(width) * size_t(fx));
    for (int y = 0; y < height; ++y) {
        std::fill(red_blue.begin(), red_blue.end(), 0);
        std::fill(green.begin(), green.end(), 0);
        for (int k = 0; k < fy; ++k) {
            int sy = top + y * fy + k;
            const uint32_t* row = nullptr;
            if (inside) {
                row = s.row32(sy) + left;
            } else {
                for (int x = 0; x < width * fx; ++x)
                    row_pixels[size_t(x)] = source_pixel(s, left + x, sy);
                row = row_pixels.data();
            }
            for (int x = 0; x < width; ++x, row += fx)
                for (int j = 0; j < fx; ++j) {
                    // Bytes 0 and 2 land in separate 16-bit halves. With at most 256 pixels a half
                    // sums to at most 65280, so it never carries into the other half.
                    red_blue[size_t(x)] += row[j] & 0x00FF00FF;
                    green[size_t(x)] += row[j] >> 8 & 0xFF;
                }
        }
        uint32_t* line = out + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x) {
            uint32_t rb = red_blue[size_t(x)];
            // The top byte of the result is always zero.
            line[x] = divide(rb & 0xFFFF) | divide(green[size_t(x)]) << 8 | divide(rb >> 16) << 16;
        }
    }
}

void stretch_area_mean(const paint_surface& s, int sx, int sy, int sw, int sh, int width, int height,
                       uint32_t* out)
{
    int left = sx;
    int top = sy;
    int aw = std::abs(sw), ah = std::abs(sh);
    // Colours of indexed sources first.
    paint_surface rgb = s;
    std::vector<uint32_t> converted;
    // The copy covers exactly the source block, so left and top restart at 0 to index into it.
    if (!s.is_32()) {
        converted.resize(size_t(aw) * size_t(ah));
        for (int y = 0; y < ah; ++y)
            for (int x = 0; x < aw; ++x) {
                uint32_t v = source_pixel(s, left + x, top + y);
                converted[size_t(y) * size_t(aw) + size_t(x)] = pixel_from_colour(colour_from_native(s, v));
            }
        rgb.top = reinterpret_cast<uint8_t*>(converted.data());
        rgb.stride = ptrdiff_t(aw) * 4;
        rgb.width = aw;
        rgb.height = ah;
        rgb.bits_per_pixel = 32;
        left = top = 0;
    }
    // Sums of red and blue share a word: at most 256 pixels per block.
    if (sw > 0 && sh > 0 && aw % width == 0 && ah % height == 0 && (aw / width) * (ah / height) <= 256) {
        integer_box_mean(rgb, left, top, aw / width, ah / height, width, height, out);
        return;
    }
    std::vector<coverage> columns = area_map(width, aw, sw < 0);
    std::vector<coverage> rows = area_map(height, ah, sh < 0);
    // Three floats per source column, holding that column's vertically weighted sum for the
    // current output row.
    std::vector<float> line(size_t(aw) * 3);
    for (int y = 0; y < height; ++y) {
        std::fill(line.begin(), line.end(), 0.0f);
        const coverage& row = rows[size_t(y)];
        for (size_t k = 0; k < row.weights.size(); ++k) {
            float w = row.weights[k];
            int source_y = top + row.first + int(k);
            for (int x = 0; x < aw; ++x) {
                uint32_t v = source_pixel(rgb, left + x, source_y);
                float* l = &line[size_t(x) * 3];
                l[0] += w * float(v & 0xFF);
                l[1] += w * float(v >> 8 & 0xFF);
                l[2] += w * float(v >> 16 & 0xFF);
            }
        }
        for (int x = 0; x < width; ++x) {
            const coverage& column = columns[size_t(x)];
            float c[3] = {0, 0, 0};
            for (size_t k = 0; k < column.weights.size(); ++k) {
                const float* l = &line[size_t(column.first + int(k)) * 3];
                for (int ch = 0; ch < 3; ++ch)
                    c[ch] += column.weights[k] * l[ch];
            }
            uint32_t v = 0;
            for (int ch = 0; ch < 3; ++ch)
                v |= uint32_t(std::clamp(int(c[ch] + 0.5f), 0, 255)) << (8 * ch);
            out[size_t(y) * size_t(width) + size_t(x)] = v;
        }
    }
}
