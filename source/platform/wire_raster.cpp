#include "platform/wire_raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

inline int32_t fixed_of(float v)
{
    return static_cast<int32_t>(std::lrintf(v * 256.0f));
}

inline int32_t ceil_div256(int32_t v)
{
    return -((-v) >> 8);
}

inline int64_t floor_div(int64_t n, int64_t d)
{
    const int64_t q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
}

// Whether a position (1/256 pixels) lies inside its pixel's diamond, the
// square |dx| + |dy| < 1/2 around the pixel's centre.
inline bool in_diamond(int32_t u, int32_t v)
{
    return std::abs((u & 255) - 128) + std::abs((v & 255) - 128) < 128;
}

struct fixed {
    int32_t x, y;
};

// Cuts the segment to the box; false when nothing of it is inside.
bool clip_to_box(float& x0, float& y0, float& x1, float& y1, float left, float bottom, float right, float top)
{
    float t0 = 0.0f, t1 = 1.0f;
    const float dx = x1 - x0, dy = y1 - y0;
    auto edge = [&](float p, float q) {
        // The part with p * t <= q is inside.
        if (p == 0.0f)
            return q >= 0.0f;
        const float t = q / p;
        if (p < 0.0f) {
            if (t > t1)
                return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0)
                return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    if (!edge(-dx, x0 - left) || !edge(dx, right - x0) || !edge(-dy, y0 - bottom) || !edge(dy, top - y0))
        return false;
    const float sx = x0, sy = y0;
    if (t1 < 1.0f) {
        x1 = sx + dx * t1;
        y1 = sy + dy * t1;
    }
    if (t0 > 0.0f) {
        x0 = sx + dx * t0;
        y0 = sy + dy * t0;
    }
    return true;
}

}  // namespace

uint32_t wire_raster::colour_of(float red, float green, float blue)
{
    auto level = [](float c) {
        return static_cast<uint32_t>(std::lrintf(std::clamp(c, 0.0f, 1.0f) * 255.0f));
    };
    return 0xFF000000u | level(red) << 16 | level(green) << 8 | level(blue);
}

void wire_raster::start(int32_t width, int32_t height, int32_t margin)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    margin = std::clamp(margin, 0, 64);
    pane_width_ = width;
    pane_height_ = height;
    margin_ = margin;
    if (width + 2 * margin != width_ || height + 2 * margin != height_) {
        width_ = width + 2 * margin;
        height_ = height + 2 * margin;
        pixels_.assign(static_cast<size_t>(width_) * height_, 0u);
        touched_left_ = touched_bottom_ = touched_right_ = touched_top_ = 0;
    }
    clear_touched();
    limit(-margin, -margin, width + margin, height + margin);
}

void wire_raster::limit(int32_t left, int32_t bottom, int32_t right, int32_t top)
{
    point_left_ = std::clamp(left + margin_, 0, width_);
    point_bottom_ = std::clamp(bottom + margin_, 0, height_);
    point_right_ = std::clamp(right + margin_, point_left_, width_);
    point_top_ = std::clamp(top + margin_, point_bottom_, height_);
    clip_left_ = std::max(point_left_, margin_);
    clip_bottom_ = std::max(point_bottom_, margin_);
    clip_right_ = std::max(std::min(point_right_, margin_ + pane_width_), clip_left_);
    clip_top_ = std::max(std::min(point_top_, margin_ + pane_height_), clip_bottom_);
}

void wire_raster::clear_touched()
{
    if (!empty())
        for (int32_t y = touched_bottom_; y < touched_top_; ++y)
            std::memset(pixels_.data() + static_cast<size_t>(y) * width_ + touched_left_, 0,
                        static_cast<size_t>(touched_right_ - touched_left_) * sizeof(uint32_t));
    touched_left_ = width_;
    touched_bottom_ = height_;
    touched_right_ = touched_top_ = 0;
}

void wire_raster::segment(float x0, float y0, float x1, float y1, uint32_t colour)
{
    if (clip_right_ <= clip_left_ || clip_top_ <= clip_bottom_)
        return;
    // A pixel beyond the limits on each side keeps the first and last
    // pixels inside them as they were.
    const float left = static_cast<float>(clip_left_) - 1.0f, right = static_cast<float>(clip_right_) + 1.0f;
    const float bottom = static_cast<float>(clip_bottom_) - 1.0f, top = static_cast<float>(clip_top_) + 1.0f;
    const auto m = static_cast<float>(margin_);
    x0 += m;
    y0 += m;
    x1 += m;
    y1 += m;
    const bool inside = std::min(x0, x1) >= left && std::max(x0, x1) <= right && std::min(y0, y1) >= bottom &&
                        std::max(y0, y1) <= top;
    if (!inside && !clip_to_box(x0, y0, x1, y1, left, bottom, right, top))
        return;
    const fixed a{fixed_of(x0), fixed_of(y0)}, b{fixed_of(x1), fixed_of(y1)};
    const int32_t dx = b.x - a.x, dy = b.y - a.y;
    if (std::abs(dx) >= std::abs(dy)) {
        if (dx != 0)
            walk<true>(a.x, a.y, b.x, b.y, colour);
    } else {
        walk<false>(a.y, a.x, b.y, b.x, colour);
    }
}

template <bool shallow>
void wire_raster::walk(int32_t u0, int32_t v0, int32_t u1, int32_t v1, uint32_t colour)
{
    // u runs along the major axis (x for a shallow line), v across it, in
    // 1/256 pixels. The pixels lit are those whose major-axis centre the
    // line passes from its first end up to its last (the diamond-exit rule:
    // an end inside its pixel's diamond lights that pixel when the line
    // starts there, not when it ends there); across, the pixel whose centre
    // is within half a pixel below the line, the lower one on a tie.
    const bool forward = u1 > u0;
    int32_t lo, hi;  // the major-axis pixels lit, hi exclusive
    if (forward) {
        lo = in_diamond(u0, v0) ? u0 >> 8 : ceil_div256(u0 - 128);
        hi = in_diamond(u1, v1) ? u1 >> 8 : ceil_div256(u1 - 128);
    } else {
        hi = (in_diamond(u0, v0) ? u0 >> 8 : (u0 - 128) >> 8) + 1;
        lo = (in_diamond(u1, v1) ? u1 >> 8 : (u1 - 128) >> 8) + 1;
    }
    const int32_t limit_lo = shallow ? clip_left_ : clip_bottom_, limit_hi = shallow ? clip_right_ : clip_top_;
    const int32_t across_lo = shallow ? clip_bottom_ : clip_left_, across_hi = shallow ? clip_top_ : clip_right_;
    lo = std::max(lo, limit_lo);
    hi = std::min(hi, limit_hi);
    if (lo >= hi)
        return;
    // v at the centre of major pixel i, times d: t = v0 d + (256 i + 128 - u0) s;
    // the pixel across is the largest k with 256 k d < t.
    const int64_t d = std::abs(u1 - u0);
    const int64_t s = forward ? v1 - v0 : v0 - v1;
    const int64_t unit = 256 * d;
    const int64_t t = static_cast<int64_t>(v0) * d + (static_cast<int64_t>(lo) * 256 + 128 - u0) * s - 1;
    int64_t k = floor_div(t, unit);
    int64_t rest = t - k * unit;  // 0 <= rest < unit
    const int64_t step = 256 * s;
    const int64_t first = k;
    const ptrdiff_t major = shallow ? 1 : width_, minor = shallow ? width_ : 1;
    uint32_t* at = pixels_.data() + (shallow ? lo : static_cast<ptrdiff_t>(lo) * width_);
    for (int32_t i = lo; i < hi; ++i, at += major) {
        if (k >= across_lo && k < across_hi)
            at[k * minor] = colour;
        rest += step;
        if (rest >= unit) {
            rest -= unit;
            ++k;
        } else if (rest < 0) {
            rest += unit;
            --k;
        }
    }
    // k has gone one step past the last pixel; the rows (columns) lit lie
    // between first and the last one.
    const int64_t last = floor_div(static_cast<int64_t>(v0) * d + (static_cast<int64_t>(hi - 1) * 256 + 128 - u0) * s - 1, unit);
    const auto low = static_cast<int32_t>(std::clamp<int64_t>(std::min(first, last), across_lo, across_hi));
    const auto high = static_cast<int32_t>(std::clamp<int64_t>(std::max(first, last) + 1, across_lo, across_hi));
    if (low >= high)
        return;
    if (shallow)
        touch(lo, low, hi, high);
    else
        touch(low, lo, high, hi);
}

void wire_raster::point(float x, float y, int32_t size, uint32_t colour)
{
    // A point whose centre is off the pane draws nothing, as OpenGL clips it.
    if (!(x >= 0.0f && y >= 0.0f && x <= static_cast<float>(pane_width_) && y <= static_cast<float>(pane_height_)))
        return;
    const int32_t half = 128 * std::max(size, 1);
    const int32_t u = fixed_of(x) + 256 * margin_, v = fixed_of(y) + 256 * margin_;
    // The pixels whose centres lie in (p - size / 2, p + size / 2] on each axis.
    const int32_t left = std::max(((u - half - 128) >> 8) + 1, point_left_);
    const int32_t right = std::min(((u + half - 128) >> 8) + 1, point_right_);
    const int32_t bottom = std::max(((v - half - 128) >> 8) + 1, point_bottom_);
    const int32_t top = std::min(((v + half - 128) >> 8) + 1, point_top_);
    if (left >= right || bottom >= top)
        return;
    for (int32_t j = bottom; j < top; ++j)
        std::fill_n(pixels_.data() + static_cast<size_t>(j) * width_ + left, right - left, colour);
    touch(left, bottom, right, top);
}
